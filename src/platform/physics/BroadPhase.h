#pragma once
// Sort-and-sweep broad phase: boxes sorted by their low X, swept with a list of open boxes, so
// only boxes that overlap on X are compared on Y and Z.

#include "platform/physics/Shape.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace furrow {

class BroadPhase {
public:
    struct Proxy {
        Aabb box;
        bool movable = false; // pairs of two unmovable proxies are never reported
    };

    /// The pairs (indices into `proxies`, lower first) whose boxes overlap and that have at least
    /// one movable proxy, in sweep order.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& findPairs(const std::vector<Proxy>& proxies);

private:
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> openStill_;
    std::vector<std::uint32_t> openMovable_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs_;
};

} // namespace furrow
