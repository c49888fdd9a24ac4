/*
 * Turns local position, rotation and scale into a lazily cached world pose and moves objects
 * within the hierarchy. Writes end in markMoved, which passes staleness down to the children;
 * reads call refresh, which pulls the pose from the parent and so brings stale ancestors up to
 * date first. Setters that take world values convert them to the parent's space and store only
 * local ones. The functions for paths and hierarchy walk the GameObject tree, which holds the
 * actual parent and child links.
 */
#include "platform/core/Transform.h"

#include "platform/core/Declare.h"
#include "platform/core/Engine.h"
#include "platform/core/detail/Renamed.h"

#include <glm/gtc/matrix_transform.hpp>

namespace furrow {

FURROW_REGISTER(Transform)

void Transform::declare(ClassBuilder<Transform>& c) {
    // A scene or a script writes these through the declaration: that marks the pose stale too.
    constexpr auto moved = [](Transform& t) { t.markMoved(); };
    detail::Renamed::touchingField<&Transform::localPosition_, moved>(c, "localPosition");
    detail::Renamed::touchingField<&Transform::localRotation_, moved>(c, "localRotation");
    detail::Renamed::touchingField<&Transform::localScale_, moved>(c, "localScale");
}

void Transform::markMoved() noexcept {
    if (stale_) {
        return; // its descendants are stale already, and its watcher has heard
    }
    stale_ = true;
    // Kept apart from `stale_` because refresh does not compute the inverse. Both flags are set
    // before the watcher is called, so a read of this pose inside the callback recomputes it.
    inverseStale_ = true;
    if (watcher_ != nullptr) {
        watcher_->transformMoved(*this);
    }
    for (GameObject* child : gameObject().children()) {
        child->transform().markMoved();
    }
}

// Calls are counted: after two watch() calls, one unwatch() leaves the watcher in place and the
// second removes it. A further unwatch() does nothing.
void Transform::watch(TransformWatcher& watcher) noexcept {
    watcher_ = &watcher;
    ++watches_;
}

void Transform::unwatch() noexcept {
    if (watches_ > 0 && --watches_ == 0) {
        watcher_ = nullptr;
    }
}

// Scale applies first, then rotation, then translation: with scale 2, no rotation and position x =
// 5, the local point x = 1 ends at 7.
void Transform::refresh() const noexcept {
    // The same products as walking up the parents each time, so cached values are the same.
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.0f), localScale_);
    // The parent's getters refresh it when it is stale, so this recurses up to the nearest fresh
    // ancestor. That keeps the rule that a fresh transform has only fresh ancestors, on which the
    // early return in markMoved depends.
    if (const Transform* up = parent()) {
        world_ = up->localToWorldMatrix() * local;
        worldRotation_ = up->rotation() * localRotation_;
        worldScale_ = up->lossyScale() * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    stale_ = false;
}

Transform* Transform::parent() const noexcept {
    GameObject* parentObject = gameObject().parent();
    return parentObject ? &parentObject->transform() : nullptr;
}

const Mat4& Transform::localToWorldMatrix() const noexcept {
    if (stale_) {
        refresh();
    }
    return world_;
}

const Mat4& Transform::worldToLocalMatrix() const noexcept {
    // Fetched first, since this may refresh the matrix that is inverted below. The inverse is then
    // kept until the next move.
    const Mat4& world = localToWorldMatrix();
    if (inverseStale_) {
        inverseWorld_ = glm::inverse(world);
        inverseStale_ = false;
    }
    return inverseWorld_;
}

Vec3 Transform::position() const noexcept {
    // Through the parent's matrix rather than this one's translation: the same sums, in the same
    // order, as always. Reading refreshes this pose too, so a watcher hears the next move.
    if (stale_) {
        refresh();
    }
    const Transform* up = parent();
    return up ? up->TransformPoint(localPosition_) : localPosition_;
}

// Stores the point as the parent sees it: under an unrotated parent at x = 5 with scale 2, world x
// = 9 becomes local x = 2.
void Transform::setPosition(Vec3 world) noexcept {
    const Transform* up = parent();
    setLocalPosition(up ? up->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const noexcept {
    if (stale_) {
        refresh();
    }
    return worldRotation_;
}

void Transform::setRotation(Quat world) noexcept {
    const Transform* up = parent();
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // world one. Normalizing keeps rounding errors from building up over repeated turns.
    setLocalRotation(glm::normalize(up ? glm::inverse(up->rotation()) * world : world));
}

Vec3 Transform::lossyScale() const noexcept {
    if (stale_) {
        refresh();
    }
    return worldScale_;
}

void Transform::Translate(Vec3 offset, Space space) noexcept {
    // In Self space the offset is rotated but not scaled, so its length stays in world units.
    setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) noexcept {
    const Quat turn = quatFromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; multiplying on the left, as
        // in the World branch, turns about the world's. Swapping the order would swap the two
        // meanings.
        setLocalRotation(glm::normalize(localRotation_ * turn));
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) noexcept {
    const Quat turn = quatAngleAxis(degrees, axis);
    if (space == Space::Self) {
        setLocalRotation(glm::normalize(localRotation_ * turn));
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) noexcept {
    const Vec3 direction = worldPoint - position();
    // This is the squared distance, so targets closer than about 0.000001 units are ignored;
    // normalizing such a short vector gives no usable direction.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    setRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

Vec3 Transform::TransformPoint(Vec3 local) const noexcept {
    // The 1 as fourth component makes the matrix's translation apply to the point.
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const noexcept {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

// Undoes only the rotation; position and scale play no part, unlike in InverseTransformPoint.
Vec3 Transform::InverseTransformDirection(Vec3 world) const noexcept {
    return glm::inverse(rotation()) * world;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    if (newParent == parent()) {
        return;
    }
    // A loop in the hierarchy would make the walks up the parents, such as root(), run forever.
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(*this))) {
        engine().error("Cannot make '{}' a child of its own descendant '{}'", self.name(),
                       newParent->gameObject().name());
        return;
    }
    // Read before detaching, because afterwards these values would be worked out without the old
    // parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    if (GameObject* old = self.parent()) {
        old->detachChild(&self);
    }
    if (newParent != nullptr) {
        newParent->gameObject().attachChild(&self);
    }
    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // Inverts the per-component product used in refresh: a world scale of 6 under a parent
        // scale of 2 gives a local scale of 3. Without a parent the world scale is stored as it
        // is.
        const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3(1.0f);
        setLocalScale(worldScale / parentScale);
    }
    engine().refreshActivation(self);
}

int Transform::childCount() const noexcept {
    return static_cast<int>(gameObject().children().size());
}

Transform* Transform::GetChild(int index) const noexcept {
    const auto& children = gameObject().children();
    // The sign is tested before the cast, which would turn -1 into a huge index. An index out of
    // range gives null.
    if (index < 0 || static_cast<std::size_t>(index) >= children.size()) {
        return nullptr;
    }
    return &children[static_cast<std::size_t>(index)]->transform();
}

// Both parts are views into the caller's text, which must outlive them. "Arm/" gives "Arm" and an
// empty rest, while "/Arm" gives an empty name and "Arm".
PathStep splitPath(std::string_view path) noexcept {
    const std::size_t slash = path.find('/');
    return {path.substr(0, slash),
            slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1)};
}

// An empty path returns this transform itself. At each level the first child with a matching name
// is taken and there is no going back: if two children are called "Arm" and only the second has a
// "Hook", "Arm/Hook" gives null.
Transform* Transform::Find(std::string_view path) const noexcept {
    const Transform* node = this;
    while (!path.empty()) {
        const auto [segment, rest] = splitPath(path);
        path = rest;
        const Transform* next = nullptr;
        for (const GameObject* child : node->gameObject().children()) {
            // Destroyed children may still be in the list until they are removed, so they are
            // skipped and cannot hide a living one of the same name.
            if (!child->isDestroyed() && child->name() == segment) {
                next = &child->transform();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        node = next;
    }
    return const_cast<Transform*>(node);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const noexcept {
    for (const Transform* node = this; node != nullptr; node = node->parent()) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

// Returns this transform when it has no parent.
Transform* Transform::root() const noexcept {
    const Transform* node = this;
    while (const Transform* up = node->parent()) {
        node = up;
    }
    return const_cast<Transform*>(node);
}

} // namespace furrow
