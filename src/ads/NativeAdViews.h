#pragma once
// What the native ad views share: the ad kind as a scene setting, the shortening of texts to a
// number of characters, and the request of one kind of ad with its events wired to the view.

#include "platform/ads/AdLoader.h"
#include "platform/core/Reflection.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace furrow {

class Behaviour;

/// The scene names of the native ad kinds: CustomTemplate (0), AppInstall (1), Content (2).
std::span<const EnumEntry> enumEntries(NativeAdType);

/// `text` cut to its first `characters` characters (whole UTF-8 characters, never half of one),
/// followed by "..." when `dots`; a text no longer than that stays as it is.
[[nodiscard]] std::string shortened(std::string_view text, std::size_t characters, bool dots);

/// A loader for `unit` restricted to app-install or content ads.
[[nodiscard]] std::unique_ptr<AdLoader> nativeLoader(const std::string& unit, NativeAdType kind);

/// The ads a view's loaders have delivered, held until the view's next frame shows them: each
/// delivery is taken once.
class NativeAdInbox {
public:
    void keep(std::shared_ptr<NativeAppInstallAd> ad) {
        appInstallAd_ = std::move(ad);
        appInstallAdLoaded_ = true;
    }
    void keep(std::shared_ptr<NativeContentAd> ad) {
        contentAd_ = std::move(ad);
        contentAdLoaded_ = true;
    }
    /// The app-install ad delivered since the last take, or null; the inbox keeps it alive.
    [[nodiscard]] NativeAppInstallAd* takeAppInstallAd() {
        return std::exchange(appInstallAdLoaded_, false) ? appInstallAd_.get() : nullptr;
    }
    [[nodiscard]] NativeContentAd* takeContentAd() {
        return std::exchange(contentAdLoaded_, false) ? contentAd_.get() : nullptr;
    }
    /// Forgets a delivery not taken yet.
    void dropAppInstallAd() noexcept { appInstallAdLoaded_ = false; }
    void dropContentAd() noexcept { contentAdLoaded_ = false; }

private:
    std::shared_ptr<NativeAppInstallAd> appInstallAd_;
    std::shared_ptr<NativeContentAd> contentAd_;
    bool appInstallAdLoaded_ = false;
    bool contentAdLoaded_ = false;
};

/// Requests an app-install or a content ad for `unit`: the loaded ad goes to the view's
/// `HandleNativeAppInstallAdLoaded` or `HandleNativeContentAdLoaded`, a failure to its
/// `HandleNativeAdFailedToLoad`, while the view lives. The view keeps the loader: events of a
/// loader it has dropped are dropped with it.
template <class View>
[[nodiscard]] std::unique_ptr<AdLoader> requestNativeAd(View& view, const std::string& unit,
                                                        NativeAdType kind) {
    std::unique_ptr<AdLoader> loader = nativeLoader(unit, kind);
    if (kind == NativeAdType::AppInstall) {
        loader->OnAppInstallAdLoaded.listen(
            view, [&view](AdObject& sender, const NativeAppInstallAdEventArgs& args) {
                view.HandleNativeAppInstallAdLoaded(sender, args);
            });
    } else {
        loader->OnContentAdLoaded.listen(view,
                                         [&view](AdObject& sender, const NativeContentAdEventArgs& args) {
                                             view.HandleNativeContentAdLoaded(sender, args);
                                         });
    }
    loader->OnAdFailedToLoad.listen(view, [&view](AdObject& sender, const AdFailedToLoadEventArgs& args) {
        view.HandleNativeAdFailedToLoad(sender, args);
    });
    loader->LoadAd(AdRequest::Builder().Build());
    return loader;
}

} // namespace furrow
