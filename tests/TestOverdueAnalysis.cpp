#include "AnalysisFixture.h"
#include "TextProbe.h"
#include "analyses/BarLayout.h"
#include "analyses/OverdueAnalysis.h"
#include "history/TextPadding.h"
#include "platform/font/BitmapFont.h"
#include "screens/OverdueChartScreen.h"

#include <gtest/gtest.h>

using namespace zemplor;
using namespace zemplor::fixture;

namespace {

std::vector<int> NumbersAtHeight(const OverdueAnalysis& a, int h)
{
    std::vector<int> out;
    for (int n = 1; n <= 45; ++n)
        if (a.heights[std::size_t(n)] == h)
            out.push_back(n);
    return out;
}

// Segment by segment (rows 1-104, 105-156, 157-182, 183-196, 197-208), every number drawn
// cycles[s] times as a regular number, the remaining rows empty.
std::vector<DrawRecord> EvenSegments(const std::array<int, 5>& cycles)
{
    const int lengths[] = {104, 52, 26, 14, 12};
    std::vector<DrawRecord> rows;
    for (int s = 0; s < 5; ++s) {
        std::vector<DrawRecord> once = EachNumberOnce();
        int used = 0;
        for (int c = 0; c < cycles[std::size_t(s)]; ++c) {
            rows.insert(rows.end(), once.begin(), once.end());
            used += 9;
        }
        rows.insert(rows.end(), std::size_t(lengths[s] - used), DrawRecord {});
    }
    return rows;
}

} // namespace

TEST(OverdueAnalysis, BuiltinHistoryFigures)
{
    History history;
    struct Case {
        int kind;
        double range;
        int scale;
        std::vector<int> at_zero;
        std::vector<int> at_328;
    };
    const Case cases[] = {
        {Regular, 4.526, 73, {13}, {29}},
        {PowerBall, 2.051, 161, {44}, {23, 32, 36, 41}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        OverdueAnalysis a = AnalyzeOverdue(history.TwoYear(), c.kind);
        EXPECT_NEAR(a.range, c.range, 0.0005);
        EXPECT_EQ(a.scale, c.scale);
        EXPECT_LT(a.lowest, 0);
        EXPECT_EQ(NumbersAtHeight(a, 0), c.at_zero);
        EXPECT_EQ(NumbersAtHeight(a, 328), c.at_328);
        for (int n = 1; n <= 45; ++n) {
            EXPECT_GE(a.scores[std::size_t(n)], 0);
            EXPECT_EQ(a.heights[std::size_t(n)] % 4, 0);
            EXPECT_LE(a.heights[std::size_t(n)], 328);
        }
    }
    OverdueAnalysis regular = AnalyzeOverdue(history.TwoYear(), Regular);
    EXPECT_EQ(regular.heights[17], 4);
    EXPECT_EQ(regular.heights[5], 320);
    EXPECT_EQ(regular.heights[7], 320);
    EXPECT_EQ(regular.scores[13], 0);
}

TEST(OverdueAnalysis, SegmentWeightsAndDivisors)
{
    // PowerBall: 44 drawn once in the latest segment, 43 once in segment 4, 42 once in segment 1,
    // 45 never. E = 1/45; segments 4 and 5 divide by 13 and 6 weeks, not by 14 and 12 drawings.
    std::vector<DrawRecord> rows(208, Draw(1, 2, 3, 4, 5, 1));
    rows[0] = Draw(1, 2, 3, 4, 5, 42);
    rows[183 - 1] = Draw(1, 2, 3, 4, 5, 43);
    rows[208 - 1] = Draw(1, 2, 3, 4, 5, 44);
    History history = HistoryWithRows(rows);
    OverdueAnalysis a = AnalyzeOverdue(history.TwoYear(), PowerBall);
    const double e = 1.0 / 45.0;
    EXPECT_NEAR(a.raw_scores[45], 15 * e, 1e-12); // never drawn: the highest possible score
    EXPECT_NEAR(a.raw_scores[44], 15 * e - 5.0 / 6.0, 1e-12);
    EXPECT_NEAR(a.raw_scores[43], 15 * e - 4.0 / 13.0, 1e-12);
    EXPECT_NEAR(a.raw_scores[42], 15 * e - 1.0 / 104.0, 1e-12);
    // Only column 6 is counted: 2 to 5 stand in every drawing as regular numbers.
    EXPECT_NEAR(a.raw_scores[3], 15 * e, 1e-12);
    // Number 1 is the hottest; the shift puts it at 0 and 45 at the top.
    EXPECT_DOUBLE_EQ(a.scores[1], 0);
    EXPECT_DOUBLE_EQ(a.range, a.scores[45]);
    EXPECT_EQ(a.scale, static_cast<int>(331 / a.range));
}

TEST(OverdueAnalysis, NoNegativeScoreIsNotShifted)
{
    // Nothing drawn at all: every score is 15 x E, the lowest stays 0 and all bars stand equal.
    History history = HistoryWithRows({}, DrawRecord {});
    OverdueAnalysis a = AnalyzeOverdue(history.TwoYear(), Regular);
    EXPECT_DOUBLE_EQ(a.lowest, 0);
    EXPECT_NEAR(a.range, 15.0 / 9.0, 1e-12);
    EXPECT_EQ(a.scale, 198);
    for (int n = 1; n <= 45; ++n)
        EXPECT_EQ(a.heights[std::size_t(n)], 4 * static_cast<int>(a.scores[std::size_t(n)] * 198 * 0.25));
    EXPECT_LE(a.heights[1], 331);
}

TEST(OverdueAnalysis, AllScoresEqualGivesAFlatChart)
{
    // Every number drawn 11, 5, 2, 1 and 1 times in the five segments: all scores are equal and
    // just below 0, so the range is 0.
    History history = HistoryWithRows(EvenSegments({11, 5, 2, 1, 1}));
    OverdueAnalysis a = AnalyzeOverdue(history.TwoYear(), Regular);
    EXPECT_LT(a.lowest, 0);
    EXPECT_DOUBLE_EQ(a.range, 0);
    EXPECT_EQ(a.scale, 1);
    for (int n = 1; n <= 45; ++n)
        EXPECT_EQ(a.Top(n), 356);
}

TEST(OverdueAnalysis, ScaleHeldTo16Bits)
{
    struct Case {
        double range;
        int scale;
    };
    const Case cases[] = {
        {4.526, 73}, {2.051, 161}, {331.0, 1}, {400.0, 1}, {0.0, 1}, {-1.0, 1}, {0.0101, 32767}, // 331 / 0.0101 = 32772 does not fit
        {0.001, 32767}, {1e-300, 32767}, {0.5, 662},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        EXPECT_EQ(OverdueScale(c.range), c.scale);
    }
}

TEST(OverdueChartScreen, TypeAndOpen)
{
    Program program;
    program.state.NumberKind = PowerBall;
    const ScreenType& screen_type = OverdueChartType();
    screen_type.open(program);
    EXPECT_EQ(program.state.ScreenState, 4);
    EXPECT_EQ(program.state.TimePeriod, 1);
    EXPECT_EQ(program.state.NumberKind, PowerBall);
    EXPECT_EQ(screen_type.caption, "'OVERDUE' Chart");
    EXPECT_EQ(screen_type.menu, "menu4");
    ASSERT_EQ(screen_type.buttons.size(), 3u);
    EXPECT_EQ(screen_type.buttons[0].text, "Regular Numbers");
    EXPECT_EQ(screen_type.buttons[2].id, 1013);
}

TEST(OverdueChartScreen, PaintsRatingsAxisAndBars)
{
    Program program;
    OverdueChartType().open(program);
    gfx::Framebuffer fb = Render(OverdueChartType().paint, program);
    SavePng(fb, "/tmp/overdue-chart.png");

    // Number 29: the tallest bar, 328, top at 27, guide line one pixel above at 26.
    EXPECT_EQ(fb.pixel(BarX(29), 28), palette::Maroon);
    EXPECT_EQ(fb.pixel(BarX(29), 27), palette::LightGrey);
    EXPECT_EQ(fb.pixel(45, 26), palette::Magenta);
    EXPECT_GT(CountPixels(fb, {46, 26, BarX(29) - 1, 27}, palette::Magenta), 50);
    // Number 13: height 0, a stub and no guide line; number 17: height 4, top 351, guide at 350.
    EXPECT_EQ(fb.pixel(BarX(13), 355), palette::Maroon);
    EXPECT_EQ(fb.pixel(BarX(13), 354), palette::LightGrey);
    EXPECT_EQ(fb.pixel(BarX(17), 352), palette::Maroon);
    EXPECT_EQ(fb.pixel(BarX(17), 351), palette::LightGrey);
    EXPECT_EQ(fb.pixel(45, 350), palette::Magenta);
    EXPECT_EQ(CountPixels(fb, {45, 354, 630, 355}, palette::Magenta), 0);

    // Rating axis: ticks from 36 to 38 at 355 - 33k for k = 1..10 in blue, none at 0; labels navy.
    EXPECT_NE(fb.pixel(36, 355), palette::Blue);
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(fb.pixel(36, 355 - 33 * k), palette::Blue);
        EXPECT_EQ(fb.pixel(38, 355 - 33 * k), palette::Blue);
    }
    for (int k = 0; k <= 10; ++k)
        EXPECT_GT(CountPixels(fb, TextCell(18, 347 - 33 * k, 2), palette::Navy), 0);
    // "10" has a first digit, " 9" a blank one.
    const int blank = gfx::BitmapFont::system().char_width(' ');
    EXPECT_GT(CountPixels(fb, gfx::Rect::from_size(18, 347 - 330, blank, 14), palette::Navy), 0);
    EXPECT_EQ(CountPixels(fb, gfx::Rect::from_size(18, 347 - 297, blank, 14), palette::Navy), 0);

    // Number labels in blue; the heading.
    EXPECT_GT(CountPixels(fb, TextCell(13 * 29 + 35, 363, 1), palette::Blue), 0);
    EXPECT_EQ(CountPixels(fb, TextCell(13 * 5 + 35, 363, 1), palette::Blue), 0);
    EXPECT_GT(CountPixels(fb, TextCell(254, 5, 19), palette::Blue), 0);
}

TEST(OverdueChartScreen, PowerBallHeading)
{
    Program regular;
    OverdueChartType().open(regular);
    Program ball;
    OverdueChartType().open(ball);
    ball.state.NumberKind = PowerBall;
    gfx::Framebuffer fb_regular = Render(OverdueChartType().paint, regular);
    gfx::Framebuffer fb_ball = Render(OverdueChartType().paint, ball);
    SavePng(fb_ball, "/tmp/overdue-chart-powerball.png");
    // "  Regular Numbers  " starts with two blanks; "PowerBall Numbers" has its P there.
    gfx::Rect lead = gfx::Rect::from_size(254, 5, 2 * gfx::BitmapFont::system().char_width(' '), 14);
    EXPECT_EQ(CountPixels(fb_regular, lead, palette::Blue), 0);
    EXPECT_GT(CountPixels(fb_ball, lead, palette::Blue), 0);
    // Number 44 is the hottest PowerBall: a stub only.
    EXPECT_EQ(fb_ball.pixel(BarX(44), 355), palette::Maroon);
    EXPECT_EQ(fb_ball.pixel(BarX(44), 354), palette::LightGrey);
    EXPECT_EQ(fb_ball.pixel(BarX(23), 28), palette::Maroon);
}

TEST(OverdueChartScreen, FlatChartPaintsOnlyStubs)
{
    Program program = ProgramWith(HistoryWithRows(EvenSegments({11, 5, 2, 1, 1})));
    OverdueChartType().open(program);
    gfx::Framebuffer fb = Render(OverdueChartType().paint, program);
    EXPECT_EQ(CountPixels(fb, {41, 5, 632, 355}, palette::Maroon), 0);
    EXPECT_EQ(CountPixels(fb, {41, 5, 632, 355}, palette::Magenta), 0);
    for (int n = 1; n <= 45; ++n)
        EXPECT_EQ(fb.pixel(BarX(n), 355), palette::Maroon);
}

TEST(OverdueChartScreen, ButtonTable)
{
    struct Expected {
        int id;
        std::string_view text;
        int x, y, width, height;
    };
    const Expected expected[] = {
        {1011, "Regular Numbers", 7, 395, 208, 40},
        {1012, "PowerBall Numbers", 215, 395, 208, 40},
        {1013, "Exit", 423, 395, 209, 40},
    };
    const ScreenType& screen_type = OverdueChartType();
    ASSERT_EQ(screen_type.buttons.size(), std::size(expected));
    for (std::size_t i = 0; i < screen_type.buttons.size(); ++i) {
        SCOPED_TRACE(i);
        const ButtonLayout& b = screen_type.buttons[i];
        EXPECT_EQ(b.id, expected[i].id);
        EXPECT_EQ(b.text, expected[i].text);
        EXPECT_EQ(b.x, expected[i].x);
        EXPECT_EQ(b.y, expected[i].y);
        EXPECT_EQ(b.width, expected[i].width);
        EXPECT_EQ(b.height, expected[i].height);
    }
    EXPECT_EQ(screen_type.mouse, nullptr);
    EXPECT_EQ(screen_type.update, nullptr);
}

TEST(OverdueChartScreen, NumberLabelsWrittenDownwards)
{
    // 5: a blank at y 363 and the digit at y 376; 45: its digits at 363 and 376.
    Program program;
    OverdueChartType().open(program);
    gfx::Framebuffer fb = Render(OverdueChartType().paint, program);
    EXPECT_EQ(CountPixels(fb, TextCell(13 * 5 + 35, 363, 1), palette::Blue), 0);
    EXPECT_GT(CountPixels(fb, TextCell(13 * 5 + 35, 376, 1), palette::Blue), 0);
    EXPECT_GT(CountPixels(fb, TextCell(13 * 45 + 35, 363, 1), palette::Blue), 0);
    EXPECT_GT(CountPixels(fb, TextCell(13 * 45 + 35, 376, 1), palette::Blue), 0);
    // Nothing of a label strays below the second character's row.
    EXPECT_EQ(CountPixels(fb, {41, 390, 632, 395}, palette::Blue), 0);
}

TEST(OverdueChartScreen, TextsAtTheirPlaces)
{
    for (int kind : {Regular, PowerBall}) {
        SCOPED_TRACE(kind);
        Program program;
        OverdueChartType().open(program);
        program.state.NumberKind = kind;
        gfx::Framebuffer fb = Render(OverdueChartType().paint, program);
        EXPECT_TRUE(ShowsText(fb, 254, 5, kind == PowerBall ? "PowerBall Numbers" : "  Regular Numbers  ", palette::Blue));
        for (int k = 0; k <= 10; ++k)
            EXPECT_TRUE(ShowsText(fb, 18, 347 - 33 * k, NumberText(k, 2), palette::Navy));
        for (int n : {1, 9, 10, 45}) {
            std::string label = NumberText(n, 2);
            EXPECT_TRUE(ShowsText(fb, 13 * n + 35, 363, label.substr(0, 1), palette::Blue));
            EXPECT_TRUE(ShowsText(fb, 13 * n + 35, 376, label.substr(1, 1), palette::Blue));
        }
    }
}
