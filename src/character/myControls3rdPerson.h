#pragma once
// The task logic of the walking worker (the ThirdPersonMover on the same object walks it). It
// counts the task on a progress bar (plants watered or planted, items handled) and reports the
// level when the count reaches its target, finishes picks, starts another object's animation at
// place moments, kicks a ball, switches the water jet from the water button and, when switched on,
// turns a small machine's body and tilts its boom from two named on-screen axes.

#include "platform/core/Declare.h"

#include <string>

namespace furrow {

class Animator;
class Image;
class ParticleSystem;
class Rigidbody;
class Sprite;

class myControls3rdPerson final : public Behaviour {
    FURROW_CLASS(myControls3rdPerson, Behaviour)
    static void declare(ClassBuilder<myControls3rdPerson>& c);

    /// Movement buttons: shown at start, hidden when the worker is switched off.
    Ref<GameObject> moveBtn;
    bool isTrackPad = false;
    Ref<GameObject> trackPad;
    bool isTouchUi = false;
    Ref<GameObject> touchUi;
    /// The task's target count.
    int numberToPlant = 0;
    /// Progress so far; it only grows.
    int counter = 0;
    bool isProgress = false;
    Ref<GameObject> progressBar_UI;
    Ref<Image> progressBar;
    /// Set when the task is reported.
    bool once = false;
    /// Set when a place moment has enabled `otherAnim`.
    bool once1 = false;
    /// The worker's own Animator, taken when it wakes.
    Ref<Animator> myAnim;
    /// Another object's Animator that place and replay moments start.
    Ref<Animator> otherAnim;
    Ref<ParticleSystem> waterPrticl;
    /// Which way the water button switches the jet: on while false, off while true.
    bool isWaterActive = false;
    Ref<Sprite> waterOnSprt;
    Ref<GameObject> waterBtn;
    /// What a kick sends flying (it carries a Rigidbody).
    Ref<GameObject> hitObjs;
    /// Turns the machine controls on.
    bool ActiveMoveControls = false;
    std::string axisBodyString;
    std::string axisStateLBow;
    /// The machine's body: turns about its local Y axis between minBody and maxBody.
    Ref<Transform> body;
    /// The boom: tilts about its local X axis between minLBow and 40 degrees.
    Ref<Transform> lBow;
    float minBody = 0;
    float maxBody = 0;
    float minLBow = 0;
    /// The two axes of the current physics step, truncated towards zero.
    int StateBody = 0;
    int StateLBow = 0;
    /// The last angle read, in -180..180.
    float angle = 0;
    // Scene data the authored worker prefabs carry; the worker itself does not use them.
    Ref<Sprite> waterOffSprt;
    Ref<GameObject> kickBtn;
    Ref<GameObject> ObjOther;
    Ref<GameObject> ObjInHand;
    Ref<GameObject> ObjPlacPos;

    void OnProgressBar(int count);
    void MsgFromParticleCol();
    /// Reports the task to the level manager.
    void GamePlay();
    /// Finishes a pick: a second later the picked object goes, and 3 s after that the task reports.
    Routine RestAnim(GameObject* other);
    void OnPlaceAction();
    void OnPickAction() {}
    void OnReplayAnimatorAnim();
    void OnKickAnim();
    void SetOffKickAnim();
    void OnDragProperty();
    void OnSetMyDrag();
    void OnWaterBtn();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void addProgress(int count);
    void turnBody();
    void tiltBoom();
    /// The angle of `euler` in -180..180 (Euler angles read back in 0..360).
    [[nodiscard]] static float signedAngle(float euler) noexcept { return euler > 180 ? euler - 360 : euler; }

    bool reportedNoBody_ = false;
    bool reportedNoBoom_ = false;
};

} // namespace furrow
