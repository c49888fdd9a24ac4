#pragma once
// A crane hook that picks up loads by touching them: the first load tagged "PickMe" it touches
// hangs below it; when the hook then touches a drop zone tagged "DropHere", the load is laid onto
// `placingObjPos`, grows to full size and the level's task is reported.

#include "platform/core/Declare.h"

namespace furrow {

class Hook final : public Behaviour {
    FURROW_CLASS(Hook, Behaviour)
    static void declare(ClassBuilder<Hook>& c);

    /// A load is being carried.
    bool isPick = false;
    /// Where the carried load is laid down.
    Ref<Transform> placingObjPos;
    /// Seconds the load takes to move and turn onto `placingObjPos`.
    float animationSpeed = 0;

    void OnCollisionEnter(const Collision& collision) override;

private:
    void pickUp(GameObject& load);
    void layDown(GameObject& zone);
    /// The load onto its spot (turning and moving together), then grown to full size, then the
    /// report.
    Routine LayDown(GameObject& load, const Transform& spot);
    void report();

    // The load picked up, kept so that other children of the hook are never laid down instead.
    Ref<GameObject> carried_;
};

} // namespace furrow
