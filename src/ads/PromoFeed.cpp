/*
 * Reads values out of promotion XML entries and logs what is missing or malformed, so that callers
 * can simply stop on an empty result. Small text helpers trim blanks, parse 16-bit ids and look
 * for an application identifier inside a longer text. On top of them, entryId and entryText read
 * one entry, readGamesCount reads the count, and pickPromoGame combines them to choose the game to
 * promote. No state is kept between calls.
 */
#include "ads/PromoFeed.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PrintableText.h"
#include "platform/net/XmlDocument.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <limits>

namespace furrow {

namespace {

bool isBlank(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isIdentifierChar(char c) noexcept {
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // can hold for bytes outside ASCII.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_';
}

} // namespace

// The result is a view into the caller's text, so that text must outlive it. Text made up of
// blanks alone gives an empty view.
std::string_view trimmedBlanks(std::string_view text) noexcept {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<std::int16_t> parseInt16(std::string_view text) noexcept {
    text = trimmedBlanks(text);
    bool negative = false;
    // std::from_chars accepts a minus but no plus, so the sign is taken off by hand and applied
    // after parsing.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A second sign is refused here; otherwise --5 would reach std::from_chars as -5 and be
    // accepted. A lone sign or blank text ends here too.
    if (text.empty() || text.front() == '+' || text.front() == '-') {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: 12a stops at the a and is refused, as is a number too large
    // for int.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    // The sign is applied before the range test, so -32768 passes while 32768 is refused.
    value = negative ? -value : value;
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

bool namesApplication(std::string_view text, std::string_view identifier) noexcept {
    // An empty identifier would be found at the start of any text and could count as a match, so
    // it is ruled out first.
    if (identifier.empty()) {
        return false;
    }
    for (std::size_t at = text.find(identifier); at != std::string_view::npos;
         at = text.find(identifier, at + 1)) {
        const std::size_t after = at + identifier.size();
        // The match must not be part of a longer identifier. For com.example.game, the text
        // id=com.example.game&x matches, but com.example.game2 does not, since 2 could continue
        // the name. After such a miss the search resumes one character further on, so a later
        // clean occurrence still counts.
        const bool startsClean = at == 0 || !isIdentifierChar(text[at - 1]);
        const bool endsClean = after == text.size() || !isIdentifierChar(text[after]);
        if (startsClean && endsClean) {
            return true;
        }
    }
    return false;
}

// Returns a reference to one of the three arguments, so the chosen string must live as long as the
// result is used.
const std::string& addressForPlatform(AppPlatform platform, const std::string& android,
                                      const std::string& ios, const std::string& other) noexcept {
    switch (platform) {
    case AppPlatform::Android:
        return android;
    case AppPlatform::IPhone:
        return ios;
    default:
        return other;
    }
}

std::optional<std::int16_t> entryId(const Component& component, std::string_view file, const XmlNode& entry,
                                    std::string_view what) {
    const std::optional<std::string_view> id = entry.attribute("id");
    if (!id) {
        component.engine().error("{} on '{}': {}: {} has no id", component.declaration().name,
                                 component.gameObject().path(), file, what);
        return std::nullopt;
    }
    const std::optional<std::int16_t> value = parseInt16(*id);
    // A missing id and a malformed one give the same empty result but separate messages, and this
    // one quotes the text that was read.
    if (!value) {
        component.engine().error("{} on '{}': {}: {} has id \"{}\", not a 16-bit number",
                                 component.declaration().name, component.gameObject().path(), file, what,
                                 printableText(*id));
    }
    return value;
}

bool readGamesCount(const Component& component, std::string_view file, const std::vector<XmlNode>& entries,
                    int& countAds) {
    for (const XmlNode& entry : entries) {
        const std::optional<std::int16_t> id = entryId(component, file, entry, "count");
        if (!id) {
            return false;
        }
        // With several entries the last one wins. If a later id cannot be read, the function
        // returns false but countAds keeps the value already stored.
        countAds = *id;
    }
    return true;
}

std::optional<std::string> entryText(const Component& component, std::string_view file, const XmlNode& entry,
                                     std::string_view what, std::string_view child) {
    const std::optional<std::string_view> text = entry.childText(child);
    if (!text) {
        component.engine().error("{} on '{}': {}: {} has no {}", component.declaration().name,
                                 component.gameObject().path(), file, what, child);
        return std::nullopt;
    }
    // Copied into a string of its own, so the result does not depend on the XML document staying
    // alive.
    return std::string(*text);
}

PromoPick pickPromoGame(const Component& component, std::string_view file,
                        const std::vector<XmlNode>& entries, int pickGame, std::string_view identifier) {
    PromoPick pick;
    for (const XmlNode& entry : entries) {
        const std::optional<std::int16_t> id = entryId(component, file, entry, "game");
        if (!id) {
            return {PromoPick::Outcome::Broken, {}};
        }
        if (*id != pickGame) {
            continue;
        }
        const std::string what = fmt::format("game {}", *id);
        const std::optional<std::string> text = entryText(component, file, entry, what, "promoText");
        // Each read depends on the one before, so the first missing child is the one reported, and
        // a page that is present proves that text and thumb are too.
        const std::optional<std::string> thumb =
            text ? entryText(component, file, entry, what, "thumbURL") : std::nullopt;
        const std::optional<std::string> page =
            thumb ? entryText(component, file, entry, what, "Link") : std::nullopt;
        if (!page) {
            return {PromoPick::Outcome::Broken, {}};
        }
        // An entry whose link names the running application ends the search with its own outcome,
        // so the application is not offered as its own promotion.
        if (namesApplication(*page, identifier)) {
            return {PromoPick::Outcome::ThisApplication, {}};
        }
        // The loop goes on after a find, so of two entries with the wanted id the later one wins,
        // and an unreadable id further down still makes the whole result Broken.
        pick = {PromoPick::Outcome::Found,
                PromoGame{*text, std::string(trimmedBlanks(*thumb)), std::string(trimmedBlanks(*page))}};
    }
    // When no entry has the wanted id, this is still the default PromoPick.
    return pick;
}

} // namespace furrow
