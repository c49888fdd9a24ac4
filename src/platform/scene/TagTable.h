#pragma once
// The tags the game knows (data/tags.json): the engine's own "Untagged" and "MainCamera" plus the
// game's vocabulary. The scene checker reports any other tag, since a tag test against a misspelt
// tag silently never matches.
//   { "tags": ["Untagged", "MainCamera", "Player", "GameManager"] }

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

    [[nodiscard]] bool contains(std::string_view tag) const { return tags_.find(tag) != tags_.end(); }
    [[nodiscard]] const std::set<std::string, std::less<>>& tags() const noexcept { return tags_; }

private:
    std::set<std::string, std::less<>> tags_;
};

} // namespace furrow
