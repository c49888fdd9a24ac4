/*
 * Drives a real Engine one frame at a time over scene files written to a temporary directory, and
 * checks when a requested load takes effect. The fixture writes the build list and the scenes,
 * attaches a log sink and a trace sink, then loads Start with loadNow, so a test begins with
 * Splash and Services alive. Tests ask for a load by name or build index and run frames, because
 * the scene's objects are swapped only while a frame runs. Outcomes are read back through Find,
 * GetActiveScene, the async operation and the two sinks.
 */
#include "SceneTestClasses.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace furrow::scenetest {
namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = temp.path(); // unique per process: other checkouts run the same tests at once
        // The position in this list is the build index: Start is 0 and Level is 1, and the tests
        // load by those numbers. Broken is not listed, yet can still be asked for by name.
        write("build.json", R"({"scenes": ["Start", "Level"]})");
        write("Start.json", R"({"objects": [{"name": "Splash"}, {"name": "Services"}]})");
        write("Level.json", R"({"objects": [{"name": "Tractor", "components": [{"class": "SceneProbe"}]}]})");
        write("Broken.json", R"({"objects": [{"name": "X", "components": [{"class": "Nope"}]}]})");
        // Attached before the first load. The refusal test counts log lines from zero, so loading
        // Start must log nothing.
        engine.logger().addSink(&log);
        engine.logger().addTraceSink(&trace);
        scenes.setSceneDirectories({dir});
        std::vector<std::string> problems;
        ASSERT_TRUE(scenes.loadNow("Start", problems)) << problems.front();
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // scene is read.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    bool traced(std::string_view kind, std::string_view text) const {
        for (const TraceEvent& event : trace.events()) {
            if (event.kind == kind && event.text == text) {
                return true;
            }
        }
        return false;
    }

    testing::TempDirectory temp;
    std::filesystem::path dir;
    Engine engine;
    CaptureSink log;
    TraceRecorder trace;
    // Initialised from engine, so it must stay declared after it.
    SceneManager& scenes = engine.service<SceneManager>();
};

TEST_F(SceneManagerTest, ALoadAskedForDuringAFrameHappensAtItsEndAndKeepsSurvivors) {
    // Services is marked to survive and Splash is not, so the same load shows both outcomes.
    engine.DontDestroyOnLoad(*engine.Find("Services"));
    EXPECT_EQ(scenes.GetActiveScene().name, "Start");
    EXPECT_EQ(scenes.GetActiveScene().buildIndex, 0);

    scenes.LoadScene(1);
    EXPECT_NE(engine.Find("Splash"), nullptr);
    EXPECT_EQ(engine.Find("Tractor"), nullptr);
    engine.runFrame();
    EXPECT_EQ(engine.Find("Splash"), nullptr);
    EXPECT_NE(engine.Find("Services"), nullptr);
    ASSERT_NE(engine.Find("Tractor"), nullptr);
    EXPECT_EQ(scenes.GetActiveScene().name, "Level");
    EXPECT_EQ(scenes.GetActiveScene().buildIndex, 1);
    EXPECT_TRUE(traced("scene", "load Level (build index 1)"));

    scenes.LoadScene("Start");
    engine.runFrame();
    EXPECT_EQ(engine.Find("Tractor"), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<SceneProbe>().size(), 0u);
    EXPECT_EQ(scenes.GetActiveScene().buildIndex, 0);
}

TEST_F(SceneManagerTest, AnAsyncLoadStopsAtNineTenthsUntilActivationIsAllowed) {
    scenes.setAsyncLoadFrames(4);
    const auto operation = scenes.LoadSceneAsync("Level");
    operation->allowSceneActivation = false;
    // Four load frames share the first nine tenths: 0.9 / 4 = 0.225 a frame, reaching 0.9 on the
    // fourth. Two more frames show it stays there.
    const float expected[] = {0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f};
    for (const float progress : expected) {
        engine.runFrame();
        EXPECT_FLOAT_EQ(operation->progress(), progress);
        EXPECT_FALSE(operation->isDone());
        EXPECT_EQ(engine.Find("Tractor"), nullptr) << "created before activation";
        EXPECT_EQ(scenes.GetActiveScene().name, "Start");
    }
    operation->allowSceneActivation = true;
    engine.runFrame();
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1);
    EXPECT_NE(engine.Find("Tractor"), nullptr);
    EXPECT_EQ(engine.Find("Splash"), nullptr);
}

TEST_F(SceneManagerTest, AHeldBackLoadNobodyHoldsIsDroppedAndTheNextOneGoesAhead) {
    scenes.setAsyncLoadFrames(2);
    // Not const, because the test later gives up its handle with reset.
    auto held = scenes.LoadSceneAsync("Start");
    held->allowSceneActivation = false;
    const auto next = scenes.LoadSceneAsync("Level");
    // Twice the two frames a load needs, so only the queue can be keeping Level back.
    engine.runFrames(4);
    EXPECT_FALSE(next->isDone()) << "waits behind the held-back load while someone holds it";
    held.reset();
    engine.runFrames(2);
    EXPECT_TRUE(next->isDone());
    EXPECT_EQ(scenes.GetActiveScene().name, "Level");
    EXPECT_TRUE(traced("scene", "load Start dropped (held back, and nothing can let it through)"));
}

TEST_F(SceneManagerTest, AnAsyncLoadAllowedFromTheStartActivatesWhenLoaded) {
    scenes.setAsyncLoadFrames(3);
    const auto operation = scenes.LoadSceneAsync(1);
    // Two of three load frames. The third both finishes the load and activates the scene, with no
    // extra frame between.
    engine.runFrames(2);
    EXPECT_FALSE(operation->isDone());
    engine.runFrame();
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(scenes.GetActiveScene().name, "Level");
}

TEST_F(SceneManagerTest, ARefusedSceneLeavesTheCurrentOneInPlace) {
    scenes.LoadScene("Broken");
    engine.runFrame();
    EXPECT_NE(engine.Find("Splash"), nullptr);
    EXPECT_EQ(scenes.GetActiveScene().name, "Start");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("Broken.json: X: unknown component Nope"), std::string::npos)
        << log.lines()[0].text;

    // Index 7 lies past the two-entry list. These three requests are refused when made, adding one
    // log line each before another frame runs: 1 + 3 = 4.
    scenes.LoadScene(7);
    scenes.LoadScene("Missing");
    const auto operation = scenes.LoadSceneAsync("Missing");
    EXPECT_TRUE(operation->failed());
    EXPECT_EQ(log.lines().size(), 4u);
    engine.runFrame();
    EXPECT_NE(engine.Find("Splash"), nullptr);
}

} // namespace
} // namespace furrow::scenetest
