#pragma once
// A custom-template native ad shown in one picture widget. Before the first frame it starts the
// mobile ad SDK with the network's public sample application and requests one template; when the ad
// has loaded, the next frame shows its "Image2" picture if the ad is of one of the two templates it
// knows. A button over the picture performs the ad's click.

#include "platform/ads/AdLoader.h"
#include "platform/core/Declare.h"

#include <memory>
#include <string>

namespace furrow {

class RawImage;

class AdMobNativeAdvance final : public Behaviour {
    FURROW_CLASS(AdMobNativeAdvance, Behaviour)
    static void declare(ClassBuilder<AdMobNativeAdvance>& c);

    static constexpr int NATIVE_AD_TEMPLATE_1 = 10063170;
    static constexpr int NATIVE_AD_TEMPLATE_2 = 10104090;
    /// The maker's native ad unit.
    const std::string AdUnitId = "ca-app-pub-7041937625518832/3487136724";
    /// The template requested.
    const std::string TemplateId = std::to_string(NATIVE_AD_TEMPLATE_2);
    /// Where the main picture is shown.
    Ref<RawImage> imgMain;

    void Start() override;
    void Update() override;

    void RequestNativeAd();
    void HandleCustomNativeAdLoaded(AdObject& sender, const CustomNativeEventArgs& args);
    void HandleNativeAdFailedToLoad(AdObject& sender, const AdFailedToLoadEventArgs& args);
    void HandleCustomNativeAdClicked(CustomNativeTemplateAd& ad, const std::string& assetName);
    /// The button over the main picture: the ad's click on "MainImage".
    void AdClicked();

private:
    void show();

    bool adLoaded = false;
    std::shared_ptr<CustomNativeTemplateAd> customNativeTemplateAd;
    Ref<Texture> mainImageTexture;
    std::string headline;
    std::unique_ptr<AdLoader> loader_;
};

} // namespace furrow
