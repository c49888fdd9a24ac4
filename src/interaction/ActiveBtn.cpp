/*
 * Switches on the object held in CementBtn when OnCementBtn is called; if none is set, the call
 * changes nothing.
 */
#include "interaction/ActiveBtn.h"

#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(ActiveBtn)

void ActiveBtn::declare(ClassBuilder<ActiveBtn>& c) {
    c.field<&ActiveBtn::CementBtn>(FieldFlags::Required).methods<&ActiveBtn::OnCementBtn>();
}

void ActiveBtn::OnCementBtn() {
    if (GameObject* button = required<&ActiveBtn::CementBtn>()) {
        button->SetActive(true);
    }
}

} // namespace furrow
