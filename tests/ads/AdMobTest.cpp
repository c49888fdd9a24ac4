/*
 * Drives the AdMob facade directly against the simulated MobileAds service and checks it mostly
 * through logged lines. Requests start a load that completes only as the engine runs, so a test
 * requests, advances time, then shows. Tests that count events clear the log after loading, which
 * leaves only the lines of the show under test.
 */
#include "ads/AdMob.h"

#include "ads/AdFacadeFixture.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/RewardBasedVideoAd.h"

#include <gtest/gtest.h>

namespace furrow::adstest {
namespace {

struct AdMobTest : AdFacadeFixture, ::testing::Test {
    AdMob adMob{engine};
};

TEST_F(AdMobTest, DevelopmentBuildUsesTheSampleUnitOfEachFormat) {
    engine.service<Application>().setDevelopmentBuild(true);
    adMob.RequestBanner("mine/banner", AdSize::SmartBanner(), AdPosition::Top);
    adMob.RequestNativeExpressAdView("mine/native", AdPosition::Top);
    adMob.RequestInterstitial("mine/interstitial");
    adMob.RequestHouseInterstitial("mine/house");
    adMob.RequestRewardBasedVideo("mine/rewarded");
    // No line may carry a unit id passed in above, so a format that ignored the development
    // setting would be caught here.
    EXPECT_TRUE(linesWith("mine/").empty());
    EXPECT_EQ(linesWith(adMob.sampleUnits.banner + " request").size(), 1u);
    EXPECT_EQ(linesWith(adMob.sampleUnits.nativeExpress + " request").size(), 1u);
    EXPECT_EQ(linesWith(adMob.sampleUnits.interstitial + " request").size(), 2u)
        << "both interstitials use the one sample interstitial unit";
    EXPECT_EQ(linesWith(adMob.sampleUnits.rewardedVideo + " request").size(), 1u);
}

TEST_F(AdMobTest, InterstitialShowsOnlyOnceLoaded) {
    EXPECT_FALSE(adMob.ShowInterstitial()) << "nothing requested yet";
    adMob.RequestInterstitial("unit/1");
    EXPECT_FALSE(adMob.ShowInterstitial()) << "still loading";
    // Half a second exceeds the fixture's 0.1 s load latency, so the pending load has finished.
    engine.runSeconds(0.5);
    EXPECT_TRUE(adMob.ShowInterstitial());
    EXPECT_FALSE(adMob.ShowInterstitial()) << "one load gives one show";
}

TEST_F(AdMobTest, AShownInterstitialStaysOnScreenUntilClosedThoughTheNextOneIsRequested) {
    // The facade requests the next interstitial right after each show, for both units.
    const double onScreen = engine.service<MobileAds>().settings.interstitialSeconds;
    // Member function pointers run the same steps for the main and the house unit, and
    // SCOPED_TRACE names the unit in a failure.
    const struct {
        const char* unit;
        bool (AdMob::*show)();
        void (AdMob::*request)(const std::string&);
    } formats[] = {{"unit/main", &AdMob::ShowInterstitial, &AdMob::RequestInterstitial},
                   {"unit/house", &AdMob::ShowHouseInterstitial, &AdMob::RequestHouseInterstitial}};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.unit);
        (adMob.*format.request)(format.unit);
        engine.runSeconds(0.5);
        // Drops the lines of the load, so the counts below cover this show and what follows it.
        log.clear();
        ASSERT_TRUE((adMob.*format.show)());
        (adMob.*format.request)(format.unit);
        // Long enough for the shown ad to close and for the next one, requested while it was on
        // screen, to load.
        engine.runSeconds(onScreen + 0.5);
        const std::string prefix = std::string("MobileAds: interstitial ") + format.unit;
        // Exactly one opened and one closed line shows that the second request neither cut the
        // visible ad short nor opened another.
        EXPECT_EQ(linesWith(prefix + " opened").size(), 1u);
        EXPECT_EQ(linesWith(prefix + " closed").size(), 1u);
        EXPECT_TRUE((adMob.*format.show)()) << "the next one loaded meanwhile";
    }
}

TEST_F(AdMobTest, HandlersLogTheirLines) {
    adMob.RequestBanner("unit/banner", AdSize::Banner(), AdPosition::Top);
    engine.runSeconds(0.5);
    EXPECT_EQ(linesWith("OnAdLoaded event received.").size(), 1u);

    // The switch is made after the first banner has loaded and stays on, so both the next banner
    // and the rewarded video fail.
    engine.service<MobileAds>().settings.failAll = true;
    engine.service<MobileAds>().settings.failureMessage = "Network error";
    adMob.RequestBanner("unit/banner", AdSize::Banner(), AdPosition::Top);
    engine.runSeconds(0.5);
    // Comparing the whole list checks the appended message and also that the line appears once.
    EXPECT_EQ(linesWith("Interstitial Failed to load: "),
              (std::vector<std::string>{"Interstitial Failed to load: Network error"}));

    adMob.RequestRewardBasedVideo("unit/rewarded");
    engine.runSeconds(0.5);
    EXPECT_EQ(
        linesWith("HandleRewardBasedVideoFailedToLoad event received with message: Network error").size(),
        1u);
}

TEST_F(AdMobTest, RewardedVideoLogsEachEventOnceHoweverOftenRequested) {
    // A 0.2 s video ends well inside the 1.0 s run after Show, so the reward and close events both
    // arrive.
    engine.service<MobileAds>().settings.rewardedVideoSeconds = 0.2;
    adMob.RequestRewardBasedVideo("unit/rewarded");
    engine.runSeconds(0.5);
    // The second request is the point of the test: if each request added its handlers again, the
    // events below would be logged twice.
    adMob.RequestRewardBasedVideo("unit/rewarded");
    engine.runSeconds(0.5);
    log.clear();
    ASSERT_TRUE(adMob.rewardBasedVideo->IsLoaded());
    adMob.rewardBasedVideo->Show();
    engine.runSeconds(1.0);
    EXPECT_EQ(linesWith("HandleRewardBasedVideoRewarded event received for "),
              (std::vector<std::string>{"HandleRewardBasedVideoRewarded event received for 10 coins"}));
    EXPECT_EQ(linesWith("HandleRewardBasedVideoClosed event received").size(), 1u);
}

TEST_F(AdMobTest, NativeViewWithHideNativeStaysHiddenUntilShown) {
    // Must be set before the request, since the view is hidden in the course of loading and not by
    // a later call.
    adMob.hideNative = true;
    adMob.RequestNativeExpressAdView("unit/native", AdPosition::Bottom);
    engine.runSeconds(0.5);
    EXPECT_EQ(linesWith("OnAdLoaded event received.").size(), 1u);
    EXPECT_EQ(linesWith("native express unit/native hide").size(), 1u);
    adMob.ShowAdmobNative();
    EXPECT_EQ(linesWith("native express unit/native show").size(), 1u);
}

TEST_F(AdMobTest, ViewCallsBeforeARequestDoNothing) {
    adMob.HideAdmobBanner();
    adMob.ShowAdmobBanner();
    adMob.ShowAdmobNative();
    adMob.HideAdmobNative();
    // The calls must not create a view as a side effect, nor log anything.
    EXPECT_FALSE(adMob.bannerView);
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
} // namespace furrow::adstest
