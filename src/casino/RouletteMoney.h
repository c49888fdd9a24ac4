#pragma once
// The money rules of the roulette table: the balance a visit starts with, which chips can be
// placed, and what a spin pays. A chip costs its value; a win pays 2 whatever the chip (the chip's
// price is not returned).

namespace furrow::roulette {

inline constexpr int kStartingCash = 500;
inline constexpr int kWinPayout = 2;
/// Below this balance no chip can be placed, whatever its value.
inline constexpr int kLeastCashToBet = 2;

/// A value one of the chip buttons stands for: 1, 10 or 100.
[[nodiscard]] constexpr bool isChipValue(int value) noexcept {
    return value == 1 || value == 10 || value == 100;
}

/// Whether a chip of value `bet` may be placed with the balance `cash`: the balance covers the
/// chip and is at least 2, so it never goes below zero.
[[nodiscard]] constexpr bool canPlace(int cash, int bet) noexcept {
    return isChipValue(bet) && cash >= kLeastCashToBet && cash >= bet;
}

/// The balance once a chip of `bet` is placed.
[[nodiscard]] constexpr int charged(int cash, int bet) noexcept {
    return cash - bet;
}

/// The balance once a spin is won: 2 more, whatever the chip.
[[nodiscard]] constexpr int paid(int cash) noexcept {
    return cash + kWinPayout;
}

} // namespace furrow::roulette
