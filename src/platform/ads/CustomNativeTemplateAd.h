#pragma once
// A loaded custom-template native ad: named text and picture assets of a template the app
// defined with the network. The app draws it itself, so it records the impression and performs
// clicks on assets explicitly.

#include "platform/ads/NativeAd.h"

#include <functional>
#include <optional>

namespace furrow {

class CustomNativeTemplateAd final : public NativeAd {
public:
    using ClickHandler = std::function<void(CustomNativeTemplateAd& ad, const std::string& assetName)>;

    CustomNativeTemplateAd(MobileAds& sdk, std::string adUnitId, std::string templateId,
                           NativeAdCreative creative, ClickHandler onClick)
        : NativeAd(sdk, "custom-template", std::move(adUnitId))
        , templateId_(std::move(templateId))
        , creative_(std::move(creative))
        , onClick_(std::move(onClick)) {}

    [[nodiscard]] const std::string& GetCustomTemplateId() const noexcept { return templateId_; }
    /// Every asset name, texts and pictures, in name order.
    [[nodiscard]] std::vector<std::string> GetAvailableAssetNames() const;
    /// The picture of asset `name`, as a texture of the engine; null when the ad has no such picture.
    [[nodiscard]] Texture* GetTexture2D(std::string_view name) const;
    /// The text of asset `name`; nullopt when the ad has no such text.
    [[nodiscard]] std::optional<std::string> GetText(std::string_view name) const;
    /// Tells the network the user tapped asset `name`; the loader's click handler (if any) hears
    /// of it in the SDK's next delivery.
    void PerformClick(std::string_view assetName);
    void RecordImpression() { recordImpression("recorded by the app"); }

private:
    std::string templateId_;
    NativeAdCreative creative_;
    ClickHandler onClick_;
};

} // namespace furrow
