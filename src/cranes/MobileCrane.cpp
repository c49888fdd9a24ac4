/*
 * Moves a crane with four touch axes, one each for the body, the boom, the two-part arm and the
 * rope, while the inherited cycle takes care of the loads. Each physics step first reads the axes
 * into the State fields, then lets the cycle check for a placement, then moves the parts, which
 * take their commands from those fields. A missing part leaves out its own motion and the others
 * go on. The cycle calls report after the last load.
 */
#include "cranes/MobileCrane.h"

#include "cranes/CraneMotion.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "task/TaskReport.h"

namespace furrow {

FURROW_REGISTER(MobileCrane)

namespace {

constexpr float kTurnStep = 0.4f;  // degrees per physics step, body and boom alike
constexpr float kRopeStep = 0.08f; // rope length per physics step
constexpr float kShortestRope = 1;
constexpr float kLongestRope = 13;

} // namespace

void MobileCrane::declare(ClassBuilder<MobileCrane>& c) {
    // CraneLoadCycle registers just its methods, so its fields are listed here among the crane's
    // own; a field added there needs an entry in each crane.
    c.fields<&MobileCrane::placingDistance, &MobileCrane::distance, &MobileCrane::repeat,
             &MobileCrane::once_1, &MobileCrane::once_2, &MobileCrane::counter, &MobileCrane::materials,
             &MobileCrane::group, &MobileCrane::controlsTouch, &MobileCrane::trackPad>()
        .field<&MobileCrane::body>(FieldFlags::Required)
        .field<&MobileCrane::lBow>(FieldFlags::Required)
        .field<&MobileCrane::ropeRotate>(FieldFlags::Required)
        .field<&MobileCrane::arm2>(FieldFlags::Required)
        .field<&MobileCrane::arm3>(FieldFlags::Required)
        .fields<&MobileCrane::minBody, &MobileCrane::maxBody, &MobileCrane::minLBow, &MobileCrane::minRope,
                &MobileCrane::maxLBow, &MobileCrane::ropeAngle, &MobileCrane::maxArmEx,
                &MobileCrane::minArmEx, &MobileCrane::StateBody, &MobileCrane::StateLBow,
                &MobileCrane::StateRope, &MobileCrane::StateArm>()
        .field<&MobileCrane::rope>(FieldFlags::Required)
        .field<&MobileCrane::hook>(FieldFlags::Required)
        .fields<&MobileCrane::angle, &MobileCrane::bodycontroll, &MobileCrane::LBowRotation,
                &MobileCrane::ropecontroll, &MobileCrane::ArmEx, &MobileCrane::armspeed, &MobileCrane::yAxis1,
                &MobileCrane::childList, &MobileCrane::maxrod, &MobileCrane::minrod,
                &MobileCrane::currentsize, &MobileCrane::bodyClip, &MobileCrane::audBody,
                &MobileCrane::rodsize, &MobileCrane::RopeExtensionSpeed, &MobileCrane::RopeShortenSpeed>();
}

void MobileCrane::Start() {
    for (GameObject* panel : {required<&MobileCrane::trackPad>(), required<&MobileCrane::controlsTouch>()}) {
        if (panel != nullptr) {
            panel->SetActive(true);
        }
    }
    // Missing machine parts are named once here; their motions are left out.
    static_cast<void>(required<&MobileCrane::body>());
    static_cast<void>(required<&MobileCrane::lBow>());
    static_cast<void>(required<&MobileCrane::ropeRotate>());
    static_cast<void>(required<&MobileCrane::arm2>());
    static_cast<void>(required<&MobileCrane::arm3>());
    static_cast<void>(required<&MobileCrane::rope>());
    static_cast<void>(required<&MobileCrane::hook>());
    beginLoadCycle();
}

void MobileCrane::FixedUpdate() {
    readAxes();
    // Runs ahead of the motions, so a load released in this step is detached before the crane
    // moves on.
    checkPlacement();
    turnBody();
    tiltBoom();
    moveArm();
    changeRope();
}

void MobileCrane::readAxes() {
    StateBody = fullDeflection(bodycontroll);
    StateLBow = fullDeflection(LBowRotation);
    StateRope = fullDeflection(ropecontroll);
    StateArm = fullDeflection(ArmEx);
}

void MobileCrane::turnBody() {
    Transform* part = body.get();
    if (part == nullptr) {
        return;
    }
    // `angle` is shared with tiltBoom: it holds the body's angle about Y here and is overwritten
    // with the boom's angle about X later in the step, so each method reads it afresh before use.
    angle = signedDegrees(part->localEulerAngles().y);
    turnWithin(*part, kUp, kTurnStep, StateBody, angle, minBody, maxBody);
}

void MobileCrane::tiltBoom() {
    Transform* boom = lBow.get();
    if (boom == nullptr) {
        return;
    }
    angle = signedDegrees(boom->localEulerAngles().x);
    const int direction = limitedTurn(StateLBow, angle, minLBow, maxLBow);
    // At a limit, or without a full deflection, the method ends before the rope pivot is reached,
    // so the pivot does not tilt while the boom stands still.
    if (direction == 0) {
        return;
    }
    const Vec3 tilt = kRight * (kTurnStep * static_cast<float>(direction));
    turnLocal(*boom, tilt);
    // The rope pivot tilts with the boom, on the way up only while the designer's rope angle is
    // below its limit.
    Transform* pivot = ropeRotate.get();
    if (pivot != nullptr && (direction == -1 || ropeAngle < minRope)) {
        turnLocal(*pivot, tilt);
    }
}

void MobileCrane::moveArm() {
    Transform* inner = arm2.get();
    Transform* outer = arm3.get();
    if (inner == nullptr || outer == nullptr) {
        return;
    }
    // Command -1 adds armspeed to the outer part until its z reaches minArmEx, then to the inner
    // one; command 1 works back in reverse, inner part first, down to maxArmEx. At most one part
    // moves per step. With minArmEx 5, the outer part at 5 and the inner at 2, command -1 moves
    // the inner part.
    if (StateArm == -1) {
        if (outer->localPosition().z < minArmEx) {
            outer->setLocalPosition(outer->localPosition() + armspeed);
        } else if (inner->localPosition().z < minArmEx) {
            inner->setLocalPosition(inner->localPosition() + armspeed);
        }
    } else if (StateArm == 1) {
        if (inner->localPosition().z > maxArmEx) {
            inner->setLocalPosition(inner->localPosition() - armspeed);
        } else if (outer->localPosition().z > maxArmEx) {
            outer->setLocalPosition(outer->localPosition() - armspeed);
        }
    }
}

void MobileCrane::changeRope() {
    // From 1 to 13 in steps of 0.08 takes about 150 physics steps. The rope's scale is left alone
    // while a limit or a zero command keeps the length as it is.
    if (stepRope(yAxis1, StateRope, {kRopeStep, kShortestRope, kLongestRope})) {
        setRopeLength(rope.get(), yAxis1);
    }
}

void MobileCrane::report() {
    if (LevelManager* manager = gameManagerInstance(*this)) {
        manager->Game_Play();
    }
}

} // namespace furrow
