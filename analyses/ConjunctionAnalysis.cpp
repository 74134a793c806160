/*
 * Counts how often the other regular numbers came up in the drawings that hold the tested number,
 * then turns the counts into bar heights and axis ticks. The steps build on each other: counts
 * give lowest and highest, these give the scale, and the scale gives label step, heights and
 * ticks.
 */
#include "analyses/ConjunctionAnalysis.h"

#include "analyses/BarLayout.h"
#include "history/NumberKind.h"
#include "history/PeriodTable.h"


namespace zemplor {

namespace {

constexpr int ChartSpan = 317;
constexpr int AxisLoopBound = 360;
constexpr int AxisLabelBound = 340;

} // namespace

int ConjunctionAnalysis::Top(int n) const { return BarTop(heights[std::size_t(n)]); }

ConjunctionAnalysis AnalyzeConjunction(const TwoYearTable& table, int time_period, int tested_number)
{
    ConjunctionAnalysis a;
    a.tested = tested_number;
    a.numbers = table.NumberCount(Regular);
    // An unknown period starts at the end row, so the loop visits nothing and the counts stay 0.
    int first = time_period >= 1 && time_period <= 5 ? table.FirstRow(time_period) : table.NextRow();
    for (int r = first; r < table.NextRow(); ++r) {
        // Each drawing counts once, however the tested number is recorded in it: its k - 1
        // companions, and the tested number itself for the count of its drawings.
        const NumberList drawn = table.Places(r, Regular);
        if (!drawn.Contains(tested_number))
            continue;
        for (int n : drawn)
            if (n >= 0 && n <= a.numbers)
                ++a.counts[std::size_t(n)];
    }
    if (tested_number >= 1 && tested_number <= a.numbers) {
        // The tested number's own count equals the matching drawings. It moves to `drawn` and is
        // cleared, as it is not a companion.
        a.drawn = a.counts[std::size_t(tested_number)];
        a.counts[std::size_t(tested_number)] = 0;
    }

    a.highest = 1;
    a.lowest = 32000;
    for (int n = 1; n <= a.numbers; ++n) {
        if (n == tested_number)
            continue;
        int c = a.counts[std::size_t(n)];
        if (c > a.highest)
            a.highest = c;
        if (c < a.lowest)
            a.lowest = c;
    }

    // With counts from 2 to 9 the scale is 317 / 7 = 45, and the tallest bar is 7 x 45 = 315.
    a.scale = CountScale(ChartSpan, a.highest, a.lowest);
    a.step = LabelStep(a.scale);
    // The tested number is held at height 0; its cleared count less `lowest` could be negative.
    for (int n = 1; n <= a.numbers; ++n)
        a.heights[std::size_t(n)] = n == tested_number ? 0 : (a.counts[std::size_t(n)] - a.lowest) * a.scale;
    a.ticks = CountAxisTicks(a.lowest, a.scale, a.step, AxisLoopBound, AxisLabelBound, false);
    return a;
}

int NumberUnderClick(int x, int numbers) { return NumberAtX(NumberColumns(numbers), x); }

} // namespace zemplor
