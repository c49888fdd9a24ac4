/*
 * Moves a physics object with the first touch. A ray from the pointer finds the object, grab lays
 * a camera-facing plane through it and stores its offset from the finger, and drag keeps that
 * offset as the finger moves. The caller holds the plane and offset, so grab has to fill them
 * before drag reads them.
 */
#pragma once
// DRAFT, NOT TO LAND: stands in for the shared station touch picking until it lands on main.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Plane.h"
#include "platform/render/Camera.h"

namespace furrow::draft {

enum class Phase { None, Began, Moved, Ended };

inline Phase phase() {
    // A finger that rests gives None just as no touch does, so None alone does not mean the finger
    // was lifted.
    if (Input::touchCount() < 1)
        return Phase::None;
    switch (Input::GetTouch(0).phase) {
    case TouchPhase::Began:
        return Phase::Began;
    case TouchPhase::Moved:
        return Phase::Moved;
    case TouchPhase::Ended:
        return Phase::Ended;
    default:
        return Phase::None;
    }
}

inline GameObject* pick(const Component& c) {
    Camera* cam = Camera::main();
    if (cam == nullptr)
        return nullptr;
    const Vec2 p = Input::mousePosition();
    const Vec3 nearP = cam->ScreenToWorldPoint({p.x, p.y, cam->nearClipPlane});
    const Vec3 farP = cam->ScreenToWorldPoint({p.x, p.y, cam->farClipPlane});
    Ray ray{nearP, glm::normalize(farP - nearP)};
    RaycastHit hit;
    if (!c.engine().service<PhysicsService>().Raycast(ray, hit))
        return nullptr;
    return hit.gameObject;
}

inline void grab(GameObject& obj, Plane& plane, Vec3& offset) {
    Camera* cam = Camera::main();
    if (cam == nullptr)
        return;
    plane = Plane(-cam->transform().forward(), obj.transform().position());
    const Vec2 p = Input::GetTouch(0).position;
    Ray ray = cam->ScreenPointToRay({p.x, p.y, 0});
    float d = 0;
    plane.Raycast(ray, d);
    // Keeps the object from jumping to the finger: with its x at 5 and the ray meeting the plane
    // at 4, the offset is 1, and a later hit at 6 puts it at 7.
    offset = obj.transform().position() - ray.GetPoint(d);
}

inline void drag(GameObject& obj, const Plane& plane, Vec3 offset) {
    Camera* cam = Camera::main();
    if (cam == nullptr)
        return;
    const Vec2 p = Input::GetTouch(0).position;
    Ray ray = cam->ScreenPointToRay({p.x, p.y, 0});
    float d = 0;
    if (plane.Raycast(ray, d))
        obj.transform().setPosition(ray.GetPoint(d) + offset);
}

} // namespace furrow::draft
