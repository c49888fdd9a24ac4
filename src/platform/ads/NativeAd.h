#pragma once
// What the loaded native ads share: the scene objects registered to show their assets (through
// which the SDK counts the impression and handles clicks) and their reports to the SDK.

#include "platform/ads/MobileAdsSettings.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class MobileAds;

class NativeAd {
public:
    virtual ~NativeAd();
    NativeAd(const NativeAd&) = delete;
    NativeAd& operator=(const NativeAd&) = delete;

    [[nodiscard]] const std::string& adUnitId() const noexcept { return adUnitId_; }
    /// "app-install", "content" or "custom-template".
    [[nodiscard]] const std::string& kind() const noexcept { return kind_; }
    /// The object registered for an asset ("headline", "icon", "image 0"...), null when none.
    [[nodiscard]] GameObject* registeredObject(std::string_view asset) const;
    /// The asset `object` is registered for; nullopt when none.
    [[nodiscard]] std::optional<std::string> assetOf(const GameObject& object) const;
    /// The first registration of an asset object counts the impression.
    [[nodiscard]] bool impressionRecorded() const noexcept { return impression_; }
    /// The simulated user taps the object registered for `asset`; false when nothing is there.
    bool simulateClick(std::string_view asset);

protected:
    NativeAd(MobileAds& sdk, std::string kind, std::string adUnitId);

    /// Registers `object` for `asset`; a null object is refused with one error line.
    bool registerAsset(std::string_view asset, GameObject* object);
    /// Registers each object for "image 0", "image 1"...; the count registered.
    int registerImages(const std::vector<GameObject*>& objects);
    void recordImpression(std::string_view how);
    void report(std::string_view text, bool warning = false) const;
    [[nodiscard]] MobileAds* sdk() const noexcept;
    /// The engine's texture of one of the ad's pictures: named by its URL, of its size, no pixels
    /// (the simulated network serves none); null once the SDK is gone.
    [[nodiscard]] Texture* texture(const AdTexture& picture) const;
    [[nodiscard]] std::vector<Texture*> textures(const std::vector<AdTexture>& pictures) const;
    [[nodiscard]] std::weak_ptr<void> token() const noexcept { return token_; }

private:
    std::weak_ptr<void> sdkAlive_;
    MobileAds* sdk_;
    std::string kind_;
    std::string adUnitId_;
    std::map<std::string, Ref<GameObject>, std::less<>> assets_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
    bool impression_ = false;
};

} // namespace furrow
