/*
 * Counts how often each number of one kind was drawn in a period and derives the bar chart from
 * it. The counts set the lowest and highest value, from which scale, label step, heights and ticks
 * follow in that order.
 */
#include "analyses/FrequencyAnalysis.h"

#include "analyses/BarLayout.h"
#include "history/NumberKind.h"
#include "history/PeriodTable.h"
#include "platform/font/BitmapFont.h"

namespace zemplor {

namespace {

constexpr int ChartSpan = 331;
constexpr int AxisLoopBound = 350;
constexpr int AxisLabelBound = 335;
constexpr int TickLabelBase = 347; // a tick's label stands at TickLabelBase - offset
constexpr int LowestLabelTop = 350;

} // namespace

int FrequencyAnalysis::Top(int n) const { return BarTop(heights[std::size_t(n)]); }

FrequencyAnalysis AnalyzeFrequency(const TwoYearTable& table, int time_period, int number_kind, bool labels_apart)
{
    FrequencyAnalysis a;
    a.numbers = table.NumberCount(number_kind);
    auto count = [&a](int n) {
        // Index 0 is let in on purpose to absorb empty cells; the loops over 1..numbers ignore it.
        if (n >= 0 && n <= a.numbers)
            ++a.counts[std::size_t(n)];
    };
    // An unknown period begins at the end row and so counts nothing.
    int first = time_period >= 1 && time_period <= 5 ? table.FirstRow(time_period) : table.NextRow();
    for (int r = first; r < table.NextRow(); ++r) {
        for (int n : table.Places(r, number_kind == PowerBall ? PowerBall : Regular))
            count(n);
    }

    a.highest = 1;
    a.lowest = 32000;
    for (int n = 1; n <= a.numbers; ++n) {
        int c = a.counts[std::size_t(n)];
        if (c > a.highest)
            a.highest = c;
        if (c < a.lowest)
            a.lowest = c;
    }

    // Counts from 8 to 30 give 331 / 22 = 15 pixels per count, a label step of 2 and a tallest bar
    // of 330. If all counts are equal, the heights are all 0 and Top shows stubs.
    a.scale = CountScale(ChartSpan, a.highest, a.lowest);
    a.step = LabelStep(a.scale);
    for (int n = 1; n <= a.numbers; ++n)
        a.heights[std::size_t(n)] = (a.counts[std::size_t(n)] - a.lowest) * a.scale;
    a.ticks = CountAxisTicks(a.lowest, a.scale, a.step, AxisLoopBound, AxisLabelBound, true);
    // A label stands at 347 - offset, the lowest count's at 350: apart when a label's cell ends
    // at 350 or above.
    if (labels_apart)
        KeepLabelsApartFromLowest(a.ticks, gfx::BitmapFont::system().height() - (LowestLabelTop - TickLabelBase));
    return a;
}

} // namespace zemplor
