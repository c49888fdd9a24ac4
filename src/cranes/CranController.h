#pragma once
// A tower crane driven by the standard touch axes ("Horizontal" slews, "Vertical" runs the
// trolley, "Fire1" / "Fire2" shorten and lengthen the rope) and by optional rope buttons. Each
// physics step the first axis beyond half deflection sets its own command; the other commands
// keep what earlier steps set, and a step in which no axis is beyond half clears all three.
// Hooking and placing are left to other components.

#include "platform/core/Declare.h"

namespace furrow {

class CranController final : public Behaviour {
    FURROW_CLASS(CranController, Behaviour)
    static void declare(ClassBuilder<CranController>& c);

    /// Control panel, shown at start.
    Ref<GameObject> myUi;
    /// Turns about its local Y axis.
    Ref<Transform> rotatPart;
    /// Runs along its local Z axis.
    Ref<Transform> scrollPart;
    /// Its local Y scale is the rope length.
    Ref<GameObject> rope;
    /// Slewing limits in degrees, the angle read in -100..260.
    float minRotatePart = 0;
    float maxRotatePart = 0;
    /// Trolley limits on its local Z position.
    float minScroll = 0;
    float maxScroll = 0;
    /// Rope length limits.
    float maxRope = 0;
    float minRope = 0;
    /// Slewing and trolley commands (-1, 0, 1).
    int StateRotatPart = 0;
    int StateScroll = 0;
    /// Holds the rope from lengthening until 2 seconds after the first try.
    bool stopMove = false;
    /// Last slewing angle read, normalised.
    float rotAngle = 0;
    /// Rope length; the rope's local Y scale is its absolute value.
    float yAxis = 40;
    /// Rope command: 1 shortens, -1 lengthens, 0 holds.
    int DownUpStat = 0;
    // Scenes of the levels set these; nothing here reads them.
    float boomAngle = 0;
    bool moveDown = false;
    bool moveUp = false;

    // The rope buttons' press and release.
    void DownPointerDown();
    void DownPointerUp();
    void UpPointerDown();
    void UpPointerUp();
    /// Clears `stopMove` after 2 seconds.
    Routine WaitToTrue();

    void Start() override;
    void FixedUpdate() override;

private:
    void selectCommand();
    void slew();
    /// False when the trolley is held at a limit: the rope is not handled in that step.
    [[nodiscard]] bool moveTrolley();
    void changeRope();

    RoutineId releasingHold_;
};

} // namespace furrow
