#pragma once
// The task logic of a driven vehicle. One class serves every driven task; each vehicle switches on
// the features it uses with its flags and references:
//   - start placement and the driving, touch, trackpad and progress panels;
//   - parking: entering a trigger tagged "Parking" reports and freezes the vehicle;
//   - hit counting: hits of the vehicle's jet (relayed as MsgFromParticleCol) fill the progress
//     bar up to `numToPick`, then the fire goes out;
//   - hold-to-fill: while the action button is held the jet runs and the bar fills 0.007 a frame;
//   - hook and place: a load caught by the hook hangs under it until it reaches a "PlaceHere"
//     marker, then it is set down on the next placing position;
//   - truck-crane axes: four named on-screen axes turn the body, tilt the boom, change the rope
//     and move the hanger, each within its limits, at fixed steps per physics step;
//   - distance drop: the carried load is set down once the hanger comes near the drop point;
//   - automatic departure once the container crane has handed over a load;
//   - sleigh animation following the vehicle's speed, and a looping siren.
// Every completed task reports to the level manager.

#include "platform/core/Declare.h"
#include "platform/tween/Tween.h"

#include <string>
#include <vector>

namespace furrow {

class Animator;
class AudioClip;
class AudioSource;
class CarController;
class Image;
class Material;
class ParticleSystem;
class WaypointFollower;

class VehicleControls final : public Behaviour {
    FURROW_CLASS(VehicleControls, Behaviour)
    static void declare(ClassBuilder<VehicleControls>& c);

    /// Set by the first automatic vehicle that departs; cleared by every vehicle's Start, so it
    /// belongs to the level that is loaded.
    static bool objIsMoving;

    // Start placement and panels
    Ref<Transform> vehPosition;
    std::string AnimString;
    bool isTrackPad = false;
    Ref<GameObject> trackPad;
    float vehSpeed = 25;
    bool activeVeh_Ui = false;
    Ref<GameObject> veh_Ui;
    bool isVeh_LR_false = false;
    Ref<GameObject> veh_Left_Right;
    bool isProgressBar = false;
    Ref<GameObject> progressBar_UI;
    Ref<Image> progressBar;
    bool activeTouch_UI = false;
    Ref<GameObject> touch_UI;

    // Progress, placements and drops
    int numToPick = 0;
    /// Presses of the action button, and the index of the next drop position: one count serves both.
    int counter = 0;
    /// Index of the next placing position for hooked loads.
    int count = 0;
    bool useDistance = false;
    float dropDistance = 2;
    float distance = 0;
    std::vector<Ref<Transform>> placingPos;
    int pickedObjs = 0;
    bool once = false;

    // Siren, jet and action button
    bool isSiren = false;
    Ref<AudioSource> sirenSource;
    Ref<AudioClip> sirenSoundClip;
    Ref<ParticleSystem> myPaticles;
    bool isPointerDown = false;
    bool isWaterBtn = false;
    Ref<GameObject> waterBtn;
    Ref<GameObject> fire;

    bool isAutomatic = false;

    // Truck crane
    std::string axisBodyString;
    std::string axisStateLBow;
    std::string axisRopeString;
    std::string axisHangerString;
    bool objPlacing = false;
    Ref<GameObject> rope;
    Ref<GameObject> hook;
    Ref<Transform> body;
    Ref<Transform> lBow;
    float minBody = 0;
    float maxBody = 0;
    float maxLBow = 0;
    float minLBow = 0;
    int StateBody = 0;
    int StateLBow = 0;
    int DownUpStat = 0;
    int hangerStat = 0;
    float angle = 0;
    float yAxis1 = 0.3766888f;

    // Sleigh
    bool isSantaActive = false;
    Ref<GameObject> deer_1;
    Ref<GameObject> deer_2;
    Ref<GameObject> human_Char;
    Ref<Animator> deerAnimator1;
    Ref<Animator> deerAnimator2;
    Ref<Animator> humanAnimator;
    Ref<CarController> myVeh;
    bool isAnimAuto = false;

    // Distance drop
    Ref<GameObject> hanger;
    Ref<GameObject> gObj;
    Ref<Transform> defaultPlacPos;
    Ref<GameObject> driver;

    // Declared for the scenes that set them; no behaviour of this component reads them.
    Ref<GameObject> gb;
    Ref<GameObject> myObj;
    std::vector<Ref<GameObject>> childList;
    Ref<Transform> objInstPos;
    Ref<GameObject> trolly;
    Ref<GameObject> trollyDoor;
    Vec3 sizeDefualt{0, 0, 0};
    Vec3 sizeMin{0, 0, 0};
    Ref<GameObject> snowPile;
    bool ActiveMobileCraneControls = false;
    Ref<WaypointFollower> myMove;
    std::vector<int> wayPointToStop;
    Ref<GameObject> cranRod;
    float yAxis = 0.3210275f;
    Ref<GameObject> btn_StartAnim;
    Ref<Animator> myAnim;
    Ref<GameObject> btn_StartAnim_TC;
    std::vector<Ref<GameObject>> lightPoles;
    Ref<GameObject> lightPoleInst;
    Ref<GameObject> lightPoleInstPos;
    Ref<Animator> myAnim_TC;
    float delay = 0.2f;
    Ref<GameObject> btn_Drop_Present;
    std::vector<Ref<Transform>> dropPos;
    Ref<GameObject> presentToDrop;
    Ref<Material> digMat;
    Ref<AudioClip> animalSound;
    bool isAnimOver = false;
    Ref<GameObject> abc;
    Ref<GameObject> touchSlider;

    /// The start placement (`vehPosition`).
    [[nodiscard]] Transform* myPos() const noexcept { return vehPosition.get(); }
    void setMyPos(Transform* position) noexcept { vehPosition = position; }

    /// A load tagged "PickMe" entered the hook: it is pulled under the hook and carried.
    void OnHook(GameObject* other);
    /// The carried load entered a "PlaceHere" marker: it is set down on the next placing position.
    void OnPlacingPosition(GameObject* other);
    /// The jet hit the fire once.
    void MsgFromParticleCol();
    /// Adds `count` to the progress.
    void OnProgressBar(int count);
    void ObjPlacingComplete();
    /// The action button is pressed: the jet runs and the bar fills each frame.
    void OnPointerDown();
    void OnPointerUp();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider* other) override;

private:
    void showStartPanels();
    void fetchSleighAnimators();
    void createSiren();
    /// Raises the shared progress by `raise`, showing it on the bar when `showOnBar`; true when
    /// this raise completes the task.
    bool raiseProgress(int raise, bool showOnBar);
    void setEmission(bool on);
    void fillWhileHeld();
    void dropWhenNear();
    /// The load falls onto its drop position, then settles there.
    Routine DropLoad(Tween fall);
    void settleDroppedLoad();
    void departWhenLoaded();
    void animateSleigh();
    /// The four crane axes are named and the body, boom, rope and hanger are set.
    [[nodiscard]] bool hasCrane() const noexcept;
    void readCraneAxes();
    void turnBody();
    void tiltBoom();
    /// False when the rope is at its limit: the hanger is then left alone for this step.
    bool changeRope();
    void moveHanger();
    /// The placing position at `index`, or null with one error when there is none.
    [[nodiscard]] Transform* placingPosition(int index, const char* use) const;
    /// Tells the running level's manager that the task is done.
    void reportDone() const;

    Ref<GameObject> hookedLoad_;
};

} // namespace furrow
