/*
 * Checks the paging arithmetic as plain function calls, with no engine or UI objects. Tables of
 * cases cover the layout and the decision at the end of a drag, while single tests cover clamping
 * and the search for the nearest page. Page positions are where the container moves to show a
 * page, and page offsets are where the page sits inside the container; one is the negative of the
 * other.
 */
#include "shell/PageLayout.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace furrow {
namespace {

// The first three values after the name are the inputs of compute(); the rest is what it must
// return. The name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
struct LayoutCase {
    const char* name;
    bool horizontal;
    int pages;
    Vec2 view;
    Vec2 containerSize;
    Vec2 containerPosition;
    std::vector<Vec2> positions;
};

class PageLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PageLayoutCases, PagesSitOnWholeUnitsAndTheirPositionsCentreThem) {
    const LayoutCase& c = GetParam();
    const PageLayout layout = PageLayout::compute(c.horizontal, c.pages, c.view);
    EXPECT_EQ(layout.containerSize, c.containerSize);
    EXPECT_EQ(layout.containerPosition, c.containerPosition);
    EXPECT_EQ(layout.pagePositions, c.positions);
    // An assertion and not an expectation, because the loop below indexes both lists by the same
    // counter.
    ASSERT_EQ(layout.pageOffsets.size(), c.positions.size());
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
        EXPECT_EQ(layout.pageOffsets[i], -c.positions[i]) << "page " << i;
    }
}

// A page's position is half the container minus half a page minus the page's index times the page
// size, each half rounded down. Twelve pages of 720 give 4320 - 360 = 3960 for page 0 and 3960 -
// 11 * 720 = -3960 for the last. With three pages of 721 the halves are 1081 and 360, so page 0 is
// at 721. Vertical positions have the opposite sign, so page 0 is at the top.
INSTANTIATE_TEST_SUITE_P(
    PageLayout, PageLayoutCases,
    ::testing::Values(
        LayoutCase{"TwelveWidePages",
                   true,
                   12,
                   {720, 400},
                   {8640, 0},
                   {4320, 0},
                   {{3960, 0},
                    {3240, 0},
                    {2520, 0},
                    {1800, 0},
                    {1080, 0},
                    {360, 0},
                    {-360, 0},
                    {-1080, 0},
                    {-1800, 0},
                    {-2520, 0},
                    {-3240, 0},
                    {-3960, 0}}},
        // 720.9 is truncated to 720; an odd width halves downwards on both terms.
        LayoutCase{
            "FractionalWidthIsTruncated", true, 2, {720.9f, 10}, {1440, 0}, {720, 0}, {{360, 0}, {-360, 0}}},
        LayoutCase{"OddWidthHalvesByIntegerDivision",
                   true,
                   3,
                   {721, 10},
                   {2163, 0},
                   {1081, 0},
                   {{721, 0}, {0, 0}, {-721, 0}}},
        LayoutCase{"VerticalPagesGoDownwards",
                   false,
                   3,
                   {10, 301},
                   {0, 903},
                   {0, 451},
                   {{0, -301}, {0, 0}, {0, 301}}},
        LayoutCase{"NoPages", true, 0, {720, 10}, {0, 0}, {0, 0}, {}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(PageLayout, PageSizeIsTheTruncatedViewSizeAlongThePagingAxis) {
    EXPECT_EQ(PageLayout::compute(true, 4, {720.7f, 300}).pageSize, 720);
    EXPECT_EQ(PageLayout::compute(false, 4, {720, 300.2f}).pageSize, 300);
}

// Indexes run from 0 to the count minus one. With no pages the result is 0 and not -1.
TEST(PageLayout, ClampKeepsPagesInRange) {
    EXPECT_EQ(clampPage(-1, 12), 0);
    EXPECT_EQ(clampPage(5, 12), 5);
    EXPECT_EQ(clampPage(12, 12), 11);
    EXPECT_EQ(clampPage(3, 0), 0);
}

// From -700 the pages are 1060, 340 and 380 away, so page 1 wins. From -720 pages 1 and 2 are both
// 360 away, which is the tie.
TEST(NearestPage, PicksTheClosestAndTiesKeepTheLowerIndex) {
    const std::vector<Vec2> positions{{360, 0}, {-360, 0}, {-1080, 0}};
    EXPECT_EQ(nearestPage(positions, 0, {-700, 0}), 1);
    EXPECT_EQ(nearestPage(positions, 0, {-1500, 0}), 2);
    // Half way between pages 1 and 2: the lower index wins, whatever the current page is.
    EXPECT_EQ(nearestPage(positions, 2, {-720, 0}), 1);
    EXPECT_EQ(nearestPage(positions, 0, {-720, 0}), 1);
}

// An empty list returns the current page unchanged, even though 4 is no valid index there. At the
// largest float in both axes the distance overflows to infinity, so no page beats the starting
// limit.
TEST(NearestPage, CurrentPageWhenNothingIsNearerThanTheLargestFloat) {
    EXPECT_EQ(nearestPage({}, 4, {0, 0}), 4);
    const std::vector<Vec2> positions{{0, 0}, {-720, 0}};
    const float huge = std::numeric_limits<float>::max();
    EXPECT_EQ(nearestPage(positions, 1, {huge, huge}), 1);
}

struct SwipeCase {
    const char* name;
    float duration;
    float difference;
    int expected;
};

class DragEndCases : public ::testing::TestWithParam<SwipeCase> {};

// From page 3, with the nearest page 5 so that a snap is told apart from a turn.
TEST_P(DragEndCases, FastSwipeTurnsOnePageOtherwiseTheNearestPage) {
    const SwipeCase& c = GetParam();
    const SwipeThresholds thresholds{0.3f, 100, 720};
    EXPECT_EQ(pageAfterDrag(thresholds, c.duration, c.difference, 3, 5), c.expected);
}

// The comparisons are strict: a swipe must take less than 0.3, cover more than 100 and stay below
// 720. The length is compared without its sign, which then picks the direction: 150 goes from page
// 3 to 4 and -719 goes to 2. Anything else yields 5, the nearest page.
INSTANTIATE_TEST_SUITE_P(PageLayout, DragEndCases,
                         ::testing::Values(SwipeCase{"QuickLongSwipeForward", 0.2f, 150, 4},
                                           SwipeCase{"QuickLongSwipeBack", 0.2f, -150, 2},
                                           SwipeCase{"TooShortADistance", 0.2f, 80, 5},
                                           SwipeCase{"TooSlow", 0.4f, 150, 5},
                                           SwipeCase{"ExactlyTheThresholdTime", 0.3f, 150, 5},
                                           SwipeCase{"ExactlyTheThresholdDistance", 0.2f, 100, 5},
                                           SwipeCase{"AWholePageIsNotASwipe", 0.2f, 720, 5},
                                           SwipeCase{"JustUnderAPage", 0.2f, -719, 2}),
                         [](const ::testing::TestParamInfo<SwipeCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace furrow
