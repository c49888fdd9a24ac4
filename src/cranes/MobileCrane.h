#pragma once
// A truck crane running a crane level: a turning body, a tilting boom, a two-section telescopic
// arm and a rope with a hook, driven by four named touch axes, moving a sequence of loads onto
// their building spots (see CraneLoadCycle).

#include "cranes/CraneLoadCycle.h"

#include <string>

namespace furrow {

class AudioClip;
class AudioSource;

class MobileCrane final : public CraneLoadCycle {
    FURROW_CLASS(MobileCrane, CraneLoadCycle)
    static void declare(ClassBuilder<MobileCrane>& c);

    MobileCrane() noexcept
        : CraneLoadCycle(0) {}

    Ref<GameObject> controlsTouch;
    Ref<GameObject> trackPad;
    /// Turns about its local Y axis.
    Ref<Transform> body;
    /// The boom; tilts about its local X axis.
    Ref<Transform> lBow;
    /// The rope's pivot at the boom tip; tilts with the boom.
    Ref<Transform> ropeRotate;
    /// The telescopic sections; move along their local Z axis. arm3 extends first, retracts last.
    Ref<Transform> arm2;
    Ref<Transform> arm3;
    /// Body yaw and boom pitch limits, degrees in -180..180.
    float minBody = 0;
    float maxBody = 0;
    float minLBow = 0;
    /// The rope pivot follows a rising boom only while `ropeAngle` is below this.
    float minRope = 0;
    float maxLBow = 0;
    float ropeAngle = 0;
    /// Local Z down to which the sections retract, and up to which they extend.
    float maxArmEx = 0;
    float minArmEx = 0;
    /// The four axes of the current physics step, truncated.
    int StateBody = 0;
    int StateLBow = 0;
    int StateRope = 0;
    int StateArm = 0;
    Ref<GameObject> rope;
    /// Last body or boom angle read, normalised to -180..180.
    float angle = 0;
    // Names of the touch axes for the body, the boom, the rope and the arm.
    std::string bodycontroll;
    std::string LBowRotation;
    std::string ropecontroll;
    std::string ArmEx;
    /// Step of a telescopic section per physics step.
    Vec3 armspeed{0, 0, 0.05f};
    /// Rope length, kept between 1 and 13.
    float yAxis1 = 0;
    // Scenes of the levels set these; nothing here reads them.
    float maxrod = 0;
    float minrod = 0;
    float currentsize = 0;
    Ref<AudioClip> bodyClip;
    Ref<AudioSource> audBody;
    Vec3 rodsize{0, 0, 0};
    float RopeExtensionSpeed = 0;
    float RopeShortenSpeed = 0;

    void Start() override;
    void FixedUpdate() override;

protected:
    void report() override;

private:
    void readAxes();
    void turnBody();
    void tiltBoom();
    void moveArm();
    void changeRope();
};

} // namespace furrow
