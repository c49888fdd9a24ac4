#pragma once
// Wall painting by swiping: while touch picking is on (`activeTouch`, set by the scene), every frame
// in which the finger moves paints the spot under it (tag "PickMe"): the spot is hidden and counted
// on the bar. The count reaching `numToPick` reports the task, once; swiping still paints after it.
// Only a spot hit counts: a swipe over the bare wall, or a finger held still, paints nothing.

#include "platform/core/Declare.h"
#include "platform/physics/Plane.h"
#include "stations/StationTouchPicking.h"

namespace furrow {

class Image;
class Text;

class WallPaint final : public Behaviour {
    FURROW_CLASS(WallPaint, Behaviour)
    static void declare(ClassBuilder<WallPaint>& c);

    Ref<Text> touchText; // kept as the station declares it; nothing reads it
    /// Swiping paints only while this is set.
    bool activeTouch = false;
    int numToPick = 0;
    Ref<GameObject> progressBar; // kept as the station declares it; nothing reads it
    /// Filled to the spots painted over `numToPick`.
    Ref<Image> progressFiller;

    void Update() override;

    [[nodiscard]] int paintedSpots() const noexcept { return counter; }

private:
    void paint(GameObject& spot);

    // The picking keeps a grab here; swiping never grabs.
    Ref<GameObject> gObj;
    Plane objPlane;
    Vec3 mO{0, 0, 0};
    StationTouchPicking picking_{*this, gObj, objPlane, mO};
    int counter = 0;
    bool once = false;
};

} // namespace furrow
