/*
 * Writes to the Animator on its own object, looked up at each call, so one added later is still
 * found.
 */
#include "interaction/SetMyAnim.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(SetMyAnim)

void SetMyAnim::declare(ClassBuilder<SetMyAnim>& c) {
    c.field<&SetMyAnim::animString>(FieldFlags::Required).methods<&SetMyAnim::SetMySpeed>();
}

void SetMyAnim::SetMySpeed() {
    if (auto* animator = GetComponent<Animator>()) {
        // Repeated calls write the same 1 again.
        animator->SetFloat(animString, 1);
    } else {
        engine().error("SetMyAnim on '{}': no Animator on its object", gameObject().path());
    }
}

} // namespace furrow
