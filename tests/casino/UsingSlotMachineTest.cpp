/*
 * Checks that one press of the slot machine pays out once, however often the spin animation loops.
 * The fixture builds the machine, a dialog with its label and an effect template, and the test
 * calls the animation-end handler by hand in place of a playing clip. The press must come first,
 * since an animation end without one has to do nothing.
 */
#include "casino/UsingSlotMachine.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace furrow {
namespace {

struct UsingSlotMachineTest : ::testing::Test {
    testing::EngineFixture world;
    Engine& engine = world.engine;
    UsingSlotMachine* slot = nullptr;
    GameObject* dialog = nullptr;
    Text* label = nullptr;

    UsingSlotMachineTest() {
        GameObject* machine = engine.CreateGameObject("SlotMachine");
        // Kept inactive until its fields are set, so the component does not wake with null
        // references.
        machine->SetActive(false);
        machine->AddComponent<Animator>();
        slot = machine->AddComponent<UsingSlotMachine>();
        slot->slotMachine = machine;
        slot->slotMachBtn = engine.CreateGameObject("SlotButton");
        dialog = engine.CreateGameObject("Dialog");
        label = engine.CreateGameObject("Label", &dialog->transform())->AddComponent<Text>();
        dialog->SetActive(false);
        slot->dialogBox = dialog;
        GameObject* effect = engine.CreateGameObject("WinEffect");
        effect->SetActive(false);
        slot->particles = effect;
        slot->particlesInstPos = &engine.CreateGameObject("Top")->transform();
        machine->SetActive(true);
        engine.runFrame();
    }

    // Counts copies of the effect among the root objects. The inactive template has the bare name
    // and is not counted.
    [[nodiscard]] long effects() const {
        const auto roots = engine.roots();
        return std::ranges::count_if(roots, [](GameObject* o) { return o->name() == "WinEffect(Clone)"; });
    }
};

TEST_F(UsingSlotMachineTest, ALoopingSpinShowsOneEffectAndOneDialogForItsPress) {
    slot->OnSlotAnimEnd(); // an animation end before any press
    engine.runSeconds(4);
    EXPECT_EQ(effects(), 0);
    EXPECT_FALSE(dialog->activeSelf());

    slot->StartCoroutine("OnSlotBtnPress");
    EXPECT_TRUE(slot->gameObject().GetComponent<Animator>()->GetBool("SlotMachine"));
    // Three ends stand for three loops of the same spin. A handler that answered each of them
    // would leave three effects.
    for (int pass = 0; pass < 3; ++pass) {
        slot->OnSlotAnimEnd();
        engine.runSeconds(2);
    }
    EXPECT_EQ(effects(), 1);
    // Three passes of 2 s and this 1.1 s put the check 7.1 s after the press.
    engine.runSeconds(1.1);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(label->text, "You Win $10000");
    // The dialog is closed by hand so that a late one, queued by the second or third loop, would
    // be seen opening again in the next ten seconds.
    dialog->SetActive(false);
    engine.runSeconds(10);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(effects(), 1);
}

} // namespace
} // namespace furrow
