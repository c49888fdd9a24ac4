/*
 * One press runs as a single routine that suspends until the animation's end event resumes it,
 * then spawns the effect and leaves the dialog to a timed call. The private event is the only link
 * between the press and the end of the animation.
 */
#include "casino/UsingSlotMachine.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Text.h"

namespace furrow {

FURROW_REGISTER(UsingSlotMachine)

void UsingSlotMachine::declare(ClassBuilder<UsingSlotMachine>& c) {
    c.fields<&UsingSlotMachine::camPos1, &UsingSlotMachine::camPos2, &UsingSlotMachine::actor,
             &UsingSlotMachine::slotMachBtn, &UsingSlotMachine::slotMachine, &UsingSlotMachine::dialogBox,
             &UsingSlotMachine::particles, &UsingSlotMachine::particlesInstPos>()
        .methods<&UsingSlotMachine::OnSlotBtnPress, &UsingSlotMachine::OnSlotAnimEnd,
                 &UsingSlotMachine::ParticlesEffect>();
}

void UsingSlotMachine::Start() {
    if (GameObject* button = required<&UsingSlotMachine::slotMachBtn>()) {
        button->SetActive(true);
    }
}

Routine UsingSlotMachine::OnSlotBtnPress() {
    if (GameObject* button = required<&UsingSlotMachine::slotMachBtn>()) {
        // Hidden before the wait so that the button cannot start a second run meanwhile. Nothing
        // in this class shows it again after Start.
        button->SetActive(false);
    }
    GameObject* machine = required<&UsingSlotMachine::slotMachine>();
    Animator* animator = machine != nullptr ? machine->GetComponent<Animator>() : nullptr;
    // Leaves before the wait, because without an animator there is no animation whose end could
    // resume the routine.
    if (animator == nullptr) {
        engine().error("UsingSlotMachine on '{}': slotMachine has no Animator to run", gameObject().path());
        co_return;
    }
    animator->SetBool("SlotMachine", true);
    // The parameter is set first and the routine then sleeps here until OnSlotAnimEnd fires the
    // event.
    co_await animationEnded_;
    GameObject* effect = required<&UsingSlotMachine::particles>();
    Transform* spot = required<&UsingSlotMachine::particlesInstPos>();
    if (effect != nullptr && spot != nullptr) {
        Instantiate(*effect, spot->position(), Quat{1, 0, 0, 0});
    }
    // Stands outside the check above, so the dialog still opens when the effect or its place is
    // missing.
    Invoke("ParticlesEffect", 3);
}

void UsingSlotMachine::OnSlotAnimEnd() {
    animationEnded_.invoke();
}

void UsingSlotMachine::ParticlesEffect() {
    GameObject* dialog = required<&UsingSlotMachine::dialogBox>();
    if (dialog == nullptr) {
        return;
    }
    // Opened before the label is looked for: without one the dialog still appears, with an error
    // line instead of the new text.
    dialog->SetActive(true);
    Transform* labelObject = dialog->transform().childCount() > 0 ? dialog->transform().GetChild(0) : nullptr;
    if (Text* label = labelObject != nullptr ? labelObject->GetComponent<Text>() : nullptr) {
        label->text = "You Win $10000";
    } else {
        engine().error("UsingSlotMachine on '{}': dialogBox has no Text on its first child",
                       gameObject().path());
    }
}

} // namespace furrow
