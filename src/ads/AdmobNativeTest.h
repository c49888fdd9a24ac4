#pragma once
// A test of native ads on a row of cubes: it requests a content ad and an app-install ad, and
// when the app-install ad has loaded registers seven cubes for its assets (so the network counts
// the impression and takes clicks on them). It draws nothing; a loaded content ad is only logged.

#include "ads/NativeAdViews.h"
#include "platform/core/Declare.h"

#include <memory>
#include <string>
#include <vector>

namespace furrow {

class AdmobNativeTest final : public Behaviour {
    FURROW_CLASS(AdmobNativeTest, Behaviour)
    static void declare(ClassBuilder<AdmobNativeTest>& c);

    /// The maker's native ad unit.
    const std::string AdUnitID = "ca-app-pub-7041937625518832/2764112919";
    // Set in the scenes, not read.
    Ref<GameObject> Cube;
    Ref<GameObject> Cube2;
    std::vector<Ref<GameObject>> Cubes2;
    /// Entries 0 to 6 show the body, price, call to action, headline, icon, store and AdChoices logo.
    std::vector<Ref<GameObject>> Cubes;

    void Start() override;
    void Update() override;

    void Request();
    void RequestNativeAppInstallAd();
    void RequestNativeContentAd();
    void HandleNativeAppInstallAdLoaded(AdObject& sender, const NativeAppInstallAdEventArgs& args);
    void HandleNativeContentAdLoaded(AdObject& sender, const NativeContentAdEventArgs& args);
    void HandleNativeAdFailedToLoad(AdObject& sender, const AdFailedToLoadEventArgs& args);

private:
    [[nodiscard]] GameObject* cube(std::size_t index) const;

    NativeAdInbox inbox_;
    std::unique_ptr<AdLoader> appInstallLoader_;
    std::unique_ptr<AdLoader> contentLoader_;
};

} // namespace furrow
