#pragma once

#include "history/TwoYearTable.h"

#include <array>

namespace zemplor {

// The 'OVERDUE' ratings: every number scored over five consecutive segments of the two-year
// table, the recent ones weighing more; a high score means drawn less often than expected.
struct OverdueAnalysis {
    std::array<double, 46> raw_scores {}; // scores[n] before the shift, n = 1..45
    std::array<double, 46> scores {};     // shifted so that the lowest is 0
    double lowest = 0;                    // the lowest raw score, or 0 when none is negative
    double range = 0;                     // D: the highest shifted score
    int scale = 1;                        // pixels per unit of score
    std::array<int, 46> heights {};       // multiples of 4, at most 331

    [[nodiscard]] int Top(int n) const;
};

[[nodiscard]] OverdueAnalysis AnalyzeOverdue(const TwoYearTable& table, int number_kind);

// Trunc(331 / range), at least 1. All scores equal (range 0) draws every bar at 0; a range so
// small that the scale would not fit in 16 bits takes the largest scale that does, which keeps
// every bar inside the chart.
[[nodiscard]] int OverdueScale(double range);

} // namespace zemplor
