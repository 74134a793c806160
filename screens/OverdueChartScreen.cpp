/*
 * Paints each number's overdue rating as a bar on a fixed axis from 0 to 10. Opening the screen
 * sets the state, and each paint rates the numbers afresh from the two-year table for the current
 * number kind. Labels and bars are placed from the same column division, which keeps each bar in
 * line with its label.
 */
#include "screens/OverdueChartScreen.h"

#include "analyses/OverdueAnalysis.h"
#include "analyses/Palette.h"
#include "history/TextPadding.h"
#include "screens/BarChart.h"
#include "screens/Primitives.h"

#include <array>

namespace zemplor {

namespace overdue_chart {

using gfx::PenStyle;

void Open(Program& program)
{
    program.state.ScreenState = OverdueChartScreen;
    program.state.TimePeriod = 1;
}

void Paint(gfx::DeviceContext& dc, Program& program) { PaintWithTexts(dc, program, nullptr); }

void PaintWithTexts(gfx::DeviceContext& dc, Program& program, TextLog* log)
{
    const ProgramState& state = program.state;
    TextWriter out(dc, log);

    // TimePeriod is not passed on: the rating depends on the two-year table and the number kind
    // alone.
    OverdueAnalysis a = AnalyzeOverdue(program.history.TwoYear(), state.NumberKind);
    const AreaDivision columns = NumberColumns(a.numbers);

    dc.set_bk_color(palette::LightGrey);
    DrawBox(dc, 1, 1, 637, 439, 3, palette::Red);
    DrawLine(dc, 38, 357, 630, 357, PenStyle::Solid, 3, palette::DarkGreen);
    DrawNumberLabels(out, columns, palette::Blue, 0, {}, state.NumberKind == PowerBall ? program.history.game().bonus_min : 1);
    out.Write(254, 5, KindHeading(state.NumberKind, program.history.game()), palette::Blue);
    DrawLine(dc, 40, 5, 40, 356, PenStyle::Solid, 3, palette::DarkGreen);

    // The rating axis: 33 pixels per unit, 0 at the base without a tick.
    dc.set_text_color(palette::Navy);
    for (int k = 0; k <= 10; ++k) {
        // Rating 10 lands at y 355 - 330 = 25 with its label at 17, so the whole axis fits under
        // the top of the box.
        int y = 355 - 33 * k;
        if (k >= 1)
            DrawLine(dc, 36, y, 39, y, PenStyle::Solid, 1, palette::Blue);
        out.Write(18, 347 - 33 * k, NumberText(k, 2));
    }

    // From the highest number down, so that the bars of smaller numbers cover the guide lines
    // that cross them.
    for (int n = a.numbers; n >= 1; --n) {
        int x = BarX(columns, n);
        int top = a.Top(n);
        DrawLine(dc, x, BarBase, x, top, PenStyle::Solid, 3, palette::Maroon);
        // Smaller y is higher on the screen, so this holds only for bars that rise above the base;
        // a bar without height gets no guide line. The guide runs one pixel above the bar's top:
        // for a top of 190 it is drawn at 189.
        if (top < BarBase)
            DrawLine(dc, 45, top - 1, x, top - 1, PenStyle::Dotted, 1, palette::Magenta);
    }
}

} // namespace overdue_chart

const ScreenType& OverdueChartType()
{
    static constexpr std::array<ButtonLayout, 3> buttons {{
        {1011, "Regular Numbers", 7, 395, 208, 40},
        {1012, "PowerBall Numbers", 215, 395, 208, 40},
        {1013, "Exit", 423, 395, 209, 40},
    }};
    static const ScreenType screen_type {
        .screen_state = OverdueChartScreen,
        .caption = "'OVERDUE' Chart",
        .menu = "menu4",
        .buttons = buttons,
        .open = overdue_chart::Open,
        .paint = overdue_chart::Paint,
    };
    return screen_type;
}

} // namespace zemplor
