#pragma once
// A drop target of the drag-and-drop construction: a drag of the icon panel let go over it builds
// the dragged part when the dragged icon is the one this target is for (the same "S" tag).

#include "platform/core/Declare.h"
#include "platform/ui/PointerHandlers.h"

namespace furrow {

class DropZoneB final : public Behaviour, public IDropHandler {
    FURROW_CLASS(DropZoneB, Behaviour)
    static void declare(ClassBuilder<DropZoneB>& c);

    /// A drop was just accepted: set by the accepting target, cleared 0.1 s later and whenever a
    /// target starts.
    static bool dropped;

    void Start() override;
    void OnDrop(const PointerEventData& data) override;
};

} // namespace furrow
