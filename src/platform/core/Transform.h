#pragma once
// Position, rotation and scale of a scene object, local to its parent. The rotation is kept as a
// quaternion; Euler angles are read and written in degrees (z, then x, then y; read back in
// [0, 360)). Every object has exactly one transform, its first component.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string_view>

namespace furrow {

enum class Space { Self, World };

class Transform final : public Component {
    FURROW_CLASS(Transform, Component)
    static void declare(ClassBuilder<Transform>& c);

    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    [[nodiscard]] Vec3 position() const noexcept;
    void setPosition(Vec3 world) noexcept;
    [[nodiscard]] Quat rotation() const noexcept;
    void setRotation(Quat world) noexcept;
    [[nodiscard]] Vec3 eulerAngles() const noexcept { return eulerFromQuat(rotation()); }
    void setEulerAngles(Vec3 degrees) noexcept { setRotation(quatFromEuler(degrees)); }
    [[nodiscard]] Vec3 localEulerAngles() const noexcept { return eulerFromQuat(localRotation); }
    void setLocalEulerAngles(Vec3 degrees) noexcept { localRotation = quatFromEuler(degrees); }
    /// The product of the scales down the hierarchy (exact for unrotated or uniform scales).
    [[nodiscard]] Vec3 lossyScale() const noexcept;

    [[nodiscard]] Vec3 forward() const noexcept { return rotation() * kForward; }
    [[nodiscard]] Vec3 right() const noexcept { return rotation() * kRight; }
    [[nodiscard]] Vec3 up() const noexcept { return rotation() * kUp; }

    /// Moves by `offset` along this object's own axes (Self) or the world axes.
    void Translate(Vec3 offset, Space space = Space::Self) noexcept;
    /// Turns by Euler degrees about the object's own axes (Self) or the world axes.
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self) noexcept;
    /// Turns by `degrees` about `axis`, taken in the object's own space (Self) or the world.
    void Rotate(Vec3 axis, float degrees, Space space = Space::Self) noexcept;
    /// Turns the object so that its forward axis points at `worldPoint`.
    void LookAt(Vec3 worldPoint, Vec3 worldUp = kUp) noexcept;

    [[nodiscard]] Mat4 localToWorldMatrix() const noexcept;
    [[nodiscard]] Mat4 worldToLocalMatrix() const noexcept;
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const noexcept;
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const noexcept;
    [[nodiscard]] Vec3 TransformDirection(Vec3 local) const noexcept { return rotation() * local; }
    [[nodiscard]] Vec3 InverseTransformDirection(Vec3 world) const noexcept;

    // Hierarchy
    [[nodiscard]] Transform* parent() const noexcept;
    /// Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const noexcept;
    [[nodiscard]] Transform* GetChild(int index) const noexcept;
    /// A descendant by path of child names ("Arm/Hook"), active or not.
    [[nodiscard]] Transform* Find(std::string_view path) const noexcept;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const noexcept;
    [[nodiscard]] Transform* root() const noexcept;
};

} // namespace furrow
