/*
 * Presents a creative as a "content" native ad, with an advertiser and a logo among its assets.
 * Texts are read from the stored creative, while textures and object registration are passed to
 * the base class, which holds the registered objects and the impression state.
 */
#pragma once
// A loaded native content ad: its assets, and the scene objects that show them.

#include "platform/ads/NativeAd.h"

namespace furrow {

class NativeContentAd final : public NativeAd {
public:
    // Takes ownership of the creative by move; the ad then serves its assets from that copy.
    NativeContentAd(MobileAds& sdk, std::string adUnitId, NativeAdCreative creative)
        : NativeAd(sdk, "content", std::move(adUnitId))
        , creative_(std::move(creative)) {}

    // These references point into creative_ and must not outlive the ad.
    [[nodiscard]] const std::string& getHeadlineText() const noexcept { return creative_.headline; }
    [[nodiscard]] const std::string& getBodyText() const noexcept { return creative_.body; }
    [[nodiscard]] const std::string& getAdvertiserText() const noexcept { return creative_.advertiser; }
    [[nodiscard]] const std::string& getCallToActionText() const noexcept { return creative_.callToAction; }
    // The pictures, as textures of the engine (see NativeAd::texture).
    [[nodiscard]] Texture* getLogoTexture() const { return texture(creative_.logo); }
    [[nodiscard]] Texture* getAdChoicesLogoTexture() const { return texture(creative_.adChoicesLogo); }
    // Keeps the order of the creative's images, with a null entry for each one when the SDK is
    // gone.
    [[nodiscard]] std::vector<Texture*> getImageTextures() const { return textures(creative_.images); }

    // Each name is an exact key for later lookups and clicks: the logo object is found under
    // "logo", and the pictures under "image 0", "image 1" and so on.
    bool RegisterHeadlineTextGameObject(GameObject* object) { return registerAsset("headline", object); }
    bool RegisterBodyTextGameObject(GameObject* object) { return registerAsset("body", object); }
    bool RegisterAdvertiserTextGameObject(GameObject* object) { return registerAsset("advertiser", object); }
    bool RegisterCallToActionGameObject(GameObject* object) {
        return registerAsset("call to action", object);
    }
    bool RegisterLogoImageGameObject(GameObject* object) { return registerAsset("logo", object); }
    bool RegisterAdChoicesLogoGameObject(GameObject* object) { return registerAsset("adchoices", object); }
    /// Registers the picture objects in order; the count registered.
    int RegisterImageGameObjects(const std::vector<GameObject*>& objects) { return registerImages(objects); }

private:
    NativeAdCreative creative_;
};

} // namespace furrow
