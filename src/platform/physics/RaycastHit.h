#pragma once
// What a ray cast reports about one collider it met.

#include "platform/core/Math.h"

namespace furrow {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr; // the collider's object
    Rigidbody* rigidbody = nullptr;   // the body the collider belongs to, if any
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0}; // the surface normal at `point`, facing the ray's origin
    float distance = 0;
};

} // namespace furrow
