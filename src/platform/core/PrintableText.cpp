/*
 * Turns raw bytes into printable text by decoding one UTF-8 sequence at a time from the front of
 * the view. The decoder reports a length and a code point, which decide whether the bytes are
 * copied or escaped, and the view then shrinks until it is empty.
 */
#include "platform/core/PrintableText.h"

#include <fmt/format.h>

namespace furrow {

namespace {

/// The length of the valid UTF-8 sequence that starts `bytes`, or 0 when none does (a stray
/// continuation byte, an overlong form, a surrogate, past U+10FFFF, or cut short).
std::size_t sequenceLength(std::string_view bytes, char32_t& codePoint) {
    // Plain char may be signed, so without the cast bytes from 0x80 up could turn negative and
    // fail the range tests.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop, which would otherwise read past the end of the view.
    if (bytes.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Indexed by length, this rejects overlong forms: E0 80 80 decodes to 0, below the 0x800 that
    // three bytes need.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < smallest[length] || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

} // namespace

std::string printableText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = sequenceLength(bytes, codePoint);
        if (length == 0) {
            text += fmt::format("\\x{:02X}", static_cast<unsigned char>(bytes[0]));
            // Dropping only one byte lets decoding resume at the next: C3 41 gives \xC3, then A.
            bytes.remove_prefix(1);
            continue;
        }
        if (codePoint < 0x20 || codePoint == 0x7F) {
            text += fmt::format("\\x{:02X}", static_cast<unsigned>(codePoint));
        } else if (codePoint >= 0x80 && codePoint <= 0x9F) {
            text += fmt::format("\\u{:04X}", static_cast<unsigned>(codePoint));
        } else {
            text.append(bytes.substr(0, length));
        }
        bytes.remove_prefix(length);
    }
    return text;
}

} // namespace furrow
