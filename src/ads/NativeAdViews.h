#pragma once
// What the native ad views share: the ad kind as a scene setting, the shortening of texts to a
// number of characters, and a loader request for one kind.

#include "platform/ads/AdLoader.h"
#include "platform/core/Reflection.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace furrow {

class Behaviour;

/// The scene names of the native ad kinds: CustomTemplate (0), AppInstall (1), Content (2).
std::span<const EnumEntry> enumEntries(NativeAdType);

/// `text` cut to its first `characters` characters (whole UTF-8 characters, never half of one),
/// followed by "..." when `dots`; a text no longer than that stays as it is.
[[nodiscard]] std::string shortened(std::string_view text, std::size_t characters, bool dots);

/// A loader for `unit` restricted to app-install or content ads; the caller attaches its handlers
/// and loads.
[[nodiscard]] std::unique_ptr<AdLoader> nativeLoader(const std::string& unit, NativeAdType kind);

} // namespace furrow
