#pragma once
// A keyed transform property of a state: the local position, rotation or scale of the animator's
// object or of a descendant named by its path, over the state's length (a crane's trolley running
// out, a cutter's blade going down and up). Between two keys the value runs linearly; before the
// first key it holds the first value, after the last the last. Rotations are keyed as Euler angles
// in degrees, each axis run linearly, so a key from 0 to 360 makes a full turn.

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

#include <span>
#include <string>
#include <vector>

namespace furrow {

template <class R>
class RecordBuilder;
class Transform;

enum class TransformProperty { LocalPosition, LocalRotation, LocalScale };

[[nodiscard]] std::span<const EnumEntry> enumEntries(TransformProperty) noexcept;

struct TransformKey {
    static constexpr std::string_view recordName = "TransformKey";
    float time = 0; // seconds into the state
    Vec3 value{0};
    static void declare(RecordBuilder<TransformKey>& r);
};

struct TransformTrack {
    static constexpr std::string_view recordName = "TransformTrack";
    /// The keyed object: a path of child names from the animator's object; empty for the object itself.
    std::string object;
    TransformProperty property = TransformProperty::LocalPosition;
    /// In time order.
    std::vector<TransformKey> keys;
    static void declare(RecordBuilder<TransformTrack>& r);

    /// The value at `seconds` into the state; false when the track has no keys.
    bool sample(float seconds, Vec3& value) const noexcept;
    /// Writes the value at `seconds` to the property of `target`.
    void apply(Transform& target, float seconds) const noexcept;
    /// Whether the keys are in time order (a designer's slip otherwise, reported once).
    [[nodiscard]] bool keysInOrder() const noexcept;
};

} // namespace furrow
