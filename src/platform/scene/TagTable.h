#pragma once
// The tags the game knows (data/tags.json): the engine's own "Untagged" and "MainCamera" plus the
// game's vocabulary. The scene checker reports any other tag, since a tag test against a misspelt
// tag silently never matches. A numbered family is given by its prefix: "S" stands for "S1", "S2",
// ... (the prefix followed by a whole number from 1, without leading zeros).
//   { "tags": ["Untagged", "MainCamera", "Player", "GameManager"], "numbered": ["S"] }

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace furrow {

class TagTable {
public:
    /// The engine's own tags only.
    TagTable();

    /// Reads the file (the engine's tags are always included); nullopt with one error line otherwise.
    [[nodiscard]] static std::optional<TagTable> read(const std::filesystem::path& path, std::string& error);

    /// A listed tag, or a member of a numbered family.
    [[nodiscard]] bool contains(std::string_view tag) const;
    [[nodiscard]] const std::set<std::string, std::less<>>& tags() const noexcept { return tags_; }
    [[nodiscard]] const std::set<std::string, std::less<>>& numbered() const noexcept { return numbered_; }

private:
    std::set<std::string, std::less<>> tags_;
    std::set<std::string, std::less<>> numbered_; // prefixes of the numbered families
};

} // namespace furrow
