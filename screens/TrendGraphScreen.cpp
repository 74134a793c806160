#include "screens/TrendGraphScreen.h"

#include "analyses/Palette.h"
#include "analyses/TrendGraphAnalysis.h"
#include "history/TextPadding.h"
#include "screens/Primitives.h"

namespace zemplor {

namespace {

constexpr ButtonLayout TrendGraphButtons[] = {
    {1011, "Regular Numbers", 7, 395, 153, 40},
    {1012, "PowerBall Numbers", 160, 395, 153, 40},
    {1015, "Number DN", 313, 395, 106, 40},
    {1016, "Number UP", 419, 395, 106, 40},
    {1017, "Exit", 525, 395, 107, 40},
};

} // namespace

void OpenTrendGraph(Program& program) { program.state.ScreenState = TrendGraphScreen; }

void TrendGraphPaint(gfx::DeviceContext& dc, Program& program) { TrendGraphPaintWithTexts(dc, program, nullptr); }

void TrendGraphPaintWithTexts(gfx::DeviceContext& dc, Program& program, TextLog* log)
{
    TextWriter out(dc, log);
    TrendGraphAnalysis graph = AnalyzeTrendGraph(program.history, program.state);

    dc.set_bk_color(palette::LightGrey);
    DrawBox(dc, 1, 1, 637, 439, 3, palette::Red);

    dc.set_text_color(palette::Navy);
    out.Write(500, 5, "Tested Number:");
    out.Write(101, 5, "From:");
    out.Write(118, 20, "To:");

    dc.set_text_color(palette::Purple);
    out.Write(10, 5, graph.span_text);
    out.Write(147, 5, graph.from_text);
    out.Write(147, 20, graph.to_text);

    dc.set_text_color(palette::Blue);
    out.Write(610, 5, graph.number_text);
    out.Write(254, 35, graph.heading);

    DrawLine(dc, 10, 220, 610, 220, gfx::PenStyle::Solid, 1, palette::Blue);
    out.Write(624, 212, "0");

    for (int i = 1; i <= 9; ++i) {
        const int step = TrendPixelsPerUnit * i;
        DrawLine(dc, 8, 220 + step, 610, 220 + step, gfx::PenStyle::Dotted, 1, palette::Blue);
        DrawLine(dc, 8, 220 - step, 610, 220 - step, gfx::PenStyle::Dotted, 1, palette::Blue);
        out.Write(613, 212 - step, "+" + NumberText(i, 2));
        out.Write(616, 212 + step, "-" + NumberText(i, 2));
    }

    // One run of connected segments with its own pen. A line that leaves the grid is cut only by
    // the window; a repaint after a shared command covers the chart area alone, so what an earlier
    // line left outside it stays until the screen is painted whole.
    dc.move_to(7, 220);
    gfx::Pen old = dc.select_pen({gfx::PenStyle::Solid, 4, palette::Red});
    for (const gfx::Point& p : graph.points)
        dc.line_to(p.x, p.y);
    dc.select_pen(old);
}

const ScreenType& TrendGraphType()
{
    static const ScreenType screen_type {
        .screen_state = TrendGraphScreen,
        .caption = "Trend Graph",
        .menu = "menu_2",
        .buttons = TrendGraphButtons,
        .open = OpenTrendGraph,
        .paint = TrendGraphPaint,
        .update_command = 0,
        .update = nullptr,
        .mouse = nullptr,
    };
    return screen_type;
}

} // namespace zemplor
