#pragma once
// A tower crane running a crane level: a slewing part, a trolley along the jib and a rope with a
// hook, driven by three named touch axes, moving a sequence of loads onto their building spots
// (see CraneLoadCycle).

#include "cranes/CraneLoadCycle.h"

#include <string>

namespace furrow {

class CraneHandler final : public CraneLoadCycle {
    FURROW_CLASS(CraneHandler, CraneLoadCycle)
    static void declare(ClassBuilder<CraneHandler>& c);

    CraneHandler() noexcept
        : CraneLoadCycle(kHangBelowHook) {}

    /// If set, the crane stands at this transform's world pose from the start.
    Ref<Transform> vehPosition;
    Ref<GameObject> control_UI;
    Ref<GameObject> trakPad;
    // Names of the touch axes that slew, move the trolley and change the rope length.
    std::string rotationString;
    std::string trollyMoveString;
    std::string ropeString;
    /// Turns about its local Y axis.
    Ref<Transform> rotatPart;
    /// Moves along its own Z axis; its limits are on its local X position.
    Ref<Transform> scrollPart;
    /// Its local Y scale is the rope length.
    Ref<GameObject> rope;
    /// Slewing limits in degrees, the angle read in -100..260.
    float minRotatePart = 0;
    float maxRotatePart = 0;
    /// Trolley limits on its local X position.
    float minScroll = 0;
    float maxScroll = 0;
    /// Slewing and trolley axes of the current physics step, truncated.
    int StateRotatPart = 0;
    int StateScroll = 0;
    /// Last slewing angle read, normalised.
    float rotAngle = 0;
    /// Rope axis of the current step, truncated.
    float DownUpStat = 0;
    /// Rope length, kept between 0.02 and 2.3.
    float yAxis1 = 0.02f;
    // Scenes of the levels set these; nothing here reads them.
    Ref<GameObject> objInstantiate;
    Ref<Transform> placingStartPos;
    float boomAngle = 0;
    float delay = 0.2f;
    int placingCount = 0;

    [[nodiscard]] Transform* myPos() const noexcept { return vehPosition.get(); }
    void myPos(Transform* value) noexcept { vehPosition = value; }
    /// Kept for the control buttons that call it; does nothing.
    void ActiveControlsBtns();

    void Start() override;
    void FixedUpdate() override;

protected:
    void report() override;

private:
    static constexpr float kHangBelowHook = 1.5f;

    void readAxes();
    void slew();
    /// False when the trolley is held at a limit: the rope is not handled in that step.
    [[nodiscard]] bool moveTrolley();
    void changeRope();
};

} // namespace furrow
