/*
 * Pairs one creative with the shared native ad machinery for the "app-install" kind. The getters
 * read text and rating straight from the stored creative, and pictures become textures through the
 * base class. Each Register method only fixes the asset name it hands to registerAsset, which does
 * the storing, the null check and the impression.
 */
#pragma once
// A loaded native app-install ad: its assets, and the scene objects that show them.

#include "platform/ads/NativeAd.h"

namespace furrow {

class NativeAppInstallAd final : public NativeAd {
public:
    // The creative is taken by value and moved in, so the ad owns its own assets and does not
    // depend on the caller's copy.
    NativeAppInstallAd(MobileAds& sdk, std::string adUnitId, NativeAdCreative creative)
        : NativeAd(sdk, "app-install", std::move(adUnitId))
        , creative_(std::move(creative)) {}

    // The text getters return references into creative_, so they are valid only while this ad
    // lives.
    [[nodiscard]] const std::string& getHeadlineText() const noexcept { return creative_.headline; }
    [[nodiscard]] const std::string& getBodyText() const noexcept { return creative_.body; }
    [[nodiscard]] const std::string& getCallToActionText() const noexcept { return creative_.callToAction; }
    [[nodiscard]] const std::string& getPriceText() const noexcept { return creative_.price; }
    [[nodiscard]] const std::string& getStoreText() const noexcept { return creative_.store; }
    [[nodiscard]] double getStarRating() const noexcept { return creative_.starRating; }
    // The pictures, as textures of the engine (see NativeAd::texture).
    [[nodiscard]] Texture* getIconTexture() const { return texture(creative_.icon); }
    [[nodiscard]] Texture* getAdChoicesLogoTexture() const { return texture(creative_.adChoicesLogo); }
    [[nodiscard]] std::vector<Texture*> getImageTextures() const { return textures(creative_.images); }

    // The literal names here are the keys that registeredObject and simulateClick must be given,
    // matched exactly: "call to action" has spaces and "adchoices" is one lower-case word.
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
