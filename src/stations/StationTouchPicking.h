#pragma once
// Station touch picking: how the touch-driven work stations turn a finger into a picked, grabbed
// and dragged scene object. A station keeps the state of its last grab in fields of its own
// (`gObj`, `objPlane`, `mO`), holds a StationTouchPicking over them, and in its Update, behind its
// own gate (an enable flag, or none), asks what touch 0 did this frame with its own trigger:
//
//   void Placer::Update() {
//       const StationTouch touch = picking_.frame(PickTrigger::TouchBegan);
//       if (touch.kind == StationTouch::Pick && touch.picked != nullptr && touch.picked->CompareTag("Oil")) {
//           picking_.grab(*touch.picked);     // the station's tags, in its own order
//       } else if (touch.kind == StationTouch::Release) {
//           drop(*touch.current);             // the station's own drop rule
//       }
//   }
//
// Pick, drag and release are tested in that order and a frame does at most one of them: `Pick` when
// the station's trigger fired (`picked` is what the pointer ray hit first, null for nothing); else
// `Drag` when touch 0 moved with a current object, which has then followed the finger over its
// drag plane; else `Release` when touch 0 ended with a current object. Dragging and dropping are
// left to stations that grab. Ray casts see trigger volumes too: a station whose items may sit
// behind one picks with RayHits::SkipTriggers. Without a main camera a pick logs one error line and
// picks nothing.

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ray.h"
#include "platform/physics/Plane.h"

#include <cstdint>
#include <optional>

namespace furrow {

class Component;
class GameObject;

/// What starts a pick; a station names one or several (`TouchBegan | MouseDown`).
enum class PickTrigger : std::uint8_t {
    /// At least one touch exists and touch 0 began this frame.
    TouchBegan = 1,
    /// The primary mouse button went down this frame (on a touch screen, also when touch 0 began).
    MouseDown = 2,
    /// At least one touch exists and touch 0 moved this frame.
    TouchMoved = 4,
};
[[nodiscard]] constexpr PickTrigger operator|(PickTrigger a, PickTrigger b) noexcept {
    return static_cast<PickTrigger>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

/// Which colliders the pointer ray can pick.
enum class RayHits : std::uint8_t { AllColliders, SkipTriggers };

/// What touch 0 did for a station in one frame.
struct StationTouch {
    enum Kind : std::uint8_t { None, Pick, Drag, Release };
    Kind kind = None;
    /// Pick: the object that owns the first collider the pointer ray met; null when it met none.
    GameObject* picked = nullptr;
    /// Drag and Release: the current object.
    GameObject* current = nullptr;
};

class StationTouchPicking {
public:
    /// Picking for `station`, keeping the current object, the drag plane and the grab offset in the
    /// station's own fields.
    StationTouchPicking(const Component& station, Ref<GameObject>& gObj, Plane& objPlane, Vec3& mO) noexcept
        : station_(station)
        , current_(gObj)
        , plane_(objPlane)
        , offset_(mO) {}

    /// One frame of touch 0: pick (when one of `triggers` fired), else drag, else release.
    StationTouch frame(PickTrigger triggers, RayHits hits = RayHits::AllColliders);

    /// Whether one of `triggers` fired this frame.
    [[nodiscard]] bool triggered(PickTrigger triggers) const;
    /// The pointer ray: from the pointer's point on the main camera's near clip plane towards its
    /// point on the far one. Null, with one error line, without a main camera.
    [[nodiscard]] std::optional<Ray> GenerateMouseRay() const;
    /// The object owning the first collider the pointer ray meets, or null.
    [[nodiscard]] GameObject* pick(RayHits hits = RayHits::AllColliders) const;
    /// Makes `object` the current object: the drag plane passes through it facing the main camera,
    /// and the grab offset is its position minus where the ray through touch 0 (the mouse, without
    /// a touch) meets that plane.
    void grab(GameObject& object);
    /// Moves the current object to where the ray through touch 0 meets the drag plane, plus the grab
    /// offset; it stays where it is when the ray misses the plane or there is no current object.
    void drag();

private:
    [[nodiscard]] Vec2 fingerPosition() const;

    const Component& station_;
    Ref<GameObject>& current_;
    Plane& plane_;
    Vec3& offset_;
};

} // namespace furrow
