/*
 * Takes the loads in materials one after another through offer, catch, release and flight, with
 * repeat as the index that ties a load to its record in group. InatializePosAnim offers a load,
 * OnHook hangs it from the hook, and checkPlacement, polled by the crane each physics step,
 * releases it near its marker through OnPlacingPosition. PlacingObjects follows after a short
 * delay, sends the items off and offers the next load, or has GamePlay scheduled when none is
 * left. broken_ is final: once it is set, no further load is caught or released.
 */
#include "cranes/CraneLoadCycle.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/TweenComponent.h"
#include "platform/tween/TweenService.h"
#include "task/Tags.h"

#include <algorithm>

namespace furrow {

FURROW_REGISTER(CraneLoadCycle)

namespace {

constexpr float kPlacingDelay = 0.2f; // seconds between the release and the items' flight
constexpr float kFlightSeconds = 2;   // the items' flight onto their spots
constexpr float kReportDelay = 3;     // seconds between the last flight and the report

void setColliderEnabled(GameObject& object, bool enabled) {
    if (auto* box = object.GetComponent<BoxCollider>()) {
        box->setEnabled(enabled);
    }
}

} // namespace

void parent::declare(RecordBuilder<parent>& r) {
    r.field<&parent::PlacingPos>();
}

void CraneLoadCycle::declare(ClassBuilder<CraneLoadCycle>& c) {
    // Invoke is given PlacingObjects and GamePlay as strings, so renaming either method means
    // changing its string as well.
    c.methods<&CraneLoadCycle::OnHook, &CraneLoadCycle::OnPlacingPosition, &CraneLoadCycle::PlacingObjects,
              &CraneLoadCycle::InatializePosAnim, &CraneLoadCycle::GamePlay>();
}

void CraneLoadCycle::beginLoadCycle() {
    // Has to come first, because the loop below dereferences each load without a test. An empty
    // materials passes the check, and the report is then scheduled straight away.
    if (!cycleSetUpWell()) {
        return;
    }
    for (std::size_t i = 1; i < materials.size(); ++i) {
        setColliderEnabled(*materials[i], false);
    }
    InatializePosAnim();
}

bool CraneLoadCycle::cycleSetUpWell() {
    for (std::size_t i = 0; i < materials.size(); ++i) {
        if (required<&CraneLoadCycle::materials>(i) == nullptr) {
            broken_ = true;
            return false;
        }
        // Three loads with two records fail here at i = 2, while surplus records are accepted.
        // Just the first marker of a record is checked; flyItems deals with gaps among the rest.
        if (i >= group.size()) {
            breakCycle(fmt::format("materials holds {} loads but group only {} records", materials.size(),
                                   group.size()));
            return false;
        }
        if (group[i].PlacingPos.empty() || !group[i].PlacingPos.front()) {
            breakCycle(fmt::format("group[{}].PlacingPos has no marker", i));
            return false;
        }
    }
    return true;
}

void CraneLoadCycle::breakCycle(std::string_view what) {
    if (!broken_) {
        broken_ = true;
        engine().error("{} on '{}': {}; the load cycle stops", declaration().name, gameObject().path(), what);
    }
}

bool CraneLoadCycle::hasCurrentLoad() const noexcept {
    return repeat >= 0 && static_cast<std::size_t>(repeat) < materials.size();
}

GameObject* CraneLoadCycle::currentLoad() const noexcept {
    return hasCurrentLoad() ? materials[static_cast<std::size_t>(repeat)].get() : nullptr;
}

GameObject* CraneLoadCycle::currentMarker() const noexcept {
    if (!hasCurrentLoad() || static_cast<std::size_t>(repeat) >= group.size()) {
        return nullptr;
    }
    const std::vector<Ref<GameObject>>& spots = group[static_cast<std::size_t>(repeat)].PlacingPos;
    return spots.empty() ? nullptr : spots.front().get();
}

std::pair<GameObject*, GameObject*> CraneLoadCycle::currentLoadAndMarker() {
    GameObject* load = currentLoad();
    GameObject* marker = currentMarker();
    if (load == nullptr || marker == nullptr) {
        breakCycle(fmt::format("load {} or its marker is gone", repeat));
        return {nullptr, nullptr};
    }
    return {load, marker};
}

BoxCollider* CraneLoadCycle::hookCollider() const noexcept {
    GameObject* object = hook.get();
    return object != nullptr ? object->GetComponent<BoxCollider>() : nullptr;
}

void CraneLoadCycle::InatializePosAnim() {
    if (!hasCurrentLoad()) {
        // PlacingObjects gets here right after starting the last flights, so the 3 seconds run
        // from their start: 2 for the flight and 1 with the items at rest.
        Invoke("GamePlay", kReportDelay);
        return;
    }
    const auto [load, marker] = currentLoadAndMarker();
    if (load == nullptr) {
        return;
    }
    // Re-arms checkPlacement, which stays blocked from a load's release until the next one is
    // offered.
    once_2 = false;
    marker->SetActive(true);
    if (auto* tween = marker->GetComponent<TweenComponent>()) {
        tween->DOPlay();
    }
    load->setTag(std::string(tags::PickMe));
    setColliderEnabled(*load, true);
    if (auto* tween = load->GetComponent<TweenComponent>()) {
        tween->DOPlay();
    }
}

void CraneLoadCycle::OnHook(GameObject* other) {
    BoxCollider* catcher = hookCollider();
    if (other == nullptr || broken_) {
        return;
    }
    if (catcher == nullptr) {
        engine().error("{} on '{}': the hook has no BoxCollider, nothing caught", declaration().name,
                       gameObject().path());
        return;
    }
    // Contacts of one physics step all arrive, even after the first catch switched the hook off.
    if (!catcher->enabled()) {
        return;
    }
    catcher->setEnabled(false);
    // Stops the tween that InatializePosAnim started, which could otherwise go on moving the load
    // against the hook.
    if (auto* tween = other->GetComponent<TweenComponent>()) {
        tween->DOKill();
    }
    Transform& hookTransform = hook->transform();
    tweens(*this).moveTo(other->transform(), hookTransform.position() - Vec3{0, hangBelow_, 0}, 0);
    other->transform().SetParent(&hookTransform, true);
    counter = other->transform().childCount();
}

void CraneLoadCycle::checkPlacement() {
    if (broken_ || !hasCurrentLoad()) {
        return;
    }
    const auto [load, marker] = currentLoadAndMarker();
    if (load == nullptr) {
        return;
    }
    distance = glm::distance(load->transform().position(), marker->transform().position());
    // The comparison is strict: at a placingDistance of 2, a load exactly 2 away stays and one 1.9
    // away is released. once_2 keeps later steps from releasing it again during the delay before
    // PlacingObjects.
    if (distance < placingDistance && !once_2) {
        once_2 = true;
        OnPlacingPosition();
    }
}

void CraneLoadCycle::OnPlacingPosition() {
    GameObject* load = currentLoad();
    if (load == nullptr) {
        breakCycle(fmt::format("there is no load {} to release", repeat));
        return;
    }
    once_1 = false;
    Transform& loadTransform = load->transform();
    loadTransform.SetParent(nullptr, true);
    // The load's collider goes off before the hook's comes back on, so that the hook does not
    // catch the load it has just let go.
    setColliderEnabled(*load, false);
    if (BoxCollider* catcher = hookCollider()) {
        catcher->setEnabled(true);
    }
    // Counted now: a load pushed onto its marker was never caught.
    counter = loadTransform.childCount();
    childList.clear();
    for (int i = 0; i < counter; ++i) {
        // Detaching a child moves the others down one index, so the next one is at 0 again;
        // reading index i would skip items. They have to leave the load because PlacingObjects
        // deactivates it, which would hide them too.
        Transform* item = loadTransform.GetChild(0);
        childList.emplace_back(&item->gameObject());
        item->SetParent(nullptr, true);
    }
    if (!once_1) {
        once_1 = true;
        Invoke("PlacingObjects", kPlacingDelay);
    }
}

void CraneLoadCycle::PlacingObjects() {
    const auto [load, marker] = currentLoadAndMarker();
    if (load == nullptr) {
        return;
    }
    load->SetActive(false);
    marker->SetActive(false);
    // Has to run before repeat is raised, as both the record and the logged load number belong to
    // the load just released. The marker found above also proves that the index is within group.
    flyItems(group[static_cast<std::size_t>(repeat)]);
    ++repeat;
    InatializePosAnim();
}

void CraneLoadCycle::flyItems(const parent& spots) {
    // With 3 items and 2 positions, two fly and the third stays where it was detached; the
    // mismatch is logged and the cycle goes on.
    const std::size_t flying = std::min(childList.size(), spots.PlacingPos.size());
    if (childList.size() != spots.PlacingPos.size()) {
        engine().error("{} on '{}': load {} has {} items for {} placing positions; {} placed",
                       declaration().name, gameObject().path(), repeat, childList.size(),
                       spots.PlacingPos.size(), flying);
    }
    for (std::size_t j = 0; j < flying; ++j) {
        GameObject* item = childList[j].get();
        GameObject* spot = spots.PlacingPos[j].get();
        if (item == nullptr || spot == nullptr) {
            engine().error("{} on '{}': item {} of load {} or its placing position is gone",
                           declaration().name, gameObject().path(), j, repeat);
            continue;
        }
        Transform& to = spot->transform();
        Transform& itemTransform = item->transform();
        tweens(*this).moveTo(itemTransform, to.position(), kFlightSeconds);
        tweens(*this).rotateTo(itemTransform, to.localEulerAngles(), kFlightSeconds);
        tweens(*this).scaleTo(itemTransform, to.localScale(), kFlightSeconds);
    }
}

void CraneLoadCycle::GamePlay() {
    report();
}

} // namespace furrow
