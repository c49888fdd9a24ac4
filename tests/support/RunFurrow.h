#pragma once
// Runs the built `furrow` program (or another command) from the source tree, for tests of its
// commands and of the build tools.

#include <string>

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

} // namespace furrow::testing
