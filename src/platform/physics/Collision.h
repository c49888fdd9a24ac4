#pragma once
// What OnCollisionEnter reports to one side of a contact between two solid colliders. The other
// side is named four ways, since a game's tests differ: its collider, the collider's object, the
// body it belongs to and that body's object (a car's body collider sits on a child of the car).

#include "platform/core/Math.h"

namespace furrow {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;          // the other side's collider
    GameObject* gameObject = nullptr;      // the other side's collider's object
    Rigidbody* rigidbody = nullptr;        // the other side's body, if any
    GameObject* rigidbodyObject = nullptr; // that body's object; null without a body
    Vec3 point{0, 0, 0};                   // a point where the two shapes touch
    Vec3 normal{0, 0, 0};                  // unit, pointing from the other side towards this side
    Vec3 relativeVelocity{0, 0, 0};        // this side's velocity minus the other side's
};

} // namespace furrow
