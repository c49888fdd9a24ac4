#pragma once
// A loading station in two phases; the scene decides which of them an instance plays.
//
// Shop phase: after the camera's flight in, the goods at the shop become tappable one at a time
// (tag "LoadMe"). A tapped item bounces to the hand-over point and hops into its slot on the
// vehicle, which it then rides on. The driver walks to a new spot when the fifth item is offered
// and again after the last one; at the end of that walk the task is reported (with more than seven
// items loaded).
//
// Drag phase, started from outside (InatializeDragObjs, as OnActice does): the items near the
// vehicle become draggable one at a time (tag "PickMe"), each with its target marker. Dropped
// within 18 units of its target an item settles there and the next is offered 3 s later; when every
// item is placed the task is reported. A placed item can no longer be picked, and starting the phase
// again offers the same item again rather than running ahead of the placements.
//
// At start a character's left hand reaches for the interaction object.

#include "interaction/ItemLoadingStation.h"
#include "platform/core/Declare.h"
#include "platform/physics/Plane.h"
#include "stations/StationTouchPicking.h"

#include <vector>

namespace furrow {

class InteractionObject;
class InteractionSystem;
class Text;

class ItemLoading final : public Behaviour, public ItemLoadingStation {
    FURROW_CLASS(ItemLoading, Behaviour)
    static void declare(ClassBuilder<ItemLoading>& c);

    Ref<Text> touchText; // kept as the station declares it; nothing reads it
    /// Touch handling is on. The shop phase sets and clears it itself; a drag-phase instance needs
    /// it set by the scene or by whatever starts the phase.
    bool activeTouch = false;
    /// The tap hint of the shop phase.
    Ref<GameObject> tappingHands;
    /// The drag hint of the drag phase.
    Ref<GameObject> dragHands;
    Ref<GameObject> dragObject;
    /// The driver, with an Animator whose "CitizenAnim" shows walking and waiting.
    Ref<GameObject> driver;
    /// Driver spots; entries 1 and 2 are walked to.
    std::vector<Ref<Transform>> driverPos;
    int driverPosCounter = 0; // kept as the station declares it; nothing reads it
    Ref<GameObject> myCam;
    /// Camera points of the flight at start.
    Ref<Transform> CamPos1_L1;
    Ref<Transform> CamPos2_L1;
    Ref<Transform> CamPos3_L1;
    /// Items done in the current phase; the index of the current item.
    int counter = 0;
    /// Index of the drag item made ready last.
    int numPlaced = -1;
    /// What loaded shop items are attached to.
    Ref<Transform> objToParent;
    /// Shop items in order, and the slot of each on the vehicle.
    std::vector<Ref<GameObject>> itemsToPick1;
    std::vector<Ref<Transform>> itemPos1;
    /// Drag items in order, and the target of each; a target's object is its visible marker.
    std::vector<Ref<GameObject>> itemsToPick2;
    std::vector<Ref<Transform>> itemPos2;
    /// The hand-over point of the shop phase.
    Ref<Transform> defaultPos;
    /// The character's IK, and what its left hand reaches for at start.
    Ref<InteractionSystem> isystem;
    Ref<InteractionObject> button;
    bool interrupt = false;

    void Start() override;
    void Update() override;

    /// The driver walks to `driverPos` entry i; the walk after the last shop item reports the task.
    void ChangeDriverPos(int i);
    /// Offers the next drag item, or reports the task when none is left.
    void InatializeDragObjs() override;
    void setActiveTouch(bool active) override { activeTouch = active; }

    /// The item being dragged, if any.
    [[nodiscard]] GameObject* current() const noexcept { return gObj.get(); }

private:
    void InatilizeItemAtShop();
    /// The camera's flight in, ending with the first shop item.
    Routine Flight();
    /// The tapped shop item `index` onto the vehicle.
    Routine LoadItem(int index);
    Routine DriverWalk(int spot);
    void tapShopItem();
    void grabDragItem(GameObject& picked);
    void release(GameObject& held);
    void report();

    Ref<GameObject> gObj;
    Plane objPlane;
    Vec3 mO{0, 0, 0};
    StationTouchPicking picking_{*this, gObj, objPlane, mO};
    /// Start positions of the drag items.
    std::vector<Vec3> item2DefPos;
    bool once = false;
    bool once_1 = false;
};

} // namespace furrow
