#pragma once
// The older native ad view, drawn on 3D objects: pictures become the main textures of the objects'
// own materials, texts go to 3D text meshes and the rich-text package's 3D texts, cut to a number of
// characters with nothing added. An app-install or a content ad, as the setting chooses, requested
// once before the first frame. A failed load is only logged.

#include "ads/NativeAdViews.h"
#include "platform/core/Declare.h"

#include <memory>
#include <string>
#include <vector>

namespace furrow {

class RichText3D;
class Text;
class TextMesh;

class AdmobNativeOld final : public Behaviour {
    FURROW_CLASS(AdmobNativeOld, Behaviour)
    static void declare(ClassBuilder<AdmobNativeOld>& c);

    std::string AdUnitID = "ca-app-pub-3940256099942544/2247696110";
    NativeAdType NativeType = NativeAdType::AppInstall;
    Ref<GameObject> AppInstallParentGameObject;
    /// Objects with a renderer; the picture becomes their material's main texture.
    Ref<GameObject> AppInstallAdchoicesLogo;
    std::vector<Ref<GameObject>> AppInstallMainImage;
    Ref<GameObject> AppInstallIcon;
    Ref<TextMesh> AppInstallHeadLineText;
    // Never filled: this view shows no body and no price.
    Ref<Text> AppInstallBodyText;
    Ref<Text> AppInstallPrice;
    Ref<TextMesh> AppInstallCallToAction;
    Ref<TextMesh> AppInstallStore;
    Ref<GameObject> ContentParentGameObject;
    Ref<GameObject> ContentAdAdchoicesLogo;
    Ref<GameObject> ContentAdIcon;
    Ref<RichText3D> ContentAdHeadingText;
    Ref<RichText3D> ContentAdAdvertiserText;
    Ref<RichText3D> ContentAdCalltoActionText;
    Ref<RichText3D> ContentAdBodyText;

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
    /// Puts `picture` on the object's own material; one line when the object has no renderer.
    void paint(GameObject* object, Texture* picture, const char* field);

    NativeAdInbox inbox_;
    std::unique_ptr<AdLoader> loader_;
};

} // namespace furrow
