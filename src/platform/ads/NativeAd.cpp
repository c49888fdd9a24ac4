/*
 * Keeps, for one loaded native ad, which scene object shows which asset, and turns the first
 * registration into the impression. Construction enters the ad with the SDK object and destruction
 * takes it out again. In between, calls to the SDK go through sdk(), which gives null once the
 * SDK's token has expired, so an ad may outlive the SDK and its reports then go nowhere.
 */
#include "platform/ads/NativeAd.h"

#include "platform/ads/MobileAds.h"
#include <fmt/format.h>

namespace furrow {

NativeAd::NativeAd(MobileAds& sdk, std::string kind, std::string adUnitId)
    : sdkAlive_(sdk.aliveToken())
    , sdk_(&sdk)
    , kind_(std::move(kind))
    , adUnitId_(std::move(adUnitId)) {
    sdk.addNativeAd(*this);
}

NativeAd::~NativeAd() {
    if (MobileAds* owner = sdk()) {
        owner->removeNativeAd(*this);
    }
}

// Searches by object identity, since the map is keyed by asset. An object registered for two
// assets yields the one whose name sorts first.
std::optional<std::string> NativeAd::assetOf(const GameObject& object) const {
    for (const auto& [asset, registered] : assets_) {
        if (registered.get() == &object) {
            return asset;
        }
    }
    return std::nullopt;
}

MobileAds* NativeAd::sdk() const noexcept {
    return sdkAlive_.expired() ? nullptr : sdk_;
}

Texture* NativeAd::texture(const AdTexture& picture) const {
    MobileAds* owner = sdk();
    return owner != nullptr ? owner->texture(picture) : nullptr;
}

// Keeps one entry per picture, in order, so an index into the result matches `pictures` even where
// an entry is null.
std::vector<Texture*> NativeAd::textures(const std::vector<AdTexture>& pictures) const {
    std::vector<Texture*> made;
    for (const AdTexture& picture : pictures) {
        made.push_back(texture(picture));
    }
    return made;
}

void NativeAd::report(std::string_view text, bool warning) const {
    if (MobileAds* owner = sdk()) {
        owner->report(fmt::format("native {} {} {}", kind_, adUnitId_, text), warning);
    }
}

GameObject* NativeAd::registeredObject(std::string_view asset) const {
    const auto found = assets_.find(asset);
    return found == assets_.end() ? nullptr : found->second.get();
}

bool NativeAd::registerAsset(std::string_view asset, GameObject* object) {
    if (object == nullptr) {
        if (MobileAds* owner = sdk()) {
            owner->refuse(
                fmt::format("native {} ad {}: no object given for the {} asset", kind_, adUnitId_, asset));
        }
        return false;
    }
    // A second registration for the same asset replaces the object, but the impression below still
    // counts once.
    assets_.insert_or_assign(std::string(asset), Ref<GameObject>(object));
    report(fmt::format("registered {} on {}", asset, object->path()));
    recordImpression(fmt::format("through {} on {}", asset, object->path()));
    return true;
}

int NativeAd::registerImages(const std::vector<GameObject*>& objects) {
    int registered = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The name takes the position in `objects`, so a null leaves a gap: for {a, null, b} the
        // names are "image 0" and "image 2" and the result is 2.
        if (registerAsset(fmt::format("image {}", i), objects[i])) {
            ++registered;
        }
    }
    return registered;
}

void NativeAd::recordImpression(std::string_view how) {
    if (impression_) {
        return;
    }
    impression_ = true;
    report(fmt::format("impression {}", how));
}

bool NativeAd::simulateClick(std::string_view asset) {
    GameObject* object = registeredObject(asset);
    if (object == nullptr) {
        report(fmt::format("click ignored: nothing registered for {}", asset), true);
        return false;
    }
    report(fmt::format("click on {}", asset));
    return true;
}

} // namespace furrow
