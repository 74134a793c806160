/*
 * Checks the regression of one number's drawings over five periods that all end at the latest
 * drawing, and then the screen that charts it. The analysis tests build a history, call
 * AnalyzeRegression and compare the formatted texts and the line ends in pixels. The screen tests
 * open the screen on a Program, set its state, render it to a framebuffer and probe colours.
 * Several expected texts and line ends occur in both groups, so a change in formatting or geometry
 * has to be carried through both.
 */
#include "AnalysisFixture.h"
#include "analyses/FigureText.h"
#include "analyses/RegressionAnalysis.h"
#include "history/TextPadding.h"
#include "screens/RegressionAnalyzerScreen.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

using namespace zemplor;
using namespace zemplor::fixture;

namespace {

// Expected result for one period. A negative x0 means that the line ends are not compared; y0
// could not serve as that mark, because a line may really start above y 0.
struct Row {
    const char* factor;
    const char* correlation;
    const char* square;
    const char* frequency;
    int x0, y0, x1, y1;
};

// Pixels of `area` where two pictures differ.
int DifferingPixels(const gfx::Framebuffer& a, const gfx::Framebuffer& b, const gfx::Rect& area)
{
    int count = 0;
    // Right and bottom are excluded, so {3, 3, 595, 17} compares columns 3 to 594 and rows 3 to
    // 16. Each mismatch adds 1, and a result of 0 means the areas are identical.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

void ExpectRow(const RegressionPeriod& s, const Row& row)
{
    EXPECT_EQ(s.factor_text, row.factor);
    EXPECT_EQ(s.correlation_text, row.correlation);
    EXPECT_EQ(s.square_text, row.square);
    EXPECT_EQ(s.frequency_text, row.frequency);
    if (row.x0 >= 0) {
        EXPECT_EQ(s.line_x0, row.x0);
        EXPECT_EQ(s.line_y0, row.y0);
        EXPECT_EQ(s.line_x1, row.x1);
        EXPECT_EQ(s.line_y1, row.y1);
    }
}

} // namespace

TEST(FigureText, FixedPointAndFields)
{
    struct Case {
        double value;
        int decimals;
        int width;
        const char* text;
    };
    // Rounding to the decimals comes first, the field width second. So -1234.567 becomes
    // "-1234.57", and a field of 7 then cuts off the last digit without rounding again, leaving
    // "-1234.5". Shorter texts are padded on the left.
    const Case cases[] = {
        {0.29612, 3, 6, " 0.296"},
        {-0.05441, 4, 8, " -0.0544"},
        {12.5, 2, 5, "12.50"},
        {-48.949, 2, 7, " -48.95"},
        {100.0, 2, 5, "100.0"}, // a figure longer than its field loses its tail
        {-1234.567, 2, 7, "-1234.5"},
        {0.0, 2, 7, "   0.00"},
        {20.5594, 3, 6, "20.559"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FieldText(FixedText(c.value, c.decimals), c.width), c.text);
    }
    EXPECT_EQ(FixedText(-0.0544, 4), "-0.0544");
    EXPECT_EQ(FieldText("--.---", 8), "  --.---");
    // PadLeft only pads: a text longer than the width comes back whole, where FieldText would cut
    // it to "100.0".
    EXPECT_EQ(PadLeft("100.00", 5), "100.00");
    EXPECT_EQ(PadLeft("9.62", 5), " 9.62");
}

TEST(RegressionAnalysis, BuiltinHistoryRegularNumberOne)
{
    History history;
    RegressionAnalysis a = AnalyzeRegression(history.TwoYear(), 1, Regular);
    // The figures of a row depend on each other: the square is the correlation squared, in
    // percent, so -0.0544 gives 0.296%. Screen y grows downward, so a negative factor starts at a
    // smaller y than it ends: -0.30 runs from 280 down to 297, while 2.69 climbs from 267 to 229.
    // The right end of each line sits on its period's base height.
    const Row rows[] = {
        {"  -0.30", " -0.0544", "{ 0.296%}", "12.98%", 9, 280, 629, 297},
        {"  -1.31", " -0.1186", "{ 1.407%}", "12.50%", 321, 226, 629, 263},
        {"   2.69", "  0.1369", "{ 1.875%}", " 9.62%", 477, 267, 629, 229},
        {"  -4.10", " -0.0853", "{ 0.727%}", "15.38%", 555, 166, 629, 195},
        {" -48.95", " -0.4534", "{20.559%}", "16.67%", 597, 4, 629, 161},
    };
    for (int p = 1; p <= 5; ++p) {
        SCOPED_TRACE(p);
        const RegressionPeriod& s = a.periods[std::size_t(p - 1)];
        ExpectRow(s, rows[p - 1]);
        // Drawings within a period are numbered from 1, so their mean position is (n + 1) / 2: 12
        // drawings give 6.5.
        EXPECT_DOUBLE_EQ(s.mean_x, (s.draws + 1) / 2.0);
        // The tolerance leaves room for floating-point rounding between the two values.
        EXPECT_NEAR(s.factor, s.slope, 1e-12);
    }
    EXPECT_EQ(a.expected_text, "{11.11%}");
}

TEST(RegressionAnalysis, BuiltinHistoryPowerBallNumberOne)
{
    History history;
    RegressionAnalysis a = AnalyzeRegression(history.TwoYear(), 1, PowerBall);
    ExpectRow(a.periods[0], {"   0.33", "  0.1108", "{ 1.227%}", " 3.37%", 9, 315, 629, 297});
    // The -1 turns off the check of the line ends, so the zeros after it are never read.
    ExpectRow(a.periods[4], {"  10.49", "  0.1310", "{ 1.716%}", " 8.33%", -1, 0, 0, 0});
    // One PowerBall is drawn beside five regular numbers, and 2.222% is a fifth of the 11.11%
    // expected for a regular number.
    EXPECT_EQ(a.expected_text, "{2.222%}");
}

TEST(RegressionAnalysis, NumberNeverDrawnInAPeriodHasNoCorrelation)
{
    History history;
    RegressionAnalysis a = AnalyzeRegression(history.TwoYear(), 7, Regular);
    // With no hit in the period the series is constant, and a correlation would divide by a spread
    // of zero. The optional stays empty and dashes replace the figures, but the slope is still
    // defined as 0, which gives a flat line with equal y at both ends.
    ExpectRow(a.periods[3], {"   0.00", "  --.---", "{--.---%}", " 0.00%", 555, 195, 629, 195});
    ExpectRow(a.periods[4], {"   0.00", "  --.---", "{--.---%}", " 0.00%", 597, 161, 629, 161});
    EXPECT_FALSE(a.periods[4].correlation.has_value());
    EXPECT_TRUE(a.periods[0].correlation.has_value());
}

TEST(RegressionAnalysis, NumberDrawnInEveryDrawing)
{
    // Number 3 in every drawing of the two years, number 9 in none, PowerBall 9 in every one.
    History history = HistoryWithRows({}, Draw(1, 2, 3, 4, 5, 9));
    // A series of all ones has no more spread than one of all zeros, so both extremes get dashes
    // and a flat line. Only the frequency tells them apart.
    RegressionAnalysis every = AnalyzeRegression(history.TwoYear(), 3, Regular);
    RegressionAnalysis never = AnalyzeRegression(history.TwoYear(), 9, Regular);
    RegressionAnalysis ball = AnalyzeRegression(history.TwoYear(), 9, PowerBall);
    for (int p = 1; p <= 5; ++p) {
        SCOPED_TRACE(p);
        // Base lines stand 34 pixels apart, longer periods lower down: p = 1 gives 365 - 68 = 297
        // and p = 5 gives 365 - 204 = 161.
        int base = 365 - 34 * (p + 1);
        // Each drawing takes 3 pixels, and a period of n drawings starts at drawing 209 - n. For
        // the last 12 that is drawing 197, so x0 = 3 * 197 + 6 = 597.
        int x0 = 3 * (209 - (p == 1 ? 208 : p == 2 ? 104 : p == 3 ? 52 : p == 4 ? 26 : 12)) + 6;
        // "100.00%" is cut to its first six characters: the "%" falls outside the field.
        ExpectRow(every.periods[std::size_t(p - 1)], {"   0.00", "  --.---", "{--.---%}", "100.00", x0, base, 629, base});
        ExpectRow(ball.periods[std::size_t(p - 1)], {"   0.00", "  --.---", "{--.---%}", "100.00", x0, base, 629, base});
        ExpectRow(never.periods[std::size_t(p - 1)], {"   0.00", "  --.---", "{--.---%}", " 0.00%", x0, base, 629, base});
    }
}

TEST(RegressionAnalysis, DrawnFlagsFollowTheKind)
{
    // Row 208 holds 17 as a regular number and 33 as the PowerBall.
    History history = HistoryWithRows({Draw(17, 20, 21, 22, 23, 33)});
    RegressionAnalysis regular = AnalyzeRegression(history.TwoYear(), 17, Regular);
    RegressionAnalysis ball = AnalyzeRegression(history.TwoYear(), 33, PowerBall);
    RegressionAnalysis not_ball = AnalyzeRegression(history.TwoYear(), 17, PowerBall);
    // The flags are indexed by drawing number, with the latest drawing at 208.
    EXPECT_EQ(regular.drawn[208], 1);
    EXPECT_EQ(regular.drawn[207], 0);
    EXPECT_EQ(ball.drawn[208], 1);
    // Number 17 is in the row, but as a regular number, so asking for it as the PowerBall must not
    // find it.
    EXPECT_EQ(not_ball.drawn[208], 0);
    // Drawn only in the latest drawing: a rising line, the correlation positive.
    EXPECT_GT(regular.periods[4].slope, 0);
    // The dereference needs a value, which exists because the period holds both a hit and misses.
    EXPECT_GT(*regular.periods[4].correlation, 0);
    // A rising line has the larger y at its left end, since y grows downward.
    EXPECT_GT(regular.periods[4].line_y0, regular.periods[4].line_y1);
}

TEST(RegressionAnalyzerScreen, OpenKeepsNumberAndKind)
{
    Program program;
    // Both fields are set before open so that the checks below show it leaves them alone.
    program.state.TestedNumber = 17;
    program.state.NumberKind = PowerBall;
    const ScreenType& screen_type = RegressionAnalyzerType();
    screen_type.open(program);
    EXPECT_EQ(program.state.ScreenState, 2);
    EXPECT_EQ(program.state.TimePeriod, 1);
    EXPECT_EQ(program.state.TestedNumber, 17);
    EXPECT_EQ(program.state.NumberKind, PowerBall);
    EXPECT_EQ(screen_type.caption, "Regression Analyzer");
    EXPECT_EQ(screen_type.menu, "menu2");
    // An ASSERT, because the loop below would index past the end of a shorter list.
    ASSERT_EQ(screen_type.buttons.size(), 5u);
    // Ids in order from left to right, in which 1013 comes last.
    const int ids[] = {1011, 1012, 1015, 1016, 1013};
    const int xs[] = {7, 160, 313, 419, 525};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(screen_type.buttons[i].id, ids[i]);
        EXPECT_EQ(screen_type.buttons[i].x, xs[i]);
        EXPECT_EQ(screen_type.buttons[i].y, 395);
    }
    EXPECT_EQ(screen_type.buttons[4].width, 107);
}

TEST(RegressionAnalyzerScreen, PaintsDrawingLinesAndRegressionLines)
{
    Program program;
    RegressionAnalyzerType().open(program);
    gfx::Framebuffer fb = Render(RegressionAnalyzerType().paint, program);
    SavePng(fb, "/tmp/regression-analyzer.png");
    // Computed apart from the screen as the reference for the pixels below. It uses regular number
    // 1, which is therefore what a new program must show after open.
    RegressionAnalysis a = AnalyzeRegression(program.history.TwoYear(), 1, Regular);

    // Time axis ticks, 2 pixels wide (x - 1 and x), from 368 to 370.
    EXPECT_EQ(fb.pixel(9, 368), palette::Navy);
    EXPECT_EQ(fb.pixel(630, 370), palette::Navy);
    EXPECT_EQ(fb.pixel(630, 371), palette::LightGrey);

    // A drawing line for every drawing that holds number 1, none elsewhere.
    for (int i = 1; i <= 208; ++i) {
        SCOPED_TRACE(i);
        // Drawing 1 stands at x 9 and drawing 208 at x 630. Row 340 is sampled because this
        // number's regression lines all stay above it, the lowest reaching y 297, so none can
        // cover a drawing line.
        int x = 3 * i + 6;
        EXPECT_EQ(fb.pixel(x, 340) == palette::Purple, a.drawn[std::size_t(i)] == 1);
    }
    int first = 1;
    // The loop has no bound of its own; it ends because number 1 was drawn within the two years.
    while (!a.drawn[std::size_t(first)])
        ++first;
    EXPECT_EQ(fb.pixel(3 * first + 6, 96), palette::Purple);
    EXPECT_EQ(fb.pixel(3 * first + 6, 95), palette::LightGrey); // the end point is excluded
    EXPECT_EQ(fb.pixel(3 * first + 6, 365), palette::Purple);

    // Regression line ends: Past 2 Years from (9, 280) in blue; Past 6 Weeks reaches up to y 4
    // among the text rows, in magenta.
    EXPECT_EQ(fb.pixel(9, 280), palette::Blue);
    EXPECT_EQ(fb.pixel(628, 297), palette::Blue);
    // The regression line leaves out its end point too: x1 is 629, and the last blue pixel is at
    // 628.
    EXPECT_EQ(fb.pixel(629, 297), palette::LightGrey);
    EXPECT_EQ(fb.pixel(597, 4), palette::Magenta);
    EXPECT_EQ(fb.pixel(321, 226), palette::DarkGreen);

    // Row texts in their period's colour; the kind heading in dark red (128, 0, 0).
    EXPECT_GT(CountPixels(fb, {10, 18, 100, 32}, palette::Blue), 0);
    EXPECT_GT(CountPixels(fb, {10, 33, 100, 47}, palette::DarkGreen), 0);
    EXPECT_GT(CountPixels(fb, {10, 48, 120, 62}, palette::Grey), 0);
    EXPECT_GT(CountPixels(fb, {470, 63, 560, 77}, palette::Red), 0);
    EXPECT_GT(CountPixels(fb, {570, 78, 630, 92}, palette::Magenta), 0);
    EXPECT_GT(CountPixels(fb, {254, 3, 380, 17}, palette::DarkRed), 0);
    // Dark red and maroon are separate palette entries, and the zero count catches the heading
    // being painted in the chart title's colour.
    EXPECT_EQ(CountPixels(fb, {254, 3, 380, 17}, palette::Maroon), 0);
    EXPECT_GT(CountPixels(fb, {230, 375, 450, 389}, palette::Maroon), 0);
    EXPECT_GT(CountPixels(fb, {7, 375, 120, 389}, palette::Navy), 0);
}

// A line end above the chart is drawn anyway, over the red border at the top, and cut only by the
// window: the Past 6 Weeks lines of regular numbers 38 and 41 start above y 0.
TEST(RegressionAnalyzerScreen, ALineEndAboveTheChartIsDrawnOverTheBorder)
{
    struct Case {
        int number;
        int left; // the first of the line's three columns at the top of the client area
    };
    const Case cases[] = {{38, 598}, {41, 603}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Program program;
        RegressionAnalyzerType().open(program);
        program.state.TestedNumber = c.number;
        // Precondition of the case: if the line did not start above y 0, the pixel checks below
        // would test nothing of interest, so the test stops here.
        ASSERT_LT(AnalyzeRegression(program.history.TwoYear(), c.number, Regular).periods[4].line_y0, 0);
        gfx::Framebuffer fb = Render(RegressionAnalyzerType().paint, program);
        for (int y = 0; y <= 2; ++y) {
            // Red directly left and right of the three magenta columns shows that the line covers
            // only its own width of the border.
            EXPECT_EQ(fb.pixel(c.left - 1, y), palette::Red);
            for (int x = c.left; x < c.left + 3; ++x)
                EXPECT_EQ(fb.pixel(x, y), palette::Magenta) << x << ", " << y;
            EXPECT_EQ(fb.pixel(c.left + 3, y), palette::Red);
        }
    }
}

TEST(RegressionAnalyzerScreen, FlatLinesForANumberNeverDrawn)
{
    // Every drawing holds 1 to 5 with PowerBall 9, so number 45 never occurs.
    Program program = ProgramWith(HistoryWithRows({}, Draw(1, 2, 3, 4, 5, 9)));
    RegressionAnalyzerType().open(program);
    program.state.TestedNumber = 45;
    gfx::Framebuffer fb = Render(RegressionAnalyzerType().paint, program);
    SavePng(fb, "/tmp/regression-analyzer-never.png");
    EXPECT_EQ(CountPixels(fb, {3, 95, 637, 366}, palette::Purple), 0);
    const int bases[] = {297, 263, 229, 195, 161};
    const int lefts[] = {9, 321, 477, 555, 597};
    const gfx::Color colors[] = {palette::Blue, palette::DarkGreen, palette::Grey, palette::Red, palette::Magenta};
    for (int p = 0; p < 5; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(fb.pixel(lefts[p], bases[p]), colors[p]);
        // The lines are 3 pixels thick: the rows just above and below the base must have the
        // colour as well.
        EXPECT_EQ(fb.pixel(628, bases[p] - 1), colors[p]);
        EXPECT_EQ(fb.pixel(628, bases[p] + 1), colors[p]);
    }
}

TEST(RegressionAnalyzerScreen, TextsStandAtTheirPlaces)
{
    // The screen's texts against the same texts written at their places on an empty picture. Only
    // x < 595 of the text rows is compared: the Past 6 Weeks line crosses them further right.
    struct RowTexts {
        const char* factor;
        const char* correlation;
        const char* square;
        const char* frequency;
    };
    struct Case {
        int kind;
        int number;
        const char* heading;
        const char* number_text;
        const char* expected;
        // An empty entry leaves that period's row out of the comparison; the heading row and the
        // texts below the axis are still checked.
        std::array<std::optional<RowTexts>, 5> rows;
    };
    const Case cases[] = {
        {Regular, 1, "  Regular Numbers  ", " 1", "{11.11%}",
            {RowTexts {"  -0.30", " -0.0544", "{ 0.296%}", "12.98%"},
                RowTexts {"  -1.31", " -0.1186", "{ 1.407%}", "12.50%"},
                RowTexts {"   2.69", "  0.1369", "{ 1.875%}", " 9.62%"},
                RowTexts {"  -4.10", " -0.0853", "{ 0.727%}", "15.38%"},
                RowTexts {" -48.95", " -0.4534", "{20.559%}", "16.67%"}}},
        {PowerBall, 1, "PowerBall Numbers", " 1", "{2.222%}",
            {RowTexts {"   0.33", "  0.1108", "{ 1.227%}", " 3.37%"}, std::nullopt, std::nullopt, std::nullopt,
                RowTexts {"  10.49", "  0.1310", "{ 1.716%}", " 8.33%"}}},
        {Regular, 7, "  Regular Numbers  ", " 7", "{11.11%}",
            {std::nullopt, std::nullopt, std::nullopt,
                RowTexts {"   0.00", "  --.---", "{--.---%}", " 0.00%"},
                RowTexts {"   0.00", "  --.---", "{--.---%}", " 0.00%"}}},
    };
    const char* names[] = {"Past 2 Years", "Past Year", "Past 6 Months", "Past 3 Months", "Past 6 Weeks"};
    const gfx::Color colors[] = {palette::Blue, palette::DarkGreen, palette::Grey, palette::Red, palette::Magenta};

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " number " << c.number);
        Program program;
        RegressionAnalyzerType().open(program);
        // Set after open and before the rendering, since paint takes the kind and the number from
        // the state.
        program.state.NumberKind = c.kind;
        program.state.TestedNumber = c.number;
        gfx::Framebuffer fb = Render(RegressionAnalyzerType().paint, program);

        // The reference starts in the screen's background colour, because pixels without text
        // inside a compared area must match too.
        gfx::Framebuffer want(638, 440, palette::LightGrey);
        gfx::DeviceContext dc(want, {0, 0}, want.rect());
        dc.set_bk_color(palette::LightGrey);
        dc.set_text_color(palette::Maroon);
        dc.text_out(230, 375, "Frequency and Regression Chart");
        dc.set_text_color(palette::Navy);
        dc.text_out(10, 3, "Tested Time-Period");
        dc.text_out(7, 375, "<-Two Years Back");
        dc.text_out(569, 375, "Present->");
        dc.text_out(500, 3, "Tested Number:");
        dc.set_text_color(palette::DarkRed);
        dc.text_out(254, 3, c.heading);
        dc.text_out(610, 3, c.number_text);

        // The heading row, left and right of where the Past 6 Weeks line may cross it.
        EXPECT_EQ(DifferingPixels(fb, want, {3, 3, 595, 17}), 0);
        // Columns 595 to 602 are left out of both comparisons, as the line may pass there.
        EXPECT_EQ(DifferingPixels(fb, want, {603, 3, 634, 17}), 0);
        // Below the time axis.
        EXPECT_EQ(DifferingPixels(fb, want, {3, 372, 634, 390}), 0);

        for (int p = 1; p <= 5; ++p) {
            const std::optional<RowTexts>& row = c.rows[std::size_t(p - 1)];
            if (!row)
                continue;
            SCOPED_TRACE(names[p - 1]);
            // Rows are 15 pixels apart, from y 18 to y 78, and each compared strip is 14 high, so
            // one period's strip never reaches into the next.
            int y = 15 * p + 3;
            dc.set_text_color(colors[p - 1]);
            dc.text_out(10, y, names[p - 1]);
            dc.text_out(280, y, "Cor=");
            dc.text_out(310, y, row->correlation);
            dc.text_out(370, y, row->square);
            dc.text_out(130, y, "Reg.Factor=");
            dc.text_out(205, y, row->factor);
            dc.text_out(470, y, "Freq=");
            dc.text_out(510, y, row->frequency);
            // This text starts at 570 and the strip ends before 595, so only its first 25 columns
            // are compared.
            dc.text_out(570, y, c.expected);
            EXPECT_EQ(DifferingPixels(fb, want, {3, y, 595, y + 14}), 0);
        }
    }
}
