#pragma once
// A native ad drawn in the game's own 2D widgets: an app-install or a content ad, as the setting
// chooses, requested once before the first frame. When it has loaded, the next frame puts its
// pictures and shortened texts into the layout's widgets, registers those objects with the ad (so
// the network counts the impression and takes clicks) and shows the layout. A failed load hides the
// whole view.

#include "ads/NativeAdViews.h"
#include "platform/core/Declare.h"

#include <memory>
#include <string>
#include <vector>

namespace furrow {

class RawImage;
class Text;

class AdmobNative final : public Behaviour {
    FURROW_CLASS(AdmobNative, Behaviour)
    static void declare(ClassBuilder<AdmobNative>& c);

    /// The network's public sample unit for native ads.
    std::string AdUnitID = "ca-app-pub-3940256099942544/2247696110";
    NativeAdType NativeType = NativeAdType::AppInstall;
    Ref<GameObject> AppInstallParentGameObject;
    Ref<RawImage> AppInstallAdchoicesLogo;
    /// Picture slots, each an object with an Image.
    std::vector<Ref<GameObject>> appInstallImages;
    Ref<RawImage> AppInstallIcon;
    Ref<Text> AppInstallHeadLineText;
    Ref<Text> AppInstallBodyText;
    Ref<Text> AppInstallPrice;
    Ref<Text> AppInstallCallToAction;
    Ref<Text> AppInstallStore;
    Ref<GameObject> ContentParentGameObject;
    Ref<RawImage> ContentAdAdchoicesLogo;
    std::vector<Ref<GameObject>> contentAdImages;
    Ref<Text> ContentAdHeadingText;
    Ref<Text> ContentAdAdvertiserText;
    Ref<Text> ContentAdBodyText;
    Ref<Text> ContentAdCalltoActionText;

    void Start() override;
    void Update() override;

    void Request();
    void RequestNativeAppInstallAd();
    void RequestNativeContentAd();
    void HandleNativeAppInstallAdLoaded(AdObject& sender, const NativeAppInstallAdEventArgs& args);
    void HandleNativeContentAdLoaded(AdObject& sender, const NativeContentAdEventArgs& args);
    void HandleNativeAdFailedToLoad(AdObject& sender, const AdFailedToLoadEventArgs& args);

private:
    void showAppInstallAd(NativeAppInstallAd& ad);
    void showContentAd(NativeContentAd& ad);
    /// Puts picture i into slot i, as far as the ad has pictures; the slots' objects.
    std::vector<GameObject*> fillSlots(const std::vector<Ref<GameObject>>& slots,
                                       const std::vector<Texture*>& pictures, const char* label);

    NativeAdInbox inbox_;
    std::unique_ptr<AdLoader> loader_; // the view owns it: events of a loader gone are dropped
};

} // namespace furrow
