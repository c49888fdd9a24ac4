/*
 * Loads one custom-template native ad and passes it from the loader's event to the frame loop. The
 * load handler only stores the ad and raises `adLoaded`; `Update` lowers the flag, reads the ad's
 * assets and hands the picture to the widget through `show`. Clicks go through the stored ad, and
 * the callback given to the loader's builder just logs which asset was clicked.
 */
#include "ads/AdMobNativeAdvance.h"

#include "platform/ads/MobileAds.h"
#include "platform/core/Engine.h"
#include "platform/ui/RawImage.h"

namespace furrow {

FURROW_REGISTER(AdMobNativeAdvance)

namespace {
/// The network's public sample application.
constexpr const char* kSampleApplicationId = "ca-app-pub-3940256099942544~3347511713";
} // namespace

void AdMobNativeAdvance::declare(ClassBuilder<AdMobNativeAdvance>& c) {
    c.field<&AdMobNativeAdvance::imgMain>(FieldFlags::Required)
        .methods<&AdMobNativeAdvance::RequestNativeAd, &AdMobNativeAdvance::AdClicked>();
}

void AdMobNativeAdvance::Start() {
    engine().service<MobileAds>().Initialize(kSampleApplicationId);
    adLoaded = false;
    RequestNativeAd();
}

void AdMobNativeAdvance::RequestNativeAd() {
    // Assigning `loader_` destroys the loader of an earlier request. The ad that one delivered
    // stays in `customNativeTemplateAd` until another load replaces it.
    loader_ = AdLoader::Builder(AdUnitId)
                  .ForCustomNativeAd(TemplateId,
                                     whileAlive(*this,
                                                [this](CustomNativeTemplateAd& ad, const std::string& asset) {
                                                    HandleCustomNativeAdClicked(ad, asset);
                                                }))
                  .Build(engine().service<MobileAds>());
    // Both listeners are attached before `LoadAd`, so no outcome of the request can come before
    // there is someone to hear it.
    loader_->OnCustomNativeTemplateAdLoaded.listen(
        *this, [this](AdObject& sender, const CustomNativeEventArgs& args) {
            HandleCustomNativeAdLoaded(sender, args);
        });
    loader_->OnAdFailedToLoad.listen(*this, [this](AdObject& sender, const AdFailedToLoadEventArgs& args) {
        HandleNativeAdFailedToLoad(sender, args);
    });
    loader_->LoadAd(AdRequest::Builder().Build());
    engine().log("Ad ID : {}", loader_->AdUnitId());
}

void AdMobNativeAdvance::HandleCustomNativeAdLoaded(AdObject&, const CustomNativeEventArgs& args) {
    // The shared pointer keeps the ad alive after the event returns. If two ads load before the
    // next frame, only the later one is shown.
    customNativeTemplateAd = args.nativeAd;
    adLoaded = true;
}

void AdMobNativeAdvance::HandleNativeAdFailedToLoad(AdObject&, const AdFailedToLoadEventArgs& args) {
    // A failure leaves `adLoaded` and the stored ad as they were, so a picture already shown
    // stays.
    engine().log("Ad Loader fail event received with message: {}", args.Message);
}

void AdMobNativeAdvance::HandleCustomNativeAdClicked(CustomNativeTemplateAd&, const std::string& assetName) {
    engine().log("Native ad asset with name {} was clicked.", assetName);
}

void AdMobNativeAdvance::Update() {
    if (!adLoaded) {
        return;
    }
    // Cleared before the checks below, so each load is handled once, even when the ad is null or
    // of an unknown template.
    adLoaded = false;
    const CustomNativeTemplateAd* ad = customNativeTemplateAd.get();
    if (ad == nullptr) {
        return;
    }
    mainImageTexture = ad->GetTexture2D("Image2");
    // An ad without this text leaves an empty headline, not the previous ad's.
    headline = ad->GetText("Headline").value_or("");
    // The id is text, so the constants are turned into decimal strings to compare: the requested
    // 10104090 matches as "10104090" in the second branch.
    const std::string& templateId = ad->GetCustomTemplateId();
    engine().log("temlate id : {}", templateId);
    for (const std::string& name : ad->GetAvailableAssetNames()) {
        engine().log("available assets name : {}", name);
    }
    // An ad of any other template is not shown.
    if (templateId == std::to_string(NATIVE_AD_TEMPLATE_1)) {
        show();
        engine().log("template 1 displayed");
    } else if (templateId == std::to_string(NATIVE_AD_TEMPLATE_2)) {
        engine().log("template 2 displayed");
        show();
    }
}

void AdMobNativeAdvance::show() {
    if (RawImage* image = required<&AdMobNativeAdvance::imgMain>()) {
        image->texture = mainImageTexture;
    }
}

void AdMobNativeAdvance::AdClicked() {
    // Works from the stored ad, so a click counts from the load event on, without waiting for
    // `Update`.
    CustomNativeTemplateAd* ad = customNativeTemplateAd.get();
    if (ad == nullptr) {
        return; // nothing has loaded to click on
    }
    ad->PerformClick("MainImage");
    ad->RecordImpression();
    engine().log("Clicking on native MainImage");
}

} // namespace furrow
