#pragma once
// Where the game's data is (scenes, scripts, the tag table), so that `furrow` works from any working
// directory: `--data DIR` when given, else the folder "data" next to the program (the build links
// the project's data there).

#include <filesystem>

namespace furrow {

/// The data directory; shown relative to the working directory when it lies below it, so that
/// paths in messages read as written ("data/scripts/01-plough.scenario").
[[nodiscard]] std::filesystem::path dataDirectory();

/// The directory given with `--data`.
void setDataDirectory(std::filesystem::path directory);

} // namespace furrow
