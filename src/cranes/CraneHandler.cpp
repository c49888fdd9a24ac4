#include "cranes/CraneHandler.h"

#include "cranes/CraneMotion.h"
#include "cranes/UnsetReferences.h"
#include "interaction/TaskReport.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(CraneHandler)

namespace {

constexpr float kSlewStep = 0.4f;   // degrees per physics step
constexpr float kSlewWrap = 260;    // angles above this are read as negative
constexpr float kTrolleySpeed = 1;  // world units per second
constexpr float kRopeStep = 0.008f; // rope length per physics step
constexpr float kShortestRope = 0.02f;
constexpr float kLongestRope = 2.3f;

} // namespace

void CraneHandler::declare(ClassBuilder<CraneHandler>& c) {
    c.field<&CraneHandler::placingDistance>("placingDistance")
        .field<&CraneHandler::vehPosition>("vehPosition")
        .field<&CraneHandler::control_UI>("control_UI")
        .field<&CraneHandler::trakPad>("trakPad")
        .field<&CraneHandler::repeat>("repeat")
        .field<&CraneHandler::materials>("materials")
        .field<&CraneHandler::group>("group")
        .field<&CraneHandler::rotationString>("rotationString")
        .field<&CraneHandler::trollyMoveString>("trollyMoveString")
        .field<&CraneHandler::ropeString>("ropeString")
        .field<&CraneHandler::rotatPart>("rotatPart", FieldFlags::Required)
        .field<&CraneHandler::scrollPart>("scrollPart", FieldFlags::Required)
        .field<&CraneHandler::rope>("rope", FieldFlags::Required)
        .field<&CraneHandler::hook>("hook", FieldFlags::Required)
        .field<&CraneHandler::minRotatePart>("minRotatePart")
        .field<&CraneHandler::maxRotatePart>("maxRotatePart")
        .field<&CraneHandler::minScroll>("minScroll")
        .field<&CraneHandler::maxScroll>("maxScroll")
        .field<&CraneHandler::StateRotatPart>("StateRotatPart")
        .field<&CraneHandler::StateScroll>("StateScroll")
        .field<&CraneHandler::rotAngle>("rotAngle")
        .field<&CraneHandler::DownUpStat>("DownUpStat")
        .field<&CraneHandler::yAxis1>("yAxis1")
        .field<&CraneHandler::childList>("childList")
        .field<&CraneHandler::counter>("counter")
        .field<&CraneHandler::once_1>("once_1")
        .field<&CraneHandler::once_2>("once_2")
        .field<&CraneHandler::distance>("distance")
        .field<&CraneHandler::objInstantiate>("objInstantiate")
        .field<&CraneHandler::placingStartPos>("placingStartPos")
        .field<&CraneHandler::boomAngle>("boomAngle")
        .field<&CraneHandler::delay>("delay")
        .field<&CraneHandler::placingCount>("placingCount")
        .method<&CraneHandler::ActiveControlsBtns>("ActiveControlsBtns");
}

void CraneHandler::Start() {
    reportUnset(*this, {{"control_UI", control_UI.get()},
                        {"trakPad", trakPad.get()},
                        {"rotatPart", rotatPart.get()},
                        {"scrollPart", scrollPart.get()},
                        {"rope", rope.get()},
                        {"hook", hook.get()}});
    for (GameObject* panel : {control_UI.get(), trakPad.get()}) {
        if (panel != nullptr) {
            panel->SetActive(true);
        }
    }
    if (Transform* stand = vehPosition.get()) {
        transform().setPosition(stand->position());
        transform().setEulerAngles(stand->eulerAngles());
    }
    if (!materials.empty() && materials.front()) {
        materials.front()->SetActive(true);
    }
    beginLoadCycle();
}

void CraneHandler::FixedUpdate() {
    checkPlacement();
    readAxes();
    slew();
    if (moveTrolley()) {
        changeRope();
    }
}

void CraneHandler::readAxes() {
    DownUpStat = static_cast<float>(fullDeflection(ropeString));
    StateRotatPart = fullDeflection(rotationString);
    StateScroll = fullDeflection(trollyMoveString);
}

void CraneHandler::slew() {
    Transform* part = rotatPart.get();
    if (part == nullptr) {
        return;
    }
    rotAngle = readAngle(part->localEulerAngles().y, kSlewWrap);
    // A positive slewing axis turns the crane towards its lower limit.
    turnWithin(*part, kUp, kSlewStep, -StateRotatPart, rotAngle, minRotatePart, maxRotatePart);
}

bool CraneHandler::moveTrolley() {
    Transform* trolley = scrollPart.get();
    if (trolley == nullptr) {
        return true;
    }
    // The limits are on the local X position while the trolley runs along its own Z axis: the
    // trolley is turned a quarter turn in the jib.
    const float along = trolley->localPosition.x;
    const Vec3 run = kForward * engine().clock().deltaTime() * kTrolleySpeed;
    if (StateScroll == 1) {
        if (along <= maxScroll) {
            return false;
        }
        trolley->Translate(-run);
    } else if (StateScroll == -1) {
        if (along >= minScroll) {
            return false;
        }
        trolley->Translate(run);
    }
    return true;
}

void CraneHandler::changeRope() {
    if (stepRope(yAxis1, static_cast<int>(DownUpStat), {kRopeStep, kShortestRope, kLongestRope})) {
        setRopeLength(rope.get(), yAxis1);
    }
}

void CraneHandler::ActiveControlsBtns() {}

void CraneHandler::report() {
    if (GameManager* manager = gameManagerByTag(*this)) {
        manager->Game_Play();
    }
}

} // namespace furrow
