/*
 * Toggles a spray with a button and aims its head with two axes, and the two work independently:
 * the head can turn while the spray is off. Start shows the controls and sets the follower to its
 * waiting speed. Each button press goes through OnStartPainting to switchSpray, which moves
 * collider, particles, button image, path speed and animator together and records the result in
 * activeSpray. Contacts of the live collider come back through OnTrigger, which keeps the count,
 * the bar and the single report.
 */
#include "stations/PaintingMachine.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/path/WaypointFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "task/TaskReport.h"

namespace furrow {

FURROW_REGISTER(PaintingMachine)

namespace {

/// The follower's speed before the first start: the machine waits on its path.
constexpr float kWaitingSpeed = 0.001f;
constexpr float kSprayingSpeed = 3;
/// Degrees per physics step.
constexpr float kTiltStep = 0.4f;
constexpr float kTurnStep = 0.5f;
/// How far an axis must be pushed to count.
constexpr float kDeflection = 0.5f;

} // namespace

void PaintingMachine::declare(ClassBuilder<PaintingMachine>& c) {
    c.fields<&PaintingMachine::touch_Ui>()
        .field<&PaintingMachine::rotatePart>(FieldFlags::Required)
        .field<&PaintingMachine::btnStartStopPain>(FieldFlags::Required)
        .fields<&PaintingMachine::spriteOn, &PaintingMachine::SpriteOff, &PaintingMachine::stateUpDown,
                &PaintingMachine::stateLifRight, &PaintingMachine::horizontalAxis,
                &PaintingMachine::verticalAxis, &PaintingMachine::progressUI>()
        .field<&PaintingMachine::progressBar>(FieldFlags::Required)
        .fields<&PaintingMachine::angle, &PaintingMachine::numToPick, &PaintingMachine::particle>()
        .methods<&PaintingMachine::OnStartPainting, &PaintingMachine::OnTrigger>();
}

void PaintingMachine::Start() {
    for (GameObject* shown : {progressUI.get(), btnStartStopPain.get(), touch_Ui.get()}) {
        if (shown != nullptr) {
            shown->SetActive(true);
        }
    }
    if (auto* follower = GetComponent<WaypointFollower>()) {
        follower->speed = kWaitingSpeed;
    }
}

void PaintingMachine::FixedUpdate() {
    const float horizontal = Input::GetAxis(horizontalAxis);
    const float vertical = Input::GetAxis(verticalAxis);
    // One branch runs per step, and horizontal is tested first, so it wins when both axes are
    // pushed. A branch sets its own command and leaves the other as it was; both are cleared when
    // both axes are within 0.5 of the centre.
    if (horizontal > kDeflection) {
        stateLifRight = 1;
    } else if (horizontal < -kDeflection) {
        stateLifRight = -1;
    } else if (vertical > kDeflection) {
        stateUpDown = 1;
    } else if (vertical < -kDeflection) {
        stateUpDown = -1;
    } else {
        stateUpDown = 0;
        stateLifRight = 0;
    }
    GameObject* head = rotatePart.get();
    if (head == nullptr || (stateUpDown == 0 && stateLifRight == 0)) {
        return;
    }
    Vec3 angles = head->transform().localEulerAngles();
    // A positive tilt command lowers x: 50 physics steps at 1 take 20 degrees off it, while 50
    // steps of turning add 25 degrees to y.
    angles.x -= static_cast<float>(stateUpDown) * kTiltStep;
    angles.y += static_cast<float>(stateLifRight) * kTurnStep;
    head->transform().setLocalEulerAngles(angles);
}

void PaintingMachine::OnStartPainting() {
    switchSpray(!activeSpray);
}

// Each part is looked up and skipped on its own if missing. activeSpray is set regardless, so the
// next press still switches the other way.
void PaintingMachine::switchSpray(bool on) {
    if (Behaviour* spray = sprayCollider()) {
        spray->setEnabled(on);
    }
    if (ParticleSystem* emitter = particle.get()) {
        emitter->emission.enabled = on;
    }
    if (GameObject* button = required<&PaintingMachine::btnStartStopPain>()) {
        if (auto* image = button->GetComponent<Image>()) {
            image->sprite = on ? spriteOn : SpriteOff;
        }
    }
    if (auto* follower = GetComponent<WaypointFollower>()) {
        follower->speed = on ? kSprayingSpeed : 0;
    }
    if (auto* animator = GetComponent<Animator>()) {
        animator->setEnabled(on);
    }
    activeSpray = on;
}

Behaviour* PaintingMachine::sprayCollider() const {
    Transform* first = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    auto* box = first != nullptr ? first->GetComponent<BoxCollider>() : nullptr;
    if (box == nullptr) {
        engine().error("PaintingMachine on '{}': its first child has no BoxCollider to spray with",
                       gameObject().path());
    }
    return box;
}

void PaintingMachine::OnTrigger(GameObject* other) {
    // Two contacts of one spot in a step, or a spot reported again, paint nothing more.
    if (other == nullptr || !other->activeSelf()) {
        return;
    }
    // Being inactive is the only record that a spot is painted; if something shows the spot again,
    // it can be counted again.
    other->SetActive(false);
    ++pickedObjs;
    // With numToPick 8, the second spot fills the bar to 0.25. The casts keep the division from
    // truncating to 0, and a target of zero or less shows a full bar instead of dividing by it.
    if (Image* bar = required<&PaintingMachine::progressBar>()) {
        bar->setFillAmount(numToPick > 0 ? static_cast<float>(pickedObjs) / static_cast<float>(numToPick)
                                         : 1.0f);
    }
    if (!once && pickedObjs >= numToPick) {
        engine().log("Here");
        // Set before the manager is looked up, so the report is tried once even if no manager is
        // found.
        once = true;
        if (LevelManager* manager = gameManagerByTag(*this)) {
            manager->Game_Play();
        }
    }
}

} // namespace furrow
