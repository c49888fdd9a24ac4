/*
 * Checks how a click gets from a direct call or a pointer press to a button's bound calls and
 * listeners, and what stops it on the way. The fixture builds one button on a menu panel in the
 * middle of the screen and counts its clicks. A click is only queued, so a test has to run a frame
 * before it can count one, and the state of the button in that frame decides the outcome. Refused
 * clicks are checked through the trace and the log.
 */
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <functional>

namespace furrow::testing {
namespace {

class ButtonTest : public UiFixture {
protected:
    ButtonTest() {
        root = layer("Canvas");
        menu = panel("Menu", root, {0, 0}, {600, 400});
        play = button("Play", menu);
        play->onClick.AddListener([this] { ++clicks; });
    }

    GameObject* root = nullptr;
    GameObject* menu = nullptr;
    Button* play = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClickRunsBoundCallsThenListenersInTheUiPhase) {
    auto* probe = engine.CreateGameObject("Probe")->AddComponent<UiProbe>();
    play->onClick.calls.push_back({&probe->gameObject(), "UiProbe", "Hit", {}});
    std::vector<std::string> order;
    // The listener looks at the probe's hit count at the moment it runs, so the text it stores
    // tells which of the two came first.
    play->onClick.AddListener(
        [&] { order.push_back(probe->hits == 1 ? "listener after call" : "listener first"); });

    ui.click(*play);
    EXPECT_EQ(clicks, 0) << "a queued click waits for the UI phase";
    engine.runFrame();

    EXPECT_EQ(probe->hits, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(order, std::vector<std::string>{"listener after call"});
    EXPECT_EQ(traced("click"), std::vector<std::string>{"Canvas/Menu/Play"});
}

TEST_F(ButtonTest, ListenersCanBeAddedAndRemoved) {
    int second = 0;
    const auto id = play->onClick.AddListener([&] { ++second; });
    ui.click("Canvas/Menu/Play");
    engine.runFrame();
    play->onClick.RemoveListener(id);
    ui.click("Canvas/Menu/Play");
    engine.runFrame();

    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(ButtonTest, ClicksThatMustDoNothing) {
    struct Scene {
        GameObject* root;
        GameObject* menu;
        Button* play;
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> arrange;
        const char* reason;
    };
    // A group that lets touches through and a menu without a layer are reported with the same
    // reason as a disabled layer.
    const Case cases[] = {
        {"inactive object", [](Scene& s) { s.play->gameObject().SetActive(false); }, "inactive"},
        {"inactive parent", [](Scene& s) { s.menu->SetActive(false); }, "inactive"},
        {"disabled button", [](Scene& s) { s.play->setEnabled(false); }, "disabled"},
        {"not interactable", [](Scene& s) { s.play->interactable = false; }, "not interactable"},
        {"group not interactable",
         [](Scene& s) { s.menu->AddComponent<CanvasGroup>()->interactable = false; }, "not interactable"},
        {"group lets touches through",
         [](Scene& s) { s.menu->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         "not on a shown layer"},
        {"layer disabled", [](Scene& s) { s.root->GetComponent<Canvas>()->setEnabled(false); },
         "not on a shown layer"},
        {"no layer at all", [](Scene& s) { s.menu->transform().SetParent(nullptr); }, "not on a shown layer"},
    };
    // Hides the fixture's own button, so that only the one built for the current case is in play.
    root->SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene{layer(c.name), nullptr, nullptr};
        scene.menu = panel("Menu", scene.root);
        scene.play = button("Play", scene.menu);
        int caseClicks = 0;
        scene.play->onClick.AddListener([&] { ++caseClicks; });
        c.arrange(scene);

        ui.click(*scene.play);
        engine.runFrame();

        EXPECT_EQ(caseClicks, 0);
        // Only the last entry is compared, so what earlier cases left behind does not matter. The
        // first case expects "inactive object/Menu/Play: inactive". The check for an empty list
        // has to come before back(), which is undefined on an empty vector.
        const std::vector<std::string> ignored = traced("click-ignored");
        ASSERT_FALSE(ignored.empty());
        EXPECT_EQ(ignored.back(), scene.play->gameObject().path() + ": " + c.reason);
    }
}

TEST_F(ButtonTest, AButtonSwitchedOffAfterTheClickWasQueuedIgnoresIt) {
    ui.click(*play);
    play->interactable = false;
    engine.runFrame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ClickByUnknownPathIsOneError) {
    EXPECT_FALSE(ui.click("Canvas/Menu/Nope"));
    EXPECT_FALSE(ui.click("Canvas/Menu"));
    // A missing object and an object without a widget get different texts, but each refusal is one
    // line and queues nothing. The size is asserted before the lines are indexed.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "UI click refused: no object at 'Canvas/Menu/Nope'");
    EXPECT_EQ(log.lines()[1].text, "UI click refused: no button or toggle at 'Canvas/Menu'");
    EXPECT_EQ(ui.pendingEvents(), 0u);
}

TEST_F(ButtonTest, TouchOnTheButtonClicksAndReleaseElsewhereDoesNot) {
    ui.pointerDown(kCentre);
    ui.pointerUp(kCentre + Vec2(5, 0));
    engine.runFrame();
    EXPECT_EQ(clicks, 1) << "a move below the drag threshold is still a click";

    ui.pointerDown(kCentre);
    // The menu is 600 wide and reaches 300 to each side, so this release still lands on the
    // button's parent. That is not enough for a click.
    ui.pointerUp(kCentre + Vec2(200, 0)); // on the menu panel, outside the button
    engine.runFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressableListingLeavesOutCoveredAndLockedButtons) {
    Button* help = button("Help", menu, {200, 0});
    Button* locked = button("Locked", menu, {-200, 0});
    locked->interactable = false;
    GameObject* popup = layer("Popup", 10);
    // The cover spans 125 to 275 to the right of the centre, which hides Help at 200 but leaves
    // Play at 0 free.
    panel("Cover", popup, {200, 0}, {150, 150}); // lies over Help
    GameObject* label = engine.CreateGameObject("Label", &play->transform());
    // The listing takes the label of Play from this child.
    label->AddComponent<Text>()->text = "PLAY";

    const std::vector<PressableWidget> pressable = ui.pressableWidgets();
    ASSERT_EQ(pressable.size(), 1u);
    EXPECT_EQ(pressable[0].widget, play);
    EXPECT_EQ(pressable[0].path, "Canvas/Menu/Play");
    EXPECT_EQ(pressable[0].label, "PLAY");

    popup->SetActive(false);
    ASSERT_EQ(ui.pressableWidgets().size(), 2u);
    // With the cover gone Help is listed after Play, while Locked still stays out.
    EXPECT_EQ(ui.pressableWidgets()[1].widget, help);
}

} // namespace
} // namespace furrow::testing
