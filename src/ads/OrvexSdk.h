#pragma once
// The one way the game shows ads and opens store links. The first facade becomes the singleton
// and survives scene loads; a copy arriving with a later scene destroys its own object. Callers ask
// for a numbered ad sequence; each rotates through designer-chosen networks with two fall-backs.

#include "ads/AdMob.h"
#include "ads/AdNetwork.h"
#include "ads/AdNetworkShows.h"
#include "ads/AdSequence.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/Analytics.h"
#include "platform/ads/VideoAdsSettings.h"
#include "platform/core/Declare.h"

#include <memory>
#include <string>
#include <vector>

namespace furrow {

std::span<const EnumEntry> enumEntries(AdPosition);

class OrvexSdk final : public Behaviour, public AdNetworkShows {
    FURROW_CLASS(OrvexSdk, Behaviour)
    static void declare(ClassBuilder<OrvexSdk>& c);

    /// The singleton, initialised; found among the loaded objects when none was made yet. Null
    /// when there is no facade at all.
    [[nodiscard]] static OrvexSdk* Instance();

    std::vector<AdSequence> adSequences;
    bool admobBanner = false;
    bool admobNative = false;
    bool hideNativeOnStart = false;
    BannerSize admobBannerSize = BannerSize::SmartBanner;
    AdPosition admobBannerPosition = AdPosition::Top;
    AdPosition admobNativePosition = AdPosition::Top;
    /// Fixed for a build; a setting so that the Amazon build is a scene change, not a code change.
    AndroidStore androidStore = AndroidStore::Google;

    // Google Play. The store pages' addresses end in the query the bundle identifier completes.
    std::string gpMoreFunURL = "https://play.google.com/store/apps/developer?id=Orvex+Games";
    std::string gpRateUsURL = "https://play.google.com/store/apps/details?id=";
    std::string gpAdmobBannerID = "ca-app-pub-7041937625518832/4618202311";
    std::string gpAdmobInterstitialID = "ca-app-pub-7041937625518832/6094935512";
    std::string gpAdmobNativeID = "ca-app-pub-7041937625518832/7571668713";
    std::string gpAdmobHouseInterstitialID = "ca-app-pub-7041937625518832/9048401914";
    std::string gpAdmobRewardedID = "ca-app-pub-7041937625518832/1525135115";
    std::string gpVideoNetAdsID = "1702458";
    // Amazon: no video network id.
    std::string amRateUsURL = "http://www.amazon.com/gp/mas/dl/android?p=";
    std::string amAdmobBannerID = "ca-app-pub-7041937625518832/3001868316";
    std::string amAdmobInterstitialID = "ca-app-pub-7041937625518832/4478601517";
    std::string amAdmobNativeID = "ca-app-pub-7041937625518832/5955334718";
    std::string amAdmobHouseInterstitialID = "ca-app-pub-7041937625518832/7432067919";
    std::string amAdmobRewardedID = "ca-app-pub-7041937625518832/8908801120";
    // Apple store: carried for configuration; the Android store selection never reads it.
    std::string aSMoreFunURL = "https://apps.apple.com/developer/orvex-games/id1180032641";
    std::string aSRateUsURL = "https://apps.apple.com/app/id1180032642";
    std::string aSAdmobBannerID = "ca-app-pub-7041937625518832/1385534321";
    std::string aSAdmobInterstitialID = "ca-app-pub-7041937625518832/2862267522";
    std::string aSAdmobNativeID = "ca-app-pub-7041937625518832/4339000723";
    std::string aSAdmobHouseInterstitialID = "ca-app-pub-7041937625518832/5815733924";
    std::string aSAdmobRewardedID = "ca-app-pub-7041937625518832/7292467125";
    std::string aSVideoNetAdsID = "1702459";

    /// Template of the cross-promotion panel, copied under the facade at initialisation.
    Ref<GameObject> OrvexCrossPromo;
    /// The AdMob adapter, created with the facade.
    std::unique_ptr<AdMob> adMob;

    void Awake() override;
    void OnDestroy() override;

    /// Shows the next ad of sequence `sequenceId`, with fall-back; ids past the list do nothing.
    void ShowSequence(int sequenceId);
    void ShowBanner();
    void HideBanner();
    void ShowNative();
    void HideNative();
    [[nodiscard]] std::string MoreFunURL() const { return moreFunURL; }
    [[nodiscard]] std::string RateUsURL() const { return rateUsURL; }
    void SetGenderAge(Gender gender, int age);
    void LogScreen(const std::string& title);
    [[nodiscard]] bool isVideoNetRewardedAvailable();
    bool showAdNetwork(AdNetwork currNetwork) override;
    void initializeAdmobBanner();
    void initializeAdmobNative();
    bool ShowAdmobRewardedVideo();
    bool ShowVideoNetAd();
    bool ShowVideoNetRewardedAd();

    [[nodiscard]] bool isInitialized() const noexcept { return initialized; }
    /// The cross-promotion component found in the created panel, if any.
    [[nodiscard]] Component* crossPromoComponent() const noexcept { return crossPromo.get(); }

private:
    void initialize();
    void initAdNetwork(AdNetwork adNetwork);
    void ShowFailover(AdNetwork current, AdNetwork failOver, AdNetwork failOver2);
    void initializeAdmobInterstitial();
    void initializeAdmobHouseInterstitial();
    void initializeAdmobRewardedVideo();
    void initializeVideoNetAds();
    bool ShowAdmobInterstitial();
    bool ShowAdmobHouseInterstitial();
    bool showOrvexInterstitial();
    void HandleShowResult(ShowResult result);
    void createCrossPromo();

    static OrvexSdk* _instance;

    bool initialized = false;
    std::string bundleIdentifier;
    std::string store;
    std::string moreFunURL, rateUsURL;
    std::string admobBannerID, admobNativeID, admobInterstitialID, admobHouseInterstitialID, admobRewardedID,
        videoNetAdsID;
    bool initAdmobBanner = false;
    bool initAdmobNative = false;
    bool initAdmobInterstitial = false;
    bool initAdmobHouseInterstitial = false;
    bool initAdmobRewarded = false;
    bool initVideoNetAds = false;
    Ref<Component> crossPromo;
};

} // namespace furrow
