#pragma once

#include "analyses/CountAxis.h"
#include "history/TwoYearTable.h"

#include <array>
#include <vector>

namespace zemplor {

// How often each number was drawn in one period of the two-year table, and the bar chart figures.
struct FrequencyAnalysis {
    std::array<int, 46> counts {}; // counts[n] for n = 1..45; counts[0] takes empty cells
    int lowest = 0;                // the smallest of the 45 counts
    int highest = 0;               // the largest, never below 1
    int scale = 1;                 // pixels per unit of count
    int step = 1;                  // every step-th axis value is labelled
    std::array<int, 46> heights {}; // (counts[n] - lowest) x scale
    std::vector<CountAxisTick> ticks;

    [[nodiscard]] int Top(int n) const;
};

// Counts the regular numbers (five per drawing) or the PowerBall number of the rows of
// `time_period` (1..5; any other value counts nothing).
[[nodiscard]] FrequencyAnalysis AnalyzeFrequency(const TwoYearTable& table, int time_period, int number_kind);

} // namespace zemplor
