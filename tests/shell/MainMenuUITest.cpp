/*
 * Drives a MainMenuUI by calling its button methods directly and reads the effects back from the
 * panels' active flags, the clock, the audio state, the captured log and the trace recorder. The
 * fixture builds the objects, assigns them to the menu's public fields and then runs one frame, so
 * each test body starts with the menu already entered. No test runs a further frame, so whatever
 * it checks after a press has to happen inside that call.
 */
#include "shell/MainMenuUI.h"

#include "ads/OrvexSdk.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace furrow {
namespace {

// The menu with its five panels, entered the way a paused level leaves the game: time stopped and
// audio paused.
class MainMenuUITest : public ::testing::Test {
protected:
    MainMenuUITest() {
        engine.logger().addSink(&log);
        engine.logger().addTraceSink(&trace);
        engine.service<Application>().configure({.identifier = "com.orvex.farm.tractor"});
        sdk = engine.CreateGameObject("OrvexSdk")->AddComponent<OrvexSdk>();
        click.length = 0.2f;
        menuPanel = engine.CreateGameObject("MainMenu");
        levels = panel("LevelSelection");
        help = panel("Help");
        exitPanel = panel("Exit");
        // Created directly and not through panel(), so it starts active. Finding it inactive after
        // the first frame therefore shows that the menu hid it.
        rate = engine.CreateGameObject("RateUs");
        menu = engine.CreateGameObject("Menu")->AddComponent<MainMenuUI>();
        menu->BtnClickClip = &click;
        menu->MainMenu = menuPanel;
        menu->panelLevel = levels;
        menu->helpScreen = help;
        menu->exit_Panel = exitPanel;
        menu->rate_Us_Panel = rate;
        // Time and audio have to be stopped before the first frame below, because entering the
        // menu during that frame is what should start them again.
        engine.clock().setTimeScale(0);
        AudioListener::setPause(true);
        engine.runFrame();
    }
    // The sinks are members declared after the engine and so are destroyed before it; they are
    // taken off the logger here while both sides still exist. The pause goes through a static
    // call, so it is reset as well.
    ~MainMenuUITest() override {
        engine.logger().removeSink(&log);
        engine.logger().removeTraceSink(&trace);
        AudioListener::setPause(false);
    }
    GameObject* panel(const char* name) {
        GameObject* object = engine.CreateGameObject(name);
        object->SetActive(false);
        return object;
    }
    // Returns the texts of one kind of trace event in the order they were recorded, which lets a
    // test compare a whole sequence.
    [[nodiscard]] std::vector<std::string> traced(std::string_view kind) const {
        std::vector<std::string> texts;
        for (const TraceEvent& event : trace.events()) {
            if (event.kind == kind) {
                texts.push_back(event.text);
            }
        }
        return texts;
    }
    // The audio source is assigned by the menu and not by the fixture, hence the null check.
    [[nodiscard]] bool clicked() const { return menu->srcBtnClick && menu->srcBtnClick->isPlaying(); }

    Engine engine;
    CaptureSink log;
    TraceRecorder trace;
    AudioClip click;
    OrvexSdk* sdk = nullptr;
    GameObject* menuPanel = nullptr;
    GameObject* levels = nullptr;
    GameObject* help = nullptr;
    GameObject* exitPanel = nullptr;
    GameObject* rate = nullptr;
    MainMenuUI* menu = nullptr;
};

TEST_F(MainMenuUITest, EnteringUndoesWhatAPausedLevelLeftOn) {
    EXPECT_EQ(engine.clock().timeScale(), 1);
    EXPECT_FALSE(engine.service<AudioService>().pause());
    EXPECT_FALSE(rate->activeSelf());
    ASSERT_NE(menu->srcBtnClick.get(), nullptr);
    EXPECT_EQ(&menu->srcBtnClick->gameObject(), &menu->gameObject());
}

// The steps run on one menu without a reset, so each row is the state left by all presses up to
// it. The levels panel opened by the first step, for example, stays true in every later row.
TEST_F(MainMenuUITest, EachButtonClicksThenSwitchesItsPanels) {
    struct Step {
        std::function<void(MainMenuUI&)> press;
        std::vector<bool> shown; // menu, levels, help, exit, rate
    };
    const std::vector<Step> steps{
        {[](MainMenuUI& m) { m.btn_Play(); }, {false, true, false, false, false}},
        {[](MainMenuUI& m) { m.btn_help(); }, {false, true, true, false, false}},
        {[](MainMenuUI& m) { m.btn_help_Back(); }, {true, true, false, false, false}},
        {[](MainMenuUI& m) { m.btn_Exit(); }, {true, true, false, true, false}},
        {[](MainMenuUI& m) { m.btn_Exit_No(); }, {true, true, false, false, false}},
        {[](MainMenuUI& m) { m.btn_rate_Later(); }, {true, true, false, false, false}},
        {[](MainMenuUI& m) { m.btn_RemoveAds(); }, {true, true, false, false, false}},
    };
    for (const Step& step : steps) {
        // No time passes between presses, so the 0.2 s click of the previous step would still be
        // playing and would hide a button that makes no sound.
        menu->srcBtnClick->Stop();
        step.press(*menu);
        EXPECT_TRUE(clicked());
        const std::vector<bool> shown{menuPanel->activeSelf(), levels->activeSelf(), help->activeSelf(),
                                      exitPanel->activeSelf(), rate->activeSelf()};
        EXPECT_EQ(shown, step.shown);
    }
    EXPECT_TRUE(traced("link").empty());
    EXPECT_FALSE(engine.service<Application>().quitRequested());
}

TEST_F(MainMenuUITest, StoreLinksComeFromTheFacade) {
    menu->btn_More_Fun();
    // Entering left the rate panel hidden and the menu shown. Both are flipped first, otherwise
    // the last two checks would hold even if the button switched nothing.
    rate->SetActive(true);
    menuPanel->SetActive(false);
    menu->btn_rate_Now();
    EXPECT_EQ(traced("link"), (std::vector<std::string>{sdk->MoreFunURL(), sdk->RateUsURL()}));
    EXPECT_NE(sdk->RateUsURL().find("com.orvex.farm.tractor"), std::string::npos);
    EXPECT_FALSE(rate->activeSelf());
    EXPECT_TRUE(menuPanel->activeSelf());
}

TEST_F(MainMenuUITest, ExitYesQuits) {
    menu->btn_Exit_Yes();
    EXPECT_TRUE(engine.service<Application>().quitRequested());
}

// With one field null the press must still hide the main menu panel, and the log must name both
// the object and the empty field.
TEST_F(MainMenuUITest, AMissingPanelIsNamedAndTheOthersStillSwitch) {
    menu->helpScreen = nullptr;
    menu->btn_help();
    EXPECT_FALSE(menuPanel->activeSelf());
    EXPECT_TRUE(log.contains("MainMenuUI on 'Menu' has no helpScreen set"));
}

} // namespace
} // namespace furrow
