/*
 * Gives a button one call that hides an object, and clears that button's run-time listeners on
 * disable.
 */
#include "interaction/SetFalseGameObject.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace furrow {

FURROW_REGISTER(SetFalseGameObject)

void SetFalseGameObject::declare(ClassBuilder<SetFalseGameObject>& c) {
    c.field<&SetFalseGameObject::x>(FieldFlags::Required).methods<&SetFalseGameObject::SetFalse>();
}

void SetFalseGameObject::SetFalse() {
    // An unset x yields null here and the call changes nothing.
    if (GameObject* target = required<&SetFalseGameObject::x>()) {
        target->SetActive(false);
    }
}

void SetFalseGameObject::OnDisable() {
    if (auto* button = GetComponent<Button>()) {
        button->onClick.RemoveAllListeners();
    } else {
        // A missing Button costs one error line at each disable.
        engine().error("SetFalseGameObject on '{}': no Button on its object to clear", gameObject().path());
    }
}

} // namespace furrow
