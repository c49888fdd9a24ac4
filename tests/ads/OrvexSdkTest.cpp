/*
 * Tests the OrvexSdk component as a whole: singleton lifetime, start-up requests, sequence shows,
 * store choice, banner, analytics and the cross-promotion panel. makeFacade builds the component
 * on an inactive object, applies the settings and then activates it, and that activation sends the
 * first ad requests. Tests then run the engine so that loads finish, call the facade and read the
 * log. Since a second live facade destroys itself, a test that needs another one first destroys
 * the old one and runs a frame.
 */
#include "ads/OrvexSdk.h"

#include "ads/AdFacadeFixture.h"
#include "platform/ads/Analytics.h"
#include "platform/ads/BannerView.h"
#include "platform/core/detail/SceneBuilding.h"

#include <gtest/gtest.h>

namespace furrow::adstest {
namespace {

using enum AdNetwork;

struct OrvexSdkTest : AdFacadeFixture, ::testing::Test {
    /// A facade on a new object; `configure` runs before it wakes.
    OrvexSdk* makeFacade(const std::function<void(OrvexSdk&)>& configure = {}) {
        GameObject* object = engine.CreateGameObject("OrvexSdk");
        // While the object is inactive the added component does not wake, which leaves room to
        // configure it. Settings made after waking would come too late for the start-up requests.
        object->SetActive(false);
        OrvexSdk* sdk = object->AddComponent<OrvexSdk>();
        // The default argument is an empty std::function, and calling one throws
        // std::bad_function_call.
        if (configure) {
            configure(*sdk);
        }
        object->SetActive(true);
        return sdk;
    }
};

TEST_F(OrvexSdkTest, FirstFacadeIsTheSingletonAndACopyDestroysItself) {
    OrvexSdk* first = makeFacade([](OrvexSdk& s) { s.adSequences = {sequenceOf({ORVEXINTERSTITIAL})}; });
    EXPECT_EQ(OrvexSdk::Instance(), first);
    EXPECT_TRUE(first->gameObject().survivesSceneLoad());
    // One entry and skipFirst off: the show advances the counter from 0 and wraps straight back to
    // 0.
    first->ShowSequence(0);
    EXPECT_EQ(first->adSequences[0].Count(), 0);

    OrvexSdk* copy = makeFacade();
    // Checked without running a frame, so the copy has to mark its object destroyed while it is
    // waking.
    EXPECT_TRUE(copy->gameObject().isDestroyed());
    EXPECT_EQ(OrvexSdk::Instance(), first);
    EXPECT_FALSE(copy->isInitialized()) << "a copy initialises nothing";
}

TEST_F(OrvexSdkTest, SingletonIsClearedWhenItsObjectIsDestroyed) {
    OrvexSdk* sdk = makeFacade();
    engine.Destroy(&sdk->gameObject());
    // A frame runs between Destroy and the check, as it does wherever this file replaces one
    // facade by another.
    engine.runFrame();
    EXPECT_EQ(OrvexSdk::Instance(), nullptr);
}

TEST_F(OrvexSdkTest, InstanceFindsAFacadeThatHasNotWokenYet) {
    GameObject* object = engine.CreateGameObject("Ads");
    object->SetActive(false);
    object->AddComponent<OrvexSdk>();
    // A null result is not final: the same call succeeds below once the object is active.
    EXPECT_EQ(OrvexSdk::Instance(), nullptr) << "inactive objects are not found";
    object->SetActive(true);
    OrvexSdk* sdk = OrvexSdk::Instance();
    ASSERT_NE(sdk, nullptr);
    EXPECT_TRUE(sdk->isInitialized());
    // The store link is the configured prefix followed by the application identifier that the
    // fixture sets.
    EXPECT_EQ(sdk->RateUsURL(), sdk->gpRateUsURL + "com.orvex.farm.tractor");
}

// Fall-backs count as uses as well as rotation entries. ADMOBINTERSTITIAL is named three times and
// ADMOBHOUSEINTERSTITIAL twice, yet each is requested once. The two video entries share a single
// initialisation of VideoAds.
TEST_F(OrvexSdkTest, EachNetworkIsRequestedOnceHoweverManySequencesNameIt) {
    makeFacade([](OrvexSdk& s) {
        s.adSequences = {
            sequenceOf({ADMOBINTERSTITIAL, ADMOBINTERSTITIAL}, ADMOBHOUSEINTERSTITIAL),
            sequenceOf({ADMOBHOUSEINTERSTITIAL, VideoNetVideo}, ADMOBINTERSTITIAL, VideoNetRewardedVideo)};
    });
    ASSERT_NE(OrvexSdk::Instance(), nullptr);
    EXPECT_EQ(linesWith("MobileAds: interstitial ").size(), 2u) << "one main and one house interstitial";
    EXPECT_EQ(linesWith("MobileAds: interstitial ca-app-pub-7041937625518832/6094935512 request").size(), 1u);
    EXPECT_EQ(linesWith("MobileAds: interstitial ca-app-pub-7041937625518832/9048401914 request").size(), 1u);
    EXPECT_EQ(engine.service<VideoAds>().gameId(), "1702458");
    EXPECT_EQ(linesWith("VideoAds: initialize").size(), 1u) << "started once, not per entry naming it";
}

TEST_F(OrvexSdkTest, TwoInterstitialRequestsInQuickSuccessionFallBackOnTheSecond) {
    OrvexSdk* sdk = makeFacade([](OrvexSdk& s) {
        s.adSequences = {sequenceOf({ADMOBINTERSTITIAL}, ORVEXINTERSTITIAL, ADMOBHOUSEINTERSTITIAL)};
    });
    // Lets the start-up requests finish loading, so the first show below succeeds.
    engine.runSeconds(0.5);
    log.clear();

    sdk->ShowSequence(0);
    // The exact order matters: counter, network name, show, and then at once the request for the
    // next ad.
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "0", "ADMOBINTERSTITIAL",
                           "MobileAds: interstitial ca-app-pub-7041937625518832/6094935512 show",
                           "MobileAds: interstitial ca-app-pub-7041937625518832/6094935512 request"}));
    log.clear();
    // No time has passed since the first show, so the ad it requested is still loading and this
    // show fails. ORVEXINTERSTITIAL then counts as shown although no panel is set, which ends the
    // chain.
    sdk->ShowSequence(0);
    const auto lines = texts();
    EXPECT_EQ(linesWith("Failed: "), (std::vector<std::string>{"Failed: ADMOBINTERSTITIAL"}));
    EXPECT_EQ(linesWith("fail over result "), (std::vector<std::string>{"fail over result True"}));
    EXPECT_EQ(linesWith("no cross-promotion panel").size(), 1u);
    EXPECT_TRUE(linesWith("MobileAds: interstitial ca-app-pub-7041937625518832/9048401914").empty())
        << "the second fall-back is not tried after the panel counted as shown";
}

TEST_F(OrvexSdkTest, CurrentEqualToFailOverLogsOnlyTheFailure) {
    OrvexSdk* sdk = makeFacade([](OrvexSdk& s) {
        s.adSequences = {sequenceOf({ADMOBREWARDEDVIDEO}, ADMOBREWARDEDVIDEO, ORVEXINTERSTITIAL)};
    });
    // No engine time runs either, so the rewarded video cannot have loaded by the time it is
    // shown.
    engine.service<MobileAds>().settings.failAll = true;
    log.clear();
    sdk->ShowSequence(0);
    EXPECT_EQ(linesWith("Failed: "), (std::vector<std::string>{"Failed: ADMOBREWARDEDVIDEO"}));
    EXPECT_TRUE(linesWith("fail over result").empty());
    // The second fall-back would have logged a line about the panel, so its absence shows the
    // chain stopped before reaching it.
    EXPECT_TRUE(linesWith("cross-promotion").empty());
}

TEST_F(OrvexSdkTest, SequenceIdsOutsideTheListAreIgnoredSilently) {
    OrvexSdk* sdk = makeFacade([](OrvexSdk& s) {
        // Three sequences make 0 to 2 the valid ids, so 5 lies past the end and -1 before the
        // start.
        s.adSequences = {sequenceOf({EMPTY}), sequenceOf({EMPTY}), sequenceOf({EMPTY})};
    });
    log.clear();
    sdk->ShowSequence(5);
    sdk->ShowSequence(-1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(OrvexSdkTest, StoreSelectionPicksLinksAndIds) {
    OrvexSdk* google = makeFacade();
    EXPECT_EQ(google->RateUsURL(), "https://play.google.com/store/apps/details?id=com.orvex.farm.tractor");
    EXPECT_EQ(google->MoreFunURL(), google->gpMoreFunURL);
    // The first facade has to be gone before the next is made, or the new one would destroy itself
    // as a copy.
    engine.Destroy(&google->gameObject());
    engine.runFrame();

    OrvexSdk* amazon = makeFacade([](OrvexSdk& s) {
        // The store is chosen before waking because it decides which unit ids the start-up
        // requests use.
        s.androidStore = AndroidStore::Amazon;
        s.amRateUsURL = "http://apps.example.test/gp/mas/dl/android?p=";
        s.adSequences = {sequenceOf({ADMOBINTERSTITIAL, VideoNetVideo})};
    });
    EXPECT_EQ(amazon->RateUsURL(), "http://apps.example.test/gp/mas/dl/android?p=com.orvex.farm.tractor");
    // With this store the more-fun link is built from the rate-us link, where the Google case
    // returns a field of its own.
    EXPECT_EQ(amazon->MoreFunURL(), amazon->RateUsURL() + "&showAll=1");
    EXPECT_EQ(linesWith("MobileAds: interstitial ca-app-pub-7041937625518832/4478601517 request").size(), 1u);
    EXPECT_EQ(engine.service<VideoAds>().gameId(), "") << "Amazon has no video network id";
}

TEST_F(OrvexSdkTest, BannerCallsActOnlyOnARequestedBanner) {
    // No banner is configured here, so the three calls have no view to act on and must not reach
    // MobileAds.
    OrvexSdk* plain = makeFacade();
    plain->ShowBanner();
    plain->HideBanner();
    plain->HideNative();
    EXPECT_TRUE(linesWith("MobileAds:").empty());
    engine.Destroy(&plain->gameObject());
    engine.runFrame();

    OrvexSdk* sdk = makeFacade([](OrvexSdk& s) {
        s.admobBanner = true;
        s.admobBannerSize = BannerSize::Banner;
        s.admobBannerPosition = AdPosition::Bottom;
    });
    // The view exists as soon as the facade has woken, before any engine time has run.
    ASSERT_TRUE(sdk->adMob->bannerView);
    EXPECT_EQ(sdk->adMob->bannerView->size(), AdSize::Banner());
    EXPECT_EQ(sdk->adMob->bannerView->position(), AdPosition::Bottom);
    engine.runSeconds(0.5);
    sdk->HideBanner();
    EXPECT_FALSE(sdk->adMob->bannerView->isOnScreen());
    sdk->ShowBanner();
    EXPECT_TRUE(sdk->adMob->bannerView->isOnScreen());
    // Hiding and showing reuse the loaded view, so the start-up request remains the only one.
    EXPECT_EQ(linesWith("banner ca-app-pub-7041937625518832/4618202311 request").size(), 1u);
}

TEST_F(OrvexSdkTest, RewardedVideoNetworkReportsTheOutcome) {
    OrvexSdk* sdk = makeFacade([](OrvexSdk& s) { s.adSequences = {sequenceOf({VideoNetRewardedVideo})}; });
    engine.service<VideoAds>().settings.videoSeconds = 0.2;
    engine.service<VideoAds>().settings.outcome = ShowResult::Skipped;
    // Covers initialising and loading, 0.1 s each, before availability is checked.
    engine.runSeconds(0.5);
    EXPECT_TRUE(sdk->isVideoNetRewardedAvailable());
    sdk->ShowSequence(0);
    EXPECT_EQ(linesWith("VideoNet ID: "), (std::vector<std::string>{"VideoNet ID: 1702458"}));
    // The 0.2 s video ends within this run, and only then is the configured outcome reported.
    engine.runSeconds(0.5);
    EXPECT_EQ(linesWith("The ad was skipped before reaching the end.").size(), 1u);
}

TEST_F(OrvexSdkTest, SetGenderAgeForwardsTheBirthYear) {
    OrvexSdk* sdk = makeFacade();
    // A fixed date keeps the result independent of the real clock: 2026 - 28 = 1998.
    engine.service<Analytics>().settings.today = {2026, 12, 23};
    sdk->SetGenderAge(Gender::Male, 28);
    EXPECT_EQ(engine.service<Analytics>().userBirthYear(), 1998);
    EXPECT_EQ(linesWith("Gender set : ").back(), "Gender set : Male Birth year: 1998");
    sdk->LogScreen("Main Menu");
    // Calling back() on an empty vector is undefined behaviour, so the test stops here if no event
    // was recorded.
    ASSERT_FALSE(engine.service<Analytics>().events().empty());
    EXPECT_EQ(engine.service<Analytics>().events().back().name, "Main Menu");
}

TEST_F(OrvexSdkTest, CrossPromotionPanelIsCopiedUnderTheFacadeOnce) {
    GameObject* panel = engine.CreateTemplate("OrvexCrossPromo");
    // Capturing by reference is sound because makeFacade calls the function before it returns.
    OrvexSdk* sdk = makeFacade([&](OrvexSdk& s) { s.OrvexCrossPromo = panel; });
    ASSERT_NE(OrvexSdk::Instance(), nullptr);
    // Exactly one child: the facade holds its own copy of the template, and Unity-style naming
    // marks it as a clone.
    ASSERT_EQ(sdk->gameObject().children().size(), 1u);
    EXPECT_EQ(sdk->gameObject().children()[0]->name(), "OrvexCrossPromo(Clone)");
    EXPECT_EQ(sdk->crossPromoComponent(), nullptr) << "the panel carries no CrossPromo yet";
}

} // namespace
} // namespace furrow::adstest
