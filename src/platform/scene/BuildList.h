#pragma once
// The build list (data/scenes/build.json): scene names by build index. Index 0 is the start scene,
// index 1 the level scene or its loading screen.
//   { "scenes": ["Start", "Loading", "MainMenu", "Level"] }

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class BuildList {
public:
    BuildList() = default;
    explicit BuildList(std::vector<std::string> scenes)
        : scenes_(std::move(scenes)) {}

    /// Reads the file; nullopt with one error line naming the file otherwise.
    [[nodiscard]] static std::optional<BuildList> read(const std::filesystem::path& path, std::string& error);

    /// The scene name at `index`, or null.
    [[nodiscard]] const std::string* nameAt(int index) const noexcept;
    /// The build index of a scene, or -1 when it is not in the list.
    [[nodiscard]] int indexOf(std::string_view name) const noexcept;
    [[nodiscard]] const std::vector<std::string>& scenes() const noexcept { return scenes_; }

private:
    std::vector<std::string> scenes_;
};

} // namespace furrow
