/*
 * Offers object and target pairs in list order, with counter as the index that every step shares.
 * InatilizeCementItems shows the target and enables the object's collider, Update turns touches
 * into a grab or a release, and release either starts Snap or slides the object back. Snap raises
 * counter and schedules InatilizeCementItems again, which closes the loop until counter reaches
 * the number of targets and GamePlay reports.
 */
#include "stations/Placing3DObjects.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/TweenComponent.h"
#include "platform/tween/TweenService.h"
#include "task/Tags.h"
#include "task/TaskReport.h"

namespace furrow {

FURROW_REGISTER(Placing3DObjects)

namespace {

constexpr float kSnapSeconds = 0.5f;
constexpr float kReturnSeconds = 1;
constexpr float kNextOfferDelay = 1.5f;
constexpr float kReportDelay = 1;

void switchBox(GameObject* object, bool on) {
    if (auto* box = object != nullptr ? object->GetComponent<BoxCollider>() : nullptr) {
        box->setEnabled(on);
    }
}

TweenComponent* highlightOf(Transform* target) {
    return target != nullptr ? target->GetComponent<TweenComponent>() : nullptr;
}

} // namespace

void Placing3DObjects::declare(ClassBuilder<Placing3DObjects>& c) {
    // Invoke reaches both methods by these names as strings, so renaming one means changing the
    // strings as well.
    c.fields<&Placing3DObjects::dropDistance, &Placing3DObjects::counter, &Placing3DObjects::distance,
             &Placing3DObjects::objToPick, &Placing3DObjects::placingPosition>()
        .methods<&Placing3DObjects::InatilizeCementItems, &Placing3DObjects::GamePlay>();
}

void Placing3DObjects::Start() {
    if (objToPick.size() < placingPosition.size()) {
        engine().error("Placing3DObjects on '{}': {} objects for {} targets; every target needs its object, "
                       "so nothing can be placed",
                       gameObject().path(), objToPick.size(), placingPosition.size());
        return;
    }
    // Stays false after a failed size check, which turns the offer and release methods into
    // no-ops; the loops below also rely on that check to index objToPick by target number.
    wellFormed_ = true;
    objToPickPos.assign(objToPick.size(), Vec3{0, 0, 0});
    // Pair 0 is left as the scene set it; later pairs stay hidden and unpickable until their turn.
    for (std::size_t i = 1; i < placingPosition.size(); ++i) {
        if (Transform* target = placingPosition[i].get()) {
            target->gameObject().SetActive(false);
        }
        switchBox(objToPick[i].get(), false);
    }
    // Start positions are stored under the object's own index so that release can send a missed
    // object home. An empty entry keeps the origin.
    for (std::size_t i = 0; i < objToPick.size(); ++i) {
        if (GameObject* object = objToPick[i].get()) {
            objToPickPos[i] = object->transform().position();
        }
    }
}

void Placing3DObjects::InatilizeCementItems() {
    if (!wellFormed_) {
        return;
    }
    // With three targets, the third snap brings counter to 3 and this branch reports. An empty
    // target list reports on the first offer.
    if (counter >= static_cast<int>(placingPosition.size())) {
        Invoke("GamePlay", kReportDelay);
        return;
    }
    const auto index = static_cast<std::size_t>(counter);
    if (Transform* target = required<&Placing3DObjects::placingPosition>(index)) {
        target->gameObject().SetActive(true);
        if (TweenComponent* highlight = highlightOf(target)) {
            highlight->DOPlay();
        }
    }
    switchBox(required<&Placing3DObjects::objToPick>(index), true);
}

void Placing3DObjects::GamePlay() {
    if (LevelManager* manager = gameManagerInstance(*this)) {
        manager->Game_Play();
    }
}

void Placing3DObjects::release(GameObject& held) {
    if (!wellFormed_ || counter >= static_cast<int>(placingPosition.size())) {
        return;
    }
    // The same index selects the target and the home position, so the held object must be the one
    // on offer. With dropDistance 2, a drop 1.5 away snaps and one 2.5 away slides back.
    const auto index = static_cast<std::size_t>(counter);
    Transform* target = required<&Placing3DObjects::placingPosition>(index);
    if (target == nullptr) {
        return;
    }
    distance = glm::distance(held.transform().position(), target->position());
    if (distance < dropDistance) {
        // Let go and no longer pickable: a second drop or grab during the snap finds nothing.
        gObj = nullptr;
        switchBox(&held, false);
        StartCoroutine(Snap(Ref<GameObject>(&held), counter));
    } else if (distance > dropDistance) {
        tweens(*this).moveTo(held.transform(), objToPickPos[index], kReturnSeconds).setEase(Ease::InOutSine);
    }
}

// The object is taken as a Ref by value because the coroutine outlives the call to release. Both
// ends are looked up again after the slide, since either may be gone by then; in that case nothing
// is counted or offered.
Routine Placing3DObjects::Snap(Ref<GameObject> placed, int index) {
    Transform* target = placingPosition[static_cast<std::size_t>(index)].get();
    if (placed == nullptr || target == nullptr) {
        co_return;
    }
    co_await tweens(*this)
        .moveTo(placed->transform(), target->position(), kSnapSeconds)
        .setEase(Ease::OutQuad);
    target = placingPosition[static_cast<std::size_t>(index)].get();
    if (placed == nullptr || target == nullptr) {
        co_return;
    }
    if (TweenComponent* highlight = highlightOf(target)) {
        highlight->DOPause();
    }
    // This turn is not awaited: it takes 0.5 s and ends well within the 1.5 s before the next
    // offer.
    tweens(*this).rotateTo(placed->transform(), target->localEulerAngles(), kSnapSeconds);
    target->gameObject().SetActive(false);
    // Must rise before the next offer runs, as that offer reads counter to choose its pair.
    ++counter;
    Invoke("InatilizeCementItems", kNextOfferDelay);
}

void Placing3DObjects::Update() {
    const StationTouch touch = picking_.frame(PickTrigger::TouchBegan);
    if (touch.kind == StationTouch::Pick) {
        if (touch.picked != nullptr && touch.picked->CompareTag(tags::Oil)) {
            picking_.grab(*touch.picked);
        }
    } else if (touch.kind == StationTouch::Release) {
        release(*touch.current);
    }
}

} // namespace furrow
