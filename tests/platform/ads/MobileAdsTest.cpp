/*
 * Checks the simulated ad SDK: interstitials, banners, native ads and the rewarded video. A test
 * writes sdk.settings, makes a request, runs the engine by frames or seconds, and compares the
 * events heard, the log and the "ad" trace with what it expects. Results arrive through a queue in
 * a later frame and never inside the call that caused them, so a frame has to run before anything
 * can be read. Handlers record into local variables of the test, which is how order and count are
 * checked.
 */
#include "platform/ads/AdLoader.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/NativeExpressAdView.h"
#include "platform/ads/RewardBasedVideoAd.h"

#include "AdsFixture.h"
#include "platform/scene/AssetLibrary.h"

#include <cmath>
#include <memory>

namespace furrow {
namespace {

using testing::AdsFixture;

class MobileAdsTest : public AdsFixture {
protected:
    MobileAds& sdk = engine.service<MobileAds>();
};

TEST_F(MobileAdsTest, InterstitialIsShownOnlyAfterItLoaded) {
    sdk.settings.loadLatencySeconds = 1.0;
    InterstitialAd ad("unit/inter");
    int loaded = 0;
    ad.OnAdLoaded += [&](AdObject&, const EventArgs&) { ++loaded; };

    // The request is made at time 0, before the first frame, so the 1 s latency ends at exactly 1
    // s.
    ad.LoadAd(AdRequest::Builder().Build());
    ad.Show();
    EXPECT_FALSE(ad.isShowing());
    // Frame n starts at (n - 1) / 60 s: the 60th at 59/60 s, still too early, and the 61st at 1 s.
    engine.runFrames(60); // up to the frame that starts at 59/60 s
    EXPECT_FALSE(ad.IsLoaded());
    ad.Show();
    EXPECT_FALSE(ad.isShowing());

    engine.runFrame(); // starts at exactly 1 s
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(loaded, 1);
    ad.Show();
    EXPECT_TRUE(ad.isShowing());
    EXPECT_FALSE(ad.IsLoaded()) << "one load gives one show";
    // The load was used up by the show before, so this is refused as not loaded, where the earlier
    // ones were refused as still loading.
    ad.Show();

    EXPECT_EQ(traced("ad"), (std::vector<std::string>{
                                "interstitial unit/inter request",
                                "interstitial unit/inter show refused: still loading",
                                "interstitial unit/inter show refused: still loading",
                                "interstitial unit/inter loaded",
                                "interstitial unit/inter show",
                                "interstitial unit/inter show refused: not loaded",
                            }));
}

// The two forced failures keep a fill rate of 1, so the message can only come from the forcing and
// not from a missing fill.
TEST_F(MobileAdsTest, FailedLoadsReportTheirReasonAfterTheLatency) {
    struct Case {
        const char* name;
        float fillRate;
        bool failAll;
        std::vector<std::string> failingUnits;
        std::string message;
    };
    const std::vector<Case> cases{
        {"fill 0", 0.0f, false, {}, "No fill"},
        {"every load forced to fail", 1.0f, true, {}, "Internal error"},
        {"this unit forced to fail", 1.0f, false, {"unit/bad"}, "Internal error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The SDK lives through all rounds, so every setting a case uses is written again here; a
        // leftover failAll would decide the next case.
        sdk.settings.loadLatencySeconds = 0.5;
        sdk.settings.fillRate = c.fillRate;
        sdk.settings.failAll = c.failAll;
        sdk.settings.failingAdUnits = c.failingUnits;
        InterstitialAd ad("unit/bad");
        std::vector<std::string> failures;
        double failedAt = -1;
        ad.OnAdLoaded += [&](AdObject&, const EventArgs&) { ADD_FAILURE() << "loaded"; };
        ad.OnAdFailedToLoad += [&](AdObject& sender, const AdFailedToLoadEventArgs& args) {
            EXPECT_EQ(&sender, &ad);
            failures.push_back(args.Message);
            failedAt = now();
        };
        // The clock runs on from round to round, so the delay is measured from the request and not
        // from 0.
        const double requestedAt = now();
        ad.LoadAd(AdRequest());
        engine.runSeconds(1.0);
        EXPECT_EQ(failures, std::vector<std::string>{c.message});
        EXPECT_DOUBLE_EQ(failedAt - requestedAt, 0.5);
        EXPECT_FALSE(ad.IsLoaded());
    }
}

// With latency and display time both 0 everything is due at once, which is the hardest case for
// keeping callbacks out of the calls themselves.
TEST_F(MobileAdsTest, CallbacksNeverRunInsideTheCallThatCausedThem) {
    sdk.settings.loadLatencySeconds = 0;
    sdk.settings.interstitialSeconds = 0;
    InterstitialAd ad("unit/inter");
    std::vector<std::string> events;
    ad.OnAdLoaded += [&](AdObject&, const EventArgs&) { events.push_back("loaded"); };
    ad.OnAdOpening += [&](AdObject&, const EventArgs&) { events.push_back("opening"); };
    ad.OnAdClosed += [&](AdObject&, const EventArgs&) { events.push_back("closed"); };

    ad.LoadAd(AdRequest());
    EXPECT_TRUE(events.empty());
    engine.runFrame();
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});

    ad.Show();
    // The one event is still the load: Show has queued the opening but not delivered it.
    EXPECT_EQ(events.size(), 1u);
    engine.runFrame();
    // The ad is shown for 0 s, so one frame delivers both events, and the opening must still come
    // before the close.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

// A handler that loads again with no latency adds work that is already due. If the queue took it
// up in the same pass, the frames would read 1, 1, 1 and an endless reload would never let the
// frame end.
TEST_F(MobileAdsTest, ALoadRequestedInsideACallbackWaitsForALaterFrame) {
    sdk.settings.loadLatencySeconds = 0;
    InterstitialAd ad("unit/inter");
    std::vector<std::int64_t> loadedFrames;
    ad.OnAdLoaded += [&](AdObject&, const EventArgs&) {
        loadedFrames.push_back(engine.clock().frameCount());
        if (loadedFrames.size() < 3) {
            ad.LoadAd(AdRequest());
        }
    };
    ad.LoadAd(AdRequest());
    // Five frames are more than the three loads need, so a fourth delivery would be noticed.
    engine.runFrames(5);
    EXPECT_EQ(loadedFrames, (std::vector<std::int64_t>{1, 2, 3}));
}

// Comparisons with NaN are false, so a due time computed from it might never count as reached.
// Such values have to act like a latency of 0, which still means the next frame and not the call
// itself.
TEST_F(MobileAdsTest, ANegativeOrNaNLatencyDeliversInTheNextFrame) {
    for (const double latency : {-3.0, std::nan("")}) {
        sdk.settings.loadLatencySeconds = latency;
        InterstitialAd ad("unit/inter");
        ad.LoadAd(AdRequest());
        EXPECT_FALSE(ad.IsLoaded());
        engine.runFrame();
        EXPECT_TRUE(ad.IsLoaded()) << latency;
    }
}

// A time scale of 0 stops scaled time, so a load timed by it would never finish while the game is
// paused.
TEST_F(MobileAdsTest, LoadLatencyRunsInUnscaledTimeWhileTheGameIsPaused) {
    sdk.settings.loadLatencySeconds = 1.0;
    engine.clock().setTimeScale(0);
    InterstitialAd ad("unit/inter");
    ad.LoadAd(AdRequest());
    engine.runSeconds(1.0);
    // The extra frame makes sure that one starting at the full second has run.
    engine.runFrame();
    EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(MobileAdsTest, EveryRequestShowAndHideOfABannerIsOneLogLineAndOneTraceEntry) {
    sdk.settings.loadLatencySeconds = 0.25;
    BannerView banner("unit/banner", AdSize::SmartBanner(), AdPosition::Bottom);
    banner.LoadAd(
        AdRequest::Builder().AddKeyword("farm").AddTestDevice(AdRequest::TestDeviceSimulator).Build());
    engine.runSeconds(0.5);
    EXPECT_TRUE(banner.isOnScreen());
    banner.Hide();
    EXPECT_FALSE(banner.isOnScreen());
    engine.runSeconds(0.5);
    banner.Show();
    EXPECT_TRUE(banner.isOnScreen());

    const std::vector<std::string> expected{
        "banner unit/banner request SmartBanner at Bottom (keywords farm; test devices 1)",
        "banner unit/banner loaded",
        "banner unit/banner on screen",
        "banner unit/banner hide",
        "banner unit/banner show",
    };
    // The whole trace is compared, so an extra or repeated entry fails too. "on screen" is written
    // when the loaded banner first appears; showing it again after Hide writes "show" instead.
    EXPECT_EQ(traced("ad"), expected);
    for (const std::string& text : expected) {
        EXPECT_EQ(log.count("MobileAds: " + text), 1u) << text;
    }
    EXPECT_DOUBLE_EQ(
        tracedAt("ad", "banner unit/banner request SmartBanner at Bottom (keywords farm; test devices 1)"),
        0);
    // Requested at 0 with a latency of 0.25 s, the banner appears in the frame it loads. The two
    // runs of 0.5 s put the later Show at 1.0.
    EXPECT_DOUBLE_EQ(tracedAt("ad", "banner unit/banner on screen"), 0.25);
    EXPECT_DOUBLE_EQ(tracedAt("ad", "banner unit/banner show"), 1.0);
}

TEST_F(MobileAdsTest, AViewHiddenBeforeItLoadsStaysHiddenUntilShown) {
    sdk.settings.loadLatencySeconds = 0.1;
    NativeExpressAdView view("unit/native", AdSize(360, 320), AdPosition::Top);
    view.LoadAd(AdRequest());
    // Hide comes while the load is still on its way. The view has to remember it, so the load
    // completes without putting the ad on screen.
    view.Hide();
    engine.runSeconds(0.2);
    EXPECT_TRUE(view.isLoaded());
    EXPECT_FALSE(view.isOnScreen());
    view.Show();
    EXPECT_TRUE(view.isOnScreen());
    // -1 stands for an entry that was never traced: the view became visible through Show, not
    // through its load.
    EXPECT_EQ(tracedAt("ad", "native express unit/native on screen"), -1);
}

// Covers both ways an ad can end with a load in flight. After Destroy the object still exists and
// answers calls with a log line; after deletion there is no object left, so a late delivery would
// touch freed memory.
TEST_F(MobileAdsTest, ADestroyedOrDeletedAdHearsNothingMore) {
    sdk.settings.loadLatencySeconds = 0.1;
    int heard = 0;
    BannerView destroyed("unit/a", AdSize::Banner(), AdPosition::Top);
    destroyed.OnAdLoaded += [&](AdObject&, const EventArgs&) { ++heard; };
    destroyed.LoadAd(AdRequest());
    destroyed.Destroy();
    destroyed.Show();
    EXPECT_TRUE(log.contains("MobileAds: banner unit/a was destroyed; Show ignored"));

    auto deleted = std::make_unique<InterstitialAd>("unit/b");
    deleted->OnAdLoaded += [&](AdObject&, const EventArgs&) { ++heard; };
    deleted->LoadAd(AdRequest());
    deleted.reset();

    // Well past the 0.1 s latency, so both loads would have been delivered by now.
    engine.runSeconds(0.5);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(destroyed.isOnScreen());
    EXPECT_EQ(sdk.queue().pendingCount(), 0u);
}

// The first load is due at 1.0 s, the second, requested at 0.5 s, at 1.5 s. At 1.25 s nothing may
// have been heard, and at 1.75 s exactly one load.
TEST_F(MobileAdsTest, ANewLoadSupersedesTheOneInFlight) {
    sdk.settings.loadLatencySeconds = 1.0;
    InterstitialAd ad("unit/inter");
    int loaded = 0;
    ad.OnAdLoaded += [&](AdObject&, const EventArgs&) { ++loaded; };
    ad.LoadAd(AdRequest());
    engine.runSeconds(0.5);
    ad.LoadAd(AdRequest());
    engine.runSeconds(0.75);
    EXPECT_EQ(loaded, 0) << "the first load was replaced";
    engine.runSeconds(0.5);
    EXPECT_EQ(loaded, 1);
}

TEST_F(MobileAdsTest, TappingAViewOpensLeavesAndClosesInOrder) {
    sdk.settings.loadLatencySeconds = 0;
    sdk.settings.clickAwaySeconds = 2;
    BannerView banner("unit/banner", AdSize::Banner(), AdPosition::Top);
    std::vector<std::string> events;
    banner.OnAdOpening += [&](AdObject&, const EventArgs&) { events.push_back("opening"); };
    banner.OnAdLeavingApplication += [&](AdObject&, const EventArgs&) { events.push_back("leaving"); };
    banner.OnAdClosed += [&](AdObject&, const EventArgs&) { events.push_back("closed"); };
    // The click does nothing but write the log line checked at the end; no event may come from it,
    // or the lists below would start with it.
    banner.simulateClick(); // not loaded yet: nothing to tap
    banner.LoadAd(AdRequest());
    engine.runFrame();
    banner.simulateClick();
    // The user is away for 2 s, so after 1 s the ad is open and not yet closed; after 2.5 s the
    // close has come.
    engine.runSeconds(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "leaving"}));
    engine.runSeconds(1.5);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "leaving", "closed"}));
    EXPECT_TRUE(log.contains("MobileAds: banner unit/banner click ignored: not on screen"));
}

TEST_F(MobileAdsTest, RewardedVideoRewardsThenClosesWhenWatchedToTheEnd) {
    sdk.settings.loadLatencySeconds = 0.5;
    sdk.settings.rewardedVideoSeconds = 10;
    sdk.settings.rewardType = "coins";
    sdk.settings.rewardAmount = 10;
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    EXPECT_EQ(&video, &sdk.rewardBasedVideo()) << "one shared object";
    std::vector<std::string> events;
    video.OnAdOpening += [&](AdObject&, const EventArgs&) { events.push_back("opening"); };
    video.OnAdStarted += [&](AdObject&, const EventArgs&) { events.push_back("started"); };
    video.OnAdRewarded += [&](AdObject&, const Reward& reward) {
        events.push_back(fmt::format("rewarded {} {}", reward.Amount, reward.Type));
    };
    video.OnAdClosed += [&](AdObject&, const EventArgs&) { events.push_back("closed"); };

    // The shared object belongs to no ad unit, so the unit is passed with each load.
    video.LoadAd(AdRequest(), "unit/rewarded");
    engine.runSeconds(1);
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    EXPECT_FALSE(video.IsLoaded());
    // 9.9 s is just short of the 10 s video and the next 0.2 s goes past its end, so the reward
    // cannot have come early.
    engine.runSeconds(9.9);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "started"}));
    engine.runSeconds(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "started", "rewarded 10 coins", "closed"}));
    EXPECT_DOUBLE_EQ(tracedAt("ad", "rewarded video unit/rewarded rewarded 10 coins") -
                         tracedAt("ad", "rewarded video unit/rewarded show"),
                     10.0);

    // The same object and handlers are used again, now with a user who skips: the video opens,
    // starts and closes, but gives no reward.
    sdk.settings.skipRewardedVideos = true;
    events.clear();
    video.LoadAd(AdRequest(), "unit/rewarded");
    engine.runSeconds(1);
    video.Show();
    engine.runSeconds(11);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "started", "closed"}));
}

// Each run builds its own engine, so the seed is the only thing that sets the draws. The fixture's
// engine exists beside it, which is why the ad is given its MobileAds explicitly.
TEST_F(MobileAdsTest, FillRateDrawsFromTheEngineGeneratorSoRunsRepeat) {
    auto outcomes = [](std::uint32_t seed) {
        Engine run(EngineSettings{60, seed});
        MobileAds& ads = run.service<MobileAds>();
        ads.settings.fillRate = 0.5f;
        ads.settings.loadLatencySeconds = 0;
        std::string filled;
        // Declared after the engine and the string, so it is destroyed before both.
        InterstitialAd ad("unit/inter", ads);
        ad.OnAdLoaded += [&](AdObject&, const EventArgs&) { filled += 'L'; };
        ad.OnAdFailedToLoad += [&](AdObject&, const AdFailedToLoadEventArgs&) { filled += 'F'; };
        for (int i = 0; i < 24; ++i) {
            ad.LoadAd(AdRequest());
            run.runFrame();
        }
        return filled;
    };
    const std::string first = outcomes(7);
    EXPECT_EQ(first, outcomes(7));
    // Equal runs would also result if the rate were ignored. 24 fair draws all alike have a chance
    // of 2 / 2^24, about 1 in 8 million, so both letters are expected.
    EXPECT_NE(first.find('L'), std::string::npos);
    EXPECT_NE(first.find('F'), std::string::npos);
}

class NativeAdsTest : public MobileAdsTest {
protected:
    // The 0.5 s runs in these tests are longer than this latency, so one run delivers a request.
    NativeAdsTest() { sdk.settings.loadLatencySeconds = 0.2; }
};

TEST_F(NativeAdsTest, AnAppInstallLoaderDeliversTheCreativeAndCountsTheImpressionOnRegistration) {
    sdk.settings.nativeCreative.headline = "Plow faster";
    auto loader = AdLoader::Builder("unit/native").ForAppInstallAd().Build();
    std::shared_ptr<NativeAppInstallAd> ad;
    loader->OnAppInstallAdLoaded += [&](AdObject& sender, const NativeAppInstallAdEventArgs& args) {
        EXPECT_EQ(&sender, loader.get());
        // Keeping the shared pointer lets the ad live on after the event; without it there would
        // be nothing to register objects with.
        ad = args.nativeAppInstallAd;
    };
    loader->OnContentAdLoaded += [&](AdObject&, const NativeContentAdEventArgs&) { ADD_FAILURE(); };
    loader->LoadAd(AdRequest());
    // The creative is fixed when the request is made, so this later change must not reach the ad.
    sdk.settings.nativeCreative.headline = "changed after the request";
    engine.runSeconds(0.5);
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->getHeadlineText(), "Plow faster");
    EXPECT_EQ(ad->getImageTextures().size(), 2u);
    // The pictures are textures of the engine, named by their URL and of their size.
    Texture* icon = ad->getIconTexture();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name(), "https://ads.furrow.invalid/native/icon.png");
    EXPECT_EQ(icon->width(), 128);
    EXPECT_EQ(icon->height(), 128);
    EXPECT_EQ(ad->getIconTexture(), icon); // asked again, the same texture
    EXPECT_EQ(ad->getImageTextures()[0]->width(), 1200);
    // The picture is also found in the asset library under its URL, as the same texture and not a
    // second copy.
    EXPECT_EQ(engine.service<AssetLibrary>().get<Texture>("https://ads.furrow.invalid/native/image1.png"),
              ad->getImageTextures()[1]);
    EXPECT_EQ(loader->AdUnitId(), "unit/native");

    GameObject* headline = engine.CreateGameObject("Headline");
    GameObject* image = engine.CreateGameObject("Image");
    EXPECT_FALSE(ad->impressionRecorded());
    // A null object is refused and does not count as an impression.
    EXPECT_FALSE(ad->RegisterIconImageGameObject(nullptr));
    EXPECT_FALSE(ad->impressionRecorded());
    EXPECT_TRUE(ad->RegisterHeadlineTextGameObject(headline));
    // The result is the number of objects accepted: the null one is left out, so 1 of 2.
    EXPECT_EQ(ad->RegisterImageGameObjects({image, nullptr}), 1);
    EXPECT_TRUE(ad->impressionRecorded());
    EXPECT_EQ(ad->registeredObject("image 0"), image);
    const std::vector<std::string> ads = traced("ad");
    // Only the last three entries are compared, as the request and load come before them. The
    // first registration that succeeds writes the impression; the second adds only its own line.
    const std::vector<std::string> registered(ads.end() - 3, ads.end());
    EXPECT_EQ(registered, (std::vector<std::string>{
                              "native app-install unit/native registered headline on Headline",
                              "native app-install unit/native impression through headline on Headline",
                              "native app-install unit/native registered image 0 on Image",
                          }))
        << "every registration is seen, the impression once";
    EXPECT_TRUE(ad->simulateClick("headline"));
    // The icon was offered only a null object, so it is not registered and takes no click.
    EXPECT_FALSE(ad->simulateClick("icon"));

    // A tap on a registered object is a click on its asset; on any other object it is no ad's.
    EXPECT_TRUE(sdk.clickRegisteredObject(*image));
    EXPECT_EQ(traced("ad").back(), "native app-install unit/native click on image 0");
    GameObject* other = engine.CreateGameObject("Other");
    EXPECT_FALSE(sdk.clickRegisteredObject(*other));
    // This lets go of the test's pointer while the image object lives on, so the SDK must not
    // reach the ad through that object any more.
    ad.reset();
    EXPECT_FALSE(sdk.clickRegisteredObject(*image)) << "an ad that is gone takes no click";
}

// The order of the builder calls decides: ForContentAd comes first, so an app-install ad must not
// arrive.
TEST_F(NativeAdsTest, ALoaderDeliversTheFirstKindItWasBuiltFor) {
    auto loader = AdLoader::Builder("unit/native").ForContentAd().ForAppInstallAd().Build();
    std::shared_ptr<NativeContentAd> content;
    loader->OnContentAdLoaded +=
        [&](AdObject&, const NativeContentAdEventArgs& args) { content = args.nativeContentAd; };
    loader->OnAppInstallAdLoaded += [&](AdObject&, const NativeAppInstallAdEventArgs&) { ADD_FAILURE(); };
    loader->LoadAd(AdRequest());
    engine.runSeconds(0.5);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getAdvertiserText(), sdk.settings.nativeCreative.advertiser);
    ASSERT_NE(content->getLogoTexture(), nullptr);
    EXPECT_EQ(content->getLogoTexture()->name(), sdk.settings.nativeCreative.logo.url);
    EXPECT_EQ(content->getLogoTexture()->width(), sdk.settings.nativeCreative.logo.width);
}

TEST_F(NativeAdsTest, ACustomTemplateAdOffersItsAssetsAndReportsClicksLater) {
    std::vector<std::string> clicks;
    auto loader =
        AdLoader::Builder("unit/custom")
            .ForCustomNativeAd("10104090", [&](CustomNativeTemplateAd&,
                                               const std::string& asset) { clicks.push_back(asset); })
            .Build();
    std::shared_ptr<CustomNativeTemplateAd> ad;
    loader->OnCustomNativeTemplateAdLoaded +=
        [&](AdObject&, const CustomNativeEventArgs& args) { ad = args.nativeAd; };
    loader->LoadAd(AdRequest());
    engine.runSeconds(0.5);
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->GetCustomTemplateId(), "10104090");
    // Texts and pictures share one list of names, in alphabetical order.
    EXPECT_EQ(ad->GetAvailableAssetNames(), (std::vector<std::string>{"Headline", "Image2", "MainImage"}));
    ASSERT_NE(ad->GetTexture2D("Image2"), nullptr);
    EXPECT_EQ(ad->GetTexture2D("Image2")->width(), 640);
    EXPECT_EQ(ad->GetTexture2D("Image2")->height(), 360);
    // The name exists but belongs to a text, so asking for a texture gives null.
    EXPECT_EQ(ad->GetTexture2D("Headline"), nullptr);
    EXPECT_EQ(ad->GetText("Headline"), "Meadow Tractor");
    EXPECT_FALSE(ad->GetText("Missing").has_value());

    ad->PerformClick("MainImage");
    // An unknown asset name is ignored: after the next frame only the click on the real asset is
    // heard.
    ad->PerformClick("Nope");
    EXPECT_TRUE(clicks.empty());
    engine.runFrame();
    EXPECT_EQ(clicks, std::vector<std::string>{"MainImage"});
    ad->RecordImpression();
    EXPECT_TRUE(ad->impressionRecorded());
}

// A setting wins over the loader's own list, even with an id the loader never asked for, which
// lets a test deliver a template the game cannot handle.
TEST_F(NativeAdsTest, ASettingChoosesTheTemplateIdACustomAdIsDeliveredWith) {
    const auto deliveredId = [&](const std::string& setting) {
        sdk.settings.customTemplateId = setting;
        auto loader = AdLoader::Builder("unit/custom")
                          .ForCustomNativeAd("10104090")
                          .ForCustomNativeAd("10104091")
                          .Build();
        std::string id;
        loader->OnCustomNativeTemplateAdLoaded +=
            [&](AdObject&, const CustomNativeEventArgs& args) { id = args.nativeAd->GetCustomTemplateId(); };
        loader->LoadAd(AdRequest());
        // The id is taken at the request, so this change must not show in the ad delivered later.
        sdk.settings.customTemplateId = "changed after the request";
        engine.runSeconds(0.5);
        return id;
    };
    EXPECT_EQ(deliveredId(""), "10104090"); // the first one asked for
    EXPECT_EQ(deliveredId("10104091"), "10104091");
    EXPECT_EQ(deliveredId("99999999"), "99999999"); // one the game does not know
}

// With no kind to deliver, the failure does not wait out the 0.2 s latency: one frame is enough,
// but it still never comes inside LoadAd.
TEST_F(NativeAdsTest, ALoaderForNoKindFailsInALaterFrame) {
    auto loader = AdLoader::Builder("unit/none").Build();
    std::vector<std::string> failures;
    loader->OnAdFailedToLoad +=
        [&](AdObject&, const AdFailedToLoadEventArgs& args) { failures.push_back(args.Message); };
    loader->LoadAd(AdRequest());
    EXPECT_TRUE(failures.empty());
    engine.runFrame();
    EXPECT_EQ(failures, std::vector<std::string>{"The loader accepts no ad kind"});
}

} // namespace
} // namespace furrow
