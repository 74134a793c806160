#pragma once

#include "analyses/AreaDivision.h"
#include "history/Game.h"
#include "history/TwoYearTable.h"

#include <string>
#include <string_view>

namespace zemplor {

// The layout shared by the bar charts of a kind's numbers: bars stand on y 355, the numbers
// share x 45..629 in columns of equal width (13 pixels for 45 numbers), labels written vertically
// below the base line.

inline constexpr int BarBase = 355;
inline constexpr int NumberAreaLeft = 45;
inline constexpr int NumberAreaWidth = 585;
// A label digit of the system font is 7 pixels wide.
inline constexpr int LabelWidth = 7;
// The two characters of a label stand one under the other.
inline constexpr int LabelTop = 363;
inline constexpr int LabelSecondTop = 376;

// The columns of `count` numbers (1..count) over x 45..629.
[[nodiscard]] constexpr AreaDivision NumberColumns(int count) { return DivideArea(NumberAreaLeft, NumberAreaWidth, count); }
// The x of number n's label: centred in its column, rounded to the left.
[[nodiscard]] constexpr int LabelX(const AreaDivision& columns, int n) { return columns.At(n) + (columns.step - LabelWidth) / 2; }
// The x of number n's bar (a pen of 3 covers x - 1 .. x + 1): 4 pixels right of its label.
[[nodiscard]] constexpr int BarX(const AreaDivision& columns, int n) { return LabelX(columns, n) + 4; }
// The same for the 45 numbers of the 1992 game.
[[nodiscard]] constexpr int BarX(int n) { return BarX(NumberColumns(45), n); }
// The number whose column holds x; a click beside the columns takes the nearest end, so no x
// picks a number off the chart.
[[nodiscard]] constexpr int NumberAtX(const AreaDivision& columns, int x)
{
    if (columns.count <= 0)
        return 0;
    if (x < columns.first)
        return 1;
    const int n = columns.step > 0 ? (x - columns.first) / columns.step + 1 : 1;
    return n > columns.count ? columns.count : n;
}
// The top of a bar of height h: a bar of height 0 still shows a one-pixel stub (355 to 356).
[[nodiscard]] constexpr int BarTop(int h) { return h == 0 ? BarBase + 1 : BarBase - h; }

// The texts of a kind for a game: "Regular" or the bonus number's name ("PowerBall").
[[nodiscard]] std::string KindName(int number_kind, const Game& game);
// The heading of the charts that count regular or bonus numbers, as every screen writes it
// (NumbersHeading, analyses/GameTexts.h); a bonus name too long to leave room for the period
// title beside the heading is cut.
[[nodiscard]] std::string KindHeading(int number_kind, const Game& game);
// "Past 2 Years - 208 Draws" and so on for periods 1 to 5, with the drawings the period holds
// ("Past 2 Years - 312 Draws", "Past Year - 1 Draw"); empty for any other value.
[[nodiscard]] std::string PeriodTitle(int time_period, const TwoYearTable& table);
// The expected share of a number among the drawings, as the Regression Analyzer shows it:
// "{11.11%}" for 5 of 45, "{2.222%}" for 1 of 45, four digits in all.
[[nodiscard]] std::string ExpectedShareText(int per_draw, int numbers);

} // namespace zemplor
