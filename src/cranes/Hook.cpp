#include "cranes/Hook.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/tween/TweenService.h"
#include "task/Tags.h"
#include "task/TaskReport.h"

namespace furrow {

FURROW_REGISTER(Hook)

namespace {

constexpr float kHangBelow = 2;      // the load hangs this far below the hook
constexpr float kPickSeconds = 0.5f; // time the load takes to reach its hanging point
constexpr float kGrowSeconds = 3;    // time the laid load takes to grow to full size
const Vec3 kCarryingSize{10, 2, 10}; // the hook's box while carrying: easy to bring onto a zone

} // namespace

void Hook::declare(ClassBuilder<Hook>& c) {
    c.field<&Hook::isPick>().field<&Hook::placingObjPos>(FieldFlags::Required).field<&Hook::animationSpeed>();
}

void Hook::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (other == nullptr) {
        return;
    }
    if (other->CompareTag(tags::PickMe) && !isPick) {
        pickUp(*other);
    } else if (other->CompareTag(tags::DropHere) && isPick) {
        layDown(*other);
    }
}

void Hook::pickUp(GameObject& load) {
    Transform& loadTransform = load.transform();
    loadTransform.SetParent(&transform(), true);
    if (Transform* marker = loadTransform.GetChild(0)) {
        marker->gameObject().SetActive(false);
    } else {
        engine().error("Hook on '{}': load '{}' has no marker child to hide", gameObject().path(),
                       load.path());
    }
    tweens(*this).moveTo(loadTransform, transform().position() - Vec3{0, kHangBelow, 0}, kPickSeconds);
    isPick = true;
    carried_ = &load;
    if (auto* box = load.GetComponent<BoxCollider>()) {
        engine().Destroy(box);
    }
    if (auto* own = GetComponent<BoxCollider>()) {
        own->size = kCarryingSize;
        own->shapeChanged();
    }
}

void Hook::layDown(GameObject& zone) {
    Transform* spot = required<&Hook::placingObjPos>();
    if (spot == nullptr) {
        return;
    }
    GameObject* load = carried_.get();
    if (load == nullptr) {
        engine().error("Hook on '{}': the carried load is gone, nothing laid down", gameObject().path());
        return;
    }
    isPick = false;
    zone.SetActive(false);
    StartCoroutine(LayDown(*load, *spot));
}

Routine Hook::LayDown(GameObject& load, const Transform& spot) {
    Transform& loadTransform = load.transform();
    tweens(*this).rotateTo(loadTransform, spot.eulerAngles(), animationSpeed);
    co_await tweens(*this).moveTo(loadTransform, spot.position(), animationSpeed);
    // The load ends its move with it when it is destroyed: what is carried is read again.
    GameObject* laid = carried_.get();
    if (laid == nullptr) {
        co_return;
    }
    co_await tweens(*this).scaleTo(laid->transform(), 1.0f, kGrowSeconds);
    report();
}

void Hook::report() {
    if (LevelManager* manager = gameManagerByTag(*this)) {
        manager->Game_Play();
    }
}

} // namespace furrow
