#include "shell/Loading.h"

#include "ads/OrvexSdk.h"
#include "platform/core/Engine.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace furrow {
namespace {

// A loading screen whose target scene loads in one frame (an instant load).
class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = temp.path(); // unique per process: other checkouts run the same tests at once
        std::ofstream(dir / "build.json") << R"({"scenes": ["Start", "Loading", "Target", "Other"]})";
        std::ofstream(dir / "Target.json") << R"({"objects": [{"name": "Arrived"}]})";
        std::ofstream(dir / "Other.json") << R"({"objects": [{"name": "Elsewhere"}]})";
        engine.logger().addSink(&log);
        scenes.setSceneDirectories({dir});
        scenes.setAsyncLoadFrames(1);
        engine.CreateGameObject("OrvexSdk")->AddComponent<OrvexSdk>();
        GameObject* screen = engine.CreateGameObject("Loading");
        bar = engine.CreateGameObject("Bar")->AddComponent<Image>();
        bar->setFillAmount(0);
        black = engine.CreateGameObject("Black")->AddComponent<Image>();
        black->setEnabled(false);
        loading = screen->AddComponent<Loading>();
        loading->load = bar;
        loading->blackscreen = black;
        loading->level = "Target";
    }
    void TearDown() override { engine.logger().removeSink(&log); }
    [[nodiscard]] double now() { return engine.clock().unscaledTime(); }
    [[nodiscard]] bool arrived() const { return engine.Find("Arrived") != nullptr; }

    testing::TempDirectory temp;
    std::filesystem::path dir;
    Engine engine;
    CaptureSink log;
    SceneManager& scenes = engine.service<SceneManager>();
    Image* bar = nullptr;
    Image* black = nullptr;
    Loading* loading = nullptr;
};

TEST_F(LoadingTest, AnInstantLoadStillFillsForFiveSecondsThenWaitsOnTheBlackScreen) {
    engine.clock().setTimeScale(0.5f);
    engine.runFrame();
    EXPECT_EQ(engine.clock().timeScale(), 1);
    ASSERT_NE(loading->async, nullptr);
    EXPECT_FALSE(loading->async->allowSceneActivation);
    // The first step saw no progress yet: one second of tween to 0, half a second of pause.
    engine.runSeconds(1.0);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    EXPECT_FLOAT_EQ(loading->async->progress(), 0.9f);
    engine.runSeconds(0.5);
    const double fillStart = now();
    // Five seconds of fill, the scene held back all along.
    engine.runSeconds(2.5);
    EXPECT_GT(bar->fillAmount(), 0.5f);
    EXPECT_LT(bar->fillAmount(), 1);
    EXPECT_FALSE(black->enabled());
    while (!black->enabled() && now() < fillStart + 10) {
        engine.runFrame();
    }
    EXPECT_NEAR(now() - fillStart, 5, 0.05);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    EXPECT_FALSE(arrived());
    const double blackStart = now();
    const float wait = loading->wait_after_loading; // the screen goes with its scene
    while (!arrived() && now() < blackStart + 10) {
        engine.runFrame();
    }
    EXPECT_NEAR(now() - blackStart, wait, 0.05);
    EXPECT_TRUE(arrived());
}

TEST_F(LoadingTest, TheWaitOnTheBlackScreenIsASetting) {
    loading->wait_after_loading = 3;
    engine.runSeconds(1.5 + 5 + 2.9);
    EXPECT_TRUE(black->enabled());
    EXPECT_FALSE(arrived());
    engine.runSeconds(0.2);
    EXPECT_TRUE(arrived());
}

TEST_F(LoadingTest, TheBarFollowsTheRealProgressInSteps) {
    scenes.setAsyncLoadFrames(240); // 0.9 after four seconds
    engine.runSeconds(1.55);
    // The second step tweens towards the progress it read at 1.5 s.
    const float seen = loading->async->progress();
    engine.runSeconds(1.0);
    EXPECT_NEAR(bar->fillAmount(), seen, 0.02f);
    EXPECT_LT(bar->fillAmount(), 0.9f);
    EXPECT_FALSE(black->enabled());
}

TEST_F(LoadingTest, WithoutABarTheSceneBecomesActiveAsSoonAsItIsLoaded) {
    loading->load = nullptr;
    engine.runFrames(3);
    EXPECT_TRUE(arrived());
}

TEST_F(LoadingTest, AButtonLoadsAtOnceWithAnEmptyBar) {
    loading->level = "Nowhere"; // the screen's own load fails inside the scene manager
    engine.runFrame();
    bar->setFillAmount(0.7f);
    loading->OnClick("Target");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    engine.runFrames(2);
    EXPECT_TRUE(arrived());
}

TEST_F(LoadingTest, AButtonLeavesTheLoadingScreenForTheNamedScene) {
    engine.runFrames(3); // the screen's own load is held back at 0.9 by now
    ASSERT_FLOAT_EQ(loading->async->progress(), 0.9f);
    loading->OnClick("Other");
    engine.runFrames(3);
    EXPECT_NE(engine.Find("Elsewhere"), nullptr) << "the named scene replaces the loading screen";
    EXPECT_FALSE(arrived());
    EXPECT_EQ(scenes.GetActiveScene().name, "Other");
}

} // namespace
} // namespace furrow
