#pragma once
// Takes the drag off its object's physics body a second after a moment (an animation event or a
// message), so a thrown or released object flies freely.

#include "platform/core/Declare.h"

namespace furrow {

class SettingDrag final : public Behaviour {
    FURROW_CLASS(SettingDrag, Behaviour)
    static void declare(ClassBuilder<SettingDrag>& c);

    void OnDragProperty() { Invoke("OnSetMyDrag", 1); }
    void OnSetMyDrag();
};

/// Sets the linear drag of `owner`'s own Rigidbody to 0; one error line when it has none.
void clearDragOf(Behaviour& owner);

} // namespace furrow
