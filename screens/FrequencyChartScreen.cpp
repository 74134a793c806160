/*
 * Paints one bar per number for the selection held in the program state. The paint step asks
 * program.frequency_chart for the analysis, handing it a function that computes one, and then
 * draws from the positions, texts and ticks it finds there. Only the fixed frame, axes and
 * captions are laid out here.
 */
#include "screens/FrequencyChartScreen.h"

#include "analyses/FrequencyChartAnalysis.h"
#include "analyses/Palette.h"
#include "history/TextPadding.h"
#include "screens/BarChart.h"
#include "screens/Primitives.h"

namespace zemplor {

namespace {

// The buttons join edge to edge: 373 + 95 = 468, 468 + 95 = 563, and the last ends at 633, inside
// the red box. Exit is 1017 here, where the other chart screens use 1013.
constexpr ButtonLayout FrequencyChartButtons[] = {
    {1011, "Regular ##", 373, 396, 95, 40},
    {1012, "PowerB ##", 468, 396, 95, 40},
    {1017, "Exit", 563, 396, 70, 40},
};

} // namespace

// Only the screen changes; the selection must already be in the state, as nothing here gives it a
// default.
void OpenFrequencyChart(Program& program) { program.state.ScreenState = FrequencyChartScreen; }

void FrequencyChartPaint(gfx::DeviceContext& dc, Program& program) { FrequencyChartPaintWithTexts(dc, program, nullptr); }

void FrequencyChartPaintWithTexts(gfx::DeviceContext& dc, Program& program, TextLog* log)
{
    TextWriter out(dc, log);
    const Selection& selection = program.state;
    const FrequencyChartAnalysis& chart = program.frequency_chart.For(program.history, selection,
        [&] { return AnalyzeFrequencyChart(program.history, selection); });

    dc.set_bk_color(palette::LightGrey);
    DrawBox(dc, 1, 1, 637, 439, 3, palette::Red);
    DrawLine(dc, 38, 357, 630, 357, gfx::PenStyle::Solid, 3, palette::DarkGreen);

    // The number labels stand vertically, one character per text output.
    DrawNumberLabels(out, chart.columns, palette::Navy, 0, {}, chart.kind == PowerBall ? program.history.game().bonus_min : 1);
    out.Write(5, 395, "From:");
    out.Write(22, 415, "To:");

    // This colour holds for the heading and both date texts, which name none of their own.
    dc.set_text_color(palette::Blue);
    out.Write(chart.heading_x, 5, chart.heading);
    out.Write(51, 395, chart.from_text);
    out.Write(51, 415, chart.to_text);

    DrawLine(dc, 40, 5, 40, 356, gfx::PenStyle::Solid, 3, palette::DarkGreen);

    // Set before the loop because the tick labels and the base label after it are written without
    // a colour.
    dc.set_text_color(palette::Purple);
    for (const FrequencyChartTick& tick : chart.ticks) {
        // The rise is in pixels above the base at 355: a rise of 100 gives a tick at y 255 and a
        // label at 247. Labelled ticks are drawn two pixels longer to the left.
        int y = 355 - tick.rise;
        if (tick.labelled) {
            out.Write(3, 347 - tick.rise, NumberText(tick.count, 4));
            DrawLine(dc, 35, y, 39, y, gfx::PenStyle::Solid, 1, palette::Purple);
        } else {
            DrawLine(dc, 37, y, 39, y, gfx::PenStyle::Solid, 1, palette::Purple);
        }
    }
    out.Write(3, 355, NumberText(chart.base, 4));

    // From the highest number down, so the bars of the smaller numbers cover the guide lines
    // that cross them.
    for (int n = chart.numbers; n >= 1; --n) {
        const FrequencyChartBar& bar = chart.bars[std::size_t(n)];
        DrawLine(dc, bar.x, 355, bar.x, bar.top, gfx::PenStyle::Solid, 3, palette::Purple);
        // The analysis decides which bars get a guide line back to the axis.
        if (bar.guide)
            DrawLine(dc, 41, bar.top, bar.x, bar.top, gfx::PenStyle::Dotted, 1, palette::Magenta);
    }
}

const ScreenType& FrequencyChartType()
{
    static const ScreenType screen_type {
        .screen_state = FrequencyChartScreen,
        .caption = "Frequency Chart",
        .menu = "menu_1",
        .buttons = FrequencyChartButtons,
        .open = OpenFrequencyChart,
        .paint = FrequencyChartPaint,
        .update_command = 0,
        .update = nullptr,
        .mouse = nullptr,
    };
    return screen_type;
}

} // namespace zemplor
