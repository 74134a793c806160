/*
 * Tests the trend graph of one lottery number, both as computed data and as painted pixels. The
 * line starts at y 220; a drawing that holds the tested number moves it up the screen, any other
 * moves it down a little, and one point is kept per drawing. StartingAt builds the state that
 * picks the first drawing, the kind and the number; AnalyzeTrendGraph turns that state and a
 * History into points and texts, and TrendGraphPaint draws them. The cases use the built-in
 * history of 491 drawings, that history with one added, or made-up ones of chosen length.
 */
#include "AnalysisFixture.h"
#include "analyses/Palette.h"
#include "analyses/TrendGraphAnalysis.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Framebuffer.h"
#include "platform/gfx/Png.h"
#include "screens/TrendGraphScreen.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zemplor;

namespace {

// s is the zero-based index of the first drawing plotted, so 490 is the last of the built-in
// history. DrawLimit stays 491 even when a test passes a history of another length; the expected
// end indexes, such as 699 for 700 drawings, follow the history instead.
ProgramState StartingAt(int s, int kind, int tested)
{
    ProgramState state;
    state.ScreenState = TrendGraphScreen;
    state.DrawCursor = s;
    state.DrawLimit = 491;
    state.NumberKind = kind;
    state.TestedNumber = tested;
    return state;
}

// `count` drawings; every one holds regular number 1 (twice: it still counts once) and
// PowerBall 1 every third drawing.
History FixtureHistory(int count)
{
    std::vector<DrawRecord> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(DrawRecord {{1, 1, 2, 3, 4, std::uint8_t(i % 3 == 0 ? 1 : 2)}});
    return History(ArchiveTable(draws));
}

} // namespace

TEST(TrendGraph, ScreenDescription)
{
    const ScreenType& screen_type = TrendGraphType();
    EXPECT_EQ(screen_type.screen_state, 12);
    EXPECT_EQ(screen_type.caption, "Trend Graph");
    EXPECT_EQ(screen_type.menu, "menu_2");
    std::vector<int> ids;
    for (const auto& b : screen_type.buttons)
        ids.push_back(b.id);
    EXPECT_EQ(ids, (std::vector<int> {1011, 1012, 1015, 1016, 1017}));
    EXPECT_EQ(screen_type.buttons[1].text, "PowerBall Numbers");
    EXPECT_EQ(screen_type.buttons[4].x, 525);
    EXPECT_EQ(screen_type.buttons[4].width, 107);
    Program program;
    // Starting from a state other than 12 shows that open itself switches the screen.
    program.state.ScreenState = 8;
    screen_type.open(program);
    EXPECT_EQ(program.state.ScreenState, 12);
}

TEST(TrendGraph, StepsOfBothKinds)
{
    History history;
    TrendGraphAnalysis powerball = AnalyzeTrendGraph(history, StartingAt(0, PowerBall, 1));
    // Steps are in pixels of y, which grows downward, so the step for a hit is negative. One
    // PowerBall hit in 45 drawings gives -14.52 + 44 * 0.33 = 0, and five regular hits give 5 *
    // -7.92 + 40 * 0.99 = 0.
    EXPECT_NEAR(powerball.up, -14.52, 1e-9);
    EXPECT_NEAR(powerball.down, 0.33, 1e-9);
    TrendGraphAnalysis regular = AnalyzeTrendGraph(history, StartingAt(0, Regular, 1));
    EXPECT_NEAR(regular.up, -7.92, 1e-9);
    EXPECT_NEAR(regular.down, 0.99, 1e-9);
    // A number drawn exactly K times in 45 stays level.
    EXPECT_NEAR(powerball.up + 44 * powerball.down, 0.0, 1e-9);
    EXPECT_NEAR(5 * regular.up + 40 * regular.down, 0.0, 1e-9);
}

TEST(TrendGraph, LinesOfTheBuiltinHistory)
{
    struct Case {
        int s, kind, tested;
        // first holds the expected leading points and may be empty. A default last means the end
        // point is not compared; x starts at 8, so no real point can equal it.
        std::vector<gfx::Point> first;
        std::size_t count;
        gfx::Point last;
        std::string span, from, to;
    };
    // Heights keep their fraction and are truncated only for the point: number 1 from drawing 0
    // misses twice and then hits, giving 220.99, 221.98 and 214.06, so y is 220, 221 and 214. The
    // texts must match to the space: from has one space after the weekday, to has two, and a day
    // below 10 is padded.
    const Case cases[] = {
        {490, Regular, 6, {{8, 212}}, 1, {8, 212}, "1 Draw", "Wednesday January  1, 1997", "Wednesday  January  1, 1997"},
        {490, Regular, 1, {{8, 220}}, 1, {8, 220}, "1 Draw", "Wednesday January  1, 1997", "Wednesday  January  1, 1997"},
        {489, Regular, 1, {}, 2, {9, 221}, "2  Draws", "Saturday December 28, 1996", "Wednesday  January  1, 1997"},
        {0, Regular, 1, {{8, 220}, {9, 221}, {10, 214}, {11, 215}, {12, 216}}, 491, {498, 144}, "491  Draws",
            "Wednesday April 22, 1992", "Wednesday  January  1, 1997"},
        {0, PowerBall, 15, {{8, 205}}, 491, {}, "491  Draws", "Wednesday April 22, 1992", "Wednesday  January  1, 1997"},
        {1, PowerBall, 12, {{8, 205}}, 490, {}, "490  Draws", "Saturday April 25, 1992", "Wednesday  January  1, 1997"},
    };
    History history;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.s) + " " + std::to_string(c.kind) + " " + std::to_string(c.tested));
        TrendGraphAnalysis graph = AnalyzeTrendGraph(history, StartingAt(c.s, c.kind, c.tested));
        ASSERT_EQ(graph.points.size(), c.count);
        for (std::size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(graph.points[i], c.first[i]) << i;
        if (c.last != gfx::Point {}) {
            EXPECT_EQ(graph.points.back(), c.last);
        }
        for (std::size_t i = 0; i < graph.points.size(); ++i)
            ASSERT_EQ(graph.points[i].x, 8 + int(i));
        EXPECT_EQ(graph.span_text, c.span);
        EXPECT_EQ(graph.from_text, c.from);
        EXPECT_EQ(graph.to_text, c.to);
        EXPECT_EQ(graph.last, 490);
    }
}

// With the built-in history the line stays well inside the client area for every start,
// number and kind.
TEST(TrendGraph, StaysInsideTheClientAreaForTheBuiltinHistory)
{
    History history;
    // Here lowest is the smallest y, which is the highest place on the screen.
    int lowest = 1000, highest = -1000;
    // Every seventh start is tried; 490 is a multiple of 7, so the graph of a single drawing is
    // included.
    for (int kind : {Regular, PowerBall})
        for (int tested = 1; tested <= 45; ++tested)
            for (int s = 0; s <= 490; s += 7) {
                TrendGraphAnalysis graph = AnalyzeTrendGraph(history, StartingAt(s, kind, tested));
                for (const auto& p : graph.points) {
                    lowest = std::min(lowest, p.y);
                    highest = std::max(highest, p.y);
                }
            }
    EXPECT_GE(lowest, 34);
    EXPECT_LE(highest, 423);
}

// A line that leaves the grid is cut only by the window: from the first drawing, regular number
// 37 sinks below the chart area (y 394 and lower), and the line is drawn there too.
TEST(TrendGraph, ALineBelowTheChartAreaIsDrawnThere)
{
    Program program;
    program.state = StartingAt(0, Regular, 37);
    TrendGraphAnalysis graph = AnalyzeTrendGraph(program.history, program.state);
    // In this test lowest means lowest on the screen, so it collects the largest y.
    int lowest = 0;
    for (const auto& p : graph.points)
        lowest = std::max(lowest, p.y);
    ASSERT_GT(lowest, 394);
    gfx::Framebuffer fb = fixture::Render(TrendGraphPaint, program);
    // These two pixels of column 344 lie on either side of the chart's lower edge, so a line cut
    // off at y 394 would fail the second check.
    EXPECT_EQ(fb.pixel(344, 393), palette::Red);
    EXPECT_EQ(fb.pixel(344, 394), palette::Red);
    EXPECT_EQ(fb.pixel(481, 394), palette::Red);
}

TEST(TrendGraph, LongHistoriesStopAfterSixHundredDrawings)
{
    struct Case {
        int s;
        std::string span;
        std::size_t count;
        int last;
    };
    // At most 600 drawings are plotted, so last is the smaller of s + 599 and 699: from 99 it is
    // 698 and drawing 699 is left out, while from 101 only 599 drawings remain.
    const Case cases[] = {
        {0, "600  Draws", 600, 599},
        {99, "600  Draws", 600, 698}, // span 601: clamped
        {100, "600  Draws", 600, 699}, // span 600: the number itself
        {101, "599  Draws", 599, 699},
        {699, "1 Draw", 1, 699},
    };
    History history = FixtureHistory(700);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        TrendGraphAnalysis graph = AnalyzeTrendGraph(history, StartingAt(c.s, PowerBall, 2));
        EXPECT_EQ(graph.span_text, c.span);
        ASSERT_EQ(graph.points.size(), c.count);
        EXPECT_EQ(graph.last, c.last);
        EXPECT_LE(graph.points.back().x, 607);
    }
}

// y is never clamped and truncates toward zero once it goes above the top of the window.
TEST(TrendGraph, LineMayLeaveTheGridAndTruncatesTowardZero)
{
    History history = FixtureHistory(209);
    TrendGraphAnalysis graph = AnalyzeTrendGraph(history, StartingAt(0, Regular, 1));
    ASSERT_EQ(graph.points.size(), 209u);
    // Every drawing holds number 1 (twice in the record, counted once): 220 - 7.92 j.
    EXPECT_EQ(graph.points[0].y, 212);
    // Point i has taken i + 1 steps, so this one is at 220 - 7.92 * 28 = -1.76. Truncation gives
    // -1 where rounding down would give -2.
    EXPECT_EQ(graph.points[27].y, -1); // -1.76
    EXPECT_EQ(graph.points[208].y, static_cast<int>(220 - 7.92 * 209));
    EXPECT_LT(graph.points.back().y, -1000);
}

TEST(TrendGraph, FollowsAnAddedDrawing)
{
    History history;
    // Index 491 is one past the built-in history, so this appends a drawing. Both it and drawing
    // 490 hold 6, which gives 212.08 and then 204.16, hence y 212 and 204.
    history.Store(491, DrawRecord {{6, 7, 8, 9, 10, 11}});
    TrendGraphAnalysis graph = AnalyzeTrendGraph(history, StartingAt(490, Regular, 6));
    EXPECT_EQ(graph.span_text, "2  Draws");
    ASSERT_EQ(graph.points.size(), 2u);
    EXPECT_EQ(graph.points[1], (gfx::Point {9, 204}));
    EXPECT_EQ(graph.to_text, "Saturday  January  4, 1997");
}

TEST(TrendGraph, TextsFollowTheKindAndNumber)
{
    History history;
    TrendGraphAnalysis regular = AnalyzeTrendGraph(history, StartingAt(100, Regular, 7));
    EXPECT_EQ(regular.heading, "  Regular Numbers  ");
    EXPECT_EQ(regular.number_text, " 7");
    TrendGraphAnalysis powerball = AnalyzeTrendGraph(history, StartingAt(100, PowerBall, 45));
    EXPECT_EQ(powerball.heading, "PowerBall Numbers");
    EXPECT_EQ(powerball.number_text, "45");
}

TEST(TrendGraph, Paint)
{
    Program program;
    program.state = StartingAt(0, Regular, 1);
    gfx::Framebuffer fb = fixture::Render(TrendGraphPaint, program);
    gfx::write_png(fb, "/tmp/trend-graph.png");
    EXPECT_EQ(fb.pixel(1, 200), palette::Red);          // box border
    EXPECT_EQ(fb.pixel(300, 220), palette::Blue);       // zero line
    EXPECT_EQ(fb.pixel(609, 220), palette::Blue);
    EXPECT_NE(fb.pixel(610, 220), palette::Blue);       // its end point is not drawn
    // Rectangles are written as left, top, right, bottom. A dotted line has gaps, so one blue
    // pixel in its row is enough. One unit of the scale is 18 pixels: -1 lies at 220 + 18 = 238
    // and +9 at 220 - 9 * 18 = 58.
    EXPECT_TRUE(fixture::CountPixels(fb, {8, 238, 610, 239}, palette::Blue) > 0);  // dotted line -1
    EXPECT_TRUE(fixture::CountPixels(fb, {8, 58, 610, 59}, palette::Blue) > 0);    // dotted line +9
    EXPECT_FALSE(fixture::CountPixels(fb, {610, 58, 613, 59}, palette::Blue) > 0);
    EXPECT_TRUE(fixture::CountPixels(fb, {613, 194, 637, 208}, palette::Blue) > 0); // "+ 1"
    EXPECT_TRUE(fixture::CountPixels(fb, {616, 374, 637, 388}, palette::Blue) > 0); // "- 9"
    EXPECT_TRUE(fixture::CountPixels(fb, {624, 212, 632, 226}, palette::Blue) > 0); // "0"
    EXPECT_TRUE(fixture::CountPixels(fb, {500, 5, 600, 19}, palette::Navy) > 0);   // "Tested Number:"
    EXPECT_TRUE(fixture::CountPixels(fb, {610, 5, 630, 19}, palette::Blue) > 0);   // " 1"
    EXPECT_TRUE(fixture::CountPixels(fb, {10, 5, 95, 19}, palette::Purple) > 0);   // span text
    EXPECT_TRUE(fixture::CountPixels(fb, {147, 20, 400, 34}, palette::Purple) > 0); // "To:" date
    EXPECT_TRUE(fixture::CountPixels(fb, {254, 35, 400, 49}, palette::Blue) > 0);   // heading
    EXPECT_EQ(fb.pixel(10, 214), palette::Red);              // the line through (10, 214)
    EXPECT_EQ(fb.pixel(497, 144), palette::Red);             // up to its last point (498, 144)
    EXPECT_FALSE(fixture::CountPixels(fb, {501, 100, 612, 219}, palette::Red) > 0); // and no further

    // One point only: the segment from (7, 220) to (8, 212).
    program.state = StartingAt(490, Regular, 6);
    fb = fixture::Render(TrendGraphPaint, program);
    // The start at (7, 220) is not among the points; it gives the first drawing a segment of its
    // own, so a graph of one drawing still shows a line.
    EXPECT_TRUE(fixture::CountPixels(fb, {5, 210, 11, 222}, palette::Red) > 0);
    EXPECT_FALSE(fixture::CountPixels(fb, {12, 100, 612, 400}, palette::Red) > 0);

    // Every paint follows the tested number.
    program.state = StartingAt(0, PowerBall, 15);
    gfx::Framebuffer fifteen = fixture::Render(TrendGraphPaint, program);
    gfx::write_png(fifteen, "/tmp/trend-graph-powerball.png");
    // Only the number changes between the two pictures, so equal ones would mean that the paint
    // had ignored the new state.
    program.state.TestedNumber = 16;
    EXPECT_FALSE(fifteen == fixture::Render(TrendGraphPaint, program));
}
