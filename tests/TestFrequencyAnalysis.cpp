#include "AnalysisFixture.h"
#include "analyses/BarLayout.h"
#include "analyses/CountAxis.h"
#include "analyses/FrequencyAnalysis.h"
#include "history/PeriodTable.h"
#include "screens/FrequencyAnalyzerScreen.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

using namespace zemplor;
using namespace zemplor::fixture;

namespace {

// Pixels of `area` where two pictures differ.
int DifferingPixels(const gfx::Framebuffer& a, const gfx::Framebuffer& b, const gfx::Rect& area)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace

TEST(FrequencyAnalysis, BuiltinHistoryFigures)
{
    History history;
    struct Case {
        int kind;
        int period;
        int lowest;
        int highest;
        int scale;
        std::vector<int> at_lowest;
        std::vector<int> at_highest;
        int first_label;
        int last_label;
    };
    const Case cases[] = {
        {Regular, 1, 13, 32, 17, {29}, {15, 38}, 14, 32},
        {Regular, 5, 0, 4, 82, {}, {13, 17}, 1, 4},
        {PowerBall, 1, 1, 9, 41, {25}, {9, 10, 42}, 2, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " period " << c.period);
        FrequencyAnalysis a = AnalyzeFrequency(history.TwoYear(), c.period, c.kind);
        EXPECT_EQ(a.lowest, c.lowest);
        EXPECT_EQ(a.highest, c.highest);
        EXPECT_EQ(a.scale, c.scale);
        EXPECT_EQ(a.step, 1);
        std::vector<int> lowest, highest;
        for (int n = 1; n <= 45; ++n) {
            if (a.counts[std::size_t(n)] == a.lowest)
                lowest.push_back(n);
            if (a.counts[std::size_t(n)] == a.highest)
                highest.push_back(n);
            EXPECT_EQ(a.heights[std::size_t(n)], (a.counts[std::size_t(n)] - a.lowest) * a.scale);
            EXPECT_LE(a.heights[std::size_t(n)], 331);
        }
        if (!c.at_lowest.empty()) {
            EXPECT_EQ(lowest, c.at_lowest);
        }
        EXPECT_EQ(highest, c.at_highest);
        int total = std::accumulate(a.counts.begin() + 1, a.counts.end(), 0);
        EXPECT_EQ(total, c.kind * history.TwoYear().PeriodDraws(c.period));

        ASSERT_FALSE(a.ticks.empty());
        EXPECT_EQ(a.ticks.front(), (CountAxisTick {c.scale, c.first_label, true}));
        EXPECT_EQ(a.ticks.back().value, c.last_label);
        for (std::size_t k = 0; k < a.ticks.size(); ++k)
            EXPECT_EQ(a.ticks[k].offset, int(k + 1) * c.scale);
    }
}

TEST(FrequencyAnalysis, PastSixWeeksHasFifteenNumbersAtZero)
{
    History history;
    FrequencyAnalysis a = AnalyzeFrequency(history.TwoYear(), 5, Regular);
    int at_zero = 0;
    for (int n = 1; n <= 45; ++n)
        at_zero += a.counts[std::size_t(n)] == 0;
    EXPECT_EQ(at_zero, 15);
}

TEST(FrequencyAnalysis, BarTopsOfTheBuiltinHistory)
{
    History history;
    FrequencyAnalysis a = AnalyzeFrequency(history.TwoYear(), 1, Regular);
    EXPECT_EQ(a.Top(15), 32);
    EXPECT_EQ(a.Top(38), 32);
    EXPECT_EQ(a.Top(29), 356); // the lowest count: a stub from 355 to 356
}

TEST(CountAxis, ScaleAndStepAroundTheLabelLimit)
{
    struct Case {
        int highest, lowest, scale, step;
    };
    const Case cases[] = {
        {32, 13, 17, 1}, // range 19: every value labelled
        {33, 13, 16, 2}, // range 20: every second
        {4, 0, 82, 1},
        {1, 0, 331, 1},
        {400, 0, 1, 17}, // 331 / 400 truncates to 0, taken as 1
        {7, 7, 331, 1},  // all counts equal: drawn as a range of one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.highest << " - " << c.lowest);
        int scale = CountScale(331, c.highest, c.lowest);
        EXPECT_EQ(scale, c.scale);
        EXPECT_EQ(LabelStep(scale), c.step);
    }
}

TEST(CountAxis, StepTwoDrawsShortTicksBetweenLabels)
{
    std::vector<CountAxisTick> ticks = CountAxisTicks(13, 16, 2, 350, 335, true);
    ASSERT_EQ(ticks.size(), 20u);
    EXPECT_EQ(ticks[0], (CountAxisTick {16, 14, true}));
    EXPECT_EQ(ticks[1], (CountAxisTick {32, 15, false}));
    EXPECT_EQ(ticks.back(), (CountAxisTick {320, 33, false}));

    // Only the labelled ones when short ticks are not drawn.
    std::vector<CountAxisTick> labelled = CountAxisTicks(13, 16, 2, 350, 335, false);
    ASSERT_EQ(labelled.size(), 10u);
    for (const CountAxisTick& t : labelled)
        EXPECT_TRUE(t.labelled && t.value % 2 == 0);
}

TEST(FrequencyAnalysis, AllCountsEqualGivesAFlatChart)
{
    // Past 6 Weeks: nine drawings hold each number once, three are empty.
    std::vector<DrawRecord> rows = EachNumberOnce();
    rows.insert(rows.end(), 3, DrawRecord {});
    History history = HistoryWithRows(rows);
    FrequencyAnalysis a = AnalyzeFrequency(history.TwoYear(), 5, Regular);
    EXPECT_EQ(a.lowest, 1);
    EXPECT_EQ(a.highest, 1);
    EXPECT_EQ(a.scale, 331);
    EXPECT_EQ(a.step, 1);
    for (int n = 1; n <= 45; ++n)
        EXPECT_EQ(a.Top(n), 356);
    ASSERT_EQ(a.ticks.size(), 1u);
    EXPECT_EQ(a.ticks[0], (CountAxisTick {331, 2, true}));

    // The same for PowerBall numbers in a history where none was ever drawn: highest stays 1.
    History empty = HistoryWithRows({}, DrawRecord {});
    FrequencyAnalysis b = AnalyzeFrequency(empty.TwoYear(), 1, PowerBall);
    EXPECT_EQ(b.lowest, 0);
    EXPECT_EQ(b.highest, 1);
    EXPECT_EQ(b.scale, 331);
}

TEST(FrequencyAnalyzerScreen, OpenSetsStateAndPeriod)
{
    Program program;
    program.state.TimePeriod = 6;
    program.state.NumberKind = PowerBall;
    const ScreenType& screen_type = FrequencyAnalyzerType();
    screen_type.open(program);
    EXPECT_EQ(program.state.ScreenState, 1);
    EXPECT_EQ(program.state.TimePeriod, 1);
    EXPECT_EQ(program.state.NumberKind, PowerBall); // the kind chosen last stays
    EXPECT_EQ(screen_type.caption, "Frequency Analyzer");
    EXPECT_EQ(screen_type.menu, "menu1");
    ASSERT_EQ(screen_type.buttons.size(), 3u);
    EXPECT_EQ(screen_type.buttons[0].id, 1011);
    EXPECT_EQ(screen_type.buttons[1].text, "PowerBall Numbers");
    EXPECT_EQ(screen_type.buttons[2].x, 423);
    EXPECT_EQ(screen_type.buttons[2].width, 209);
    EXPECT_EQ(screen_type.mouse, nullptr);
}

TEST(FrequencyAnalyzerScreen, PaintsBarsGuidesAndLabels)
{
    Program program;
    FrequencyAnalyzerType().open(program);
    gfx::Framebuffer fb = Render(FrequencyAnalyzerType().paint, program);
    SavePng(fb, "/tmp/frequency-analyzer.png");

    // Box border, base line and axis.
    EXPECT_EQ(fb.pixel(1, 200), palette::Red);
    EXPECT_EQ(fb.pixel(300, 357), palette::DarkGreen);
    EXPECT_EQ(fb.pixel(629, 357), palette::DarkGreen);
    EXPECT_EQ(fb.pixel(40, 100), palette::DarkGreen);

    // Number 15's bar reaches y 32 (its top pixel is 33, the end point excluded); above it is empty.
    EXPECT_EQ(fb.pixel(BarX(15), 355), palette::Purple);
    EXPECT_EQ(fb.pixel(BarX(15), 33), palette::Purple);
    EXPECT_EQ(fb.pixel(BarX(15) + 1, 33), palette::Purple);
    EXPECT_EQ(fb.pixel(BarX(15), 31), palette::LightGrey);
    // Its guide line starts with a dot at the axis.
    EXPECT_EQ(fb.pixel(41, 32), palette::Magenta);
    EXPECT_GT(CountPixels(fb, {42, 32, BarX(15) - 1, 33}, palette::Magenta), 50);

    // Number 29, the lowest count: a one-pixel stub and no guide line (which would lie on y 356,
    // over the base line).
    EXPECT_EQ(fb.pixel(BarX(29), 355), palette::Purple);
    EXPECT_EQ(fb.pixel(BarX(29), 354), palette::LightGrey);
    EXPECT_EQ(CountPixels(fb, {41, 356, 632, 357}, palette::Magenta), 0);

    // Labels: "15" in blue below the base; 1 to 9 have a blank first character.
    EXPECT_GT(CountPixels(fb, TextCell(13 * 15 + 35, 363, 1), palette::Blue), 0);
    EXPECT_GT(CountPixels(fb, TextCell(13 * 15 + 35, 376, 1), palette::Blue), 0);
    EXPECT_EQ(CountPixels(fb, TextCell(13 * 7 + 35, 363, 1), palette::Blue), 0);
    EXPECT_GT(CountPixels(fb, TextCell(13 * 7 + 35, 376, 1), palette::Blue), 0);

    // The count axis: "32" at 347 - 323 with a long tick, the lowest count 13 at y 350.
    EXPECT_GT(CountPixels(fb, TextCell(8, 24, 3), palette::Maroon), 0);
    EXPECT_EQ(fb.pixel(35, 355 - 323), palette::Purple);
    EXPECT_EQ(fb.pixel(38, 355 - 17), palette::Purple);
    EXPECT_GT(CountPixels(fb, TextCell(8, 350, 3), palette::Maroon), 0);
    // Heading and period title.
    EXPECT_GT(CountPixels(fb, TextCell(254, 5, 19), palette::Blue), 0);
    EXPECT_GT(CountPixels(fb, TextCell(450, 5, 24), palette::Maroon), 0);
}

TEST(FrequencyAnalyzerScreen, ShortTicksWhenEveryOtherValueIsLabelled)
{
    // A range of 20: PowerBall 1 drawn 20 times, every other number never.
    std::vector<DrawRecord> rows(208, DrawRecord {});
    for (int k = 0; k < 20; ++k)
        rows[std::size_t(k)] = Draw(2, 3, 4, 5, 6, 1);
    Program program = ProgramWith(HistoryWithRows(rows));
    program.state.NumberKind = PowerBall;
    FrequencyAnalyzerType().open(program);
    FrequencyAnalysis a = AnalyzeFrequency(program.history.TwoYear(), 1, PowerBall);
    ASSERT_EQ(a.scale, 16);
    ASSERT_EQ(a.step, 2);
    gfx::Framebuffer fb = Render(FrequencyAnalyzerType().paint, program);
    // Value 1 at offset 16: short tick (37..38) only; value 2 at 32: long tick (35..38) and a label.
    EXPECT_EQ(fb.pixel(35, 355 - 16), palette::LightGrey);
    EXPECT_EQ(fb.pixel(37, 355 - 16), palette::Purple);
    EXPECT_EQ(fb.pixel(35, 355 - 32), palette::Purple);
    EXPECT_EQ(CountPixels(fb, TextCell(8, 347 - 16, 3), palette::Maroon), 0);
    EXPECT_GT(CountPixels(fb, TextCell(8, 347 - 32, 3), palette::Maroon), 0);
}

TEST(FrequencyAnalyzerScreen, FlatChartPaintsOnlyStubs)
{
    std::vector<DrawRecord> rows = EachNumberOnce();
    rows.insert(rows.end(), 3, DrawRecord {});
    Program program = ProgramWith(HistoryWithRows(rows));
    FrequencyAnalyzerType().open(program);
    program.state.TimePeriod = 5;
    gfx::Framebuffer fb = Render(FrequencyAnalyzerType().paint, program);
    SavePng(fb, "/tmp/frequency-analyzer-flat.png");
    EXPECT_EQ(CountPixels(fb, {41, 5, 632, 355}, palette::Purple), 0);
    EXPECT_EQ(CountPixels(fb, {41, 5, 632, 355}, palette::Magenta), 0);
    for (int n = 1; n <= 45; ++n)
        EXPECT_EQ(fb.pixel(BarX(n), 355), palette::Purple);
    // Value 2 labelled at the top of the axis.
    EXPECT_GT(CountPixels(fb, TextCell(8, 347 - 331, 3), palette::Maroon), 0);
}

TEST(FrequencyAnalyzerScreen, TextsStandAtTheirPlaces)
{
    // The screen's texts against the same texts written at their places on an empty picture.
    std::vector<DrawRecord> range20(208, DrawRecord {});
    for (int k = 0; k < 20; ++k)
        range20[std::size_t(k)] = Draw(2, 3, 4, 5, 6, 1);
    struct Case {
        History history;
        int kind;
        int period;
        const char* heading;
        const char* title;
        int lowest;
        int scale;
        int first_label; // labels first_label, first_label + step, ... up to last_label
        int last_label;
        int step;
    };
    const Case cases[] = {
        {History(), Regular, 1, "  Regular Numbers  ", "Past 2 Years - 208 Draws", 13, 17, 14, 32, 1},
        {History(), Regular, 2, "  Regular Numbers  ", "Past Year - 104 Draws", -1, 0, 0, 0, 0},
        {History(), Regular, 3, "  Regular Numbers  ", "Past 6 Months - 52 Draws", -1, 0, 0, 0, 0},
        {History(), Regular, 4, "  Regular Numbers  ", "Past 3 Months - 26 Draws", -1, 0, 0, 0, 0},
        {History(), Regular, 5, "  Regular Numbers  ", "Past 6 Weeks - 12 Draws", 0, 82, 1, 4, 1},
        {History(), PowerBall, 1, "PowerBall Numbers", "Past 2 Years - 208 Draws", 1, 41, 2, 9, 1},
        {HistoryWithRows(range20), PowerBall, 1, "PowerBall Numbers", "Past 2 Years - 208 Draws", 0, 16, 2, 20, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " period " << c.period);
        Program program = ProgramWith(c.history);
        FrequencyAnalyzerType().open(program);
        program.state.NumberKind = c.kind;
        program.state.TimePeriod = c.period;
        gfx::Framebuffer fb = Render(FrequencyAnalyzerType().paint, program);

        gfx::Framebuffer want(638, 440, palette::LightGrey);
        gfx::DeviceContext dc(want, {0, 0}, want.rect());
        dc.set_bk_color(palette::LightGrey);
        dc.set_text_color(palette::Blue);
        for (int n = 1; n <= 45; ++n) {
            std::string text = n < 10 ? " " + std::to_string(n) : std::to_string(n);
            dc.text_out(13 * n + 35, 363, text.substr(0, 1));
            dc.text_out(13 * n + 35, 376, text.substr(1, 1));
        }
        dc.text_out(254, 5, c.heading);
        dc.set_text_color(palette::Maroon);
        dc.text_out(450, 5, c.title);

        // Heading and title (right of the axis, above the tallest bar), and the number labels.
        EXPECT_EQ(DifferingPixels(fb, want, {42, 5, 634, 19}), 0);
        EXPECT_EQ(DifferingPixels(fb, want, {41, 360, 634, 392}), 0);

        if (c.lowest < 0)
            continue;
        // The count axis labels, left of the ticks.
        for (int v = c.first_label; v <= c.last_label; v += c.step) {
            std::string text = std::to_string(v);
            text.insert(0, 3 - text.size(), ' ');
            dc.text_out(8, 347 - (v - c.lowest) * c.scale, text);
        }
        std::string lowest = std::to_string(c.lowest);
        lowest.insert(0, 3 - lowest.size(), ' ');
        dc.text_out(8, 350, lowest);
        EXPECT_EQ(DifferingPixels(fb, want, {3, 3, 34, 364}), 0);
    }
}
