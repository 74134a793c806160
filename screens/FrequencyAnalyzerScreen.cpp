/*
 * Paints a bar chart of how often each number came up, from the two-year table of the program's
 * history. Opening the screen sets the period in the shared program state, and painting reads the
 * period and number kind back from there. The analysis is worked out anew at each paint, so a
 * changed state shows at the next one.
 */
#include "screens/FrequencyAnalyzerScreen.h"

#include "analyses/FrequencyAnalysis.h"
#include "analyses/Palette.h"
#include "history/TextPadding.h"
#include "screens/BarChart.h"
#include "screens/Primitives.h"

#include <array>

namespace zemplor {

namespace frequency_analyzer {

using gfx::PenStyle;

// NumberKind is left alone, so the chart opens on the kind last chosen.
void Open(Program& program)
{
    program.state.ScreenState = FrequencyAnalyzerScreen;
    program.state.TimePeriod = 1;
}

void Paint(gfx::DeviceContext& dc, Program& program) { PaintWithTexts(dc, program, nullptr); }

void PaintWithTexts(gfx::DeviceContext& dc, Program& program, TextLog* log)
{
    const ProgramState& state = program.state;
    const Game& game = program.history.game();
    TextWriter out(dc, log);

    FrequencyAnalysis a = AnalyzeFrequency(program.history.TwoYear(), state.TimePeriod, state.NumberKind, game.id != DefaultGameId);
    const AreaDivision columns = NumberColumns(a.numbers);

    dc.set_bk_color(palette::LightGrey);
    DrawBox(dc, 1, 1, 637, 439, 3, palette::Red);
    DrawLine(dc, 38, 357, 630, 357, PenStyle::Solid, 3, palette::DarkGreen);
    // The last argument lets the labels follow a bonus range that does not begin at 1.
    DrawNumberLabels(out, columns, palette::Blue, 0, {}, state.NumberKind == PowerBall ? game.bonus_min : 1);
    out.Write(254, 5, KindHeading(state.NumberKind, game), palette::Blue);
    DrawLine(dc, 40, 5, 40, 356, PenStyle::Solid, 3, palette::DarkGreen);
    out.Write(450, 5, PeriodTitle(state.TimePeriod, program.history.TwoYear()), palette::Maroon);

    // The axis labels keep the period title's colour.
    for (const CountAxisTick& tick : a.ticks) {
        // Offsets count pixels up from the base at y 355 and labels sit 8 pixels higher than their
        // tick: offset 60 puts the tick at 295 and its label at 287.
        int y = tick.offset;
        if (tick.labelled) {
            out.Write(8, 347 - y, NumberText(tick.value, 3));
            DrawLine(dc, 35, 355 - y, 39, 355 - y, PenStyle::Solid, 1, palette::Purple);
        } else {
            DrawLine(dc, 37, 355 - y, 39, 355 - y, PenStyle::Solid, 1, palette::Purple);
        }
    }
    out.Write(8, 350, NumberText(a.lowest, 3));

    // From the highest number down, so that the bars of smaller numbers cover the guide lines
    // that cross them.
    for (int n = a.numbers; n >= 1; --n) {
        int x = BarX(columns, n);
        int top = a.Top(n);
        DrawLine(dc, x, BarBase, x, top, PenStyle::Solid, 3, palette::Purple);
        // A number with the lowest count stands at the foot of the axis, so it gets no guide line.
        // Counts are indexed by the number itself, from 1.
        if (a.counts[std::size_t(n)] != a.lowest)
            DrawLine(dc, 41, top, x, top, PenStyle::Dotted, 1, palette::Magenta);
    }
}

} // namespace frequency_analyzer

const ScreenType& FrequencyAnalyzerType()
{
    static constexpr std::array<ButtonLayout, 3> buttons {{
        {1011, "Regular Numbers", 7, 395, 208, 40},
        {1012, "PowerBall Numbers", 215, 395, 208, 40},
        {1013, "Exit", 423, 395, 209, 40},
    }};
    static const ScreenType screen_type {
        .screen_state = FrequencyAnalyzerScreen,
        .caption = "Frequency Analyzer",
        .menu = "menu1",
        .buttons = buttons,
        .open = frequency_analyzer::Open,
        .paint = frequency_analyzer::Paint,
    };
    return screen_type;
}

} // namespace zemplor
