#include "AnalysisFixture.h"
#include "TextProbe.h"
#include "analyses/BarLayout.h"
#include "analyses/ConjunctionAnalysis.h"
#include "history/TextPadding.h"
#include "platform/font/BitmapFont.h"
#include "screens/ConjunctionAnalyzerScreen.h"

#include <gtest/gtest.h>

using namespace zemplor;
using namespace zemplor::fixture;

namespace {

std::vector<int> NumbersWith(const ConjunctionAnalysis& a, int count)
{
    std::vector<int> out;
    for (int n = 1; n <= 45; ++n)
        if (n != a.tested && a.counts[std::size_t(n)] == count)
            out.push_back(n);
    return out;
}

// Eleven drawings of number 1, each with four others, so that 2 to 45 all come with it once;
// then one drawing without it.
std::vector<DrawRecord> EachOtherOnceWithOne()
{
    std::vector<DrawRecord> rows;
    for (int k = 0; k < 11; ++k)
        rows.push_back(Draw(4 * k + 2, 4 * k + 3, 1, 4 * k + 4, 4 * k + 5, 1));
    rows.push_back(Draw(2, 3, 4, 5, 6, 1));
    return rows;
}

} // namespace

TEST(ConjunctionAnalysis, BuiltinHistoryFigures)
{
    History history;
    struct Case {
        int tested;
        int period;
        int drawn;
        int lowest;
        int highest;
        int scale;
        std::vector<int> at_lowest;
        std::vector<int> at_highest;
        std::vector<CountAxisTick> first_ticks;
        std::size_t tick_count;
    };
    const Case cases[] = {
        {1, 1, 27, 0, 6, 52, {8, 12, 18, 23, 29}, {3, 19}, {{52, 1, true}, {104, 2, true}}, 6},
        {1, 5, 2, 0, 1, 317, {}, {}, {{317, 1, true}}, 1},
        {12, 1, 17, 0, 5, 63, {}, {35}, {{63, 1, true}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "number " << c.tested << " period " << c.period);
        ConjunctionAnalysis a = AnalyzeConjunction(history.TwoYear(), c.period, c.tested);
        EXPECT_EQ(a.drawn, c.drawn);
        EXPECT_EQ(a.counts[std::size_t(c.tested)], 0);
        EXPECT_EQ(a.lowest, c.lowest);
        EXPECT_EQ(a.highest, c.highest);
        EXPECT_EQ(a.scale, c.scale);
        EXPECT_EQ(a.step, 1);
        if (!c.at_lowest.empty()) {
            EXPECT_EQ(NumbersWith(a, c.lowest), c.at_lowest);
        }
        if (!c.at_highest.empty()) {
            EXPECT_EQ(NumbersWith(a, c.highest), c.at_highest);
        }
        ASSERT_EQ(a.ticks.size(), c.tick_count);
        for (std::size_t k = 0; k < c.first_ticks.size(); ++k)
            EXPECT_EQ(a.ticks[k], c.first_ticks[k]);
        int others = 0;
        for (int n = 1; n <= 45; ++n)
            others += a.counts[std::size_t(n)];
        EXPECT_EQ(others, 4 * c.drawn); // every drawing of it brings four others
    }
}

TEST(ConjunctionAnalysis, PastSixWeeksBarsReachTheOnlyLabel)
{
    History history;
    ConjunctionAnalysis a = AnalyzeConjunction(history.TwoYear(), 5, 1);
    ASSERT_EQ(a.ticks.size(), 1u);
    EXPECT_EQ(347 - a.ticks[0].offset, 30);
    EXPECT_EQ(355 - a.ticks[0].offset, 38);
    for (int n = 2; n <= 45; ++n)
        EXPECT_EQ(a.Top(n), a.counts[std::size_t(n)] == 1 ? 38 : 356);
}

TEST(ConjunctionAnalysis, NumberNeverDrawnLeavesOnlyStubs)
{
    History history = HistoryWithRows({}, Draw(1, 2, 3, 4, 5, 6));
    ConjunctionAnalysis a = AnalyzeConjunction(history.TwoYear(), 1, 30);
    EXPECT_EQ(a.drawn, 0);
    EXPECT_EQ(a.highest, 1);
    EXPECT_EQ(a.lowest, 0);
    EXPECT_EQ(a.scale, 317);
    for (int n = 1; n <= 45; ++n)
        EXPECT_EQ(a.Top(n), 356);
}

TEST(ConjunctionAnalysis, AllOtherCountsEqualGivesAFlatChart)
{
    History history = HistoryWithRows(EachOtherOnceWithOne());
    ConjunctionAnalysis a = AnalyzeConjunction(history.TwoYear(), 5, 1);
    EXPECT_EQ(a.drawn, 11);
    EXPECT_EQ(a.lowest, 1);
    EXPECT_EQ(a.highest, 1);
    EXPECT_EQ(a.scale, 317);
    for (int n = 2; n <= 45; ++n)
        EXPECT_EQ(a.Top(n), 356);
    ASSERT_EQ(a.ticks.size(), 1u);
    EXPECT_EQ(a.ticks[0], (CountAxisTick {317, 2, true}));
}

TEST(ConjunctionAnalysis, NumberUnderClickOwnsItsColumn)
{
    struct Case {
        int x, number;
    };
    const Case cases[] = {
        {45, 1}, {57, 1}, {58, 2}, {200, 12}, {13 * 12 + 32, 12}, {13 * 12 + 44, 12}, {616, 44}, {617, 45}, {629, 45},
        // Held to the chart: x the handler never accepts still gives a number of 1 to 45.
        {630, 45}, {649, 45}, {0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(NumberUnderClick(c.x), c.number);
    }
}

TEST(ConjunctionAnalyzerScreen, ClickHitTestAtTheEdges)
{
    struct Case {
        int x, y;
        bool accepted;
        int number; // TestedNumber after the repaint
    };
    const Case cases[] = {
        {44, 200, false, 7}, {630, 200, false, 7}, {300, 30, false, 7}, {300, 393, false, 7},
        {45, 200, true, 1}, {629, 200, true, 45}, {300, 31, true, 20}, {300, 392, true, 20},
        {45, 31, true, 1}, {629, 392, true, 45},
    };
    const ScreenType& screen_type = ConjunctionAnalyzerType();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Program program;
        program.state.TestedNumber = 7;
        screen_type.open(program);
        int result = screen_type.mouse(program, {c.x, c.y}, MouseButton::Left);
        EXPECT_EQ(result, c.accepted ? MouseRepaintsChart : MouseDoesNothing);
        EXPECT_EQ(program.state.ConjunctionClickX, c.accepted ? c.x : 1000);
        Render(screen_type.paint, program);
        EXPECT_EQ(program.state.TestedNumber, c.number);
    }
}

TEST(ConjunctionAnalyzerScreen, PendingClickOutlivesRepaintsUntilARejectedClick)
{
    const ScreenType& screen_type = ConjunctionAnalyzerType();
    Program program;
    screen_type.open(program);
    EXPECT_EQ(program.state.ScreenState, 3);
    EXPECT_EQ(program.state.TimePeriod, 1);
    EXPECT_EQ(program.state.ConjunctionClickX, 1000);

    ASSERT_EQ(screen_type.mouse(program, {200, 100}, MouseButton::Left), MouseRepaintsChart);
    Render(screen_type.paint, program);
    EXPECT_EQ(program.state.TestedNumber, 12);

    // Another screen's number change meanwhile: a repaint takes the pending click over again.
    program.state.TestedNumber = 30;
    program.state.TimePeriod = 3;
    Render(screen_type.paint, program);
    EXPECT_EQ(program.state.TestedNumber, 12);

    // A right press is not this screen's: nothing changes.
    EXPECT_EQ(screen_type.mouse(program, {500, 100}, MouseButton::Right), MouseDoesNothing);
    EXPECT_EQ(program.state.ConjunctionClickX, 200);

    // A rejected click clears the pending one and keeps the number.
    EXPECT_EQ(screen_type.mouse(program, {10, 100}, MouseButton::Left), MouseDoesNothing);
    EXPECT_EQ(program.state.ConjunctionClickX, 1000);
    program.state.TestedNumber = 30;
    Render(screen_type.paint, program);
    EXPECT_EQ(program.state.TestedNumber, 30);

    // Opening again clears a pending click: the screen shows the current number.
    screen_type.mouse(program, {200, 100}, MouseButton::Left);
    program.state.TestedNumber = 9;
    screen_type.open(program);
    Render(screen_type.paint, program);
    EXPECT_EQ(program.state.TestedNumber, 9);
}

TEST(ConjunctionAnalyzerScreen, TypeDescribesTheScreen)
{
    const ScreenType& screen_type = ConjunctionAnalyzerType();
    EXPECT_EQ(screen_type.screen_state, 3);
    EXPECT_EQ(screen_type.caption, "Conjunction Analyzer");
    EXPECT_EQ(screen_type.menu, "menu3");
    ASSERT_EQ(screen_type.buttons.size(), 1u);
    EXPECT_EQ(screen_type.buttons[0].id, 1013);
    EXPECT_EQ(screen_type.buttons[0].text, "Exit");
    EXPECT_EQ(screen_type.buttons[0].x, 7);
    EXPECT_EQ(screen_type.buttons[0].y, 395);
    EXPECT_EQ(screen_type.buttons[0].width, 625);
    EXPECT_EQ(screen_type.buttons[0].height, 40);
    EXPECT_NE(screen_type.mouse, nullptr);
}

TEST(ConjunctionAnalyzerScreen, PaintsBarsLabelsAndHeading)
{
    const ScreenType& screen_type = ConjunctionAnalyzerType();
    Program program;
    screen_type.open(program);
    screen_type.mouse(program, {200, 100}, MouseButton::Left); // number 12
    gfx::Framebuffer fb = Render(screen_type.paint, program);
    SavePng(fb, "/tmp/conjunction-analyzer.png");
    ConjunctionAnalysis a = AnalyzeConjunction(program.history.TwoYear(), 1, 12);
    ASSERT_EQ(a.highest, 5);

    // Number 35 came with 12 most often: its navy bar reaches 355 - 5 x 63 = 40.
    EXPECT_EQ(a.Top(35), 40);
    EXPECT_EQ(fb.pixel(BarX(35), 41), palette::Navy);
    EXPECT_EQ(fb.pixel(BarX(35), 39), palette::LightGrey);
    EXPECT_EQ(fb.pixel(44, 40), palette::Magenta); // its guide line starts with a dot at x 44

    // The tested number's place stays empty; its label is blue, the others dark red.
    for (int y = 300; y <= 355; ++y)
        EXPECT_NE(fb.pixel(BarX(12), y), palette::Navy);
    EXPECT_GT(CountPixels(fb, TextCell(13 * 12 + 35, 363, 1), palette::Blue), 0);
    EXPECT_EQ(CountPixels(fb, TextCell(13 * 12 + 35, 363, 1), palette::Maroon), 0);
    EXPECT_GT(CountPixels(fb, TextCell(13 * 13 + 35, 376, 1), palette::Maroon), 0);
    EXPECT_EQ(CountPixels(fb, TextCell(13 * 13 + 35, 376, 1), palette::Blue), 0);

    // Labels 1 to 5 with their ticks from x 36 to 39; the lowest count, 0, at y 348.
    for (int v = 1; v <= 5; ++v) {
        SCOPED_TRACE(v);
        EXPECT_GT(CountPixels(fb, TextCell(8, 347 - 63 * v, 3), palette::Purple), 0);
        EXPECT_EQ(fb.pixel(36, 355 - 63 * v), palette::Purple);
    }
    EXPECT_EQ(fb.pixel(36, 355 - 63 * 5 - 1), palette::LightGrey);
    EXPECT_GT(CountPixels(fb, TextCell(8, 348, 3), palette::Purple), 0);

    // Heading: "Number:" purple, the number and the drawn count blue, the period title dark red.
    EXPECT_GT(CountPixels(fb, TextCell(480, 5, 2), palette::Blue), 0);
    EXPECT_GT(CountPixels(fb, TextCell(558, 5, 3), palette::Blue), 0);
    EXPECT_GT(CountPixels(fb, {420, 5, 470, 19}, palette::Purple), 0);
    EXPECT_GT(CountPixels(fb, {50, 5, 200, 19}, palette::Purple), 0);
    EXPECT_GT(CountPixels(fb, {230, 5, 400, 19}, palette::Maroon), 0);
}

TEST(ConjunctionAnalyzerScreen, TimeOrTimesByTheDrawnCount)
{
    // Number 44 drawn once in the two years, number 45 never.
    std::vector<DrawRecord> rows {Draw(40, 41, 42, 43, 44, 1)};
    const ScreenType& screen_type = ConjunctionAnalyzerType();
    Program once = ProgramWith(HistoryWithRows(rows));
    screen_type.open(once);
    once.state.TestedNumber = 44;
    Program never = ProgramWith(HistoryWithRows(rows));
    screen_type.open(never);
    never.state.TestedNumber = 45;
    gfx::Framebuffer fb_once = Render(screen_type.paint, once);
    gfx::Framebuffer fb_never = Render(screen_type.paint, never);
    SavePng(fb_never, "/tmp/conjunction-analyzer-never.png");
    // "Times" is one letter longer: the cell after "Time" holds purple only for the plural.
    int time_width = gfx::BitmapFont::system().text_width("Time");
    gfx::Rect plural {590 + time_width, 5, 590 + time_width + 10, 19};
    EXPECT_EQ(CountPixels(fb_once, plural, palette::Purple), 0);
    EXPECT_GT(CountPixels(fb_never, plural, palette::Purple), 0);
    // Never drawn: every bar a stub, no guide lines.
    EXPECT_EQ(CountPixels(fb_never, {41, 5, 632, 355}, palette::Magenta), 0);
    EXPECT_EQ(CountPixels(fb_never, {41, 5, 632, 355}, palette::Navy), 0);
}

TEST(ConjunctionAnalyzerScreen, AxisStartsAtTheLowestCountAndItsBarsHaveNoGuide)
{
    // Over the past 3 months every other number came with 1 once, and 2 to 5 once more: the
    // lowest count is 1, so those bars stand at the base as stubs, and the axis goes on from 1.
    std::vector<DrawRecord> rows = EachOtherOnceWithOne();
    rows.push_back(Draw(1, 2, 3, 4, 5, 7));
    const ScreenType& screen_type = ConjunctionAnalyzerType();
    Program program = ProgramWith(HistoryWithRows(rows, Draw(41, 42, 43, 44, 45, 1)));
    screen_type.open(program);
    program.state.TimePeriod = 4;
    program.state.TestedNumber = 1;
    ConjunctionAnalysis a = AnalyzeConjunction(program.history.TwoYear(), 4, 1);
    ASSERT_EQ(a.drawn, 12);
    ASSERT_EQ(a.lowest, 1);
    ASSERT_EQ(a.highest, 2);
    ASSERT_EQ(a.scale, 317);
    ASSERT_EQ(a.ticks, (std::vector<CountAxisTick> {{317, 2, true}}));
    gfx::Framebuffer fb = Render(screen_type.paint, program);

    // Count 2: the bar runs up to y 38 (not drawn) with its guide line at 38 from x 44; count 1:
    // a stub, and no guide line along the base line's top row.
    EXPECT_EQ(fb.pixel(BarX(5), 39), palette::Navy);
    EXPECT_EQ(fb.pixel(BarX(5), 38), palette::LightGrey);
    EXPECT_EQ(fb.pixel(44, 38), palette::Magenta);
    EXPECT_EQ(fb.pixel(BarX(6), 355), palette::Navy);
    EXPECT_EQ(fb.pixel(BarX(6), 354), palette::LightGrey);
    EXPECT_EQ(CountPixels(fb, {41, 39, 632, 359}, palette::Magenta), 0);

    // The lowest count, 1, at (8, 348); the value 2 and its tick at 317 pixels up.
    const int digit = 8 + 2 * gfx::BitmapFont::system().char_width(' ');
    EXPECT_EQ(CountPixels(fb, {8, 348, digit, 362}, palette::Purple), 0);
    EXPECT_GT(CountPixels(fb, {digit, 348, digit + 7, 362}, palette::Purple), 0);
    EXPECT_GT(CountPixels(fb, {digit, 30, digit + 7, 44}, palette::Purple), 0);
    EXPECT_EQ(fb.pixel(36, 38), palette::Purple);
    EXPECT_EQ(fb.pixel(35, 38), palette::LightGrey);
}

TEST(ConjunctionAnalyzerScreen, TextsAtTheirPlaces)
{
    // Number 12 over Past 2 Years: drawn 17 times, counts 0 to 5, scale 63.
    const ScreenType& screen_type = ConjunctionAnalyzerType();
    Program program;
    screen_type.open(program);
    screen_type.mouse(program, {200, 100}, MouseButton::Left);
    gfx::Framebuffer fb = Render(screen_type.paint, program);
    struct Expected {
        int x, y;
        std::string_view text;
        gfx::Color color;
    };
    const Expected texts[] = {
        {230, 5, "Past 2 Years - 208 Draws", palette::Maroon},
        {480, 5, "12", palette::Blue},
        {558, 5, " 17", palette::Blue},
        {420, 5, "Number:", palette::Purple},
        {510, 5, "Drawn:", palette::Purple},
        {50, 5, "PowerBall ## Excluded", palette::Purple},
        {590, 5, "Times", palette::Purple},
        {8, 347 - 63, "  1", palette::Purple},
        {8, 347 - 5 * 63, "  5", palette::Purple},
        {8, 348, "  0", palette::Purple},
        // Labels downwards, one character each: the tested number's in blue.
        {13 * 1 + 35, 363, " ", palette::Maroon},
        {13 * 1 + 35, 376, "1", palette::Maroon},
        {13 * 12 + 35, 363, "1", palette::Blue},
        {13 * 12 + 35, 376, "2", palette::Blue},
        {13 * 45 + 35, 363, "4", palette::Maroon},
        {13 * 45 + 35, 376, "5", palette::Maroon},
    };
    for (const Expected& t : texts)
        EXPECT_TRUE(ShowsText(fb, t.x, t.y, t.text, t.color));

    // Past 6 Weeks, one drawing with 12 in it: "Time", and the period's own title.
    program.state.TimePeriod = 5;
    ConjunctionAnalysis weeks = AnalyzeConjunction(program.history.TwoYear(), 5, 12);
    fb = Render(screen_type.paint, program);
    EXPECT_TRUE(ShowsText(fb, 230, 5, "Past 6 Weeks - 12 Draws", palette::Maroon));
    EXPECT_TRUE(ShowsText(fb, 558, 5, NumberText(weeks.drawn, 3), palette::Blue));
    EXPECT_TRUE(ShowsText(fb, 590, 5, weeks.drawn == 1 ? "Time" : "Times", palette::Purple));
}
