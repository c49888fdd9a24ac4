#pragma once
// Reading a whole input file (a scene, a script) with bounds: only a regular file is read, so a
// pipe cannot block the program and a device cannot feed it for ever, and only up to a size, so
// that the memory a file costs stays in proportion to what such a file holds.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace furrow {

/// The file's bytes; nullopt with one line in `error` naming the file and why ("is a directory, not
/// a WHAT", "is not a regular file (a pipe or a device), not a WHAT", "has N bytes, more than the M a
/// WHAT may have", "cannot be read: REASON").
[[nodiscard]] std::optional<std::string> readBoundedFile(const std::filesystem::path& file,
                                                         std::size_t maxBytes, std::string_view what,
                                                         std::string& error);

} // namespace furrow
