#pragma once
// Bytes from a file or the network shown in a line for a person: valid UTF-8 text with every
// control character escaped, so that a line never carries a terminal's escape sequences, a
// carriage return that overwrites it, or bytes that are no text at all.

#include <string>
#include <string_view>

namespace furrow {

/// `bytes` with each control character (U+0000-U+001F, U+007F-U+009F) written as \xNN or \u00NN,
/// and each byte that does not belong to valid UTF-8 as \xNN. Everything else is kept as it is.
[[nodiscard]] std::string printableText(std::string_view bytes);

} // namespace furrow
