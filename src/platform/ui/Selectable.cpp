/*
 * Decides whether a control may be used from its own flag and the canvas groups on its object and
 * above, walking the hierarchy afresh on each call.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Declare.h"
#include "platform/ui/CanvasGroup.h"

namespace furrow {

FURROW_REGISTER(Selectable)

void Selectable::declare(ClassBuilder<Selectable>& c) {
    c.fields<&Selectable::interactable>();
}

bool Selectable::IsInteractable() const noexcept {
    if (!interactable) {
        return false;
    }
    for (const GameObject* object = &gameObject(); object != nullptr; object = object->parent()) {
        for (const CanvasGroup* group : object->GetComponents<CanvasGroup>()) {
            // One blocking group is enough; an interactable group nearer the control cannot
            // override it.
            if (group->isActiveAndEnabled() && !group->interactable) {
                return false;
            }
        }
    }
    return true;
}

} // namespace furrow
