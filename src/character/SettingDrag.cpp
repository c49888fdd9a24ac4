/*
 * Clears a body's drag through a free function that any behaviour can call for its own object.
 */
#include "character/SettingDrag.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace furrow {

FURROW_REGISTER(SettingDrag)

void SettingDrag::declare(ClassBuilder<SettingDrag>& c) {
    c.methods<&SettingDrag::OnDragProperty, &SettingDrag::OnSetMyDrag>();
}

void SettingDrag::OnSetMyDrag() {
    clearDragOf(*this);
}

// Everything is read from the owner, including the name in the error line, so a failure points at
// the calling component rather than at SettingDrag.
void clearDragOf(Behaviour& owner) {
    if (Rigidbody* body = owner.GetComponent<Rigidbody>()) {
        body->drag = 0;
    } else {
        owner.engine().error("{} on '{}': no Rigidbody whose drag to clear", owner.declaration().name,
                             owner.gameObject().path());
    }
}

} // namespace furrow
