/*
 * Collects the accepted ad kinds in a builder, then turns each load outcome into one event
 * carrying a native ad or a failure message. LoadAd fixes the creative and template id when called
 * and hands startLoad a callback that creates the ad later. The order of the builder calls
 * matters, since the first kind named decides which ad is made and which event is raised.
 */
#include "platform/ads/AdLoader.h"

#include <fmt/format.h>

#include <algorithm>

namespace furrow {
namespace {

std::string_view kindName(NativeAdType kind) {
    switch (kind) {
    case NativeAdType::AppInstall:
        return "app-install";
    case NativeAdType::Content:
        return "content";
    case NativeAdType::CustomTemplate:
        return "custom-template";
    }
    return "custom-template";
}

// Keeps first-seen order without duplicates: content, app-install, content gives content,
// app-install, so the loader delivers content ads.
void addKind(std::vector<NativeAdType>& kinds, NativeAdType kind) {
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
        kinds.push_back(kind);
    }
}

} // namespace

AdLoader::Builder& AdLoader::Builder::ForAppInstallAd() {
    addKind(kinds_, NativeAdType::AppInstall);
    return *this;
}

AdLoader::Builder& AdLoader::Builder::ForContentAd() {
    addKind(kinds_, NativeAdType::Content);
    return *this;
}

AdLoader::Builder& AdLoader::Builder::ForCustomNativeAd(std::string templateId,
                                                        CustomNativeTemplateAd::ClickHandler onClick) {
    addKind(kinds_, NativeAdType::CustomTemplate);
    templateIds_.push_back(std::move(templateId));
    // A later call without a handler keeps the one given earlier; a later call with a handler
    // replaces it for all templates.
    if (onClick) {
        onClick_ = std::move(onClick);
    }
    return *this;
}

std::unique_ptr<AdLoader> AdLoader::Builder::Build(MobileAds& sdk) const {
    // The constructor is private, so std::make_unique cannot reach it. The loader copies the
    // builder's lists, and the builder can be changed or built from again without affecting it.
    return std::unique_ptr<AdLoader>(new AdLoader(sdk, *this));
}

AdLoader::AdLoader(MobileAds& sdk, const Builder& builder)
    : AdObject(sdk, "native loader", builder.adUnitId_)
    , kinds_(builder.kinds_)
    , templateIds_(builder.templateIds_)
    , onClick_(builder.onClick_) {}

void AdLoader::LoadAd(const AdRequest& request) {
    if (!usable("LoadAd")) {
        return;
    }
    std::string accepted;
    for (const NativeAdType kind : kinds_) {
        accepted += accepted.empty() ? "" : ",";
        accepted += kindName(kind);
    }
    // Returning here means startLoad is not reached and isLoading() stays false; it also
    // guarantees that kinds_.front() in the callback below has an element.
    if (kinds_.empty()) {
        report("request refused: the loader accepts no ad kind", true);
        // The app still hears of it, as from any failed load, in a later frame.
        postShowEvent(0, [this] { OnAdFailedToLoad.invoke(*this, {"The loader accepts no ad kind"}); });
        return;
    }
    // The creative is taken now, so a load delivers what the network had when it was asked.
    const NativeAdCreative creative = sdk()->settings.nativeCreative;
    const std::string& delivered = sdk()->settings.customTemplateId;
    // The template id from the settings wins; when it is empty, the first id given to the builder
    // is used. The result is a copy because the callback outlives this call, and the settings may
    // change before it runs.
    const std::string deliveredTemplateId =
        delivered.empty() && !templateIds_.empty() ? templateIds_.front() : delivered;
    startLoad(fmt::format(" for {}{}", accepted, request.describe()), [this, creative, deliveredTemplateId](
                                                                          const AdLoadOutcome& outcome) {
        // Asked again at delivery, because the pointer obtained when the load began may no longer
        // be valid.
        MobileAds* owner = sdk();
        if (!outcome.filled || owner == nullptr) {
            OnAdFailedToLoad.invoke(*this, {outcome.message});
            return;
        }
        switch (kinds_.front()) {
        case NativeAdType::AppInstall:
            OnAppInstallAdLoaded.invoke(*this,
                                        {std::make_shared<NativeAppInstallAd>(*owner, adUnitId(), creative)});
            break;
        case NativeAdType::Content:
            OnContentAdLoaded.invoke(*this,
                                     {std::make_shared<NativeContentAd>(*owner, adUnitId(), creative)});
            break;
        case NativeAdType::CustomTemplate:
            OnCustomNativeTemplateAdLoaded.invoke(
                *this, {std::make_shared<CustomNativeTemplateAd>(*owner, adUnitId(), deliveredTemplateId,
                                                                 creative, onClick_)});
            break;
        }
    });
}

} // namespace furrow
