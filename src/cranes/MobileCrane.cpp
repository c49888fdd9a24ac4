#include "cranes/MobileCrane.h"

#include "cranes/CraneMotion.h"
#include "cranes/UnsetReferences.h"
#include "interaction/TaskReport.h"
#include "level/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(MobileCrane)

namespace {

constexpr float kTurnStep = 0.4f;  // degrees per physics step, body and boom alike
constexpr float kRopeStep = 0.08f; // rope length per physics step
constexpr float kShortestRope = 1;
constexpr float kLongestRope = 13;

} // namespace

void MobileCrane::declare(ClassBuilder<MobileCrane>& c) {
    c.field<&MobileCrane::placingDistance>("placingDistance")
        .field<&MobileCrane::distance>("distance")
        .field<&MobileCrane::repeat>("repeat")
        .field<&MobileCrane::once_1>("once_1")
        .field<&MobileCrane::once_2>("once_2")
        .field<&MobileCrane::counter>("counter")
        .field<&MobileCrane::materials>("materials")
        .field<&MobileCrane::group>("group")
        .field<&MobileCrane::controlsTouch>("controlsTouch")
        .field<&MobileCrane::trackPad>("trackPad")
        .field<&MobileCrane::body>("body", FieldFlags::Required)
        .field<&MobileCrane::lBow>("lBow", FieldFlags::Required)
        .field<&MobileCrane::ropeRotate>("ropeRotate", FieldFlags::Required)
        .field<&MobileCrane::arm2>("arm2", FieldFlags::Required)
        .field<&MobileCrane::arm3>("arm3", FieldFlags::Required)
        .field<&MobileCrane::minBody>("minBody")
        .field<&MobileCrane::maxBody>("maxBody")
        .field<&MobileCrane::minLBow>("minLBow")
        .field<&MobileCrane::minRope>("minRope")
        .field<&MobileCrane::maxLBow>("maxLBow")
        .field<&MobileCrane::ropeAngle>("ropeAngle")
        .field<&MobileCrane::maxArmEx>("maxArmEx")
        .field<&MobileCrane::minArmEx>("minArmEx")
        .field<&MobileCrane::StateBody>("StateBody")
        .field<&MobileCrane::StateLBow>("StateLBow")
        .field<&MobileCrane::StateRope>("StateRope")
        .field<&MobileCrane::StateArm>("StateArm")
        .field<&MobileCrane::rope>("rope", FieldFlags::Required)
        .field<&MobileCrane::hook>("hook", FieldFlags::Required)
        .field<&MobileCrane::angle>("angle")
        .field<&MobileCrane::bodycontroll>("bodycontroll")
        .field<&MobileCrane::LBowRotation>("LBowRotation")
        .field<&MobileCrane::ropecontroll>("ropecontroll")
        .field<&MobileCrane::ArmEx>("ArmEx")
        .field<&MobileCrane::armspeed>("armspeed")
        .field<&MobileCrane::yAxis1>("yAxis1")
        .field<&MobileCrane::childList>("childList")
        .field<&MobileCrane::maxrod>("maxrod")
        .field<&MobileCrane::minrod>("minrod")
        .field<&MobileCrane::currentsize>("currentsize")
        .field<&MobileCrane::bodyClip>("bodyClip")
        .field<&MobileCrane::audBody>("audBody")
        .field<&MobileCrane::rodsize>("rodsize")
        .field<&MobileCrane::RopeExtensionSpeed>("RopeExtensionSpeed")
        .field<&MobileCrane::RopeShortenSpeed>("RopeShortenSpeed");
}

void MobileCrane::Start() {
    reportUnset(*this, {{"trackPad", trackPad.get()},
                        {"controlsTouch", controlsTouch.get()},
                        {"body", body.get()},
                        {"lBow", lBow.get()},
                        {"ropeRotate", ropeRotate.get()},
                        {"arm2", arm2.get()},
                        {"arm3", arm3.get()},
                        {"rope", rope.get()},
                        {"hook", hook.get()}});
    for (GameObject* panel : {trackPad.get(), controlsTouch.get()}) {
        if (panel != nullptr) {
            panel->SetActive(true);
        }
    }
    beginLoadCycle();
}

void MobileCrane::FixedUpdate() {
    readAxes();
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
    if (StateArm == -1) {
        if (outer->localPosition.z < minArmEx) {
            outer->localPosition += armspeed;
        } else if (inner->localPosition.z < minArmEx) {
            inner->localPosition += armspeed;
        }
    } else if (StateArm == 1) {
        if (inner->localPosition.z > maxArmEx) {
            inner->localPosition -= armspeed;
        } else if (outer->localPosition.z > maxArmEx) {
            outer->localPosition -= armspeed;
        }
    }
}

void MobileCrane::changeRope() {
    if (stepRope(yAxis1, StateRope, {kRopeStep, kShortestRope, kLongestRope})) {
        setRopeLength(rope.get(), yAxis1);
    }
}

void MobileCrane::report() {
    if (GameManager* manager = gameManagerInstance(*this)) {
        manager->Game_Play();
    }
}

} // namespace furrow
