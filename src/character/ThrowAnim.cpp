/*
 * Writes a pose code into one animator's integer parameter and then logs a value read from that
 * animator. Both pose methods fetch the animator through one helper, which reports an unset
 * reference, and they skip their work when it returns null.
 */
#include "character/ThrowAnim.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(ThrowAnim)

void ThrowAnim::declare(ClassBuilder<ThrowAnim>& c) {
    c.field<&ThrowAnim::anm>("anm")
        .method<&ThrowAnim::OnPickAnim>("OnPickAnim")
        .method<&ThrowAnim::OnThrowAnimSwitch>("OnThrowAnimSwitch")
        .method<&ThrowAnim::OnThrowAnim>("OnThrowAnim")
        .method<&ThrowAnim::OnThrow>("OnThrow");
}

Animator* ThrowAnim::animator() {
    Animator* found = anm.get();
    if (found == nullptr) {
        engine().error("ThrowAnim on {}: anm is not set", gameObject().path());
    }
    return found;
}

void ThrowAnim::OnPickAnim() {
    if (Animator* pose = animator()) {
        pose->SetInteger("Abc", 1);
        engine().log("Calling Pick:{}", pose->GetInteger("Abc"));
    }
}

void ThrowAnim::OnThrowAnimSwitch() {
    if (Animator* pose = animator()) {
        pose->SetInteger("Abc", 2);
        // The value logged is a separate bool parameter, not the code just written.
        engine().log("Calling Throw: {}", pose->GetBool("ISpICK") ? "True" : "False");
    }
}

} // namespace furrow
