#pragma once

#include "analyses/CountAxis.h"
#include "history/Game.h"
#include "history/TwoYearTable.h"

#include <array>
#include <vector>

namespace zemplor {

// How often each number was drawn in one period of the two-year table, and the bar chart figures.
struct FrequencyAnalysis {
    int numbers = 0;                                    // the kind's numbers: 1..numbers
    std::array<int, HighestRegularMax + 1> counts {};   // counts[n] for n = 1..numbers; counts[0] takes empty cells
    int lowest = 0;                                     // the smallest of the kind's counts
    int highest = 0;                                    // the largest, never below 1
    int scale = 1;                                      // pixels per unit of count
    int step = 1;                                       // every step-th axis value is labelled
    std::array<int, HighestRegularMax + 1> heights {};  // (counts[n] - lowest) x scale
    std::vector<CountAxisTick> ticks;

    [[nodiscard]] int Top(int n) const;
};

// Counts the regular numbers (five per drawing) or the bonus number of the rows of `time_period`
// (1..5; any other value counts nothing), over the kind's numbers of the table's game.
// With labels_apart, no axis label touches the lowest count's label at the base (the default
// game keeps the labels its axis always had, which may touch).
[[nodiscard]] FrequencyAnalysis AnalyzeFrequency(const TwoYearTable& table, int time_period, int number_kind,
    bool labels_apart = false);

} // namespace zemplor
