// A user's game drawn every day (Lucky for Life): 728 drawings in two years, more than the
// Regression Analyzer and Patterns have pixels. Every drawing of the two years stands inside the
// chart, the oldest at the left end and the latest at "Present->", several sharing a column.
#include "AnalysisFixture.h"
#include "DailyGame.h"
#include "analyses/Palette.h"
#include "analyses/PatternsAnalysis.h"
#include "analyses/RegressionAnalysis.h"
#include "history/DrawNumbers.h"
#include "screens/PatternsScreen.h"
#include "screens/RegressionAnalyzerScreen.h"

#include <gtest/gtest.h>

#include <set>

using namespace zemplor;
using namespace zemplor::fixture;

namespace {

// 800 drawings; the last 728 are the two years. Number 48 is drawn three times in them: in the
// oldest, in one half way, and in the latest.
constexpr int kDraws = 800;
constexpr int kOldest = kDraws - 728;
const std::set<int> kWith48 {kOldest, kOldest + 364, kDraws - 1};

Program DailyProgram()
{
    TempDir dir;
    const GameCatalog catalog = DailyGameCatalog(dir, kDraws, kWith48);
    Program program = ProgramWith(GameHistory(*catalog.Find(DailyGameId)));
    EXPECT_EQ(program.history.TwoYear().Draws(), 728);
    return program;
}

// The x of every pixel in row y of `area` that has `color`.
std::set<int> ColumnsOf(const gfx::Framebuffer& fb, const gfx::Rect& area, int y, gfx::Color color)
{
    std::set<int> xs;
    for (int x = area.left; x < area.right; ++x)
        if (fb.pixel(x, y) == color)
            xs.insert(x);
    return xs;
}

} // namespace

TEST(DailyGame, RegressionAnalyzerShowsEveryDrawingOfTheTwoYears)
{
    Program program = DailyProgram();
    RegressionAnalyzerType().open(program);
    program.state.TestedNumber = 48;
    const gfx::Framebuffer fb = Render(RegressionAnalyzerType().paint, program);

    // Three drawing lines: the oldest at the left end of the axis, the latest at its right end.
    const AreaDivision columns = DrawingColumns(728);
    EXPECT_EQ(ColumnsOf(fb, {0, 0, 638, 440}, 300, palette::Purple), (std::set<int> {7, DrawingX(columns, 365), 630}));
    // A tick for every drawing, from 7 to 630, and none beyond.
    const std::set<int> ticks = ColumnsOf(fb, {4, 0, 634, 440}, 369, palette::Navy);
    EXPECT_EQ(*ticks.begin(), 7);
    EXPECT_EQ(*ticks.rbegin(), 630);
    EXPECT_EQ(ticks.size(), 624u);

    // The Past 6 Weeks line (42 drawings) rises to the latest drawing, 48 drawn there.
    const RegressionAnalysis a = AnalyzeRegression(program.history.TwoYear(), 48, Regular);
    const RegressionPeriod& weeks = a.periods[4];
    ASSERT_TRUE(weeks.has_line);
    EXPECT_EQ(weeks.draws, 42);
    EXPECT_GE(weeks.line_x0, 7);
    EXPECT_GT(weeks.line_x1 - weeks.line_x0, 30);
    EXPECT_GT(weeks.line_y0, weeks.line_y1);
    EXPECT_EQ(fb.pixel(weeks.line_x0, weeks.line_y0), palette::Magenta);
    for (int x = weeks.line_x0; x < weeks.line_x1; ++x)
        EXPECT_GT(CountPixels(fb, {x, weeks.line_y1 - 2, x + 1, weeks.line_y0 + 2}, palette::Magenta), 0) << x;
}

TEST(DailyGame, PatternsMarksEveryDrawingInsideTheFrame)
{
    Program program = DailyProgram();
    PatternsType().open(program);
    program.state.TestedNumber = 48;
    const gfx::Framebuffer fb = Render(PatternsType().paint, program);
    const PatternsGrid grid = PatternsGridFor(program.history, Regular);

    // Number 48's three marks, red, in the oldest, a middle and the latest column.
    const int y = grid.MarkBox(1, 48).top;
    EXPECT_EQ(ColumnsOf(fb, {0, 0, 638, 440}, y, palette::Red), (std::set<int> {8, grid.ColumnX(365), 631}));
    // The frame is whole beside every row: no mark is drawn over it.
    for (int v = 1; v <= 48; ++v)
        for (int x : {0, 1, 2, 635, 636, 637})
            EXPECT_EQ(fb.pixel(x, grid.MarkBox(1, v).top), palette::Violet) << x << ", number " << v;
    // Drawings that share a column keep their marks: every regular number of every drawing of
    // the two years shows at its place, none wiped by the next drawing's column.
    const History& h = program.history;
    ASSERT_EQ(grid.ColumnX(1), grid.ColumnX(2));
    for (int r = 1; r <= 728; ++r) {
        const DrawRecord& draw = h.Archive()[h.DrawCount() - 728 + r - 1];
        for (int v : RegularNumbers(draw, h.game())) {
            const gfx::Color shown = fb.pixel(grid.ColumnX(r), grid.MarkBox(r, v).top);
            EXPECT_TRUE(shown == palette::Black || shown == palette::Red) << "drawing " << r << ", number " << v;
        }
    }
}
