#pragma once

#include <string_view>

namespace zemplor {

// The layout shared by the bar charts of the 45 numbers: bars stand on y 355, one 13-pixel
// column per number, labels written vertically below the base line.

inline constexpr int BarBase = 355;

// The x of number n's bar (its label stands 4 pixels to the left).
[[nodiscard]] constexpr int BarX(int n) { return 13 * n + 39; }
// The top of a bar of height h: a bar of height 0 still shows a one-pixel stub (355 to 356).
[[nodiscard]] constexpr int BarTop(int h) { return h == 0 ? BarBase + 1 : BarBase - h; }

// The heading of the charts that count regular or PowerBall numbers; padded so that either
// covers the other.
[[nodiscard]] std::string_view KindHeading(int number_kind);
// "Past 2 Years - 208 Draws" and so on for periods 1 to 5; empty for any other value.
[[nodiscard]] std::string_view PeriodTitle(int time_period);

} // namespace zemplor
