/*
 * Turns the designer's settings into ad requests and ad shows through one long-lived facade. Awake
 * or Instance, whichever runs first, leads to initialize, which picks the ids and store pages of
 * the chosen Android store, copies the cross-promotion panel and starts loading the networks that
 * the sequences name. ShowSequence then passes the facade to an AdSequence, and showAdNetwork maps
 * a network to the method that shows it. The AdMob show methods request the next ad right after
 * trying the current one. OnDestroy releases the adapter, so ShowSequence and the banner and
 * native show and hide methods check adMob first.
 */
#include "ads/OrvexSdk.h"

#include "platform/ads/AdSize.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/ads/VideoAds.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/scene/Instantiate.h"

#include <array>

namespace furrow {

FURROW_REGISTER(OrvexSdk)

OrvexSdk* OrvexSdk::_instance = nullptr;

namespace {

constexpr std::array kAdPositions{
    EnumEntry{"Top", 0},      EnumEntry{"Bottom", 1},     EnumEntry{"TopLeft", 2},
    EnumEntry{"TopRight", 3}, EnumEntry{"BottomLeft", 4}, EnumEntry{"BottomRight", 5},
    EnumEntry{"Center", 6},
};

AdSize adSizeOf(BannerSize size) {
    switch (size) {
    case BannerSize::Banner:
        return AdSize::Banner();
    case BannerSize::MediumRectangle:
        return AdSize::MediumRectangle();
    case BannerSize::IABBanner:
        return AdSize::IABBanner();
    case BannerSize::Leaderboard:
        return AdSize::Leaderboard();
    case BannerSize::SmartBanner:
        // SmartBanner leaves the switch for the return below, which also serves a value outside
        // the enum, so a size comes back in every case.
        break;
    }
    return AdSize::SmartBanner();
}

} // namespace

// The span refers to kAdPositions, which has static storage, so it stays valid after the call
// without a copy.
std::span<const EnumEntry> enumEntries(AdPosition) {
    return kAdPositions;
}

void OrvexSdk::declare(ClassBuilder<OrvexSdk>& c) {
    // The list holds the settings that have defaults in the header, and the panel template. State
    // worked out at run time, such as admobBannerID, store and the init flags, stays out of it.
    c.fields<&OrvexSdk::adSequences, &OrvexSdk::admobBanner, &OrvexSdk::admobNative,
             &OrvexSdk::hideNativeOnStart, &OrvexSdk::admobBannerSize, &OrvexSdk::admobBannerPosition,
             &OrvexSdk::admobNativePosition, &OrvexSdk::androidStore, &OrvexSdk::gpMoreFunURL,
             &OrvexSdk::gpRateUsURL, &OrvexSdk::gpAdmobBannerID, &OrvexSdk::gpAdmobInterstitialID,
             &OrvexSdk::gpAdmobNativeID, &OrvexSdk::gpAdmobHouseInterstitialID, &OrvexSdk::gpAdmobRewardedID,
             &OrvexSdk::gpVideoNetAdsID, &OrvexSdk::amRateUsURL, &OrvexSdk::amAdmobBannerID,
             &OrvexSdk::amAdmobInterstitialID, &OrvexSdk::amAdmobNativeID,
             &OrvexSdk::amAdmobHouseInterstitialID, &OrvexSdk::amAdmobRewardedID, &OrvexSdk::aSMoreFunURL,
             &OrvexSdk::aSRateUsURL, &OrvexSdk::aSAdmobBannerID, &OrvexSdk::aSAdmobInterstitialID,
             &OrvexSdk::aSAdmobNativeID, &OrvexSdk::aSAdmobHouseInterstitialID, &OrvexSdk::aSAdmobRewardedID,
             &OrvexSdk::aSVideoNetAdsID, &OrvexSdk::OrvexCrossPromo>()
        .methods<&OrvexSdk::ShowSequence, &OrvexSdk::ShowBanner, &OrvexSdk::HideBanner, &OrvexSdk::ShowNative,
                 &OrvexSdk::HideNative, &OrvexSdk::LogScreen>();
}

OrvexSdk* OrvexSdk::Instance() {
    // The search runs while no facade is stored, which covers a call made before Awake and one
    // made after OnDestroy cleared the pointer. Without a current engine the result is null.
    if (_instance == nullptr) {
        Engine* engine = Engine::current();
        _instance = engine != nullptr ? engine->FindObjectOfType<OrvexSdk>() : nullptr;
        if (_instance != nullptr) {
            _instance->engine().DontDestroyOnLoad(_instance->gameObject());
        }
    }
    // Every call goes through initialize, whose flag makes all but the first completed run return
    // at once. A caller therefore gets a facade whose ids are already chosen, even if its Awake
    // has not run.
    if (_instance != nullptr) {
        _instance->initialize();
    }
    return _instance;
}

void OrvexSdk::Awake() {
    // Instance may have initialised this object before its Awake. A second adapter here would
    // replace the one that already has requests under way.
    if (!adMob) {
        adMob = std::make_unique<AdMob>(engine());
    }
    bundleIdentifier = engine().service<Application>().identifier();
    // When Instance stored this object earlier, neither this branch nor the one below applies, and
    // Awake has nothing left to do.
    if (_instance == nullptr) {
        _instance = this;
        initialize();
        engine().DontDestroyOnLoad(gameObject());
        return;
    }
    // A duplicate is destroyed without being initialised, so it requests no ads and makes no copy
    // of the panel.
    if (_instance != this) {
        engine().Destroy(&gameObject());
    }
}

void OrvexSdk::OnDestroy() {
    // A duplicate is destroyed too, and its OnDestroy must leave the pointer to the surviving
    // facade alone.
    if (_instance == this) {
        _instance = nullptr;
    }
    // The adapter's ads report to the SDK service, which is still there now.
    adMob.reset();
}

void OrvexSdk::initialize() {
    if (initialized) {
        return;
    }
    // Reached through Instance before this object's own Awake, the identifier is not read yet.
    if (bundleIdentifier.empty()) {
        bundleIdentifier = engine().service<Application>().identifier();
    }
    if (!adMob) {
        adMob = std::make_unique<AdMob>(engine());
    }
    // The ids have to be chosen before any initialize step below, because those steps pass them on
    // to the ad networks.
    if (androidStore == AndroidStore::Amazon) {
        store = "amazon";
        rateUsURL = amRateUsURL + bundleIdentifier;
        // Built from rateUsURL, so the line above must run first. With the identifier
        // com.example.game the address ends in com.example.game&showAll=1.
        moreFunURL = rateUsURL + "&showAll=1";
        admobBannerID = amAdmobBannerID;
        admobInterstitialID = amAdmobInterstitialID;
        admobNativeID = amAdmobNativeID;
        admobHouseInterstitialID = amAdmobHouseInterstitialID;
        admobRewardedID = amAdmobRewardedID;
    } else {
        store = "google";
        moreFunURL = gpMoreFunURL;
        rateUsURL = gpRateUsURL + bundleIdentifier;
        admobBannerID = gpAdmobBannerID;
        admobInterstitialID = gpAdmobInterstitialID;
        admobNativeID = gpAdmobNativeID;
        admobHouseInterstitialID = gpAdmobHouseInterstitialID;
        admobRewardedID = gpAdmobRewardedID;
        videoNetAdsID = gpVideoNetAdsID;
    }
    createCrossPromo();
    if (admobBanner) {
        initializeAdmobBanner();
    }
    if (admobNative) {
        initializeAdmobNative();
    }
    adMob->hideNative = hideNativeOnStart;
    // Loading starts here for every network a sequence can reach, its two fall-backs included, so
    // that an ad has time to arrive before the first show. A network named several times is
    // requested once, thanks to the flags in the initialize methods.
    for (const AdSequence& sequence : adSequences) {
        for (const AdNetwork network : sequence.adSequence) {
            initAdNetwork(network);
        }
        initAdNetwork(sequence.failOver);
        initAdNetwork(sequence.failOver2);
    }
    initialized = true;
}

namespace {

/// The first component of class `decl` on `object` or below it, depth first.
Component* findComponentBelow(const GameObject& object, const ClassDecl& decl) {
    // The object itself is tested before its children, and each child's whole subtree before the
    // next child. If the first child has a match two levels down and the second child is a match
    // itself, the one in the first child is returned.
    if (Component* found = object.GetComponent(decl)) {
        return found;
    }
    for (const GameObject* child : object.children()) {
        if (Component* found = findComponentBelow(*child, decl)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

void OrvexSdk::createCrossPromo() {
    const GameObject* panel = OrvexCrossPromo.get();
    // Without a template crossPromo stays unset, and showOrvexInterstitial then logs an error
    // instead of calling the panel.
    if (panel == nullptr) {
        return;
    }
    GameObject* copy = Instantiate(*panel, Vec3(0, 0, 0), Quat(1, 0, 0, 0), &transform());
    // The panel's class is found by name, so the facade works with whichever panel the scene holds.
    if (const ClassDecl* decl = Registry::find("CrossPromo"); decl != nullptr && copy != nullptr) {
        crossPromo = findComponentBelow(*copy, *decl);
    }
}

// Starts the loading that a network needs before it can show. Both video entries share one
// initialisation, while EMPTY and ORVEXINTERSTITIAL have nothing to load; the latter uses the
// panel made by createCrossPromo.
void OrvexSdk::initAdNetwork(AdNetwork adNetwork) {
    switch (adNetwork) {
    case AdNetwork::ADMOBINTERSTITIAL:
        initializeAdmobInterstitial();
        break;
    case AdNetwork::ADMOBHOUSEINTERSTITIAL:
        initializeAdmobHouseInterstitial();
        break;
    case AdNetwork::ADMOBREWARDEDVIDEO:
        initializeAdmobRewardedVideo();
        break;
    case AdNetwork::VideoNetVideo:
    case AdNetwork::VideoNetRewardedVideo:
        initializeVideoNetAds();
        break;
    case AdNetwork::EMPTY:
    case AdNetwork::ORVEXINTERSTITIAL:
        break;
    }
}

void OrvexSdk::initializeAdmobInterstitial() {
    // The flag guards the first request alone. Later ones come from ShowAdmobInterstitial, which
    // goes to the adapter directly and so is not held back by it. The house and rewarded ads
    // follow the same pattern.
    if (!initAdmobInterstitial) {
        adMob->RequestInterstitial(admobInterstitialID);
        initAdmobInterstitial = true;
    }
}

void OrvexSdk::initializeAdmobHouseInterstitial() {
    if (!initAdmobHouseInterstitial) {
        adMob->RequestHouseInterstitial(admobHouseInterstitialID);
        initAdmobHouseInterstitial = true;
    }
}

void OrvexSdk::initializeAdmobRewardedVideo() {
    if (!initAdmobRewarded) {
        adMob->RequestRewardBasedVideo(admobRewardedID);
        initAdmobRewarded = true;
    }
}

void OrvexSdk::initializeVideoNetAds() {
    VideoAds& video = engine().service<VideoAds>();
    // The network stays uninitialised until its initialise latency has passed, so the SDK's own
    // flag alone would start it again for every sequence entry that names it.
    if (video.isSupported() && !video.isInitialized() && !initVideoNetAds) {
        video.Initialize(videoNetAdsID, false);
        initVideoNetAds = true;
    }
}

void OrvexSdk::initializeAdmobBanner() {
    if (initAdmobBanner) {
        return;
    }
    adMob->RequestBanner(admobBannerID, adSizeOf(admobBannerSize), admobBannerPosition);
    initAdmobBanner = true;
}

void OrvexSdk::initializeAdmobNative() {
    if (initAdmobNative) {
        return;
    }
    initAdmobNative = true;
    adMob->RequestNativeExpressAdView(admobNativeID, admobNativePosition);
}

void OrvexSdk::ShowSequence(int sequenceId) {
    // Negative ids are refused like ids past the end: silently.
    if (sequenceId < 0 || sequenceId >= static_cast<int>(adSequences.size())) {
        return;
    }
    // OnDestroy resets the adapter, and the show methods reached from the sequence use it without
    // a check of their own, so the call has to stop here.
    if (!adMob) {
        engine().error("OrvexSdk on '{}': destroyed facade asked for ad sequence {}", gameObject().path(),
                       sequenceId);
        return;
    }
    adSequences[static_cast<std::size_t>(sequenceId)].request(*this, engine(), sequenceId);
}

void OrvexSdk::ShowFailover(AdNetwork current, AdNetwork failOver, AdNetwork failOver2) {
    runFailover(*this, engine(), current, failOver, failOver2);
}

// Tries one network and tells whether it counts as shown. A false result means that the network
// had nothing to show, which is what gives a fall-back its reason to run.
bool OrvexSdk::showAdNetwork(AdNetwork currNetwork) {
    switch (currNetwork) {
    case AdNetwork::ADMOBINTERSTITIAL:
        return ShowAdmobInterstitial();
    case AdNetwork::ADMOBHOUSEINTERSTITIAL:
        return ShowAdmobHouseInterstitial();
    case AdNetwork::ORVEXINTERSTITIAL:
        return showOrvexInterstitial();
    case AdNetwork::ADMOBREWARDEDVIDEO:
        return ShowAdmobRewardedVideo();
    case AdNetwork::VideoNetVideo:
        return ShowVideoNetAd();
    case AdNetwork::VideoNetRewardedVideo:
        return ShowVideoNetRewardedAd();
    // EMPTY shows nothing yet reports true, the same answer as a shown ad.
    case AdNetwork::EMPTY:
        break;
    }
    return true;
}

bool OrvexSdk::ShowAdmobInterstitial() {
    // The result is stored before the next request, which is made whether or not the show worked.
    // After a failed show this gives the network another chance to load an ad for the next call.
    const bool shown = adMob->ShowInterstitial();
    adMob->RequestInterstitial(admobInterstitialID);
    return shown;
}

bool OrvexSdk::ShowAdmobHouseInterstitial() {
    const bool shown = adMob->ShowHouseInterstitial();
    adMob->RequestHouseInterstitial(admobHouseInterstitialID);
    return shown;
}

bool OrvexSdk::showOrvexInterstitial() {
    if (Component* panel = crossPromo.get()) {
        callMethod(*panel, "CrossPromo", "showOrvexAds", MessageArg::none());
    } else {
        engine().error(
            "OrvexSdk: no cross-promotion panel (CrossPromo) to show ORVEXINTERSTITIAL; counted as shown");
    }
    return true;
}

bool OrvexSdk::ShowAdmobRewardedVideo() {
    bool shown = false;
    // The rewarded ad object may not exist yet, so it is tested before IsLoaded. In either case of
    // failure the method returns false but still requests an ad below.
    if (adMob->rewardBasedVideo != nullptr && adMob->rewardBasedVideo->IsLoaded()) {
        adMob->rewardBasedVideo->Show();
        shown = true;
    }
    adMob->RequestRewardBasedVideo(admobRewardedID);
    return shown;
}

bool OrvexSdk::ShowVideoNetAd() {
    VideoAds& video = engine().service<VideoAds>();
    bool shown = false;
    // Unlike the AdMob methods, this one makes no new request after showing; it just asks whether
    // the placement is ready.
    if (video.IsReady("video")) {
        video.Show("video");
        shown = true;
    }
    engine().log("VideoNet ID: {}", videoNetAdsID);
    return shown;
}

bool OrvexSdk::ShowVideoNetRewardedAd() {
    VideoAds& video = engine().service<VideoAds>();
    bool shown = false;
    if (video.IsReady("rewardedVideo")) {
        // The callback may come after this facade is gone; it then reaches no one.
        video.Show("rewardedVideo",
                   ShowOptions{whileAlive(*this, [this](ShowResult result) { HandleShowResult(result); })});
        // True means that the video was started, not that it was watched to the end. The outcome
        // arrives later in HandleShowResult.
        shown = true;
    }
    engine().log("VideoNet ID: {}", videoNetAdsID);
    return shown;
}

bool OrvexSdk::isVideoNetRewardedAvailable() {
    return engine().service<VideoAds>().IsReady("rewardedVideo");
}

void OrvexSdk::HandleShowResult(ShowResult result) {
    // Each outcome is written to the log and changes no state of the facade, so code that grants a
    // reward cannot rely on this method for it.
    switch (result) {
    case ShowResult::Failed:
        engine().error("The ad failed to be shown.");
        break;
    case ShowResult::Skipped:
        engine().log("The ad was skipped before reaching the end.");
        break;
    case ShowResult::Finished:
        engine().log("The ad was successfully shown.");
        break;
    }
}

void OrvexSdk::ShowBanner() {
    if (adMob && adMob->bannerView) {
        initializeAdmobBanner();
        adMob->ShowAdmobBanner();
    }
}

void OrvexSdk::HideBanner() {
    // Hiding needs an existing view; before the banner is there, the call does nothing.
    if (adMob && adMob->bannerView) {
        adMob->HideAdmobBanner();
    }
}

void OrvexSdk::ShowNative() {
    if (!adMob) {
        return;
    }
    // The first call requests the native ad even if the admobNative setting is off. Once
    // initialize or an earlier call has requested it, this step returns at once and the existing
    // ad is shown.
    initializeAdmobNative();
    adMob->ShowAdmobNative();
}

void OrvexSdk::HideNative() {
    if (adMob && adMob->hasNativeView()) {
        adMob->HideAdmobNative();
    }
}

void OrvexSdk::SetGenderAge(Gender gender, int age) {
    Analytics& analytics = engine().service<Analytics>();
    analytics.SetUserGender(gender);
    // Analytics takes a birth year, so the age is subtracted from the current year: age 30 in 2020
    // gives 1990. A birthday still to come that year makes the real year one earlier.
    const int birthYear = analytics.today().year - age;
    analytics.SetUserBirthYear(birthYear);
    engine().log("Gender set : {} Birth year: {}", genderName(gender), birthYear);
}

void OrvexSdk::LogScreen(const std::string& title) {
    // The title itself becomes the name of the event, so each distinct title is reported as a
    // separate event.
    engine().service<Analytics>().CustomEvent(title);
}

} // namespace furrow
