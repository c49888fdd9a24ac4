#include "platform/physics/BroadPhase.h"

#include <algorithm>

namespace furrow {

const std::vector<std::pair<std::uint32_t, std::uint32_t>>&
BroadPhase::findPairs(const std::vector<Proxy>& proxies) {
    pairs_.clear();
    openStill_.clear();
    openMovable_.clear();
    if (order_.size() != proxies.size()) {
        order_.resize(proxies.size());
        for (std::uint32_t i = 0; i < order_.size(); ++i) {
            order_[i] = i;
        }
    }
    // Boxes move little between steps, so last step's order is nearly sorted and insertion sort is
    // close to linear. Ties go by index, so the pair order never depends on history.
    const auto before = [&](std::uint32_t a, std::uint32_t b) {
        const float ma = proxies[a].box.min.x;
        const float mb = proxies[b].box.min.x;
        return ma < mb || (ma == mb && a < b);
    };
    for (std::size_t i = 1; i < order_.size(); ++i) {
        const std::uint32_t item = order_[i];
        std::size_t j = i;
        for (; j > 0 && before(item, order_[j - 1]); --j) {
            order_[j] = order_[j - 1];
        }
        order_[j] = item;
    }
    const auto closed = [&](float x) {
        return [&proxies, x](std::uint32_t other) { return proxies[other].box.max.x < x; };
    };
    const auto compare = [&](std::uint32_t index, const std::vector<std::uint32_t>& open) {
        const Aabb& box = proxies[index].box;
        for (const std::uint32_t other : open) {
            if (box.overlaps(proxies[other].box)) {
                pairs_.emplace_back(std::min(index, other), std::max(index, other));
            }
        }
    };
    // Two open lists: a still box is only compared with open movable ones, so the many pairs of
    // still boxes cost nothing.
    for (const std::uint32_t index : order_) {
        const Proxy& proxy = proxies[index];
        std::erase_if(openMovable_, closed(proxy.box.min.x));
        compare(index, openMovable_);
        if (proxy.movable) {
            std::erase_if(openStill_, closed(proxy.box.min.x));
            compare(index, openStill_);
            openMovable_.push_back(index);
        } else {
            openStill_.push_back(index);
        }
    }
    return pairs_;
}

} // namespace furrow
