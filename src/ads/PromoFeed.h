#pragma once
// What the promotion components share in reading the promotion server's XML files (root `games`,
// `count` and `game` entries with an "id"): the 16-bit ids, the test for this application's own
// entry, the address by platform, and the one line a bad file gets.

#include "platform/app/Application.h"
#include "platform/core/Routine.h"
#include "platform/net/Download.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class Component;
class XmlNode;

/// Waits until `download` is done; the caller keeps the download for as long as it waits. (The
/// condition holds a plain reference: a condition owning a shared pointer, awaited as a temporary,
/// is destroyed twice by the compiler this project builds with.)
[[nodiscard]] inline WaitUntil untilDone(const Download& download) {
    return WaitUntil{[&download] { return download.isDone(); }};
}

/// `text` as a 16-bit signed decimal: ASCII blanks around it and one sign allowed, nothing else.
[[nodiscard]] std::optional<std::int16_t> parseInt16(std::string_view text) noexcept;

/// ASCII blanks (space, tab, line ends) taken off both ends.
[[nodiscard]] std::string_view trimmedBlanks(std::string_view text) noexcept;

/// True when `text` names the application `identifier`: it holds the identifier with no identifier
/// character (letter, digit, '.', '_') on either side, so "id=com.furrow.farming&x" does and a
/// sibling app "com.furrow.farming2" does not. An empty identifier names nothing.
[[nodiscard]] bool namesApplication(std::string_view text, std::string_view identifier) noexcept;

/// The address of the three per platform that the running platform uses: Android, iOS, or the
/// one for every other platform.
[[nodiscard]] const std::string& addressForPlatform(AppPlatform platform, const std::string& android,
                                                    const std::string& ios,
                                                    const std::string& other) noexcept;

/// The "id" of a `count` or `game` entry; nullopt, with one error line of `component` naming the
/// file, the entry and the value, when it has none or it is no 16-bit number.
[[nodiscard]] std::optional<std::int16_t> entryId(const Component& component, std::string_view file,
                                                  const XmlNode& entry, std::string_view what);

/// Reads the `count` entries of a feed into `countAds` (the last one wins); false, with the one
/// error line of entryId, at the first entry without a usable id.
[[nodiscard]] bool readGamesCount(const Component& component, std::string_view file,
                                  const std::vector<XmlNode>& entries, int& countAds);

/// The text of the child `child` of a picked entry; nullopt, with one error line of `component`,
/// when the entry has no such child.
[[nodiscard]] std::optional<std::string> entryText(const Component& component, std::string_view file,
                                                   const XmlNode& entry, std::string_view what,
                                                   std::string_view child);

/// A game a promotion shows: its title, the address of its picture and its store page.
struct PromoGame {
    std::string promoText;
    std::string thumbURL;
    std::string link;
};

/// What the `game` entries of a feed say of the game with id `pickGame`.
struct PromoPick {
    enum class Outcome {
        Broken,          ///< an entry before the end had no usable id or text (one error line said so)
        ThisApplication, ///< the picked entry is this application's own page
        Found,           ///< `game` holds the picked game (of several with that id, the last)
        Absent,          ///< no entry has that id
    };
    Outcome outcome = Outcome::Absent;
    PromoGame game;
};

/// Looks for the game `pickGame` among `entries`, reading each picked entry's promoText, thumbURL
/// and Link (blanks around the address and the link taken off). The first picked entry naming the
/// application `identifier` ends the search, before anything of it is kept.
[[nodiscard]] PromoPick pickPromoGame(const Component& component, std::string_view file,
                                      const std::vector<XmlNode>& entries, int pickGame,
                                      std::string_view identifier);

} // namespace furrow
