/*
 * Tests the simulated video ad network, which works in stages: Initialize takes its latency, then
 * each placement fetches a video, and only then can Show play it. A show ends with a ShowResult
 * passed to the caller's callback, after which the placement fetches again. Requests that cannot
 * be met are logged, and a refused Show also reports Failed in a later frame. The tests place
 * their checks just before and after the moments at which these stages end.
 */
#include "platform/ads/VideoAds.h"

#include "AdsFixture.h"

namespace furrow {
namespace {

using testing::AdsFixture;

class VideoAdsTest : public AdsFixture {
protected:
    // The network member is declared further down but is bound before this body runs. Together the
    // first two latencies make placements ready 3 s after Initialize.
    VideoAdsTest() {
        network.settings.initializeLatencySeconds = 1;
        network.settings.loadLatencySeconds = 2;
        network.settings.videoSeconds = 15;
    }
    VideoAds& network = engine.service<VideoAds>();
};

TEST_F(VideoAdsTest, PlacementsAreReadyOnlyAfterInitialisingAndFetching) {
    EXPECT_TRUE(network.isSupported());
    EXPECT_FALSE(network.isInitialized());
    EXPECT_FALSE(network.IsReady("video")) << "before Initialize";
    network.Initialize("1234567", true);
    EXPECT_FALSE(network.isInitialized());
    EXPECT_FALSE(network.IsReady("video"));
    engine.runSeconds(1.0);
    // The frame that starts at exactly 1 s completes the initialisation, and fetching begins only
    // then.
    engine.runFrame();
    EXPECT_TRUE(network.isInitialized());
    EXPECT_FALSE(network.IsReady("video")) << "still fetching";
    engine.runSeconds(2.0);
    for (const char* placement : {"video", "rewardedVideo"}) {
        EXPECT_TRUE(network.IsReady(placement)) << placement;
    }
    EXPECT_EQ(network.gameId(), "1234567");
    EXPECT_DOUBLE_EQ(tracedAt("ad", "video network rewardedVideo ready"), 3.0);
    EXPECT_EQ(traced("ad").front(), "video network initialize 1234567 (test mode)");
}

TEST_F(VideoAdsTest, AShownVideoReportsItsResultWhenItEndsAndTheNextIsFetched) {
    struct Case {
        ShowResult outcome;
        const char* ended;
    };
    for (const Case& c : {Case{ShowResult::Finished, "video network rewardedVideo ended: Finished"},
                          Case{ShowResult::Skipped, "video network rewardedVideo ended: Skipped"},
                          Case{ShowResult::Failed, "video network rewardedVideo ended: Failed"}}) {
        SCOPED_TRACE(c.ended);
        // A separate engine for each outcome, so no shown video or pending fetch carries over. It
        // uses the network's default latencies, not those of the fixture.
        Engine run;
        TraceRecorder recorder;
        run.logger().addTraceSink(&recorder);
        VideoAds& ads = run.service<VideoAds>();
        ads.settings.outcome = c.outcome;
        ads.Initialize("game", false);
        run.runSeconds(4);
        ASSERT_TRUE(ads.IsReady("rewardedVideo"));

        std::vector<ShowResult> results;
        ads.Show("rewardedVideo", ShowOptions{[&](ShowResult result) { results.push_back(result); }});
        // The placement gives up its video as soon as the show begins.
        EXPECT_FALSE(ads.IsReady("rewardedVideo"));
        EXPECT_TRUE(ads.isShowing());
        // Together with the 0.2 s below this brackets the end of the video: no result at 14.9 s,
        // exactly one at 15.1 s.
        run.runSeconds(14.9);
        EXPECT_TRUE(results.empty());
        run.runSeconds(0.2);
        EXPECT_EQ(results, std::vector<ShowResult>{c.outcome});
        EXPECT_FALSE(ads.isShowing());
        run.runSeconds(2.0);
        EXPECT_TRUE(ads.IsReady("rewardedVideo")) << "fetched again after the show";
        bool ended = false;
        for (const TraceEvent& event : recorder.events()) {
            ended = ended || (event.kind == "ad" && event.text == c.ended);
        }
        EXPECT_TRUE(ended);
        // The recorder is destroyed before the engine, so the logger has to release it first.
        run.logger().removeTraceSink(&recorder);
    }
}

TEST_F(VideoAdsTest, AShowThatCannotHappenFailsInALaterFrame) {
    std::vector<ShowResult> results;
    auto record = ShowOptions{[&](ShowResult result) { results.push_back(result); }};
    network.Show("video", record); // not initialised
    EXPECT_TRUE(results.empty()) << "never inside the call";
    engine.runFrame();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    network.Initialize("game", false);
    engine.runSeconds(1.5);
    // At 1.5 s the initialisation, due at 1 s, is done, but the videos arrive only at 3 s. The
    // result is again Failed; only the log tells the two reasons apart.
    network.Show("video", record); // initialised, still fetching
    EXPECT_EQ(results.size(), 1u);
    engine.runFrame();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed}));
    EXPECT_TRUE(log.contains("VideoAds: show video refused: not initialised"));
    EXPECT_TRUE(log.contains("VideoAds: show video refused: not ready"));
}

TEST_F(VideoAdsTest, OneVideoAtATime) {
    network.Initialize("game", false);
    engine.runSeconds(4);
    // This video is still playing when the second show is requested one line later.
    network.Show("video");
    std::vector<ShowResult> results;
    network.Show("rewardedVideo", ShowOptions{[&](ShowResult result) { results.push_back(result); }});
    engine.runFrame();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_TRUE(network.IsReady("rewardedVideo")) << "the refused placement keeps its video";
}

TEST_F(VideoAdsTest, AnUnsupportedDeviceNeverInitialises) {
    // Has to be set before Initialize, which is refused on such a device; no later frame changes
    // that.
    network.settings.supported = false;
    EXPECT_FALSE(network.isSupported());
    network.Initialize("game", false);
    engine.runSeconds(5);
    EXPECT_FALSE(network.isInitialized());
    EXPECT_FALSE(network.IsReady("video"));
    EXPECT_TRUE(log.contains("VideoAds: initialize game refused: not supported on this device"));
}

// The fetch fails at 3 s, the retry starts at 13 s and takes another 2 s. The placement is
// therefore not ready at 14 s but is at 16.1 s, while the other placement is unaffected.
TEST_F(VideoAdsTest, NoFillRetriesAfterTheRetryTime) {
    network.settings.failingPlacements = {"video"};
    network.settings.retrySeconds = 10;
    network.Initialize("game", false);
    engine.runSeconds(4);
    EXPECT_FALSE(network.IsReady("video"));
    EXPECT_TRUE(network.IsReady("rewardedVideo"));
    // Lets the retry succeed; clearing the list does not start a fetch earlier.
    network.settings.failingPlacements.clear();
    engine.runSeconds(10);
    EXPECT_FALSE(network.IsReady("video"));
    engine.runSeconds(2.1);
    EXPECT_TRUE(network.IsReady("video"));
}

TEST_F(VideoAdsTest, AnUnknownPlacementIsReportedOnce) {
    network.Initialize("game", false);
    engine.runSeconds(4);
    EXPECT_FALSE(network.IsReady("banner"));
    // Asked twice on purpose: code that polls IsReady every frame must not fill the log.
    EXPECT_FALSE(network.IsReady("banner"));
    EXPECT_EQ(log.count("VideoAds: no placement named \"banner\" (known: video, rewardedVideo)"), 1u);
}

// No frame runs between the two calls, so the first initialisation is still in progress and
// already wins. The game id and the test mode both stay those of the first call.
TEST_F(VideoAdsTest, ASecondInitialiseIsIgnored) {
    network.Initialize("first", false);
    network.Initialize("second", true);
    EXPECT_EQ(network.gameId(), "first");
    EXPECT_FALSE(network.testMode());
    EXPECT_TRUE(log.contains("VideoAds: initialize second ignored: already initialised with first"));
}

} // namespace
} // namespace furrow
