#pragma once
// Runs the built `furrow` program from the source tree, for tests of its commands.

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

} // namespace furrow::testing
