#include "screens/RegressionAnalyzerScreen.h"

#include "analyses/Palette.h"
#include "analyses/RegressionAnalysis.h"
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

void Paint(gfx::DeviceContext& dc, Program& program)
{
    const ProgramState& state = program.state;

    dc.set_bk_color(palette::LightGrey);
    DrawBox(dc, 1, 1, 637, 439, 3, palette::Red);
    TextAt(dc, 230, 375, "Frequency and Regression Chart", palette::Maroon);
    dc.set_text_color(palette::Navy);
    dc.text_out(10, 3, "Tested Time-Period");
    dc.text_out(7, 375, "<-Two Years Back");
    dc.text_out(569, 375, "Present->");
    dc.text_out(500, 3, "Tested Number:");

    const int rows = program.history.TwoYear().NextRow();
    for (int i = 1; i < rows; ++i)
        DrawLine(dc, 3 * i + 6, 368, 3 * i + 6, 371, PenStyle::Solid, 2, palette::Navy);

    dc.set_text_color(palette::DarkRed);
    dc.text_out(254, 3, KindHeading(state.NumberKind));
    dc.text_out(610, 3, NumberText(state.TestedNumber, 2));

    RegressionAnalysis a = AnalyzeRegression(program.history.TwoYear(), state.TestedNumber, state.NumberKind);

    for (int i = 1; i < rows; ++i) {
        if (a.drawn[std::size_t(i)])
            DrawLine(dc, 3 * i + 6, 365, 3 * i + 6, 365 - 270, PenStyle::Solid, 2, palette::Purple);
    }

    for (int p = 1; p <= 5; ++p) {
        const RegressionPeriod& s = a.periods[std::size_t(p - 1)];
        gfx::Color color = PeriodColors[std::size_t(p - 1)];
        int y = 15 * p + 3;
        dc.set_text_color(color);
        dc.text_out(10, y, PeriodNames[std::size_t(p - 1)]);
        dc.text_out(280, y, "Cor=");
        dc.text_out(310, y, s.correlation_text);
        dc.text_out(370, y, s.square_text);
        dc.text_out(130, y, "Reg.Factor=");
        dc.text_out(205, y, s.factor_text);
        dc.text_out(470, y, "Freq=");
        dc.text_out(510, y, s.frequency_text);
        dc.text_out(570, y, a.expected_text);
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
