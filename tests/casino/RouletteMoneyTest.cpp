/*
 * Checks the money rules of a roulette bet with two tables of cases and no engine. The first table
 * asks whether a chip may be placed with a given balance. The second follows a balance through a
 * spin, feeding the charged amount into the payout when the row is won.
 */
#include "casino/RouletteMoney.h"

#include <gtest/gtest.h>

#include <string_view>

namespace furrow {
namespace {

struct ChipCase {
    std::string_view what;
    int cash = 0;
    int bet = 0;
    bool placed = false;
};

class RouletteChip : public ::testing::TestWithParam<ChipCase> {};

TEST_P(RouletteChip, IsPlacedOnlyWhenTheBalanceCoversItAndIsAtLeastTwo) {
    const ChipCase& c = GetParam();
    EXPECT_EQ(roulette::canPlace(c.cash, c.bet), c.placed);
}

// The rows sit in pairs around each limit: 99 and 100 for the hundred chip, 9 and 10 for the ten.
// The one chip has its limit at 2, not 1, because of the minimum balance. A value of 5 is refused
// although 500 would cover it, as it is not one of the chips.
constexpr ChipCase kChips[] = {
    {"OneFromTheStart", 500, 1, true},
    {"TenFromTheStart", 500, 10, true},
    {"HundredFromTheStart", 500, 100, true},
    {"HundredWithExactlyAHundred", 100, 100, true},
    {"HundredWithFive", 5, 100, false},
    {"HundredWithNinetyNine", 99, 100, false},
    {"TenWithNine", 9, 10, false},
    {"TenWithTen", 10, 10, true},
    {"OneWithTwo", 2, 1, true},
    {"OneWithOne", 1, 1, false},
    {"OneWithNothing", 0, 1, false},
    {"OneInDebt", -95, 1, false},
    {"NotAChipValue", 500, 5, false},
    {"NoChipValueStored", 500, 0, false},
    {"NegativeValue", 500, -10, false},
};

// The row's name becomes part of the test name, so it must be unique in its table and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, RouletteChip, ::testing::ValuesIn(kChips),
                         [](const auto& info) { return std::string(info.param.what); });

struct SpinCase {
    std::string_view what;
    int cash = 0;
    int bet = 0;
    bool won = false;
    int afterPlacing = 0;
    int afterSpin = 0;
};

class RouletteSpin : public ::testing::TestWithParam<SpinCase> {};

TEST_P(RouletteSpin, ChargesTheChipAndPaysTwoForAWin) {
    const SpinCase& c = GetParam();
    // A row whose chip could not be placed would make the later sums meaningless, so it stops
    // here.
    ASSERT_TRUE(roulette::canPlace(c.cash, c.bet));
    const int placed = roulette::charged(c.cash, c.bet);
    EXPECT_EQ(placed, c.afterPlacing);
    // The payout starts from the balance already charged, and the chip does not come back. With
    // 500 and a ten chip, placing leaves 490 and a win gives 492, which is 8 less than before the
    // bet. Only the one chip gains on a win: 500, 499, 501.
    EXPECT_EQ(c.won ? roulette::paid(placed) : placed, c.afterSpin);
}

constexpr SpinCase kSpins[] = {
    {"OneWon", 500, 1, true, 499, 501},         {"OneLost", 500, 1, false, 499, 499},
    {"TenWon", 500, 10, true, 490, 492},        {"HundredWonReturnsNotTheChip", 500, 100, true, 400, 402},
    {"HundredLost", 500, 100, false, 400, 400}, {"LastHundredWon", 100, 100, true, 0, 2},
    {"LastTwoOnOneWon", 2, 1, true, 1, 3},
};

INSTANTIATE_TEST_SUITE_P(Cases, RouletteSpin, ::testing::ValuesIn(kSpins),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace furrow
