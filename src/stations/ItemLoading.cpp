/*
 * Runs a loading station as a chain of coroutines and timed calls, with counter as the index of
 * the current item in whichever phase is playing. In the shop phase Flight leads to
 * InatilizeItemAtShop, a tap seen by Update starts LoadItem, and LoadItem counts the item and
 * schedules the next offer; when the list is used up, DriverWalk makes the report. In the drag
 * phase InatializeDragObjs offers an item, release places it and schedules the next offer, and the
 * offer after the last placement reports. The tag on a picked object decides which phase's handler
 * gets it.
 */
#include "stations/ItemLoading.h"

#include "ambient/CitizenAnimControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ik/InteractionSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/TweenComponent.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Text.h"
#include "task/Tags.h"
#include "task/TaskReport.h"

namespace furrow {

FURROW_REGISTER(ItemLoading)

namespace {

constexpr float kCameraWait = 1;
constexpr float kFlightSeconds = 2;
constexpr float kToHandOverSeconds = 3;
constexpr float kIntoSlotSeconds = 0.5f;
constexpr float kNextShopItemDelay = 2;
/// The shop item whose offer sends the driver to the first spot.
constexpr int kDriverLeavesAt = 4;
/// The shop phase reports only when more items than this were loaded.
constexpr int kFewestLoadedToReport = 7;
constexpr float kDriverSeconds = 2;
/// A drop closer than this to its target places the item.
constexpr float kPlaceDistance = 18;
constexpr float kSettleSeconds = 1;
constexpr float kReturnSeconds = 1;
constexpr float kNextDragItemDelay = 3;

void show(GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Gives null for a missing item as well as for an item without a tween, so callers need one test
// only.
TweenComponent* highlightOf(GameObject* item) {
    return item != nullptr ? item->GetComponent<TweenComponent>() : nullptr;
}

void setCitizenAnim(GameObject* character, int code) {
    if (auto* animator = character != nullptr ? character->GetComponent<Animator>() : nullptr) {
        animator->SetInteger(kCitizenAnim, code);
    }
}

} // namespace

void ItemLoading::declare(ClassBuilder<ItemLoading>& c) {
    // The strings passed to Invoke further down name methods from this list, so a rename has to
    // change both.
    c.fields<&ItemLoading::touchText, &ItemLoading::activeTouch, &ItemLoading::tappingHands,
             &ItemLoading::dragHands, &ItemLoading::dragObject, &ItemLoading::driver, &ItemLoading::driverPos,
             &ItemLoading::driverPosCounter, &ItemLoading::myCam, &ItemLoading::CamPos1_L1,
             &ItemLoading::CamPos2_L1, &ItemLoading::CamPos3_L1, &ItemLoading::counter,
             &ItemLoading::numPlaced, &ItemLoading::objToParent, &ItemLoading::itemsToPick1,
             &ItemLoading::itemPos1, &ItemLoading::itemsToPick2, &ItemLoading::itemPos2,
             &ItemLoading::defaultPos, &ItemLoading::isystem, &ItemLoading::button, &ItemLoading::interrupt>()
        .methods<&ItemLoading::InatilizeItemAtShop, &ItemLoading::ChangeDriverPos,
                 &ItemLoading::InatializeDragObjs>();
}

void ItemLoading::Start() {
    if (InteractionSystem* hands = isystem.get()) {
        hands->StartInteraction(IkEffector::LeftHand, button.get(), interrupt);
    }
    StartCoroutine(Flight());
    // Filled with one entry per drag item, with a zero position for a missing one, so that an
    // index into itemsToPick2 also fits item2DefPos.
    item2DefPos.clear();
    for (const Ref<GameObject>& item : itemsToPick2) {
        item2DefPos.push_back(item != nullptr ? item->transform().position() : Vec3{0, 0, 0});
    }
    // Starts at 1: the first marker keeps the state the scene gave it, and the later ones stay
    // hidden until InatializeDragObjs reaches their item.
    for (std::size_t i = 1; i < itemsToPick2.size() && i < itemPos2.size(); ++i) {
        if (Transform* marker = itemPos2[i].get()) {
            marker->gameObject().SetActive(false);
        }
    }
}

Routine ItemLoading::Flight() {
    GameObject* camera = myCam.get();
    Transform* first = CamPos1_L1.get();
    Transform* second = CamPos2_L1.get();
    Transform* third = CamPos3_L1.get();
    if (camera == nullptr || first == nullptr || second == nullptr || third == nullptr) {
        co_return; // an instance without a flight plays the drag phase only
    }
    TweenService& tween = tweens(*this);
    Transform& lens = camera->transform();
    // Both tweens have length 0, so the camera jumps to the first point instead of flying; only
    // the move carries the one second delay, and the flight waits for it.
    tween.rotateTo(lens, first->localEulerAngles(), 0);
    co_await tween.moveTo(lens, first->position(), 0).setDelay(kCameraWait);
    for (Transform* point : {second, third}) {
        // Turn and move last equally long, so waiting for the move alone is enough before the next
        // point. The two legs take 2 s each, which puts the first offer about 5 s after the start.
        tween.rotateTo(lens, point->localEulerAngles(), kFlightSeconds);
        co_await tween.moveTo(lens, point->position(), kFlightSeconds);
    }
    InatilizeItemAtShop();
    show(tappingHands.get(), true);
}

void ItemLoading::InatilizeItemAtShop() {
    // Reached once every shop item is in its slot, and at once for an empty list. The report is
    // left to the end of this walk.
    if (counter >= static_cast<int>(itemsToPick1.size())) {
        ChangeDriverPos(2);
        return;
    }
    GameObject* item = required<&ItemLoading::itemsToPick1>(static_cast<std::size_t>(counter));
    if (item == nullptr) {
        return;
    }
    item->setTag(std::string(tags::LoadMe));
    if (TweenComponent* highlight = highlightOf(item)) {
        highlight->DOPlay();
    }
    activeTouch = true;
    // counter is an index from 0, so the value 4 means the fifth item. The walk runs beside the
    // offer, and the item can be tapped meanwhile.
    if (counter == kDriverLeavesAt) {
        ChangeDriverPos(1);
    }
}

void ItemLoading::tapShopItem() {
    // The item comes from counter, not from the touched object. The index is handed to LoadItem by
    // value and stays with that load.
    const int index = counter;
    GameObject* item = index < static_cast<int>(itemsToPick1.size()) ? itemsToPick1[index].get() : nullptr;
    if (item == nullptr) {
        return;
    }
    if (!once) {
        once = true;
        show(tappingHands.get(), false);
    }
    // Touches stay off until InatilizeItemAtShop offers the next item, so two loads can't overlap
    // and each adds to counter in turn.
    activeTouch = false;
    if (TweenComponent* highlight = highlightOf(item)) {
        highlight->DOKill();
    }
    item->setTag(std::string(tags::Untagged));
    StartCoroutine(LoadItem(index));
}

Routine ItemLoading::LoadItem(int index) {
    // Held as a Ref and tested again after each wait, because the item may have been destroyed
    // while a tween was running.
    Ref<GameObject> item = itemsToPick1[static_cast<std::size_t>(index)];
    Transform* handOver = required<&ItemLoading::defaultPos>();
    if (item == nullptr || handOver == nullptr) {
        co_return;
    }
    co_await tweens(*this)
        .moveTo(item->transform(), handOver->position(), kToHandOverSeconds)
        .setEase(Ease::InBounce);
    Transform* slot = required<&ItemLoading::itemPos1>(static_cast<std::size_t>(index));
    if (item == nullptr || slot == nullptr) {
        co_return;
    }
    co_await tweens(*this).moveTo(item->transform(), slot->position(), kIntoSlotSeconds).setEase(Ease::Flash);
    if (item == nullptr) {
        co_return;
    }
    item->transform().SetParent(objToParent.get(), true);
    // Counted only after the item has reached its slot and been attached. From tap to next offer
    // it takes 3 + 0.5 + 2 = 5.5 s.
    ++counter;
    Invoke("InatilizeItemAtShop", kNextShopItemDelay);
}

void ItemLoading::ChangeDriverPos(int i) {
    StartCoroutine(DriverWalk(i));
}

Routine ItemLoading::DriverWalk(int spot) {
    Ref<GameObject> walker = driver;
    // The sign is tested before the cast, since a negative spot would turn into a huge unsigned
    // index.
    Transform* to = spot >= 0 ? required<&ItemLoading::driverPos>(static_cast<std::size_t>(spot)) : nullptr;
    if (walker == nullptr || to == nullptr) {
        co_return;
    }
    setCitizenAnim(walker.get(), kCitizenWalking);
    tweens(*this).rotateTo(walker->transform(), to->localEulerAngles(), kDriverSeconds);
    co_await tweens(*this).moveTo(walker->transform(), to->position(), kDriverSeconds);
    if (walker == nullptr) {
        co_return;
    }
    setCitizenAnim(walker.get(), citizenAnimCode(CitizenAnimControl::myEnum::wave).value_or(0));
    // This tells the final walk from the earlier one. The walk begun at the fifth offer ends after
    // 2 s, before that item can be loaded, so counter is still 4 and nothing is reported. After a
    // list of eight, counter is 8 and the report goes out.
    if (counter > kFewestLoadedToReport) {
        engine().log("Calling From Drier Change Pos");
        report();
        // The drag phase indexes its own lists with the same field, so it has to find 0 here to
        // begin at its first item.
        counter = 0;
        walker->SetActive(false);
    }
}

void ItemLoading::grabDragItem(GameObject& picked) {
    if (counter < static_cast<int>(itemsToPick2.size())) {
        // The highlight to stop is found through counter, while the object handed to picking_ is
        // the one that was touched.
        if (TweenComponent* highlight = highlightOf(itemsToPick2[static_cast<std::size_t>(counter)].get())) {
            highlight->DOKill();
        }
    }
    picking_.grab(picked);
}

void ItemLoading::release(GameObject& held) {
    const auto index = static_cast<std::size_t>(counter);
    Transform* target = index < itemPos2.size() ? itemPos2[index].get() : nullptr;
    // The two numbers agree only while an item is on offer. After item 0 is placed, counter is 1
    // and numPlaced still 0 until the next offer 3 s later, so a release in that gap neither
    // places nor returns anything.
    if (target != nullptr && counter == numPlaced) {
        const float distance = glm::distance(held.transform().position(), target->position());
        if (distance < kPlaceDistance) {
            engine().log("Placing Obj");
            TweenService& tween = tweens(*this);
            tween.moveTo(held.transform(), target->position(), kSettleSeconds).setEase(Ease::InQuad);
            tween.rotateTo(held.transform(), target->localEulerAngles(), kSettleSeconds);
            tween.scaleTo(held.transform(), target->localScale(), kSettleSeconds);
            // Placed for good: it can no longer be picked and counted again.
            held.setTag(std::string(tags::Untagged));
            if (auto* box = held.GetComponent<BoxCollider>()) {
                box->setEnabled(false);
            }
            target->gameObject().SetActive(false);
            // Clearing gObj ends the hold, so current() no longer gives this item while the tweens
            // settle it.
            gObj = nullptr;
            ++counter;
            Invoke("InatializeDragObjs", kNextDragItemDelay);
        } else if (distance > kPlaceDistance) {
            // counter, the tag and the collider are left as they were, so the same item can be
            // dragged again after it has flown back.
            if (index < item2DefPos.size()) {
                tweens(*this)
                    .moveTo(held.transform(), item2DefPos[index], kReturnSeconds)
                    .setEase(Ease::InOutSine);
            }
            gObj = nullptr;
        }
    }
    if (once) {
        once = false;
        show(dragHands.get(), false);
        show(dragObject.get(), false);
    }
}

void ItemLoading::InatializeDragObjs() {
    if (counter < static_cast<int>(itemsToPick2.size())) {
        const auto index = static_cast<std::size_t>(counter);
        // Marker and item are looked up separately, so a missing or short entry in one list
        // doesn't keep the other from being prepared.
        if (Transform* marker = index < itemPos2.size() ? itemPos2[index].get() : nullptr) {
            marker->gameObject().SetActive(true);
            if (TweenComponent* highlight = marker->GetComponent<TweenComponent>()) {
                highlight->DOPlay();
            }
        }
        if (GameObject* item = itemsToPick2[index].get()) {
            if (TweenComponent* highlight = highlightOf(item)) {
                highlight->DOPlay();
            }
            item->setTag(std::string(tags::PickMe));
            if (auto* box = item->GetComponent<BoxCollider>()) {
                box->setEnabled(true);
            }
        }
        // The item made ready is the current one, however often the phase is started.
        numPlaced = counter;
        engine().log("Number{}", numPlaced);
    } else {
        // With three items the third placement makes counter 3, and the call scheduled by release
        // ends up here. An empty list reports on the first call.
        engine().log("Calling From Drag Int");
        report();
    }
    // The hints belong to the first call only; later offers don't bring them back.
    if (!once_1) {
        once_1 = true;
        show(dragHands.get(), true);
        show(dragObject.get(), true);
    }
}

void ItemLoading::report() {
    if (LevelManager* manager = gameManagerByTag(*this)) {
        manager->Game_Play();
    }
}

void ItemLoading::Update() {
    // With touches off picking_ isn't asked at all, so releases go unnoticed as well as new picks.
    if (!activeTouch) {
        return;
    }
    const StationTouch touch = picking_.frame(PickTrigger::TouchBegan);
    if (touch.kind == StationTouch::Pick && touch.picked != nullptr) {
        if (touch.picked->CompareTag(tags::PickMe)) {
            grabDragItem(*touch.picked);
        } else if (touch.picked->CompareTag(tags::LoadMe)) {
            tapShopItem();
        }
    } else if (touch.kind == StationTouch::Release) {
        release(*touch.current);
    }
}

} // namespace furrow
