#pragma once
// Copies of an object tree (a template or any scene object) with their components and declared
// field values. References that point into the copied tree (objects, transforms, components, event
// list targets and arguments) are remapped to the copies; references outside it are kept. The copy
// wakes (Awake, OnEnable) before Instantiate returns, once every field is set. The root copy is
// named after the original with "(Clone)" appended.

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace furrow {

/// A copy at the original's world pose, without a parent.
GameObject* Instantiate(const GameObject& original);
/// A copy under `parent`: with `instantiateInWorldSpace` it keeps the original's world pose,
/// otherwise the original's local pose is taken relative to the new parent.
GameObject* Instantiate(const GameObject& original, Transform* parent, bool instantiateInWorldSpace = false);
/// A copy at a world position and rotation, under `parent` when given.
GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);

/// The copy of a component's object; returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, Transform* parent = nullptr) {
    const GameObject& source = original.gameObject();
    const auto& components = source.components();
    std::size_t index = 0;
    while (index < components.size() && components[index].get() != &original) {
        ++index;
    }
    GameObject* copy = Instantiate(source, parent, false);
    return index < copy->components().size() ? dynamic_cast<T*>(copy->components()[index].get()) : nullptr;
}

} // namespace furrow
