/*
 * Checks the easing curves as plain functions from progress 0..1 to eased progress. A table pins
 * chosen points of single curves, and two further tests walk the enum's own list of entries, so a
 * curve added to that list is tested at its ends without a change here. Values between the ends
 * may leave 0..1, as the Back and Elastic entries show.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace furrow {
namespace {

struct EaseCase {
    Ease ease;
    float at;
    float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, GivesTheCurveValue) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(evaluateEase(c.ease, c.at), c.expected, 1e-5f);
}

// The expected values follow from the usual formulas: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
// Out curves mirror In curves, so InElastic at 0.9 is 1 - 1.25 = -0.25. OutBounce first touches 1
// at 1 / 2.75, and Flash is at 1 after one third and back at 0 after two.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f, 0.5f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::OutQuad, 0.25f, 0.4375f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                      EaseCase{Ease::InSine, 0.5f, 0.2928932f}, EaseCase{Ease::OutSine, 0.5f, 0.7071068f},
                      EaseCase{Ease::InOutSine, 0.5f, 0.5f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
                      EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
                      EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::InQuint, 0.5f, 0.03125f},
                      EaseCase{Ease::OutQuint, 0.5f, 0.96875f}, EaseCase{Ease::InExpo, 0.5f, 0.03125f},
                      EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::InOutExpo, 0.5f, 0.5f},
                      EaseCase{Ease::InCirc, 0.5f, 0.1339746f}, EaseCase{Ease::OutCirc, 0.5f, 0.8660254f},
                      EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                      EaseCase{Ease::InBounce, 0.5f, 0.234375f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                      EaseCase{Ease::OutBounce, 1.0f / 2.75f, 1.0f}, EaseCase{Ease::InOutBounce, 0.5f, 0.5f},
                      EaseCase{Ease::OutElastic, 0.1f, 1.25f}, EaseCase{Ease::InElastic, 0.9f, -0.25f},
                      EaseCase{Ease::Flash, 1.0f / 3.0f, 1.0f}, EaseCase{Ease::Flash, 2.0f / 3.0f, 0.0f}));

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const EnumEntry& entry : enumEntries(Ease{})) {
        const auto ease = static_cast<Ease>(entry.value);
        // Compared exactly, not nearly: a tween that has ended must stand on its end value without
        // a rounding error.
        EXPECT_EQ(evaluateEase(ease, 0.0f), 0.0f) << entry.name;
        EXPECT_EQ(evaluateEase(ease, 1.0f), 1.0f) << entry.name;
        // Just inside the ends the curves are continuous with them.
        EXPECT_NEAR(evaluateEase(ease, 1e-4f), 0.0f, 0.02f) << entry.name;
        // The tolerance is set by the steepest curves: InCirc is still sqrt(0.0002), about 0.014,
        // short of 1 here, so 0.02 leaves little room.
        EXPECT_NEAR(evaluateEase(ease, 1 - 1e-4f), 1.0f, 0.02f) << entry.name;
    }
}

TEST(Ease, EveryCurveHasOneNameAndTheDefaultIsOutQuad) {
    std::set<int> values;
    std::set<std::string_view> names;
    for (const EnumEntry& entry : enumEntries(Ease{})) {
        values.insert(entry.value);
        names.insert(entry.name);
    }
    // Holds only while Flash is the last enumerator and the values run from 0 without gaps. A
    // value missing from the list or listed twice makes the set smaller; a curve added after Flash
    // means changing this line.
    EXPECT_EQ(values.size(), static_cast<std::size_t>(Ease::Flash) + 1);
    EXPECT_EQ(names.size(), values.size());
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

} // namespace
} // namespace furrow
