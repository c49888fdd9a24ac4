#include "platform/physics/BroadPhase.h"

#include <algorithm>

namespace furrow {

const std::vector<std::pair<std::uint32_t, std::uint32_t>>&
BroadPhase::findPairs(const std::vector<Proxy>& proxies) {
    pairs_.clear();
    open_.clear();
    order_.resize(proxies.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) {
        order_[i] = i;
    }
    // Ties broken by index, so the pair order never depends on the sort's whims.
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const float ma = proxies[a].box.min.x;
        const float mb = proxies[b].box.min.x;
        return ma < mb || (ma == mb && a < b);
    });
    for (const std::uint32_t index : order_) {
        const Proxy& proxy = proxies[index];
        std::erase_if(open_, [&](std::uint32_t other) { return proxies[other].box.max.x < proxy.box.min.x; });
        for (const std::uint32_t other : open_) {
            const Proxy& candidate = proxies[other];
            if ((proxy.movable || candidate.movable) && proxy.box.overlaps(candidate.box)) {
                pairs_.emplace_back(std::min(index, other), std::max(index, other));
            }
        }
        open_.push_back(index);
    }
    return pairs_;
}

} // namespace furrow
