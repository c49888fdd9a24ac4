#pragma once
// A placing station: objects lying in the scene are offered one at a time, each with its target
// marker. The player drags the offered object (tag "Oil") with station touch picking and lets it go
// near its target: it snaps onto the target and turns to its orientation, the marker goes, and the
// next pair is offered 1.5 s later. When every object is placed the task is reported.
//
// The first offer ("InatilizeCementItems") comes from the scene's wiring. An accepted object is let
// go at once and can no longer be picked, so a second drop during its snap counts nothing; an
// object dropped too far slides back to its start and stays grabbed.

#include "platform/core/Declare.h"
#include "platform/physics/Plane.h"
#include "stations/StationTouchPicking.h"

#include <vector>

namespace furrow {

class Placing3DObjects final : public Behaviour {
    FURROW_CLASS(Placing3DObjects, Behaviour)
    static void declare(ClassBuilder<Placing3DObjects>& c);

    /// A drop closer than this to the current target is accepted.
    float dropDistance = 2;
    /// Objects placed so far; the index of the pair on offer.
    int counter = 0;
    /// Distance of the last drop from its target.
    float distance = 0;
    /// The objects in placing order, each tagged "Oil" with a box collider.
    std::vector<Ref<GameObject>> objToPick;
    /// Each object's target point; its object is the visible marker, with a highlight tween.
    std::vector<Ref<Transform>> placingPosition;

    void Start() override;
    void Update() override;

    /// The object being dragged, if any.
    [[nodiscard]] GameObject* current() const noexcept { return gObj.get(); }

private:
    void InatilizeCementItems();
    void GamePlay();
    /// The accepted object onto target `index`, then the next offer.
    Routine Snap(Ref<GameObject> placed, int index);
    void release(GameObject& held);

    std::vector<Vec3> objToPickPos;
    Ref<GameObject> gObj;
    Plane objPlane;
    Vec3 mO{0, 0, 0};
    StationTouchPicking picking_{*this, gObj, objPlane, mO};
    bool wellFormed_ = false;
};

} // namespace furrow
