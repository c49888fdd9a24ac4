/*
 * Maps raw 32-bit draws onto integer and float ranges, using one draw per result.
 */
#include "platform/core/Random.h"

namespace furrow {

int Random::range(int minInclusive, int maxExclusive) {
    // An empty range uses no draw, so the later sequence is not shifted.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first, because the span of two ints can exceed an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scales by multiply and shift: for range(0, 6), a raw draw of 2147483648 times 6, shifted by
    // 32, gives 3. The result stays below span.
    const std::uint64_t draw = (static_cast<std::uint64_t>(engine_()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw));
}

float Random::value() {
    // Dividing by the largest raw draw makes 1 reachable.
    return static_cast<float>(static_cast<double>(engine_()) / 4294967295.0);
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

} // namespace furrow
