/*
 * Decides whether a link may be opened by running checks in a fixed order (empty, length, scheme,
 * characters, host) and returning the first problem as text for an error line. Later checks lean
 * on earlier ones, so their order matters. Text that may hold odd bytes goes through printableLink
 * before it reaches a message.
 */
#include "platform/app/ExternalLink.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace furrow {

namespace {

bool isHex(char c) noexcept {
    // The cast matters where char is signed: a byte above 0x7f would be negative, which is
    // undefined behaviour for the cctype functions.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool isAllowedCharacter(char c) noexcept {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
        return true;
    }
    // Unreserved and reserved URL characters, minus those a command line would act on.
    constexpr std::string_view allowed = "-._~:/?#[]@!&*+,=%";
    return allowed.find(c) != std::string_view::npos;
}

std::string lowerCase(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

} // namespace

std::optional<std::string> externalLinkProblem(std::string_view url) {
    if (url.empty()) {
        return "the link is empty";
    }
    if (url.size() > kMaxLinkLength) {
        return fmt::format("the link is longer than {} characters", kMaxLinkLength);
    }
    const std::size_t colon = url.find(':');
    // Without a colon the scheme comes out empty and matches nothing in the list, so a bare "shop"
    // is refused here. Lowering the case lets "HTTPS:" through.
    const std::string scheme = lowerCase(url.substr(0, colon == std::string_view::npos ? 0 : colon));
    constexpr std::array<std::string_view, 3> schemes{"http", "https", "market"};
    if (std::find(schemes.begin(), schemes.end(), scheme) == schemes.end()) {
        return "only http, https and market links are opened";
    }
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        if (!isAllowedCharacter(c)) {
            return fmt::format("character {} at position {} is not allowed in a link", printableLink({&c, 1}),
                               i);
        }
        // The length test comes first so that both reads stay inside the link: "%4" at the very
        // end is refused without looking past it.
        if (c == '%' && (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2]))) {
            return fmt::format("the % at position {} is not followed by two hex digits", i);
        }
    }
    const std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//" || rest.size() == 2 || rest[2] == '/' || rest[2] == '?' || rest[2] == '#') {
        return fmt::format("the {} link names no {}", scheme, scheme == "market" ? "store page" : "host");
    }
    return std::nullopt;
}

std::string printableLink(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so a real newline (\x0a) can't be confused with a typed
        // backslash, which becomes \x5c.
        if (byte < 0x20 || byte >= 0x7f || c == '\\') {
            result += fmt::format("\\x{:02x}", byte);
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace furrow
