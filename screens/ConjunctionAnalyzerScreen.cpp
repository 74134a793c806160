#include "screens/ConjunctionAnalyzerScreen.h"

#include "analyses/ConjunctionAnalysis.h"
#include "analyses/GameTexts.h"
#include "analyses/Palette.h"
#include "history/TextPadding.h"
#include "screens/BarChart.h"
#include "screens/Primitives.h"

#include <array>

namespace zemplor {

namespace conjunction_analyzer {

using gfx::PenStyle;

namespace {

constexpr int NoClick = 1000;
// A pending x below this is a click that was accepted.
constexpr int ClickPendingBelow = 650;

} // namespace

void Open(Program& program)
{
    program.state.ScreenState = ConjunctionAnalyzerScreen;
    program.state.TimePeriod = 1;
    program.state.ConjunctionClickX = NoClick;
}

int Mouse(Program& program, gfx::Point at, MouseButton button)
{
    if (button != MouseButton::Left)
        return MouseDoesNothing;
    program.state.ConjunctionClickX = at.x;
    // The chart shows the regular numbers, but the tested number stays one of the kind the other
    // screens show: while the bonus kind is shown, a number above its range does nothing, as it is
    // greyed in the Number to Test menu.
    const History& history = program.history;
    if (InConjunctionClickArea(at.x, at.y)
        && NumberUnderClick(at.x, history.NumberCount(Regular)) <= history.NumberCount(program.state.NumberKind))
        return MouseRepaintsChart;
    program.state.ConjunctionClickX = NoClick;
    return MouseDoesNothing;
}

void Paint(gfx::DeviceContext& dc, Program& program) { PaintWithTexts(dc, program, nullptr); }

void PaintWithTexts(gfx::DeviceContext& dc, Program& program, TextLog* log)
{
    ProgramState& state = program.state;
    const TwoYearTable& table = program.history.TwoYear();
    const AreaDivision columns = NumberColumns(table.NumberCount(Regular));
    TextWriter out(dc, log);

    dc.set_bk_color(palette::LightGrey);
    DrawBox(dc, 1, 1, 637, 439, 3, palette::Red);
    DrawLine(dc, 38, 357, 630, 357, PenStyle::Solid, 3, palette::DarkGreen);

    // The pending click stays set, so every later repaint shows the same number.
    if (state.ConjunctionClickX < ClickPendingBelow)
        state.TestedNumber = NumberUnderClick(state.ConjunctionClickX, columns.count);

    DrawNumberLabels(out, columns, palette::Maroon, state.TestedNumber, palette::Blue);
    DrawLine(dc, 40, 5, 40, 356, PenStyle::Solid, 3, palette::DarkGreen);
    out.Write(230, 5, PeriodTitle(state.TimePeriod, table), palette::Maroon);

    ConjunctionAnalysis a = AnalyzeConjunction(table, state.TimePeriod, state.TestedNumber);

    dc.set_text_color(palette::Blue);
    out.Write(480, 5, NumberText(state.TestedNumber, 2));
    out.Write(558, 5, NumberText(a.drawn, 3));

    dc.set_text_color(palette::Purple);
    out.Write(420, 5, "Number:");
    out.Write(510, 5, "Drawn:");
    // A long bonus name is cut before it reaches the period title at x 230.
    out.Write(50, 5, BonusText("PowerBall ## Excluded", program.history.game(), 230 - 50 - 4));
    out.Write(590, 5, a.drawn == 1 ? "Time" : "Times");

    // The axis labels keep the heading's purple.
    for (const CountAxisTick& tick : a.ticks) {
        int y = tick.offset;
        out.Write(8, 347 - y, NumberText(tick.value, 3));
        DrawLine(dc, 36, 355 - y, 40, 355 - y, PenStyle::Solid, 1, palette::Purple);
    }
    out.Write(8, 348, NumberText(a.lowest, 3));

    // From the highest number down, so that the bars of smaller numbers cover the guide lines
    // that cross them.
    for (int n = a.numbers; n >= 1; --n) {
        if (n == state.TestedNumber)
            continue;
        int x = BarX(columns, n);
        int top = a.Top(n);
        DrawLine(dc, x, BarBase, x, top, PenStyle::Solid, 3, palette::Navy);
        if (a.counts[std::size_t(n)] != a.lowest)
            DrawLine(dc, 44, top, x, top, PenStyle::Dotted, 1, palette::Magenta);
    }
}

} // namespace conjunction_analyzer

const ScreenType& ConjunctionAnalyzerType()
{
    static constexpr std::array<ButtonLayout, 1> buttons {{
        {1013, "Exit", 7, 395, 625, 40},
    }};
    static const ScreenType screen_type {
        .screen_state = ConjunctionAnalyzerScreen,
        .caption = "Conjunction Analyzer",
        .menu = "menu3",
        .buttons = buttons,
        .open = conjunction_analyzer::Open,
        .paint = conjunction_analyzer::Paint,
        .mouse = conjunction_analyzer::Mouse,
    };
    return screen_type;
}

} // namespace zemplor
