/*
 * Accepts a released drag only if the dragged icon carries the same tag as this target, then hides
 * the icon, stops this target's graphic from taking pointer hits and passes control to the panel.
 */
#include "stations/DropZoneB.h"

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "stations/DraggableB.h"

namespace furrow {

FURROW_REGISTER(DropZoneB)

bool DropZoneB::dropped = false;

void DropZoneB::declare(ClassBuilder<DropZoneB>& /*c*/) {}

void DropZoneB::Start() {
    dropped = false;
}

void DropZoneB::OnDrop(const PointerEventData& data) {
    DraggableB* panel = data.pointerDrag != nullptr ? data.pointerDrag->GetComponent<DraggableB>() : nullptr;
    if (panel == nullptr) {
        return;
    }
    const int dragged = panel->spriteNum;
    // The number is checked against both totalParts and the list's real size, so a negative number
    // or a short list never indexes outside draggableSprite.
    if (dragged < 0 || dragged >= panel->totalParts ||
        static_cast<std::size_t>(dragged) >= panel->draggableSprite.size()) {
        return;
    }
    GameObject* icon = panel->draggableSprite[static_cast<std::size_t>(dragged)].get();
    if (icon == nullptr || icon->tag() != gameObject().tag()) {
        return;
    }
    icon->SetActive(false);
    if (auto* image = GetComponent<Graphic>()) {
        image->raycastTarget = false;
    }
    dropped = true;
    panel->ChangeCam();
    panel->EnableOriginal(dragged);
}

} // namespace furrow
