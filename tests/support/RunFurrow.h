#pragma once
// Runs the built `furrow` program (or another command) from the source tree, for tests of its
// commands and of the build tools.

#include <functional>
#include <string>
#include <vector>

namespace furrow::testing {

/// The built program's path.
[[nodiscard]] std::string furrowBinary();

struct FurrowResult {
    int exitCode = -1;
    std::string output; // standard output and standard error
};

/// Runs `furrow ARGUMENTS` in the source directory with no standard input.
[[nodiscard]] FurrowResult runFurrow(const std::string& arguments);

/// Runs a shell command line in the source directory with no standard input.
[[nodiscard]] FurrowResult runCommand(const std::string& commandLine);

struct KilledRun {
    std::string transcript;      // standard output up to the kill
    bool killedBySignal = false; // false when the program ended by itself first
};

/// Starts `furrow ARGUMENTS` in the source directory, reads its standard output until `until`
/// holds for what it has printed, then kills it with SIGKILL on the spot.
[[nodiscard]] KilledRun killFurrowWhen(const std::vector<std::string>& arguments,
                                       const std::function<bool(const std::string&)>& until);

} // namespace furrow::testing
