/*
 * Does the arithmetic of a paged scroll view without touching a widget. compute lays the pages out
 * along one axis, nearestPage finds the page closest to a container position, and pageAfterDrag
 * picks the page a drag ends on. That last result can lie one step outside the pages, so it needs
 * clampPage before use as an index.
 */
#include "shell/PageLayout.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace furrow {

PageLayout PageLayout::compute(bool horizontal, int pageCount, Vec2 viewSize) {
    PageLayout layout;
    const int count = pageCount < 0 ? 0 : pageCount;
    const int size = static_cast<int>(horizontal ? viewSize.x : viewSize.y);
    const int total = count * size;
    Vec2 offset{0, 0};
    Vec2 step{0, 0};
    if (horizontal) {
        layout.containerSize = {static_cast<float>(total), 0};
        // Three pages of 100 give a total of 300 and a first offset of 50 - 150 = -100, then 0 and
        // 100.
        offset.x = static_cast<float>(size / 2 - total / 2);
        step.x = static_cast<float>(size);
    } else {
        layout.containerSize = {0, static_cast<float>(total)};
        offset.y = static_cast<float>(total / 2 - size / 2);
        // Vertical pages run downward: the first has the highest y and each next one lies a page
        // lower.
        step.y = -static_cast<float>(size);
    }
    layout.pageSize = size;
    layout.containerPosition = {static_cast<float>(static_cast<int>(layout.containerSize.x) / 2),
                                static_cast<float>(static_cast<int>(layout.containerSize.y) / 2)};
    layout.pageOffsets.reserve(static_cast<std::size_t>(count));
    layout.pagePositions.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        layout.pageOffsets.push_back(offset);
        // Moving the container by the opposite of a page's offset brings that page to the middle.
        layout.pagePositions.push_back(-offset);
        offset += step;
    }
    return layout;
}

int clampPage(int page, int pageCount) noexcept {
    if (pageCount <= 0 || page < 0) {
        return 0;
    }
    return page >= pageCount ? pageCount - 1 : page;
}

int nearestPage(std::span<const Vec2> pagePositions, int currentPage, Vec2 position) noexcept {
    int best = currentPage;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < pagePositions.size(); ++i) {
        const Vec2 d = pagePositions[i] - position;
        const float distance = d.x * d.x + d.y * d.y;
        // Squared distances order the same as real ones, and the strict test gives a tie to the
        // lower index. With no pages currentPage is returned.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int pageAfterDrag(const SwipeThresholds& thresholds, float duration, float difference, int currentPage,
                  int nearest) noexcept {
    const float distance = std::fabs(difference);
    // All three bounds are strict, so a drag exactly at a threshold is no fast swipe and settles
    // on `nearest`.
    const bool fastSwipe = duration < thresholds.time && distance > static_cast<float>(thresholds.distance) &&
                           distance < static_cast<float>(thresholds.maxLimit);
    if (!fastSwipe) {
        return nearest;
    }
    return difference > 0 ? currentPage + 1 : currentPage - 1;
}

} // namespace furrow
