/*
 * Checks which touches an ad on screen keeps from the game. Full-screen ads (interstitials and
 * videos) cover the whole input service, while a banner takes the touches in its own rectangle.
 * Touches go in through InputService, a frame is run, and the touch count tells whether the game
 * saw them; the log tells which ad took them. Times are simulated, so an ad ends because the
 * engine ran long enough.
 */
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/VideoAds.h"
#include "platform/input/InputService.h"

#include "AdsFixture.h"

#include <string>
#include <vector>

namespace furrow {
namespace {

using testing::AdsFixture;

class AdCoverTest : public AdsFixture {
protected:
    // A load takes 0.5 s, so the 0.6 s waits below cover it. An interstitial closes by itself
    // after 5 s and accepts its close button after 2 s.
    AdCoverTest() {
        sdk.settings.loadLatencySeconds = 0.5;
        sdk.settings.interstitialSeconds = 5;
        sdk.settings.interstitialCloseSeconds = 2;
    }

    /// A finger taps at `point` (down one frame, up the next); true when the game saw it go down.
    bool tapReachesTheGame(Vec2 point, int finger = 0) {
        input.beginTouch(finger, point);
        engine.runFrame();
        // The count is read between the two frames, while the finger is down. The second frame
        // lets the lift be handled, so the next tap starts with no touch left over.
        const bool seen = input.touchCount() > 0;
        input.endTouch(finger);
        engine.runFrame();
        return seen;
    }

    /// An interstitial, loaded and shown.
    void showInterstitial(InterstitialAd& ad) {
        // The caller owns the ad and must keep it alive while it is on screen. A failed ASSERT
        // leaves this helper without showing the ad, but does not end the calling test.
        ad.LoadAd(AdRequest::Builder().Build());
        engine.runSeconds(0.6);
        ASSERT_TRUE(ad.IsLoaded());
        ad.Show();
    }

    MobileAds& sdk = engine.service<MobileAds>();
    InputService& input = engine.service<InputService>();
};

TEST_F(AdCoverTest, AnInterstitialOnScreenTakesEveryTouchAndTheTranscriptSaysSo) {
    InterstitialAd ad("unit/inter");
    EXPECT_TRUE(tapReachesTheGame({640, 360})) << "nothing shown yet";
    showInterstitial(ad);
    EXPECT_TRUE(input.fullScreenCovered());
    // The middle and two places near opposite corners. The three taps take six frames, about 0.1
    // s, so the ad is far from closing by itself.
    for (const Vec2 point : {Vec2{640, 360}, Vec2{10, 10}, Vec2{1270, 20}}) {
        EXPECT_FALSE(tapReachesTheGame(point)) << point.x << " " << point.y;
    }
    EXPECT_EQ(log.count("MobileAds: interstitial unit/inter takes the touch at 640 360"), 1u);
    EXPECT_EQ(log.count("MobileAds: interstitial unit/inter takes the touch at 10 10"), 1u);

    engine.runSeconds(5);
    EXPECT_FALSE(ad.isShowing()) << "the simulated user closed it";
    EXPECT_FALSE(input.fullScreenCovered());
    EXPECT_TRUE(tapReachesTheGame({640, 360}));
}

TEST_F(AdCoverTest, AFingerHoldingTheGameWhenAFullScreenAdOpensIsCancelledAndLiftsUnseen) {
    InterstitialAd ad("unit/inter");
    ad.LoadAd(AdRequest::Builder().Build());
    engine.runSeconds(0.6);
    // The touch has to begin before Show, so that the game already holds it when the ad opens.
    input.beginTouch(0, {1180, 120}); // a finger on the gas pedal
    engine.runFrame();
    ASSERT_EQ(input.touchCount(), 1);
    ad.Show();
    engine.runFrame();
    ASSERT_EQ(input.touchCount(), 1);
    // The game gets one frame with the phase Canceled, so it can let go of the pedal; in the next
    // frame the touch is gone from its list.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(log.count("MobileAds: interstitial unit/inter takes the touch at 1180 120"), 1u);
    engine.runFrame();
    EXPECT_EQ(input.touchCount(), 0);
    input.endTouch(0); // the finger is still down, now on the ad: it lifts without an error
    engine.runFrame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(AdCoverTest, TheInterstitialsCloseButtonClosesItOnlyOnceTheDelayHasPassed) {
    InterstitialAd ad("unit/inter");
    showInterstitial(ad);
    // 40 pixels from the right and top edges of the 1280 x 720 screen, as y grows upwards.
    const Vec2 closeButton{1240, 680};
    EXPECT_FALSE(tapReachesTheGame(closeButton));
    // One more frame gives a close that was wrongly queued by the tap the chance to show.
    engine.runFrame();
    EXPECT_TRUE(ad.isShowing()) << "the close button is not shown yet";
    EXPECT_EQ(log.count("MobileAds: interstitial unit/inter takes the touch at 1240 680: its close button is "
                        "not shown yet"),
              1u);

    engine.runSeconds(2);
    EXPECT_FALSE(tapReachesTheGame({1100, 600})) << "beside the button: taken, nothing closes";
    EXPECT_TRUE(ad.isShowing());
    EXPECT_FALSE(tapReachesTheGame(closeButton));
    EXPECT_FALSE(ad.isShowing());
    EXPECT_EQ(log.count("MobileAds: interstitial unit/inter closed"), 1u);
    // This passes the 5 s at which the ad would have closed by itself; after the tap that must not
    // report a second close.
    engine.runSeconds(5);
    EXPECT_EQ(log.count("MobileAds: interstitial unit/inter closed"), 1u) << "closed once";
    EXPECT_TRUE(tapReachesTheGame(closeButton));
}

// A standard banner is 320 x 50: at the top right it begins at x 1280 - 320 = 960, and centred at
// the bottom at (1280 - 320) / 2 = 480. A medium rectangle is 300 x 250, so in the centre it ends
// at y 360 + 125 = 485. The points lie just inside and outside these edges, and the edge itself
// counts as inside.
TEST_F(AdCoverTest, ABannerTakesTheTouchesInItsOwnRectOnly) {
    struct Case {
        AdSize size;
        AdPosition position;
        Vec2 point;
        bool taken;
    };
    // A 1280 x 720 screen: a smart banner is the full width and 50 pixels high.
    const std::vector<Case> cases{
        {AdSize::SmartBanner(), AdPosition::Bottom, {640, 25}, true},
        {AdSize::SmartBanner(), AdPosition::Bottom, {0, 50}, true},
        {AdSize::SmartBanner(), AdPosition::Bottom, {640, 51}, false},
        {AdSize::SmartBanner(), AdPosition::Top, {5, 700}, true},
        {AdSize::SmartBanner(), AdPosition::Top, {5, 660}, false},
        {AdSize::Banner(), AdPosition::TopRight, {1000, 700}, true},
        {AdSize::Banner(), AdPosition::TopRight, {950, 700}, false},
        {AdSize::Banner(), AdPosition::Bottom, {480, 10}, true},
        {AdSize::Banner(), AdPosition::Bottom, {470, 10}, false},
        {AdSize::MediumRectangle(), AdPosition::Center, {640, 360}, true},
        {AdSize::MediumRectangle(), AdPosition::Center, {640, 490}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + " " + std::to_string(c.point.y));
        // Each case has its own banner, destroyed at the end of the round, so the first tap of the
        // next case finds the screen free.
        BannerView banner("unit/banner", c.size, c.position);
        EXPECT_TRUE(tapReachesTheGame(c.point)) << "not loaded yet";
        banner.LoadAd(AdRequest::Builder().Build());
        engine.runSeconds(0.6);
        ASSERT_TRUE(banner.isOnScreen());
        // A banner must not set the full-screen cover, or it would take the touches outside its
        // rectangle too.
        EXPECT_FALSE(input.fullScreenCovered());
        EXPECT_EQ(tapReachesTheGame(c.point), !c.taken);
        banner.Hide();
        EXPECT_TRUE(tapReachesTheGame(c.point)) << "hidden";
    }
}

TEST_F(AdCoverTest, AVideoTakesEveryTouchUntilItEndsByItself) {
    VideoAds& network = engine.service<VideoAds>();
    network.settings.videoSeconds = 15;
    network.Initialize("game", false);
    // The placement is not ready at once after Initialize; these 4 s give it time to load.
    engine.runSeconds(4);
    ASSERT_TRUE(network.IsReady("video"));
    network.Show("video");
    EXPECT_TRUE(input.fullScreenCovered());
    EXPECT_FALSE(tapReachesTheGame({640, 360}));
    EXPECT_FALSE(tapReachesTheGame({1240, 680})) << "a video has no close button";
    EXPECT_EQ(log.count("VideoAds: video takes the touch at 640 360"), 1u);
    // The taps above have already used some frames, so 15 s more goes past the end of the video.
    engine.runSeconds(15);
    EXPECT_FALSE(network.isShowing());
    EXPECT_FALSE(input.fullScreenCovered());
    EXPECT_TRUE(tapReachesTheGame({640, 360}));
}

} // namespace
} // namespace furrow
