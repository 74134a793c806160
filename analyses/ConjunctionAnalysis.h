#pragma once

#include "analyses/CountAxis.h"
#include "history/Game.h"
#include "history/TwoYearTable.h"

#include <array>
#include <vector>

namespace zemplor {

// For the drawings of one period that hold the tested number among their regular numbers: how
// often each other regular number was drawn with it, and the bar chart figures.
struct ConjunctionAnalysis {
    int tested = 0;
    int numbers = 0;                                    // the regular numbers: 1..numbers
    int drawn = 0;                                      // the period's drawings that hold the tested number
    std::array<int, HighestRegularMax + 1> counts {};   // counts[n] for n = 1..numbers; counts[tested] is 0
    int lowest = 0;                                     // over the other numbers
    int highest = 0;                                    // over the other numbers, never below 1
    int scale = 1;
    int step = 1;
    std::array<int, HighestRegularMax + 1> heights {};  // (counts[n] - lowest) x scale
    std::vector<CountAxisTick> ticks;                   // only the labelled values have a tick

    [[nodiscard]] int Top(int n) const;
};

[[nodiscard]] ConjunctionAnalysis AnalyzeConjunction(const TwoYearTable& table, int time_period, int tested_number);

// A click in the chart area owns its number's column: for 45 numbers x 45 to 57 is number 1,
// x 617 to 629 is 45. Presses outside x 45..629, y 31..392 pick nothing.
[[nodiscard]] constexpr bool InConjunctionClickArea(int x, int y)
{
    return x >= 45 && x <= 629 && y >= 31 && y <= 392;
}
// The number under a click at x among `numbers` regular numbers (45 in the 1992 game); held to
// 1..numbers so that no x can pick a number off the chart.
[[nodiscard]] int NumberUnderClick(int x, int numbers = 45);

} // namespace zemplor
