/*
 * Builds a whole level scene in code and checks the manager that runs it, from start-up through
 * briefing and play to completion, pause or the next level. Stored preferences are written first,
 * then the ad facade, the panels and the level roots are made, and the manager is activated last
 * because its start-up uses them. Tests then call its button methods or report completion, and
 * read the outcome from panels, preferences and log. The static completion latch and the audio
 * pause are put back after each test.
 */
#include "level/GameManager.h"

#include "ads/OrvexSdk.h"
#include "level/TyppingText.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/MobileAds.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/Preferences.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

/// Logs when its object wakes, to place a root's activation among the manager's log lines.
class WakeLogger final : public Behaviour {
    FURROW_CLASS(WakeLogger, Behaviour)
    void Awake() override { engine().log("{} woke", gameObject().name()); }
};
FURROW_REGISTER(WakeLogger)

/// A level scene built in code: facade, manager with music, HUD, the four panels and level roots.
struct GameManagerTest : ::testing::Test {
    // Declared before the engine so that it is destroyed after it: components that go down with
    // the engine still find the preference scope in place.
    std::unique_ptr<Preferences::Scope> prefs;
    Engine engine;
    // Destroyed before the engine, being declared after it, so the destructor body has to take it
    // off the logger first.
    CaptureSink log;
    OrvexSdk* sdk = nullptr;
    GameManager* manager = nullptr;
    GameObject* hud = nullptr;
    GameObject* briefing = nullptr;
    GameObject* complete = nullptr;
    GameObject* pause = nullptr;
    GameObject* next = nullptr;
    GameObject* black = nullptr;
    Text* label = nullptr;
    Button* continueButton = nullptr;
    std::vector<GameObject*> roots;
    AudioClip music;

    GameManagerTest() {
        engine.logger().addSink(&log);
        music.length = 60;
    }
    ~GameManagerTest() override {
        engine.logger().removeSink(&log);
        GameManager::call_Once = false;
        AudioListener::setPause(false);
    }

    // Components added to an inactive object do not wake until it is activated, which leaves time
    // to fill in their fields.
    GameObject* inactive(const char* name, GameObject* parent = nullptr) {
        GameObject* object = engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
        object->SetActive(false);
        return object;
    }

    /// Builds the scene over a store holding `level` and `levelUnlock`; `configure` runs before the
    /// manager wakes.
    void build(int level, int levelUnlock, int rootCount = 12,
               const std::function<void(GameManager&)>& configure = {}) {
        // An in-memory store keeps the test away from saved preferences, and its scope must be
        // open before the manager wakes and reads the level.
        auto store = PreferenceStore::inMemory();
        store->SetInt("level", level);
        store->SetInt("levelUnlock", levelUnlock);
        prefs = std::make_unique<Preferences::Scope>(std::move(store));

        GameObject* ads = inactive("OrvexSdk");
        sdk = ads->AddComponent<OrvexSdk>();
        sdk->admobBanner = true;
        // Index 0 shows nothing, index 1 belongs to the start of a level and index 2 to its end or
        // a pause. The last two use different networks, so a log count tells them apart.
        AdSequence first;
        first.adSequence = {AdNetwork::EMPTY};
        AdSequence start;
        start.adSequence = {AdNetwork::ADMOBINTERSTITIAL};
        start.skipFirst = false;
        AdSequence end;
        end.adSequence = {AdNetwork::ADMOBHOUSEINTERSTITIAL};
        end.skipFirst = false;
        sdk->adSequences = {first, start, end};
        ads->SetActive(true);

        GameObject* canvas = engine.CreateGameObject("Canvas");
        black = inactive("bg_Black", canvas);
        hud = inactive("HUD", canvas);
        briefing = inactive("pnMissionBriefing", canvas);
        GameObject* buttonObject = engine.CreateGameObject("Continue", &briefing->transform());
        continueButton = buttonObject->AddComponent<Button>();
        // Starts disabled so that a test can see it enabled once the briefing has been typed.
        continueButton->interactable = false;
        GameObject* text = engine.CreateGameObject("MissionText", &buttonObject->transform());
        label = text->AddComponent<Text>();
        text->AddComponent<TyppingText>();
        complete = inactive("pnLevelComplete", canvas);
        next = engine.CreateGameObject("Next", &complete->transform());
        pause = inactive("pnPause", canvas);
        GameObject* levels = engine.CreateGameObject("Levels");
        // Names count from 1 and the list from 0, so level 3 is roots[2].
        for (int i = 1; i <= rootCount; ++i) {
            roots.push_back(inactive(("Level" + std::to_string(i)).c_str(), levels));
        }

        GameObject* object = inactive("GameManager");
        object->setTag("GameManager");
        // Music found playing later was then started by the manager and not by the source itself.
        object->AddComponent<AudioSource>()->playOnAwake = false;
        manager = object->AddComponent<GameManager>();
        manager->bg_Black = black;
        manager->gamePlay_Ui = hud;
        manager->pnMissionBriefing = briefing;
        manager->pnMissingTxt = text;
        manager->pnLevelComplete = complete;
        manager->pnPause = pause;
        manager->nextButton = next;
        manager->gamPlayMusic = &music;
        for (GameObject* root : roots) {
            manager->level.emplace_back(root);
        }
        // Last chance to change fields, or to add components to the roots, before activation
        // starts the manager.
        if (configure) {
            configure(*manager);
        }
        object->SetActive(true);
        engine.runFrame();
    }

    /// Waits out the briefing and presses continue, as the player does.
    void playBriefing() {
        engine.runSeconds(3);
        manager->OnGamePlayUi();
    }

    [[nodiscard]] std::size_t count(std::string_view text) const { return log.count(text); }
};

TEST_F(GameManagerTest, StartActivatesTheStoredLevelAndTypesItsBriefing) {
    // Sets up the leftovers of an earlier level: latch set, text kept, time stopped and audio
    // paused. Start-up has to reset all four.
    GameManager::call_Once = true;
    TyppingText::saveMyText = "left over";
    engine.clock().setTimeScale(0);
    AudioListener::setPause(true);
    build(3, 5);

    EXPECT_EQ(GameManager::instance, manager);
    EXPECT_EQ(engine.FindWithTag("GameManager")->GetComponent<GameManager>(), manager);
    EXPECT_EQ(manager->levelNum, 3);
    EXPECT_TRUE(black->activeSelf());
    for (std::size_t i = 0; i < roots.size(); ++i) {
        EXPECT_EQ(roots[i]->activeSelf(), i == 2) << roots[i]->name();
    }
    EXPECT_FALSE(GameManager::call_Once);
    EXPECT_EQ(TyppingText::saveMyText, "");
    EXPECT_EQ(engine.clock().timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause());
    AudioSource* source = manager->mySource.get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.3f);
    EXPECT_EQ(source->clip.get(), &music);

    EXPECT_EQ(manager->task, 2);
    EXPECT_TRUE(briefing->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    engine.runSeconds(3);
    EXPECT_EQ(label->text, "Water the Field");
    EXPECT_TRUE(continueButton->interactable);
    EXPECT_EQ(count("ADMOBINTERSTITIAL"), 1u) << "ad sequence 1 at creation";
}

TEST_F(GameManagerTest, FirstReportCompletesAndTheSecondDoesNothing) {
    build(3, 3);
    playBriefing();
    EXPECT_TRUE(hud->activeSelf());
    // The second call meets the latch set by the first, so the log line, the unlock from 3 to 4
    // and the ad each happen once.
    manager->Game_Play();
    manager->Game_Play();
    EXPECT_EQ(count("Level Complete"), 1u);
    EXPECT_EQ(Preferences::Instance().LevelUnlock(), 4);
    EXPECT_EQ(manager->task, 3);
    EXPECT_TRUE(complete->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_EQ(count("ADMOBHOUSEINTERSTITIAL"), 1u) << "ad sequence 2 once";
}

struct UnlockCase {
    int level;
    int levelUnlock;
    int unlockAfter;
    bool nextShown;
};

class GameManagerUnlockTable : public GameManagerTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(GameManagerUnlockTable, OnlyTheHighestUnlockedLevelUnlocksAndTwelveHidesNext) {
    const UnlockCase& c = GetParam();
    build(c.level, c.levelUnlock);
    playBriefing();
    manager->Game_Play();
    EXPECT_EQ(Preferences::Instance().LevelUnlock(), c.unlockAfter);
    // Read from the store directly, past the Preferences object, to see that the value was
    // written.
    EXPECT_EQ(PreferenceStore::shared().GetInt("levelUnlock"), c.unlockAfter) << "saved at once";
    EXPECT_EQ(next->activeSelf(), c.nextShown);
}

// Level 1 with 1 unlocked gives 2, while replaying 2 with 5 unlocked leaves 5. Level 12 still
// raises the unlock to 13, though the next button is hidden.
INSTANTIATE_TEST_SUITE_P(Levels, GameManagerUnlockTable,
                         ::testing::Values(UnlockCase{1, 1, 2, true}, UnlockCase{2, 5, 5, true},
                                           UnlockCase{11, 11, 12, true}, UnlockCase{12, 12, 13, false},
                                           UnlockCase{12, 13, 13, false}));

TEST_F(GameManagerTest, LevelPastTheRootsActivatesTheSecondRootAndNeverCompletes) {
    // Thirteen exceeds the twelve roots, so the manager falls back to the second one. Both stored
    // values are equal, which would raise the unlock to 14 if completion went through.
    build(13, 13);
    EXPECT_EQ(count("Level is not set in the inspector"), 1u);
    EXPECT_TRUE(roots[1]->activeSelf());
    EXPECT_FALSE(roots[0]->activeSelf());
    EXPECT_FALSE(briefing->activeSelf()) << "no briefing for a level outside 1 to 12";
    manager->Game_Play();
    EXPECT_EQ(count("Level Complete"), 0u);
    EXPECT_EQ(Preferences::Instance().LevelUnlock(), 13);
}

TEST_F(GameManagerTest, TheSecondRootIsActivatedBeforeTheMissingLevelIsLogged) {
    // The logger is added before the manager wakes, so the root's own line lands among the
    // manager's and their order can be compared.
    build(13, 13, 12, [this](GameManager&) { roots[1]->AddComponent<WakeLogger>(); });
    std::vector<std::string> order;
    for (const LogLine& line : log.lines()) {
        if (line.text == "Level2 woke" || line.text == "Level is not set in the inspector") {
            order.push_back(line.text);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Level2 woke", "Level is not set in the inspector"}));
}

TEST_F(GameManagerTest, TooFewRootsIsReportedInsteadOfReadPastTheEnd) {
    // With a single root neither index 4 for level 5 nor the fallback index 1 exists, so no root
    // is switched on and an error ends the log.
    build(5, 5, 1);
    EXPECT_EQ(count("Level is not set in the inspector"), 1u);
    EXPECT_FALSE(roots[0]->activeSelf());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().level, LogLevel::Error);
    EXPECT_TRUE(briefing->activeSelf()) << "the mission still runs for level 5";
}

TEST_F(GameManagerTest, GameOverBeforeCompletionBlocksIt) {
    build(4, 4);
    playBriefing();
    GameManager::GameOver();
    manager->Game_Play();
    EXPECT_FALSE(complete->activeSelf());
    EXPECT_EQ(Preferences::Instance().LevelUnlock(), 4);
    EXPECT_EQ(count("Level Complete"), 0u);
}

TEST_F(GameManagerTest, TestModeKeepsItsLevelButCompletesAgainstTheStoredOne) {
    build(2, 2, 12, [](GameManager& m) {
        // The level number set here survives start-up and picks roots[8], yet completion compares
        // the stored level 2 with the stored unlock 2 and raises it to 3.
        m.testlevel = true;
        m.levelNum = 9;
    });
    EXPECT_EQ(manager->levelNum, 9);
    EXPECT_TRUE(roots[8]->activeSelf());
    EXPECT_EQ(count("ADMOBINTERSTITIAL"), 0u) << "no start-of-level ad in test mode";
    playBriefing();
    manager->Game_Play();
    EXPECT_EQ(Preferences::Instance().LevelUnlock(), 3) << "stored level 2 was the highest";
    EXPECT_EQ(Preferences::Instance().Level(), 2);
}

TEST_F(GameManagerTest, PauseStopsTimeAndAudioAndShowsTheBannerResumeUndoesIt) {
    build(1, 1);
    playBriefing();
    engine.runSeconds(1.5);
    ASSERT_TRUE(sdk->adMob->bannerView);
    // The banner exists by now; hiding it first makes its return evidence that pausing showed it.
    sdk->adMob->bannerView->Hide();

    manager->btn_pause();
    EXPECT_EQ(engine.clock().timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(sdk->adMob->bannerView->isOnScreen());
    EXPECT_EQ(count("ADMOBHOUSEINTERSTITIAL"), 1u) << "ad sequence 2 at pause";

    manager->btn_resume();
    EXPECT_EQ(engine.clock().timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_FALSE(sdk->adMob->bannerView->isOnScreen());
}

TEST_F(GameManagerTest, BriefingShownAgainAtOnceInFull) {
    build(8, 8);
    playBriefing();
    EXPECT_EQ(TyppingText::saveMyText, "Drive to the Store to get a Harvester");
    // Showing the briefing a second time puts the full text up without typing. The two seconds
    // that follow would reveal a typing run that overwrites it.
    manager->GetmissionStat();
    EXPECT_EQ(label->text, "Drive to the Store to get a Harvester");
    engine.runSeconds(2);
    EXPECT_EQ(label->text, "Drive to the Store to get a Harvester") << "nothing typed over it";
    manager->OnGamePlayUi();
    EXPECT_EQ(TyppingText::saveMyText, "Drive to the Store to get a Harvester");
}

TEST_F(GameManagerTest, NextStoresTheFollowingLevelAndLoadsItThroughTheLoadingScreen) {
    // The scenes come from this directory, so it has to be known before btn_Next starts a load.
    engine.service<SceneManager>().setSceneDirectories({std::string(FURROW_SOURCE_DIR) + "/data/scenes"});
    build(6, 7);
    manager->btn_Next();
    EXPECT_EQ(Preferences::Instance().Level(), 7);
    EXPECT_EQ(PreferenceStore::shared().GetInt("level"), 7);
    engine.runFrames(2);
    // Build index 1 is the loading screen, which brings in the level scene behind its bar.
    EXPECT_EQ(engine.service<SceneManager>().GetActiveScene().name, "Loading");
    engine.runSeconds(9);
    EXPECT_EQ(engine.service<SceneManager>().GetActiveScene().name, "Level");
    // The loaded scene brings its own manager, so the check goes through instance and not the
    // fixture's pointer. Its level 7 comes from the preference that btn_Next stored, 6 + 1.
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_EQ(GameManager::instance->levelNum, 7);
}

} // namespace
} // namespace furrow
