#pragma once
// The engine's one seeded random generator: every random choice of the game and of the simulated
// SDKs draws from it, so a run repeats exactly.

#include <cstdint>
#include <random>

namespace furrow {

class Random {
public:
    explicit Random(std::uint32_t seed = 12345)
        : engine_(seed) {}

    void seed(std::uint32_t seed) { engine_.seed(seed); }

    /// An integer in [minInclusive, maxExclusive); `minInclusive` when the range is empty.
    [[nodiscard]] int range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    [[nodiscard]] float range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    [[nodiscard]] float value();

private:
    // The mapping from raw draws to ranges is our own, not a standard distribution, whose results
    // differ between standard libraries.
    std::mt19937 engine_;
};

} // namespace furrow
