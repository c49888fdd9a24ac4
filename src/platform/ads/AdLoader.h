#pragma once
// A native ad loader of the mobile ad SDK: built for one ad unit and restricted to the ad kinds it
// accepts (app-install, content, custom templates). A filled load delivers one ad of the first kind
// the builder named.

#include "platform/ads/AdObject.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/CustomNativeTemplateAd.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/NativeAppInstallAd.h"
#include "platform/ads/NativeContentAd.h"

#include <memory>
#include <vector>

namespace furrow {

enum class NativeAdType { CustomTemplate = 0, AppInstall = 1, Content = 2 };

class AdLoader final : public AdObject {
public:
    class Builder {
    public:
        explicit Builder(std::string adUnitId)
            : adUnitId_(std::move(adUnitId)) {}
        Builder& ForAppInstallAd();
        Builder& ForContentAd();
        /// Accepts ads of one custom template; `onClick` hears of clicks performed on its assets.
        Builder& ForCustomNativeAd(std::string templateId, CustomNativeTemplateAd::ClickHandler onClick = {});
        [[nodiscard]] std::unique_ptr<AdLoader> Build(MobileAds& sdk = MobileAds::current()) const;

    private:
        friend class AdLoader;
        std::string adUnitId_;
        std::vector<NativeAdType> kinds_;
        std::vector<std::string> templateIds_;
        CustomNativeTemplateAd::ClickHandler onClick_;
    };

    AdEvent<NativeAppInstallAdEventArgs> OnAppInstallAdLoaded;
    AdEvent<NativeContentAdEventArgs> OnContentAdLoaded;
    AdEvent<CustomNativeEventArgs> OnCustomNativeTemplateAdLoaded;
    AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;

    void LoadAd(const AdRequest& request);
    [[nodiscard]] const std::string& AdUnitId() const noexcept { return adUnitId(); }
    [[nodiscard]] const std::vector<NativeAdType>& kinds() const noexcept { return kinds_; }
    [[nodiscard]] const std::vector<std::string>& templateIds() const noexcept { return templateIds_; }

private:
    AdLoader(MobileAds& sdk, const Builder& builder);

    std::vector<NativeAdType> kinds_;
    std::vector<std::string> templateIds_;
    CustomNativeTemplateAd::ClickHandler onClick_;
};

} // namespace furrow
