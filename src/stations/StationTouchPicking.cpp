/*
 * Turns touch 0, or the mouse, into at most one pick, drag or release per frame, and moves the
 * grabbed object by casting rays through the main camera. The current object, drag plane and grab
 * offset are references to the station's own fields: grab() writes all three, and drag() reads
 * them back on later frames. Nothing here clears the current object on a release, so it stays
 * current until the station changes its field or grabs again.
 */
#include "stations/StationTouchPicking.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/render/Camera.h"

namespace furrow {

namespace {

// Works because each trigger is a bit of its own: for TouchBegan | MouseDown the set is 3, so 3 &
// 2 is nonzero and 3 & 4 is 0.
bool has(PickTrigger set, PickTrigger one) noexcept {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(one)) != 0;
}

/// Touch 0 when one exists and it is in `phase`.
bool touchZeroIs(const InputService& input, TouchPhase phase) {
    return input.touchCount() > 0 && input.GetTouch(0).phase == phase;
}

} // namespace

StationTouch StationTouchPicking::frame(PickTrigger triggers, RayHits hits) {
    const InputService& input = station_.engine().service<InputService>();
    // Comes before the drag test, so a station that names TouchMoved gets a Pick on every frame in
    // which touch 0 moves, and never a Drag.
    if (triggered(triggers)) {
        return {StationTouch::Pick, pick(hits), nullptr};
    }
    GameObject* current = current_.get();
    // Drag and release both ask for a touch, so a mouse button on its own can start a pick but
    // cannot carry it on. Drag is reported even when the ray misses the plane and the object stays
    // put.
    if (current != nullptr && touchZeroIs(input, TouchPhase::Moved)) {
        drag();
        return {StationTouch::Drag, nullptr, current};
    }
    if (current != nullptr && touchZeroIs(input, TouchPhase::Ended)) {
        return {StationTouch::Release, nullptr, current};
    }
    return {};
}

bool StationTouchPicking::triggered(PickTrigger triggers) const {
    const InputService& input = station_.engine().service<InputService>();
    return (has(triggers, PickTrigger::TouchBegan) && touchZeroIs(input, TouchPhase::Began)) ||
           (has(triggers, PickTrigger::MouseDown) && input.GetMouseButtonDown(0)) ||
           (has(triggers, PickTrigger::TouchMoved) && touchZeroIs(input, TouchPhase::Moved));
}

std::optional<Ray> StationTouchPicking::GenerateMouseRay() const {
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        station_.engine().error("{} on '{}': no main camera, the touch picks nothing",
                                station_.declaration().name, station_.gameObject().path());
        return std::nullopt;
    }
    const Vec2 pointer = station_.engine().service<InputService>().mousePosition();
    const Vec3 near = camera->ScreenToWorldPoint({pointer.x, pointer.y, camera->nearClipPlane});
    const Vec3 far = camera->ScreenToWorldPoint({pointer.x, pointer.y, camera->farClipPlane});
    return Ray(near, far - near);
}

GameObject* StationTouchPicking::pick(RayHits hits) const {
    const std::optional<Ray> ray = GenerateMouseRay();
    if (!ray) {
        return nullptr;
    }
    const PhysicsService& physics = station_.engine().service<PhysicsService>();
    if (hits == RayHits::AllColliders) {
        RaycastHit hit;
        return physics.Raycast(*ray, hit) ? hit.gameObject : nullptr;
    }
    // Takes the first listed hit whose collider is no trigger, so the order in which RaycastAll
    // lists its hits decides which object wins. With a trigger volume listed before a brick, the
    // brick is picked.
    for (const RaycastHit& hit : physics.RaycastAll(*ray)) {
        if (!hit.collider->isTrigger) {
            return hit.gameObject;
        }
    }
    return nullptr;
}

void StationTouchPicking::grab(GameObject& object) {
    current_ = &object;
    // Cleared before the early return and the plane test, so that an offset from an earlier grab
    // is not added to this object.
    offset_ = Vec3(0);
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        return;
    }
    const Vec3 position = object.transform().position();
    // The normal points back along the camera's view, so the object keeps its depth while it
    // follows the finger. The plane is fixed here, and drag() does not turn it if the camera moves
    // later.
    plane_ = Plane(-camera->transform().forward(), position);
    const Vec2 finger = fingerPosition();
    const Ray ray = camera->ScreenPointToRay({finger.x, finger.y, 0});
    if (float enter = 0; plane_.Raycast(ray, enter)) {
        // Keeps the object from jumping to the finger. With the object at x = 2 and the ray
        // meeting the plane at x = 1.5, the offset is 0.5; a finger later at x = 3 puts the object
        // at 3.5.
        offset_ = position - ray.GetPoint(enter);
    }
}

void StationTouchPicking::drag() {
    GameObject* current = current_.get();
    const Camera* camera = Camera::main();
    if (current == nullptr || camera == nullptr) {
        return;
    }
    const Vec2 finger = fingerPosition();
    const Ray ray = camera->ScreenPointToRay({finger.x, finger.y, 0});
    if (float enter = 0; plane_.Raycast(ray, enter)) {
        current->transform().setPosition(ray.GetPoint(enter) + offset_);
    }
}

Vec2 StationTouchPicking::fingerPosition() const {
    const InputService& input = station_.engine().service<InputService>();
    return input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition();
}

} // namespace furrow
