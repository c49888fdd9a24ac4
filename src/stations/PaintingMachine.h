#pragma once
// A spray machine that paints spots along its waypoint path. The start/stop button switches the
// spray on (the machine moves, its spray collider is live) and off (it stops); two named axes of
// the on-screen controls aim the spray head. Each spot the spray collider touches is reported by
// the relay on the collider ("OnTrigger"), hidden and counted on the progress bar; when the count
// reaches `numToPick` the task is reported, once. The machine keeps working after that.
//
// The machine's object also carries the WaypointFollower and the Animator; its first child holds
// the spray collider (a box collider) and the relay.

#include "platform/core/Declare.h"

#include <string>

namespace furrow {

class Image;
class ParticleSystem;
class Sprite;

class PaintingMachine final : public Behaviour {
    FURROW_CLASS(PaintingMachine, Behaviour)
    static void declare(ClassBuilder<PaintingMachine>& c);

    /// The on-screen aiming controls, shown at start.
    Ref<GameObject> touch_Ui;
    /// The spray head that the axes turn and tilt.
    Ref<GameObject> rotatePart;
    /// The start/stop button; its Image shows `spriteOn` while spraying, `SpriteOff` while stopped.
    Ref<GameObject> btnStartStopPain;
    Ref<Sprite> spriteOn;
    Ref<Sprite> SpriteOff;
    /// Tilt command: -1, 0 or 1.
    int stateUpDown = 0;
    /// Turn command: -1, 0 or 1.
    int stateLifRight = 0;
    std::string horizontalAxis;
    std::string verticalAxis;
    /// The progress panel, shown at start.
    Ref<GameObject> progressUI;
    /// Filled to the spots painted over `numToPick`.
    Ref<Image> progressBar;
    float angle = 0; // kept for the scenes that set it; nothing reads it
    int numToPick = 0;
    /// The spray; its emission follows the spraying.
    Ref<ParticleSystem> particle;

    void Start() override;
    void FixedUpdate() override;

    /// Switches spraying on, or off when it is on.
    void OnStartPainting();
    /// Paints the spot the spray collider touched. A spot already painted is not counted again.
    void OnTrigger(GameObject* other);

    [[nodiscard]] int paintedSpots() const noexcept { return pickedObjs; }
    [[nodiscard]] bool spraying() const noexcept { return activeSpray; }

private:
    void switchSpray(bool on);
    [[nodiscard]] Behaviour* sprayCollider() const;

    int pickedObjs = 0;
    bool activeSpray = false;
    bool once = false;
};

} // namespace furrow
