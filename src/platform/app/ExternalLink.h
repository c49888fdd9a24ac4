#pragma once
// Which external links the application may open. Only http, https and market (app store) links
// are opened, and only when they are made of plain URL characters: no spaces or control
// characters, none of the characters a command line interprets ($ ; ' " ` | < > \ and the like),
// and every % followed by two hex digits. The ampersand stays allowed, as query strings need it;
// links are never handed to a shell anyway.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace furrow {

/// Longer links are refused; stores and browsers do not take them either.
inline constexpr std::size_t kMaxLinkLength = 2048;

/// Why `url` may not be opened, or nullopt when it may.
[[nodiscard]] std::optional<std::string> externalLinkProblem(std::string_view url);

/// `text` with every byte outside printable ASCII written as \xNN, so a log line stays one line.
[[nodiscard]] std::string printableLink(std::string_view text);

} // namespace furrow
