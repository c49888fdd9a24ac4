/*
 * Checks when a toggle changes its value and who hears about it, through listeners added in code
 * and through calls stored on the toggle. The fixture's toggle starts on and its listener appends
 * each value it is told, so an empty list means that no notification came.
 */
#include "UiFixture.h"

#include "platform/ui/Toggle.h"

namespace furrow::testing {
namespace {

class ToggleTest : public UiFixture {
protected:
    ToggleTest() {
        GameObject* object = panel("Sound", layer("Canvas"));
        toggle = object->AddComponent<Toggle>();
        toggle->AddListener([this](bool value) { values.push_back(value); });
    }
    Toggle* toggle = nullptr;
    std::vector<bool> values;
};

TEST_F(ToggleTest, EachClickFlipsTheValueAndNotifiesOnceWithIt) {
    ui.click(*toggle);
    engine.runFrame();
    ui.click(*toggle);
    engine.runFrame();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, OnlyChangesNotify) {
    toggle->setIsOn(true); // already on
    // Turns the toggle off in silence, which makes the next setIsOn(true) a real change that
    // notifies once.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_TRUE(values.empty());
    toggle->setIsOn(true);
    EXPECT_EQ(values, std::vector<bool>{true});
}

TEST_F(ToggleTest, BoundCallsGetTheNewValueUnlessTheyStoreTheirOwn) {
    auto* probe = engine.CreateGameObject("Probe")->AddComponent<UiProbe>();
    // With no stored argument the call receives the new value, false. The call below stores 7 and
    // gets that instead.
    toggle->onValueChanged.calls.push_back({&probe->gameObject(), "UiProbe", "SetFlag", {}});
    toggle->onValueChanged.calls.push_back({&probe->gameObject(), "UiProbe", "SetNumber", StoredArg(7)});
    toggle->setIsOn(false);
    EXPECT_EQ(probe->flags, std::vector<bool>{false});
    EXPECT_EQ(probe->numbers, std::vector<int>{7});
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ToggleTest, RemovedListenerHearsNothing) {
    int other = 0;
    // The id removes just this listener. The fixture's own stays and still records the one change.
    const auto id = toggle->AddListener([&](bool) { ++other; });
    toggle->RemoveListener(id);
    toggle->setIsOn(false);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(values.size(), 1u);
}

TEST_F(ToggleTest, NotInteractableToggleKeepsItsValue) {
    toggle->interactable = false;
    ui.click(*toggle);
    engine.runFrame();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(values.empty());
}

} // namespace
} // namespace furrow::testing
