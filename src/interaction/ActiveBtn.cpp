/*
 * Shows one designer-set button object when its declared method is called. An unset reference is
 * logged on every such call, and nothing else happens.
 */
#include "interaction/ActiveBtn.h"

#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(ActiveBtn)

void ActiveBtn::declare(ClassBuilder<ActiveBtn>& c) {
    c.field<&ActiveBtn::CementBtn>("CementBtn", FieldFlags::Required)
        .method<&ActiveBtn::OnCementBtn>("OnCementBtn");
}

void ActiveBtn::OnCementBtn() {
    if (GameObject* button = CementBtn.get()) {
        button->SetActive(true);
    } else {
        engine().error("ActiveBtn on '{}': CementBtn is not set", gameObject().path());
    }
}

} // namespace furrow
