#pragma once
// The slot machine of the casino level, a short scripted show that always wins: the slot button
// starts the machine's animation, the win effect appears when the animation ends, and 3 s later the
// dialog announces the win. Sits on the machine's object, so the animation's end event reaches it.
// One play per press: a looping clip ending again adds no effect and reopens nothing.

#include "platform/core/Declare.h"
#include "platform/core/Event.h"

namespace furrow {

class UsingSlotMachine final : public Behaviour {
    FURROW_CLASS(UsingSlotMachine, Behaviour)
    static void declare(ClassBuilder<UsingSlotMachine>& c);

    // Declared for the scenes that set them: nothing reads them.
    Ref<Transform> camPos1;
    Ref<Transform> camPos2;
    Ref<GameObject> actor;
    Ref<GameObject> slotMachBtn;
    /// Its animator's bool "SlotMachine" starts the machine.
    Ref<GameObject> slotMachine;
    /// The result dialog; its first child carries the label.
    Ref<GameObject> dialogBox;
    Ref<GameObject> particles;
    Ref<Transform> particlesInstPos;

    /// The slot button: the machine runs, and its win is shown when the animation ends.
    Routine OnSlotBtnPress();
    /// The animation event at the end of the machine's animation.
    void OnSlotAnimEnd();
    /// Shows the dialog with the win (called by name 3 s after the effect).
    void ParticlesEffect();

    void Start() override;

private:
    Event<> animationEnded_;
};

} // namespace furrow
