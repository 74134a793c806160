/*
 * Counts each number's appearances from the first drawing through the selected one and prepares
 * the chart's bars, axis and texts. Unlike the whole-pixel scale of CountScale, the scale here is
 * fractional, so large counts still spread over the chart's height. Base and scale must be settled
 * before ticks and bars, which both measure from them.
 */
#include "analyses/FrequencyChartAnalysis.h"

#include "analyses/BarLayout.h"
#include "history/DrawDate.h"
#include "history/DrawNumbers.h"
#include "history/TextPadding.h"
#include "platform/font/BitmapFont.h"

#include <algorithm>
#include <cmath>

namespace zemplor {

FrequencyChartAnalysis AnalyzeFrequencyChart(const History& history, const Selection& state)
{
    FrequencyChartAnalysis chart;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    chart.end_draw = std::clamp(state.DrawCursor, 0, std::max(history.LatestDraw(), 0));
    chart.kind = state.NumberKind == PowerBall ? PowerBall : Regular;
    chart.numbers = history.NumberCount(chart.kind);
    chart.columns = NumberColumns(chart.numbers);

    const ArchiveTable& archive = history.Archive();
    auto count = [&chart](int n) {
        if (n >= 1 && n <= chart.numbers)
            ++chart.counts[std::size_t(n)];
    };
    // The end drawing is included; the second test stops the loop at once for an empty archive.
    for (int k = 0; k <= chart.end_draw && k < archive.DrawCount(); ++k) {
        ForEachPlace(archive[k], history.game(), chart.kind, count);
    }

    chart.max = 1;
    chart.min = 32000;
    for (int n = 1; n <= chart.numbers; ++n) {
        chart.max = std::max(chart.max, chart.counts[std::size_t(n)]);
        chart.min = std::min(chart.min, chart.counts[std::size_t(n)]);
    }
    // This keeps max - base at 1 or more, so the division below is never by zero. If every number
    // has count 7, the base is 6.
    chart.base = chart.max > chart.min ? chart.min : chart.max - 1;

    chart.scale = 331.0 / double(chart.max - chart.base);
    if (chart.scale < 0.1)
        chart.scale = 0.1;
    chart.step = static_cast<int>(16.0 / chart.scale) + 1;

    int y = 0;
    double a = 0;
    int t = chart.base;
    // The exact sum is kept in `a` and only its copy is truncated, so rounding does not build up.
    // A spread of 100 gives scale 3.31, ticks at 3, 6, 9 and a label step of 5.
    while (double(y) + chart.scale < 350.0) {
        a += chart.scale;
        y = static_cast<int>(a);
        ++t;
        if (y < 335)
            chart.ticks.push_back({y, t, t % chart.step == 0});
    }

    for (int n = 1; n <= chart.numbers; ++n) {
        int c = chart.counts[std::size_t(n)];
        FrequencyChartBar& bar = chart.bars[std::size_t(n)];
        bar.x = BarX(chart.columns, n);
        // At scale 3.31 a count 50 above the base gives 165.5, cut to 165, with its top at y 190.
        bar.height = static_cast<int>(double(c - chart.base) * chart.scale);
        bar.top = bar.height == 0 ? 356 : 355 - bar.height;
        bar.guide = c != chart.base;
    }

    // Centred where the regular heading stands at x 182, half a pixel to the left.
    chart.heading = "Number of Times " + KindName(chart.kind, history.game()) + " Numbers Drawn";
    const gfx::BitmapFont& font = gfx::BitmapFont::system();
    const int spare = font.text_width("Number of Times Regular Numbers Drawn") - font.text_width(chart.heading);
    // A heading wider than the regular one makes `spare` negative; floor still rounds left, so -3
    // moves it by -2, where truncation would give -1.
    chart.heading_x = 182 + static_cast<int>(std::floor(spare / 2.0));
    chart.from_text = DrawDateText(history.DateOf(0));
    if (archive.DrawCount() == 0)
        chart.to_text = PadRight(chart.from_text, 29) + " (0 Draws)";
    else
        chart.to_text = DrawDateCountText(history.DateOf(chart.end_draw), chart.end_draw);
    return chart;
}

} // namespace zemplor
