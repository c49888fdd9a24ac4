/*
 * Checks how SwitchPanels shows one of two objects by the state of a Toggle beside it. The fixture
 * builds a menu, a panel and a switch object on an engine whose log is captured. After flipping
 * the toggle, tests read activeSelf without running a frame, so the reaction has to come from
 * within setIsOn.
 */
#include "shell/SwitchPanels.h"

#include "platform/core/Engine.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

class SwitchPanelsTest : public ::testing::Test {
protected:
    SwitchPanelsTest() {
        engine.logger().addSink(&log);
        menu = engine.CreateGameObject("Menu");
        panel = engine.CreateGameObject("Panel");
        GameObject* object = engine.CreateGameObject("Switch");
        toggle = object->AddComponent<Toggle>();
        // Added after the Toggle, because a missing one is reported as soon as SwitchPanels is
        // added.
        panels = object->AddComponent<SwitchPanels>();
        panels->Menu = menu;
        panels->Panel = panel;
    }
    // The sink is declared after the engine and so destroyed before it; the engine must let go of
    // it first.
    ~SwitchPanelsTest() override { engine.logger().removeSink(&log); }

    Engine engine;
    CaptureSink log;
    GameObject* menu = nullptr;
    GameObject* panel = nullptr;
    Toggle* toggle = nullptr;
    SwitchPanels* panels = nullptr;
};

TEST_F(SwitchPanelsTest, NothingChangesUntilTheToggleDoes) {
    engine.runFrame();
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(SwitchPanelsTest, ThePanelsFollowEachChangeOfTheToggle) {
    toggle->setIsOn(false);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    toggle->setIsOn(true);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SwitchPanelsTest, WithoutAToggleOrAPanelItSaysSoAndShowsWhatItHas) {
    GameObject* lone = engine.CreateGameObject("Lone");
    lone->AddComponent<SwitchPanels>();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "SwitchPanels on 'Lone' has no Toggle on its object to follow");

    panels->Panel = nullptr;
    toggle->setIsOn(false);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(log.lines().back().text, "SwitchPanels on 'Switch' has no Panel set");
}

TEST_F(SwitchPanelsTest, ARemovedSwitchLeavesTheToggleHarmless) {
    engine.Destroy(panels);
    // A frame passes so that the removal is complete; a listener left behind would hide the menu
    // below.
    engine.runFrame();
    toggle->setIsOn(false);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
}

} // namespace
} // namespace furrow
