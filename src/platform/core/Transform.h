#pragma once
// Position, rotation and scale of a scene object, local to its parent. The rotation is kept as a
// quaternion; Euler angles are read and written in degrees (z, then x, then y; read back in
// [0, 360)). Every object has exactly one transform, its first component.
//
// The world pose (matrix, rotation, scale) is cached: every write of a local value, and every
// change of parent, marks the transform and all its descendants stale, and a read recomputes only
// what is stale, so reading a world value is a lookup unless something above it moved. A stale
// node always has stale descendants, so marking stops at a node that is stale already. The cache
// computes exactly what walking up the parents would, in the same order, so values do not change.
// A transform can be watched (the physics step watches those carrying colliders): when it or an
// ancestor moves while its pose is fresh, the watcher hears it at once.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <string_view>

namespace furrow {

enum class Space { Self, World };

class Transform;

/// A path of object names split at its first "/": "Arm/Hook/Tip" is the name "Arm" and the path
/// "Hook/Tip" below it; "Arm" is "Arm" and nothing below.
struct PathStep {
    std::string_view first;
    std::string_view rest;
};
[[nodiscard]] PathStep splitPath(std::string_view path) noexcept;

/// Told when a watched transform moves (see Transform::watch).
class TransformWatcher {
public:
    virtual void transformMoved(Transform& transform) noexcept = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform final : public Component {
    FURROW_CLASS(Transform, Component)
    static void declare(ClassBuilder<Transform>& c);

    [[nodiscard]] const Vec3& localPosition() const noexcept { return localPosition_; }
    void setLocalPosition(Vec3 local) noexcept {
        localPosition_ = local;
        markMoved();
    }
    [[nodiscard]] const Quat& localRotation() const noexcept { return localRotation_; }
    void setLocalRotation(Quat local) noexcept {
        localRotation_ = local;
        markMoved();
    }
    [[nodiscard]] const Vec3& localScale() const noexcept { return localScale_; }
    void setLocalScale(Vec3 local) noexcept {
        localScale_ = local;
        markMoved();
    }

    [[nodiscard]] Vec3 position() const noexcept;
    void setPosition(Vec3 world) noexcept;
    [[nodiscard]] Quat rotation() const noexcept;
    void setRotation(Quat world) noexcept;
    [[nodiscard]] Vec3 eulerAngles() const noexcept { return eulerFromQuat(rotation()); }
    void setEulerAngles(Vec3 degrees) noexcept { setRotation(quatFromEuler(degrees)); }
    [[nodiscard]] Vec3 localEulerAngles() const noexcept { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(Vec3 degrees) noexcept { setLocalRotation(quatFromEuler(degrees)); }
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

    [[nodiscard]] const Mat4& localToWorldMatrix() const noexcept;
    [[nodiscard]] const Mat4& worldToLocalMatrix() const noexcept;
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

    /// Marks the world pose of this transform and its descendants stale (a local value or the
    /// parent changed).
    void markMoved() noexcept;
    /// `watcher` hears when this transform's world pose goes stale (it or an ancestor moved, or
    /// the parent changed). Told again only after the pose has been read since, so a watcher
    /// that reads the pose it was told about hears every later move. Each watch() is ended by
    /// one unwatch(); one watcher per transform.
    void watch(TransformWatcher& watcher) noexcept;
    void unwatch() noexcept;

private:
    void refresh() const noexcept;

    // What every write reads and writes, together (a crowd's transforms are many cache lines apart).
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable bool stale_ = true;
    mutable bool inverseStale_ = true;
    TransformWatcher* watcher_ = nullptr;
    std::uint32_t watches_ = 0;

    mutable Mat4 world_{1.0f};
    mutable Mat4 inverseWorld_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1, 1, 1};
};

} // namespace furrow
