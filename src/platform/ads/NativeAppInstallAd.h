#pragma once
// A loaded native app-install ad: its assets, and the scene objects that show them.

#include "platform/ads/NativeAd.h"

namespace furrow {

class NativeAppInstallAd final : public NativeAd {
public:
    NativeAppInstallAd(MobileAds& sdk, std::string adUnitId, NativeAdCreative creative)
        : NativeAd(sdk, "app-install", std::move(adUnitId))
        , creative_(std::move(creative)) {}

    [[nodiscard]] const std::string& getHeadlineText() const noexcept { return creative_.headline; }
    [[nodiscard]] const std::string& getBodyText() const noexcept { return creative_.body; }
    [[nodiscard]] const std::string& getCallToActionText() const noexcept { return creative_.callToAction; }
    [[nodiscard]] const std::string& getPriceText() const noexcept { return creative_.price; }
    [[nodiscard]] const std::string& getStoreText() const noexcept { return creative_.store; }
    [[nodiscard]] double getStarRating() const noexcept { return creative_.starRating; }
    [[nodiscard]] const AdTexture& getIconTexture() const noexcept { return creative_.icon; }
    [[nodiscard]] const AdTexture& getAdChoicesLogoTexture() const noexcept {
        return creative_.adChoicesLogo;
    }
    [[nodiscard]] const std::vector<AdTexture>& getImageTextures() const noexcept { return creative_.images; }

    bool RegisterHeadlineTextGameObject(GameObject* object) { return registerAsset("headline", object); }
    bool RegisterBodyTextGameObject(GameObject* object) { return registerAsset("body", object); }
    bool RegisterCallToActionGameObject(GameObject* object) {
        return registerAsset("call to action", object);
    }
    bool RegisterPriceGameObject(GameObject* object) { return registerAsset("price", object); }
    bool RegisterStoreGameObject(GameObject* object) { return registerAsset("store", object); }
    bool RegisterIconImageGameObject(GameObject* object) { return registerAsset("icon", object); }
    bool RegisterAdChoicesLogoGameObject(GameObject* object) { return registerAsset("adchoices", object); }
    /// Registers the picture objects in order; the count registered.
    int RegisterImageGameObjects(const std::vector<GameObject*>& objects) { return registerImages(objects); }

private:
    NativeAdCreative creative_;
};

} // namespace furrow
