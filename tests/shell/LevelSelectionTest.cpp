/*
 * Checks which level buttons a LevelSelection panel leaves usable, what choosing a level or going
 * back does, and that a scene file can fill the component's fields. The fixture builds the panel
 * in code; a test then sets the stored progress or the development flag, and the first frame makes
 * the panel act on them. That order matters, as the buttons are read straight after that frame.
 * open() reads the state back from the buttons, and firstOpen() builds the row it is compared
 * with.
 */
#include "shell/LevelSelection.h"

#include "platform/app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "shell/MainMenuUI.h"
#include "shell/Preferences.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace furrow {
namespace {

// Twelve level buttons, each with its lock icon as first child and a label after it.
class LevelSelectionTest : public ::testing::Test {
protected:
    LevelSelectionTest() {
        engine.logger().addSink(&log);
        menu = engine.CreateGameObject("MainMenu");
        panel = engine.CreateGameObject("LevelSelection");
        selection = panel->AddComponent<LevelSelection>();
        selection->mainMenu = menu;
        selection->levelSelection = panel;
        for (int n = 1; n <= 12; ++n) {
            GameObject* object = engine.CreateGameObject("Level" + std::to_string(n), &panel->transform());
            object->AddComponent<Image>();
            // The position in the list is the level's number less one: levels[0] is Level1.
            // firstOpen() counts on this order.
            selection->levels.emplace_back(object->AddComponent<Button>());
            // Even levels start with the lock showing, odd ones with it hidden, so the panel has
            // to switch locks both ways. With five levels open, Level2's lock must be hidden and
            // Level7's shown.
            engine.CreateGameObject("lock", &object->transform())->SetActive(n % 2 == 0);
            engine.CreateGameObject("Label", &object->transform());
        }
    }
    // `log` is declared after `engine` and so destroyed before it; the logger must not keep a
    // pointer to it for the engine's own teardown.
    ~LevelSelectionTest() override { engine.logger().removeSink(&log); }

    // One entry per level, true if it is open. Four things have to agree for that: the button is
    // enabled and interactable, its image is drawn and its lock is hidden.
    [[nodiscard]] std::vector<bool> open() const {
        std::vector<bool> states;
        for (const Ref<Button>& level : selection->levels) {
            const bool unlocked = level->enabled() && level->interactable &&
                                  level->GetComponent<Image>()->enabled() &&
                                  !level->transform().Find("lock")->gameObject().activeSelf();
            const bool locked = !level->enabled() && !level->interactable &&
                                !level->GetComponent<Image>()->enabled() &&
                                level->transform().Find("lock")->gameObject().activeSelf();
            // Both can't be true, so this fails when both are false, as for an enabled button
            // whose lock still shows. Such a level is reported by name and counted as locked.
            EXPECT_NE(unlocked, locked) << level->gameObject().name() << " is half locked";
            states.push_back(unlocked);
        }
        return states;
    }
    // The expected row: 5 gives five true and seven false. Counts above 12 stop at the last level,
    // and 0 leaves all of them locked.
    [[nodiscard]] static std::vector<bool> firstOpen(int count) {
        std::vector<bool> states(12, false);
        for (int i = 0; i < count && i < 12; ++i) {
            states[static_cast<std::size_t>(i)] = true;
        }
        return states;
    }

    // Declared before the engine, so it is in force before any object exists and until the last
    // one is gone.
    Preferences::Scope prefs;
    Engine engine;
    CaptureSink log;
    GameObject* menu = nullptr;
    GameObject* panel = nullptr;
    LevelSelection* selection = nullptr;
};

// The value handed to LevelUnlock(), and how many buttons, counted from Level1, must then be open.
struct UnlockCase {
    int unlocked;
    int open;
};

// Adds the parameter through WithParamInterface, so that LevelSelectionTest itself stays a plain
// fixture for the TEST_F cases.
class LevelUnlockCases : public LevelSelectionTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelUnlockCases, LevelsAboveTheHighestUnlockedOneAreLocked) {
    Preferences::Instance().LevelUnlock(GetParam().unlocked);
    engine.runFrame();
    EXPECT_EQ(open(), firstOpen(GetParam().open));
}

// 13 is what finishing level 12 stores.
INSTANTIATE_TEST_SUITE_P(LevelSelection, LevelUnlockCases,
                         ::testing::Values(UnlockCase{1, 1}, UnlockCase{5, 5}, UnlockCase{13, 12}));

TEST_F(LevelSelectionTest, TheStartLocksOnceTheFrameBegins) {
    // Stops the clock first: the locks must be set even so, and the scale must be back at 1
    // afterwards. No progress is stored here, so only Level1 opens.
    engine.clock().setTimeScale(0);
    engine.runFrame();
    EXPECT_EQ(open(), firstOpen(1));
    EXPECT_EQ(engine.clock().timeScale(), 1);
}

TEST_F(LevelSelectionTest, ADevelopmentBuildOpensEveryLevelAndStoresIt) {
    engine.service<Application>().setDevelopmentBuild(true);
    engine.runFrame();
    EXPECT_EQ(open(), firstOpen(12));
    EXPECT_EQ(PreferenceStore::shared().GetInt("levelUnlock"), 12);
    // The value must not just be set but also saved, or the unlocking would be lost with the
    // process.
    EXPECT_FALSE(PreferenceStore::shared().hasUnsavedChanges());
}

TEST_F(LevelSelectionTest, ADevelopmentBuildKeepsTheProgressOfAStoreWithEveryLevelDone) {
    // 13 is more than the 12 a development build stores in an empty store; writing 12 over it
    // would take back the finished last level.
    Preferences::Instance().LevelUnlock(13);
    engine.service<Application>().setDevelopmentBuild(true);
    engine.runFrame();
    EXPECT_EQ(open(), firstOpen(12));
    EXPECT_EQ(PreferenceStore::shared().GetInt("levelUnlock"), 13);
}

TEST_F(LevelSelectionTest, BackShowsTheMenuAndHidesThePanel) {
    // Starts with the menu hidden and the panel showing, so both have to change. btn_back() works
    // at once; no frame is run.
    menu->SetActive(false);
    selection->btn_back();
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    // No main menu in this scene to play the click: said once, nothing else goes wrong.
    EXPECT_EQ(log.count("LevelSelection on 'LevelSelection' finds no MainMenuUI to play the click"), 1u);
}

class LevelChoiceTest : public LevelSelectionTest {
protected:
    void SetUp() override {
        // "Start" is listed only to take index 0, which puts "Loading" at index 1. It gets no file
        // because nothing here loads it.
        std::ofstream(dir / "build.json") << R"({"scenes": ["Start", "Loading"]})";
        std::ofstream(dir / "Loading.json") << R"({"objects": [{"name": "Bar"}]})";
        scenes.setSceneDirectories({dir.path()});
        // Provides the MainMenuUI for the click, which the Back test above does without.
        panel->AddComponent<MainMenuUI>();
    }
    testing::TempDirectory dir; // of this process alone: other checkouts run the same tests at once
    SceneManager& scenes = engine.service<SceneManager>();
};

TEST_F(LevelChoiceTest, ChoosingALevelStoresItAndLoadsBuildIndexOne) {
    Preferences::Instance().LevelUnlock(4);
    engine.runFrame();
    selection->btnSelectLevel(3);
    // Read before the next frame: the choice has to be stored and saved by the time the scene
    // changes.
    EXPECT_EQ(PreferenceStore::shared().GetInt("level"), 3);
    EXPECT_FALSE(PreferenceStore::shared().hasUnsavedChanges());
    engine.runFrame();
    EXPECT_EQ(scenes.GetActiveScene().buildIndex, 1);
    EXPECT_NE(engine.Find("Bar"), nullptr);
}

} // namespace
} // namespace furrow

namespace furrow {
namespace {

// Builds the panel from JSON instead of in code. No frame is run, so the fields are seen just as
// the loader left them.
TEST(LevelSelectionScene, AcceptsEveryFieldOfThePanelsDataModel) {
    Engine engine;
    const nlohmann::json doc = nlohmann::json::parse(R"({
      "assets": [ { "class": "AudioClip", "name": "click" }, { "class": "Sprite", "name": "padlock" } ],
      "objects": [ { "name": "Needle" },
        { "name": "Panel", "components": [ { "class": "LevelSelection",
          "BtnClickClip": "click", "needle": "Needle", "lockSprite": "padlock", "multipleLocks": true,
          "multipleLockSprite": ["padlock", "padlock"] } ] } ] })");
    SceneLoader loader(engine, {});
    BuiltScene built;
    std::vector<std::string> problems;
    ASSERT_TRUE(loader.build(SceneFile{"selection.json", doc}, built, problems)) << problems.front();
    const auto* selection = engine.Find("Panel")->GetComponent<LevelSelection>();
    // The name in the JSON has to resolve to the very object in the scene, not merely to something
    // non-null.
    EXPECT_EQ(selection->needle.get(), engine.Find("Needle"));
    EXPECT_NE(selection->BtnClickClip.get(), nullptr);
    EXPECT_NE(selection->lockSprite.get(), nullptr);
    EXPECT_TRUE(selection->multipleLocks);
    // The same sprite is named twice and must give two entries; the list keeps duplicates.
    EXPECT_EQ(selection->multipleLockSprite.size(), 2u);
}

} // namespace
} // namespace furrow
