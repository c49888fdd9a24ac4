#pragma once
// Reading a JSON file for the scene tools: one error line naming the file, and the line and column
// where the text stops being JSON.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace furrow {

struct TextPosition {
    int line = 1;
    int column = 1;
};

/// Line and column (both from 1) of a byte offset into `text`.
[[nodiscard]] TextPosition positionOf(std::string_view text, std::size_t byteOffset) noexcept;

/// Parses `text`; on failure `error` holds "FILE:LINE:COLUMN: malformed JSON: why".
[[nodiscard]] std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view fileName,
                                                      std::string& error);

/// The largest JSON file read: far above any scene (the largest is some 70 KB), and small enough that
/// its document costs a bounded amount of memory.
inline constexpr std::size_t kLargestJsonFile = 4u << 20;

/// Reads and parses a regular file of at most kLargestJsonFile bytes; on failure `error` names the
/// file (and the line for malformed JSON).
[[nodiscard]] std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& path,
                                                         std::string& error);

/// A JSON value shown in an error line: short, on one line.
[[nodiscard]] std::string describeJson(const nlohmann::json& value);
/// An object key shown in an error line as JSON writes it, without the quotes: a control character
/// in it (a line break) is escaped, so the line stays one line.
[[nodiscard]] std::string describeKey(const std::string& key);

} // namespace furrow
