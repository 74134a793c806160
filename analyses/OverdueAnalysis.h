#pragma once

#include "history/Game.h"
#include "history/TwoYearTable.h"

#include <array>

namespace zemplor {

// The 'OVERDUE' ratings: every number scored over five consecutive segments of the two-year
// table, the recent ones weighing more; a high score means drawn less often than expected.
struct OverdueAnalysis {
    int numbers = 0;                                         // the kind's numbers: 1..numbers
    std::array<double, HighestRegularMax + 1> raw_scores {}; // scores[n] before the shift
    std::array<double, HighestRegularMax + 1> scores {};     // shifted so that the lowest is 0
    double lowest = 0;                                       // the lowest raw score, or 0 when none is negative
    double range = 0;                                        // D: the highest shifted score
    int scale = 1;                                           // pixels per unit of score
    std::array<int, HighestRegularMax + 1> heights {};       // multiples of 4, at most 331

    [[nodiscard]] int Top(int n) const;
};

// Over the kind's numbers of the table's game; a number's expected share of a drawing is
// 5 / R for the regular numbers and 1 / B for the bonus.
[[nodiscard]] OverdueAnalysis AnalyzeOverdue(const TwoYearTable& table, int number_kind);

// Trunc(331 / range), at least 1. All scores equal (range 0) draws every bar at 0; a range so
// small that the scale would not fit in 16 bits takes the largest scale that does, which keeps
// every bar inside the chart.
[[nodiscard]] int OverdueScale(double range);

} // namespace zemplor
