#include "screens/RegressionAnalyzerScreen.h"

#include "analyses/Palette.h"
#include "analyses/RegressionAnalysis.h"
#include "history/PeriodTable.h"
#include "history/DrawNumbers.h"
#include "history/TextPadding.h"
#include "screens/BarChart.h"
#include "screens/Primitives.h"

#include <array>
#include <string_view>

namespace zemplor {

namespace regression_analyzer {

using gfx::PenStyle;

namespace {

// The colour of each period's text row and line, periods 1 to 5.
constexpr std::array<gfx::Color, 5> PeriodColors {
    palette::Blue, palette::DarkGreen, palette::Grey, palette::Red, palette::Magenta};

constexpr std::array<std::string_view, 5> PeriodNames {
    "Past 2 Years", "Past Year", "Past 6 Months", "Past 3 Months", "Past 6 Weeks"};

} // namespace

void Open(Program& program)
{
    program.state.ScreenState = RegressionAnalyzerScreen;
    program.state.TimePeriod = 1;
}

void Paint(gfx::DeviceContext& dc, Program& program) { PaintWithTexts(dc, program, nullptr); }

void PaintWithTexts(gfx::DeviceContext& dc, Program& program, TextLog* log)
{
    const ProgramState& state = program.state;
    const TwoYearTable& table = program.history.TwoYear();
    TextWriter out(dc, log);

    // The default game keeps the fields of its figures; any other game, whose short history
    // may give longer ones, shows every figure whole.
    const FigureFields fields = program.history.game().id == DefaultGameId ? FigureFields::Cut : FigureFields::Whole;
    RegressionAnalysis a = AnalyzeRegression(table, state.TestedNumber, state.NumberKind, fields);
    const int pen = DrawingPenWidth(a.columns);
    // A history shorter than two years reaches back to its first drawing only.
    const bool two_years = table.Draws() >= PeriodTable::Weeks(1) * table.DrawsPerWeek();

    dc.set_bk_color(palette::LightGrey);
    DrawBox(dc, 1, 1, 637, 439, 3, palette::Red);
    out.Write(230, 375, "Frequency and Regression Chart", palette::Maroon);
    dc.set_text_color(palette::Navy);
    out.Write(10, 3, "Tested Time-Period");
    out.Write(7, 375, two_years ? "<-Two Years Back" : "<-Day One");
    out.Write(569, 375, "Present->");
    out.Write(500, 3, "Tested Number:");

    for (int i = 1; i <= table.Draws(); ++i) {
        int x = DrawingX(a.columns, i);
        DrawLine(dc, x, 368, x, 371, PenStyle::Solid, pen, palette::Navy);
    }

    dc.set_text_color(palette::DarkRed);
    out.Write(254, 3, KindHeading(state.NumberKind, program.history.game()));
    out.Write(610, 3, KindNumberText(state.TestedNumber, program.history.game(), state.NumberKind, 2));

    for (int i = 1; i <= table.Draws(); ++i) {
        int x = DrawingX(a.columns, i);
        if (a.drawn[std::size_t(i)])
            DrawLine(dc, x, 365, x, 365 - 270, PenStyle::Solid, pen, palette::Purple);
    }

    // A steep line may run out of the chart, over the border and the text rows: only the window
    // cuts it. A repaint after a shared command covers the chart area alone, so what an earlier
    // line left outside it stays until the screen is painted whole.
    for (int p = 1; p <= 5; ++p) {
        const RegressionPeriod& s = a.periods[std::size_t(p - 1)];
        gfx::Color color = PeriodColors[std::size_t(p - 1)];
        int y = 15 * p + 3;
        dc.set_text_color(color);
        out.Write(10, y, PeriodNames[std::size_t(p - 1)]);
        out.Write(280, y, "Cor=");
        out.Write(310, y, s.correlation_text);
        out.Write(370, y, s.square_text);
        out.Write(130, y, "Reg.Factor=");
        out.Write(205, y, s.factor_text);
        out.Write(470, y, "Freq=");
        out.Write(510, y, s.frequency_text);
        out.Write(570, y, a.expected_text);
        if (s.has_line)
            DrawLine(dc, s.line_x0, s.line_y0, s.line_x1, s.line_y1, PenStyle::Solid, 3, color);
    }
}

} // namespace regression_analyzer

const ScreenType& RegressionAnalyzerType()
{
    static constexpr std::array<ButtonLayout, 5> buttons {{
        {1011, "Regular ##", 7, 395, 153, 40},
        {1012, "PowerBall ##", 160, 395, 153, 40},
        {1015, "Number DN", 313, 395, 106, 40},
        {1016, "Number UP", 419, 395, 106, 40},
        {1013, "Exit", 525, 395, 107, 40},
    }};
    static const ScreenType screen_type {
        .screen_state = RegressionAnalyzerScreen,
        .caption = "Regression Analyzer",
        .menu = "menu2",
        .buttons = buttons,
        .open = regression_analyzer::Open,
        .paint = regression_analyzer::Paint,
    };
    return screen_type;
}

} // namespace zemplor
