#include "AnalysisFixture.h"
#include "analyses/FrequencyChartAnalysis.h"
#include "analyses/Palette.h"
#include "history/DrawDate.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Framebuffer.h"
#include "platform/gfx/Png.h"
#include "screens/FrequencyChartScreen.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace zemplor;

namespace {

ProgramState EndingAt(int e, int kind)
{
    ProgramState state;
    state.ScreenState = FrequencyChartScreen;
    state.DrawCursor = e;
    state.DrawLimit = 491;
    state.NumberKind = kind;
    return state;
}

// 225 drawings in which every number comes up equally often: the regular numbers run through
// 1..45 every nine drawings, the PowerBall number every 45.
History EvenHistory()
{
    std::vector<DrawRecord> draws;
    for (int i = 0; i < 225; ++i) {
        DrawRecord r;
        for (int j = 0; j < 5; ++j)
            r.n[std::size_t(j)] = std::uint8_t(5 * (i % 9) + j + 1);
        r.n[5] = std::uint8_t(i % 45 + 1);
        draws.push_back(r);
    }
    return History(ArchiveTable(draws));
}

// The bar of the highest count is 331 pixels exactly in real numbers; the product may round down.
void ExpectFullBar(const FrequencyChartBar& bar)
{
    EXPECT_TRUE(bar.height == 331 || bar.height == 330) << bar.height;
    EXPECT_EQ(bar.top, 355 - bar.height);
    EXPECT_TRUE(bar.guide);
}

} // namespace

TEST(FrequencyChart, ScreenDescription)
{
    const ScreenType& screen_type = FrequencyChartType();
    EXPECT_EQ(screen_type.screen_state, 11);
    EXPECT_EQ(screen_type.caption, "Frequency Chart");
    EXPECT_EQ(screen_type.menu, "menu_1");
    ASSERT_EQ(screen_type.buttons.size(), 3u);
    EXPECT_EQ(screen_type.buttons[0].id, 1011);
    EXPECT_EQ(screen_type.buttons[0].text, "Regular ##");
    EXPECT_EQ(screen_type.buttons[1].id, 1012);
    EXPECT_EQ(screen_type.buttons[1].text, "PowerB ##");
    EXPECT_EQ(screen_type.buttons[2].id, 1017);
    EXPECT_EQ(screen_type.buttons[2].x, 563);
    EXPECT_EQ(screen_type.buttons[2].width, 70);
    Program program;
    program.state.ScreenState = 5;
    program.state.DrawCursor = 123;
    screen_type.open(program);
    EXPECT_EQ(program.state.ScreenState, 11);
    EXPECT_EQ(program.state.DrawCursor, 123);
}

TEST(FrequencyChart, ScalesOfTheBuiltinHistory)
{
    struct Case {
        int e, kind;
        int max, min;
        std::vector<int> at_max; // numbers with the highest count
        int at_min;              // a number with the lowest count
        double range;            // the scale is 331 / range
        int step;
        int first_tick, last_tick; // counts of the ticks drawn
    };
    const Case cases[] = {
        {0, Regular, 1, 0, {2, 25, 35, 41, 42}, 1, 1, 1, 1, 1},
        {0, PowerBall, 1, 0, {15}, 1, 1, 1, 1, 1},
        {44, PowerBall, 3, 0, {6, 12, 20, 33, 37}, 2, 3, 1, 1, 3},
        {490, Regular, 71, 36, {15}, 37, 35, 2, 37, 71},
        {490, PowerBall, 20, 5, {12, 26}, 25, 15, 1, 6, 20},
    };
    History history;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.e) + (c.kind == PowerBall ? " PowerBall" : " Regular"));
        FrequencyChartAnalysis chart = AnalyzeFrequencyChart(history, EndingAt(c.e, c.kind));
        EXPECT_EQ(chart.max, c.max);
        EXPECT_EQ(chart.min, c.min);
        EXPECT_EQ(chart.base, c.min);
        for (int n : c.at_max)
            EXPECT_EQ(chart.counts[std::size_t(n)], c.max) << n;
        EXPECT_EQ(chart.counts[std::size_t(c.at_min)], c.min);
        EXPECT_DOUBLE_EQ(chart.scale, 331.0 / c.range);
        EXPECT_EQ(chart.step, c.step);
        ASSERT_FALSE(chart.ticks.empty());
        EXPECT_EQ(chart.ticks.front().count, c.first_tick);
        EXPECT_EQ(chart.ticks.back().count, c.last_tick);
        EXPECT_EQ(int(chart.ticks.size()), c.last_tick - c.first_tick + 1);
        for (const auto& tick : chart.ticks) {
            EXPECT_LT(tick.rise, 335);
            EXPECT_EQ(tick.labelled, tick.count % c.step == 0) << tick.count;
        }
        int total = std::accumulate(chart.counts.begin() + 1, chart.counts.end(), 0);
        EXPECT_EQ(total, (c.e + 1) * c.kind);
        for (int n = 1; n <= 45; ++n) {
            const FrequencyChartBar& bar = chart.bars[std::size_t(n)];
            EXPECT_EQ(bar.x, 13 * n + 39);
            EXPECT_EQ(bar.guide, chart.counts[std::size_t(n)] != c.min) << n;
            if (chart.counts[std::size_t(n)] == c.max)
                ExpectFullBar(bar);
            if (chart.counts[std::size_t(n)] == c.min) {
                EXPECT_EQ(bar.height, 0);
                EXPECT_EQ(bar.top, 356); // a one-pixel stub
            }
        }
    }
}

TEST(FrequencyChart, TicksAndTextsOfSmallCharts)
{
    History history;
    FrequencyChartAnalysis first = AnalyzeFrequencyChart(history, EndingAt(0, Regular));
    ASSERT_EQ(first.ticks.size(), 1u);
    EXPECT_EQ(first.ticks[0].rise, 331); // label at (3, 16), tick at y = 24
    EXPECT_TRUE(first.ticks[0].labelled);
    EXPECT_EQ(first.from_text, "Wednesday April 22, 1992");
    EXPECT_EQ(first.to_text, "Wednesday April 22, 1992      (1 Draw)");
    EXPECT_EQ(first.heading, "Number of Times Regular Numbers Drawn");
    EXPECT_EQ(first.heading_x, 182);
    int stubs = 0;
    for (int n = 1; n <= 45; ++n)
        stubs += first.bars[std::size_t(n)].top == 356;
    EXPECT_EQ(stubs, 40);

    FrequencyChartAnalysis powerball = AnalyzeFrequencyChart(history, EndingAt(0, PowerBall));
    EXPECT_EQ(powerball.heading, "Number of Times PowerBall Numbers Drawn");
    EXPECT_EQ(powerball.heading_x, 174);
    for (int n = 1; n <= 45; ++n)
        EXPECT_EQ(powerball.bars[std::size_t(n)].guide, n == 15) << n;

    // End drawing 44, PowerBall: ticks for 1 and 2 at y = 245 and 135, for 3 level with the top bars.
    FrequencyChartAnalysis e44 = AnalyzeFrequencyChart(history, EndingAt(44, PowerBall));
    ASSERT_EQ(e44.ticks.size(), 3u);
    EXPECT_EQ(355 - e44.ticks[0].rise, 245);
    EXPECT_EQ(355 - e44.ticks[1].rise, 135);
    for (int n = 1; n <= 45; ++n)
        if (e44.counts[std::size_t(n)] == 3) {
            EXPECT_EQ(e44.bars[std::size_t(n)].height, e44.ticks[2].rise) << n;
        }

    FrequencyChartAnalysis last = AnalyzeFrequencyChart(history, EndingAt(490, Regular));
    EXPECT_EQ(last.to_text, "Wednesday January  1, 1997    (491 Draws)");
    // The passes for 72 and 73 (rises 340 and 349) draw nothing: the last tick is 71's, level
    // with the bar of number 15.
    EXPECT_EQ(last.ticks.back().count, 71);
    EXPECT_EQ(last.ticks.back().rise, last.bars[15].height);
}

// With every count the same there is no spread to scale: the axis starts one count lower, and
// every bar stands at the full height with a finite scale and its label.
TEST(FrequencyChart, EqualCountsGiveASoundChart)
{
    struct Case {
        int e, kind, count;
    };
    const Case cases[] = {{8, Regular, 1}, {17, Regular, 2}, {44, Regular, 5}, {44, PowerBall, 1}, {89, PowerBall, 2}};
    History history = EvenHistory();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.e) + (c.kind == PowerBall ? " PowerBall" : " Regular"));
        FrequencyChartAnalysis chart = AnalyzeFrequencyChart(history, EndingAt(c.e, c.kind));
        EXPECT_EQ(chart.max, c.count);
        EXPECT_EQ(chart.min, c.count);
        EXPECT_EQ(chart.base, c.count - 1);
        EXPECT_DOUBLE_EQ(chart.scale, 331.0);
        EXPECT_EQ(chart.step, 1);
        ASSERT_EQ(chart.ticks.size(), 1u);
        EXPECT_EQ(chart.ticks[0].count, c.count);
        EXPECT_EQ(chart.ticks[0].rise, 331);
        for (int n = 1; n <= 45; ++n)
            ExpectFullBar(chart.bars[std::size_t(n)]);
    }
    // One more drawing breaks the tie: back to the ordinary scale.
    FrequencyChartAnalysis chart = AnalyzeFrequencyChart(history, EndingAt(9, Regular));
    EXPECT_EQ(chart.max, 2);
    EXPECT_EQ(chart.min, 1);
    EXPECT_EQ(chart.base, 1);

    Program program;
    program.history = EvenHistory();
    program.state = EndingAt(8, Regular);
    gfx::Framebuffer fb = fixture::Render(FrequencyChartPaint, program);
    for (int n = 1; n <= 45; ++n)
        EXPECT_EQ(fb.pixel(13 * n + 39, 25), palette::Purple) << n; // every bar reaches the top
    EXPECT_TRUE(fixture::CountPixels(fb, {3, 355, 35, 369}, palette::Purple) > 0); // the base label
}

TEST(FrequencyChart, CountsAnAddedDrawing)
{
    Program program;
    program.history.Store(491, DrawRecord {{37, 38, 39, 40, 41, 25}});
    FrequencyChartAnalysis before = AnalyzeFrequencyChart(program.history, EndingAt(490, Regular));
    FrequencyChartAnalysis after = AnalyzeFrequencyChart(program.history, EndingAt(491, Regular));
    EXPECT_EQ(after.counts[37], before.counts[37] + 1);
    EXPECT_EQ(after.min, 37); // number 37 is still the lowest, one count higher
    EXPECT_EQ(after.to_text, "Saturday January  4, 1997     (492 Draws)");
    FrequencyChartAnalysis powerball = AnalyzeFrequencyChart(program.history, EndingAt(491, PowerBall));
    EXPECT_EQ(powerball.counts[25], 6);
    // A cursor past the latest drawing counts up to the latest one.
    FrequencyChartAnalysis beyond = AnalyzeFrequencyChart(program.history, EndingAt(600, Regular));
    EXPECT_EQ(beyond.end_draw, 491);
    EXPECT_EQ(beyond.counts, after.counts);
}

TEST(FrequencyChart, Paint)
{
    Program program;
    program.state = EndingAt(0, Regular);
    gfx::Framebuffer fb = fixture::Render(FrequencyChartPaint, program);
    EXPECT_EQ(fb.pixel(1, 200), palette::Red);            // box border
    EXPECT_EQ(fb.pixel(300, 357), palette::DarkGreen);    // base line
    EXPECT_EQ(fb.pixel(40, 100), palette::DarkGreen);     // vertical axis
    // The bar of number 2 runs from 355 up to its top y = 24, that end point excluded; the
    // guide lines of the higher numbers cross at 24.
    EXPECT_EQ(fb.pixel(65, 25), palette::Purple);
    EXPECT_EQ(fb.pixel(65, 355), palette::Purple);
    EXPECT_NE(fb.pixel(65, 24), palette::Purple);
    EXPECT_EQ(fb.pixel(65, 23), palette::LightGrey);
    EXPECT_EQ(fb.pixel(13 * 3 + 39, 355), palette::Purple); // the stub of number 3
    EXPECT_EQ(fb.pixel(13 * 3 + 39, 354), palette::LightGrey);
    EXPECT_EQ(fb.pixel(36, 24), palette::Purple);         // long tick for 1
    EXPECT_TRUE(fixture::CountPixels(fb, {3, 16, 34, 30}, palette::Purple) > 0); // its label
    EXPECT_TRUE(fixture::CountPixels(fb, {3, 355, 34, 369}, palette::Purple) > 0); // label 0
    EXPECT_TRUE(fixture::CountPixels(fb, {42, 24, 63, 25}, palette::Magenta) > 0); // guide line of number 2
    EXPECT_FALSE(fixture::CountPixels(fb, {42, 100, 63, 354}, palette::Magenta) > 0);
    EXPECT_TRUE(fixture::CountPixels(fb, {182, 5, 400, 19}, palette::Blue) > 0); // heading
    EXPECT_TRUE(fixture::CountPixels(fb, {13 * 45 + 35, 363, 13 * 45 + 45, 390}, palette::Navy) > 0); // "4" over "5"
    EXPECT_TRUE(fixture::CountPixels(fb, {51, 415, 300, 429}, palette::Blue) > 0); // the count text

    program.state = EndingAt(490, Regular);
    fb = fixture::Render(FrequencyChartPaint, program);
    gfx::write_png(fb, "/tmp/frequency-chart.png");
    // Number 37 has the lowest count: a stub and no guide line.
    EXPECT_EQ(fb.pixel(13 * 37 + 39, 355), palette::Purple);
    EXPECT_EQ(fb.pixel(13 * 37 + 39, 354), palette::LightGrey);
    program.state = EndingAt(490, PowerBall);
    gfx::write_png(fixture::Render(FrequencyChartPaint, program), "/tmp/frequency-chart-powerball.png");
}

// The kind buttons repaint only the chart area: what lies below it is the same for both kinds.
TEST(FrequencyChart, KindChangesNothingBelowTheChartArea)
{
    Program program;
    program.state = EndingAt(300, Regular);
    gfx::Framebuffer regular = fixture::Render(FrequencyChartPaint, program);
    program.state.NumberKind = PowerBall;
    gfx::Framebuffer powerball = fixture::Render(FrequencyChartPaint, program);
    for (int y = 394; y < 440; ++y)
        for (int x = 0; x < 638; ++x)
            ASSERT_EQ(regular.pixel(x, y), powerball.pixel(x, y)) << x << "," << y;
    EXPECT_FALSE(regular == powerball);
}
