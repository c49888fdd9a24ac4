#include "shell/PersistAcrossScenes.h"
#include "shell/StayAwake.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace furrow {
namespace {

// The start scene carries one object of each kind; loading it again from another scene must not
// add a second set.
class KeepAliveTest : public ::testing::Test {
protected:
    void SetUp() override {
        PersistAcrossScenes::created = false;
        StayAwake::created = false;
        write("build.json", R"({"scenes": ["Start", "Menu"]})");
        write("Start.json", R"({"objects": [
            {"name": "Services", "components": [{"class": "PersistAcrossScenes"}]},
            {"name": "Awake", "components": [{"class": "StayAwake"}]},
            {"name": "Splash"}]})");
        write("Menu.json", R"({"objects": [{"name": "Menu"}]})");
        engine.logger().addSink(&log);
        scenes.setSceneDirectories({dir.path()});
    }
    void TearDown() override {
        engine.logger().removeSink(&log);
        PersistAcrossScenes::created = false;
        StayAwake::created = false;
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    void load(const std::string& name) {
        scenes.LoadScene(name);
        engine.runFrame();
        ASSERT_EQ(scenes.GetActiveScene().name, name);
    }
    [[nodiscard]] int count(std::string_view name) const {
        int found = 0;
        for (const auto& object : engine.objects()) {
            if (!object->isDestroyed() && object->name() == name) {
                ++found;
            }
        }
        return found;
    }

    testing::TempDirectory dir; // of this process alone: other checkouts run the same tests at once
    Engine engine;
    CaptureSink log;
    SceneManager& scenes = engine.service<SceneManager>();
    Application& app = engine.service<Application>();
};

TEST_F(KeepAliveTest, TheFirstCopiesSurviveAndLaterOnesDestroyThemselves) {
    load("Start");
    EXPECT_EQ(app.sleepTimeout(), kSleepTimeoutNeverSleep);
    load("Menu");
    EXPECT_EQ(count("Services"), 1);
    EXPECT_EQ(count("Awake"), 1);
    EXPECT_EQ(count("Splash"), 0);

    // The second visit brings new copies; they go, the first ones stay, and the copy of StayAwake
    // still keeps the screen on.
    app.setSleepTimeout(kSleepTimeoutSystemSetting);
    GameObject* services = engine.Find("Services");
    load("Start");
    engine.runFrame();
    EXPECT_EQ(count("Services"), 1);
    EXPECT_EQ(count("Awake"), 1);
    EXPECT_EQ(count("Splash"), 1);
    EXPECT_EQ(engine.Find("Services"), services);
    EXPECT_EQ(app.sleepTimeout(), kSleepTimeoutNeverSleep);
    EXPECT_EQ(log.count("Dont destroy : Services"), 2u);
}

TEST_F(KeepAliveTest, TheTwoFlagsAreSeparate) {
    // An object that only keeps the screen awake does not use up the services' survival.
    write("Start.json", R"({"objects": [{"name": "Awake", "components": [{"class": "StayAwake"}]}]})");
    load("Start");
    EXPECT_TRUE(StayAwake::created);
    EXPECT_FALSE(PersistAcrossScenes::created);
}

} // namespace
} // namespace furrow
