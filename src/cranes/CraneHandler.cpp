/*
 * Drives a crane from three touch axes: each physics step turns them into whole commands, slews
 * the turning part, runs the trolley and changes the rope, testing the limits before a part moves.
 * The load sequence is inherited; Start poses the crane and then begins it, and FixedUpdate polls
 * it for placement. The commands are kept in fields, so readAxes has to run before the motions
 * that use them.
 */
#include "cranes/CraneHandler.h"

#include "cranes/CraneMotion.h"
#include "platform/core/Engine.h"
#include "task/TaskReport.h"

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
    c.fields<&CraneHandler::placingDistance, &CraneHandler::vehPosition, &CraneHandler::control_UI,
             &CraneHandler::trakPad, &CraneHandler::repeat, &CraneHandler::materials, &CraneHandler::group,
             &CraneHandler::rotationString, &CraneHandler::trollyMoveString, &CraneHandler::ropeString>()
        .field<&CraneHandler::rotatPart>(FieldFlags::Required)
        .field<&CraneHandler::scrollPart>(FieldFlags::Required)
        .field<&CraneHandler::rope>(FieldFlags::Required)
        .field<&CraneHandler::hook>(FieldFlags::Required)
        .fields<&CraneHandler::minRotatePart, &CraneHandler::maxRotatePart, &CraneHandler::minScroll,
                &CraneHandler::maxScroll, &CraneHandler::StateRotatPart, &CraneHandler::StateScroll,
                &CraneHandler::rotAngle, &CraneHandler::DownUpStat, &CraneHandler::yAxis1,
                &CraneHandler::childList, &CraneHandler::counter, &CraneHandler::once_1,
                &CraneHandler::once_2, &CraneHandler::distance, &CraneHandler::objInstantiate,
                &CraneHandler::placingStartPos, &CraneHandler::boomAngle, &CraneHandler::delay,
                &CraneHandler::placingCount>()
        .methods<&CraneHandler::ActiveControlsBtns>();
}

void CraneHandler::Start() {
    for (GameObject* panel : {required<&CraneHandler::control_UI>(), required<&CraneHandler::trakPad>()}) {
        if (panel != nullptr) {
            panel->SetActive(true);
        }
    }
    // Missing machine parts are named once here; their motions are left out.
    static_cast<void>(required<&CraneHandler::rotatPart>());
    static_cast<void>(required<&CraneHandler::scrollPart>());
    static_cast<void>(required<&CraneHandler::rope>());
    static_cast<void>(required<&CraneHandler::hook>());
    if (Transform* stand = vehPosition.get()) {
        transform().setPosition(stand->position());
        transform().setEulerAngles(stand->eulerAngles());
    }
    // beginLoadCycle does not touch the active state of the loads, so the first one is switched on
    // here, before it is offered.
    if (!materials.empty() && materials.front()) {
        materials.front()->SetActive(true);
    }
    beginLoadCycle();
}

void CraneHandler::FixedUpdate() {
    // Placement is judged on the pose the previous step left, so a load released here is detached
    // before this step's motions and does not ride along.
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
    // With the wrap at 260, a reading of 300 becomes -60 while 200 stays 200, so limits on both
    // sides of zero compare directly. An axis value of 1 gives command -1, and the part turns by
    // -0.4 degrees while the angle is above minRotatePart.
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
    const float along = trolley->localPosition().x;
    const Vec3 run = kForward * engine().clock().deltaTime() * kTrolleySpeed;
    if (StateScroll == 1) {
        // Command 1 is held once X has fallen to maxScroll, so maxScroll is the lower bound here
        // and minScroll the upper one.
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
    // DownUpStat already holds a whole number, so the cast loses nothing. The scale is written
    // just when the length changed: command -1 takes 0.02 to 0.028, while command 1 at 0.02
    // changes nothing.
    if (stepRope(yAxis1, static_cast<int>(DownUpStat), {kRopeStep, kShortestRope, kLongestRope})) {
        setRopeLength(rope.get(), yAxis1);
    }
}

void CraneHandler::ActiveControlsBtns() {}

void CraneHandler::report() {
    if (LevelManager* manager = gameManagerByTag(*this)) {
        manager->Game_Play();
    }
}

} // namespace furrow
