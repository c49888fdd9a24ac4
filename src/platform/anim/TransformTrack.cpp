/*
 * Turns a track's keys into a value at a given time and writes it to the keyed property of a
 * transform. Sampling finds the neighbouring keys by binary search, so it needs them in time
 * order; it does not check this itself, but `keysInOrder` lets a caller do so.
 */
#include "platform/anim/TransformTrack.h"

#include "platform/core/Declare.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <array>

namespace furrow {

std::span<const EnumEntry> enumEntries(TransformProperty) noexcept {
    static constexpr std::array<EnumEntry, 3> entries{{
        {"LocalPosition", static_cast<int>(TransformProperty::LocalPosition)},
        {"LocalRotation", static_cast<int>(TransformProperty::LocalRotation)},
        {"LocalScale", static_cast<int>(TransformProperty::LocalScale)},
    }};
    return entries;
}

void TransformKey::declare(RecordBuilder<TransformKey>& r) {
    r.fields<&TransformKey::time, &TransformKey::value>();
}

void TransformTrack::declare(RecordBuilder<TransformTrack>& r) {
    r.fields<&TransformTrack::object, &TransformTrack::property, &TransformTrack::keys>();
}

bool TransformTrack::sample(float seconds, Vec3& value) const noexcept {
    if (keys.empty()) {
        return false;
    }
    // Finds the first key later than `seconds`. Keys sharing a time are passed over together, so
    // the last of them wins and the value can jump there.
    const auto after = std::upper_bound(keys.begin(), keys.end(), seconds,
                                        [](float t, const TransformKey& key) { return t < key.time; });
    if (after == keys.begin()) {
        value = keys.front().value;
    } else if (after == keys.end()) {
        value = keys.back().value;
    } else {
        const TransformKey& from = *(after - 1);
        const float span = after->time - from.time;
        // With keys at 0 and 6 seconds and values 0 and 8, 3 seconds gives t = 0.5 and a value of
        // 4. Ordered keys make the span positive here; the test keeps unordered ones from dividing
        // by zero.
        const float t = span > 0 ? (seconds - from.time) / span : 1.0f;
        value = glm::mix(from.value, after->value, t);
    }
    return true;
}

void TransformTrack::apply(Transform& target, float seconds) const noexcept {
    Vec3 value{0};
    // A track without keys leaves the property as it is, instead of writing the zero above.
    if (!sample(seconds, value)) {
        return;
    }
    switch (property) {
    case TransformProperty::LocalPosition:
        target.setLocalPosition(value);
        break;
    case TransformProperty::LocalRotation:
        target.setLocalEulerAngles(value);
        break;
    case TransformProperty::LocalScale:
        target.setLocalScale(value);
        break;
    }
}

// Keys with equal times still count as in order.
bool TransformTrack::keysInOrder() const noexcept {
    return std::is_sorted(keys.begin(), keys.end(),
                          [](const TransformKey& a, const TransformKey& b) { return a.time < b.time; });
}

} // namespace furrow
