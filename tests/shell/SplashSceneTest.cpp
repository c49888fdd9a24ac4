/*
 * Checks that the splash scene shows the activity indicator and gives way to the menu after three
 * seconds. Each test writes a build list and two scene files into a temporary folder, points the
 * scene manager there and loads Start by hand. The engine is then stepped, and the active scene's
 * name is read just before and just after the switch is due.
 */
#include "shell/SplashScene.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace furrow {
namespace {

class SplashSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Test name plus process id keeps runs that go on at once in separate folders.
        dir =
            std::filesystem::temp_directory_path() /
            ("furrow_splash_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "build.json") << R"({"scenes": ["Start", "MainMenu"]})";
        std::ofstream(dir / "Start.json")
            << R"({"objects": [{"name": "Splash", "components": [{"class": "SplashScene"}]}]})";
        std::ofstream(dir / "MainMenu.json") << R"({"objects": [{"name": "Menu"}]})";
        scenes.setSceneDirectories({dir});
        std::vector<std::string> problems;
        ASSERT_TRUE(scenes.loadNow("Start", problems));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    Engine engine;
    // Taken from the engine, so it must be declared after it.
    SceneManager& scenes = engine.service<SceneManager>();
};

TEST_F(SplashSceneTest, ShowsTheIndicatorAndLoadsTheMenuAfterThreeSecondsOfGameTime) {
    engine.runFrame();
    const Application& app = engine.service<Application>();
    EXPECT_TRUE(app.isActivityIndicatorShown());
    EXPECT_EQ(app.activityIndicatorStyle(), ActivityIndicatorStyle::Large);
    engine.runSeconds(2.95);
    EXPECT_EQ(scenes.GetActiveScene().name, "Start");
    engine.runSeconds(0.1);
    EXPECT_EQ(scenes.GetActiveScene().name, "MainMenu");
    EXPECT_TRUE(app.isActivityIndicatorShown()) << "the game never hides it";
}

TEST_F(SplashSceneTest, TheWaitIsInGameTime) {
    // At half speed 5.9 s is 2.95 s of game time, and 6.1 s is 3.05 s.
    engine.clock().setTimeScale(0.5f);
    engine.runSeconds(5.9);
    EXPECT_EQ(scenes.GetActiveScene().name, "Start");
    engine.runSeconds(0.2);
    EXPECT_EQ(scenes.GetActiveScene().name, "MainMenu");
}

} // namespace
} // namespace furrow
