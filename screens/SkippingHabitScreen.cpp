#include "screens/SkippingHabitScreen.h"

#include "analyses/Palette.h"
#include "analyses/SkippingHabitAnalysis.h"
#include "screens/Primitives.h"

#include <array>
#include <string>

namespace zemplor {

namespace {

constexpr std::array<ButtonLayout, 5> kButtons {{
    {1011, "Regular Numbers", 7, 395, 153, 40},
    {1012, "PowerBall Numbers", 160, 395, 153, 40},
    {1015, "Number DN", 313, 395, 106, 40},
    {1016, "Number UP", 419, 395, 106, 40},
    {1013, "Exit", 525, 395, 107, 40},
}};

} // namespace

void SkippingHabitOpen(Program& program)
{
    program.state.ScreenState = SkippingHabitScreen;
    program.state.TimePeriod = 1;
}

void SkippingHabitPaint(gfx::DeviceContext& dc, Program& program)
{
    dc.set_bk_color(palette::LightGrey);
    DrawFrame(dc, 1, 1, 636, 438, 3, palette::Red);

    for (int a = 0; a <= 9; ++a) {
        TextAt(dc, 156 + 40 * a, 40, std::to_string(a), palette::Black);
        if (a == 0)
            continue; // gaps 0 to 9 have no row heading
        TextAt(dc, 111, 30 * a + 70, std::to_string(10 * a), palette::Black);
        DrawLine(dc, 102, 30 * a + 63, 536, 30 * a + 63, gfx::PenStyle::Solid, 2, palette::Blue);
        DrawLine(dc, 40 * a + 139, 36, 40 * a + 139, 360, gfx::PenStyle::Solid, 2, palette::Blue);
    }

    DrawLine(dc, 98, 32, 539, 32, gfx::PenStyle::Solid, 5, palette::Red);
    DrawLine(dc, 98, 62, 539, 62, gfx::PenStyle::Solid, 5, palette::Red);
    DrawLine(dc, 98, 363, 539, 363, gfx::PenStyle::Solid, 5, palette::Red);
    DrawLine(dc, 98, 35, 98, 363, gfx::PenStyle::Solid, 5, palette::Red);
    DrawLine(dc, 138, 35, 138, 363, gfx::PenStyle::Solid, 5, palette::Red);
    DrawLine(dc, 539, 35, 539, 363, gfx::PenStyle::Solid, 5, palette::Red);

    TextAt(dc, 500, 7, "Tested Number:", palette::Navy);
    SkippingHabitUpdate(dc, program);
}

void SkippingHabitUpdate(gfx::DeviceContext& dc, Program& program)
{
    dc.set_bk_color(palette::LightGrey);
    const Selection& selection = program.state;
    const SkippingHabitAnalysis& s = program.skipping_habit.For(program.history, selection,
        [&] { return AnalyseSkippingHabit(program.history, selection); });

    dc.set_text_color(palette::Purple);
    for (int a = 0; a <= 9; ++a) {
        for (int b = 0; b <= 9; ++b) {
            const SkipCell cell = SkipCellAt(a, b);
            DrawBox(dc, cell.clear.left, cell.clear.top, cell.clear.right, cell.clear.bottom, 1, palette::LightGrey);
            const std::string& text = s.cell_texts[std::size_t(10 * a + b)];
            if (!text.empty())
                TextAt(dc, cell.text.x, cell.text.y, text, palette::Purple);
        }
    }

    TextAt(dc, 610, 7, s.tested_text, palette::Blue);
    TextAt(dc, 254, 372, s.heading, palette::Blue);
    TextAt(dc, 200, 7, "          ", palette::Blue); // removes a count left by period 6
    TextAt(dc, 240, 7, s.period_label, palette::Blue);
    if (!s.draw_count_text.empty())
        TextAt(dc, 200, 7, s.draw_count_text, palette::Maroon);
}

const ScreenType& SkippingHabitType()
{
    static const ScreenType screen_type {
        .screen_state = SkippingHabitScreen,
        .caption = "Skipping Habit Table",
        .menu = "menu9",
        .buttons = kButtons,
        .open = SkippingHabitOpen,
        .paint = SkippingHabitPaint,
        .update_command = CM_SKIP_TABLE_UPDATE,
        .update = SkippingHabitUpdate,
        .mouse = nullptr,
    };
    return screen_type;
}

} // namespace zemplor
