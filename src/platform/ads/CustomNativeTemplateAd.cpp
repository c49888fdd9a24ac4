/*
 * Serves the named assets of a custom-template ad from its own creative and passes clicks on them
 * to the loader's handler. Texts and pictures live in separate maps, so a name may occur in one or
 * both, and a click needs it in at least one.
 */
#include "platform/ads/CustomNativeTemplateAd.h"

#include "platform/ads/MobileAds.h"

#include <fmt/format.h>

#include <algorithm>

namespace furrow {

std::vector<std::string> CustomNativeTemplateAd::GetAvailableAssetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, text] : creative_.customTexts) {
        names.push_back(name);
    }
    for (const auto& [name, picture] : creative_.customImages) {
        names.push_back(name);
    }
    // unique removes only neighbouring duplicates, so the sort must come first; a name used for
    // both a text and a picture is then listed once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

Texture* CustomNativeTemplateAd::GetTexture2D(std::string_view name) const {
    const auto found = creative_.customImages.find(std::string(name));
    return found == creative_.customImages.end() ? nullptr : texture(found->second);
}

std::optional<std::string> CustomNativeTemplateAd::GetText(std::string_view name) const {
    const auto found = creative_.customTexts.find(std::string(name));
    if (found == creative_.customTexts.end()) {
        return std::nullopt;
    }
    return found->second;
}

void CustomNativeTemplateAd::PerformClick(std::string_view assetName) {
    MobileAds* owner = sdk();
    if (owner == nullptr) {
        return;
    }
    const bool known = GetTexture2D(assetName) != nullptr || GetText(assetName).has_value();
    if (!known) {
        report(fmt::format("click ignored: template {} has no asset {}", templateId_, assetName), true);
        return;
    }
    report(fmt::format("click on {}", assetName));
    if (onClick_) {
        // The handler runs from the queue, not inside this call. The name is copied because the
        // caller's string_view may no longer be valid by then.
        owner->queue().post(token(), 0, 0, [this, name = std::string(assetName)] { onClick_(*this, name); });
    }
}

} // namespace furrow
