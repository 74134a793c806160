#pragma once

#include <array>
#include <cstdint>

namespace zemplor {

// One drawing of a game of k regular and m bonus numbers (k + m at most MaxNumbersPerDraw):
// positions 1..k the regular numbers in recorded order, positions k + 1..k + m the bonus numbers.
// A 0 means no number (the empty slot of the next drawing). A bonus number is kept as its place
// in the bonus range (1 for the lowest), so that a range from 0 (a digit 0..9) still leaves 0 for
// "no number"; for a range from 1, the common case, that is the number itself. Read a drawing's
// numbers through RegularNumbers and BonusNumbers (history/DrawNumbers.h), which know the shape.
inline constexpr int MaxNumbersPerDraw = 10;

struct DrawRecord {
    std::array<std::uint8_t, MaxNumbersPerDraw> n {};

    [[nodiscard]] constexpr int operator()(int position) const { return n[std::size_t(position - 1)]; }
    // The positions of the five-plus-one shape, the default game's.
    [[nodiscard]] constexpr int Regular(int i) const { return n[std::size_t(i - 1)]; }
    [[nodiscard]] constexpr int PowerBall() const { return n[5]; }
    [[nodiscard]] constexpr bool IsEmpty() const { return n == std::array<std::uint8_t, MaxNumbersPerDraw> {}; }
    constexpr bool operator==(const DrawRecord&) const = default;
};

// The default game's shape: five regular numbers and one bonus number.
inline constexpr int NumbersPerDraw = 6;
inline constexpr int HighestNumber = 45;

} // namespace zemplor
