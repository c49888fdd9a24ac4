/*
 * Each animation moment writes one pose code to the animator and logs a value read back from it.
 */
#include "character/ThrowAnim.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(ThrowAnim)

void ThrowAnim::declare(ClassBuilder<ThrowAnim>& c) {
    c.fields<&ThrowAnim::anm>()
        .methods<&ThrowAnim::OnPickAnim, &ThrowAnim::OnThrowAnimSwitch, &ThrowAnim::OnThrowAnim,
                 &ThrowAnim::OnThrow>();
}

void ThrowAnim::OnPickAnim() {
    if (Animator* pose = required<&ThrowAnim::anm>()) {
        pose->SetInteger("Abc", 1);
        // Reads the parameter back instead of logging the constant, so the line shows what the
        // animator really holds.
        engine().log("Calling Pick:{}", pose->GetInteger("Abc"));
    }
}

void ThrowAnim::OnThrowAnimSwitch() {
    if (Animator* pose = required<&ThrowAnim::anm>()) {
        pose->SetInteger("Abc", 2);
        // "ISpICK" is only read here, for the log; the pose change rests on "Abc" alone.
        engine().log("Calling Throw: {}", pose->GetBool("ISpICK") ? "True" : "False");
    }
}

} // namespace furrow
