/*
 * Scores numbers by how far they fall short of their expected share, over five segments of the
 * two-year table weighted 1 to 5. The raw scores are then shifted so that none is negative, and
 * the resulting range sets the scale for the bar heights.
 */
#include "analyses/OverdueAnalysis.h"

#include "analyses/BarLayout.h"
#include "history/NumberKind.h"
#include "history/PeriodTable.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace zemplor {

namespace {

constexpr int ChartSpan = 331;
constexpr int Segments = 5;

} // namespace

int OverdueAnalysis::Top(int n) const { return BarTop(heights[std::size_t(n)]); }

int OverdueScale(double range)
{
    constexpr int Largest = std::numeric_limits<std::int16_t>::max();
    if (!(range > 0))
        return 1;
    // Tested before the cast, because a tiny range gives a quotient too large for an int.
    if (ChartSpan / range >= Largest)
        return Largest;
    int scale = static_cast<int>(ChartSpan / range);
    return scale == 0 ? 1 : scale;
}

OverdueAnalysis AnalyzeOverdue(const TwoYearTable& table, int number_kind)
{
    OverdueAnalysis a;
    const int k = number_kind == PowerBall ? PowerBall : Regular;
    a.numbers = table.NumberCount(k);
    const double expected = double(table.DrawnCount(k)) / double(a.numbers);

    for (int s = 1; s <= Segments; ++s) {
        std::array<int, HighestRegularMax + 1> counts {};
        auto count = [&](int n) {
            if (n >= 1 && n <= a.numbers)
                ++counts[std::size_t(n)];
        };
        // Segment s ends where s + 1 begins, so FirstRow is also asked for 6.
        for (int r = table.FirstRow(s); r < table.FirstRow(s + 1); ++r) {
            for (int n : table.Places(r, k))
                count(n);
        }
        // The divisor is the segment's length in weeks, not its number of drawings. A history
        // without drawings has no weeks: nothing to rate.
        const double weeks = table.PeriodWeeks(s);
        if (!(weeks > 0))
            continue;
        for (int n = 1; n <= a.numbers; ++n) {
            double c = counts[std::size_t(n)];
            // Subtracting makes rarely drawn numbers score high. With 5 of 45 expected (0.111), 3
            // hits in 6 weeks at s = 5 take off (0.5 - 0.111) x 5 = 1.94, while no hits add 0.56.
            a.raw_scores[std::size_t(n)] -= ((c / weeks) - expected) * s;
        }
    }

    // Starting at 0 means scores are shifted only if one is negative: -1.5 to 2.0 becomes 0 to
    // 3.5.
    double lowest = 0;
    double highest = a.raw_scores[1];
    for (int n = 1; n <= a.numbers; ++n) {
        double score = a.raw_scores[std::size_t(n)];
        if (score < lowest)
            lowest = score;
        if (score > highest)
            highest = score;
    }
    a.lowest = lowest;
    a.scores = a.raw_scores;
    if (lowest < 0) {
        for (int n = 1; n <= a.numbers; ++n)
            a.scores[std::size_t(n)] -= lowest;
        highest -= lowest;
    }
    a.range = highest;

    a.scale = OverdueScale(a.range);
    // Heights come out as multiples of 4. Range 3.5 gives scale 94 and factor 23.5, so the top
    // score yields 4 x 82 = 328.
    const double factor = a.scale * 0.25;
    for (int n = 1; n <= a.numbers; ++n)
        a.heights[std::size_t(n)] = 4 * static_cast<int>(a.scores[std::size_t(n)] * factor);
    return a;
}

} // namespace zemplor
