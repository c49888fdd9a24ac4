#pragma once
// The arithmetic of a paged scroll view, kept apart from the component so that it can be checked
// on its own. Pages are laid out in whole UI units: the view's size is truncated to an integer and
// halves use integer division, so every page position is an exact integer and a snap lands on it.

#include "platform/core/Math.h"

#include <span>
#include <vector>

namespace furrow {

struct PageLayout {
    /// Size of the content holding the pages: the pages side by side along the paging axis.
    Vec2 containerSize{0, 0};
    /// Anchored position the content is first given: half its size.
    Vec2 containerPosition{0, 0};
    /// Anchored position of page i inside the content.
    std::vector<Vec2> pageOffsets;
    /// Anchored position of the content that centres page i in the view.
    std::vector<Vec2> pagePositions;
    /// One page along the paging axis; a fast swipe must move less than this.
    int pageSize = 0;

    /// The layout of `pageCount` pages, each the size of the view, horizontal or vertical.
    [[nodiscard]] static PageLayout compute(bool horizontal, int pageCount, Vec2 viewSize);
};

/// `page` kept within 0..pageCount-1 (0 when there are no pages).
[[nodiscard]] int clampPage(int page, int pageCount) noexcept;

/// The page whose position is nearest to `position` by squared distance. Pages are scanned in
/// order and only a strictly smaller distance replaces the best so far, so a tie keeps the lower
/// index; `currentPage` is the answer only when no page is nearer than the largest float.
[[nodiscard]] int nearestPage(std::span<const Vec2> pagePositions, int currentPage, Vec2 position) noexcept;

/// What makes the end of a drag a fast swipe: shorter than `time` (unscaled seconds) and moving
/// more than `distance` but less than `maxLimit` (one page).
struct SwipeThresholds {
    float time = 0.3f;
    int distance = 100;
    int maxLimit = 0;
};

/// The page a drag ends on. `difference` is positive for a drag towards the next page. A fast
/// swipe turns one page from `currentPage`; any other drag snaps to `nearest`.
[[nodiscard]] int pageAfterDrag(const SwipeThresholds& thresholds, float duration, float difference,
                                int currentPage, int nearest) noexcept;

} // namespace furrow
