/*
 * Shows the drawings of the two-year table as a grid of marks and lets a click choose the number
 * to examine. A click passes through the shared state: the mouse step stores its y and returns the
 * update command, and the update step turns that y into the tested number and draws the marks. A
 * full paint draws the frame and captions, then runs the same update step.
 */
#include "screens/PatternsScreen.h"

#include "analyses/Palette.h"
#include "analyses/PatternsAnalysis.h"
#include "history/PeriodTable.h"
#include "screens/Primitives.h"

#include <array>

namespace zemplor {

namespace {

constexpr std::array<ButtonLayout, 3> kButtons {{
    {1011, "Regular Numbers", 7, 395, 208, 40},
    {1012, "PowerBall Numbers", 215, 395, 208, 40},
    {1013, "Exit", 423, 395, 209, 40},
}};

} // namespace

void PatternsOpen(Program& program)
{
    // -1 means no click is waiting; a y left from before would change the tested number at the
    // first paint.
    program.state.PatternsClickY = -1;
    program.state.ScreenState = PatternsScreen;
    program.state.TimePeriod = 1;
}

void PatternsPaint(gfx::DeviceContext& dc, Program& program)
{
    dc.set_bk_color(palette::LightGrey);
    DrawFrame(dc, 1, 1, 636, 438, 3, palette::Violet);
    const PatternsGrid grid = PatternsGridFor(program.history, program.state.NumberKind);
    for (int r = 1; r <= program.history.TwoYear().Draws(); ++r)
        DrawLine(dc, grid.ColumnX(r), 345, grid.ColumnX(r), 351, gfx::PenStyle::Solid, 1, palette::Maroon);
    // A history shorter than two years reaches back to its first drawing only.
    const TwoYearTable& table = program.history.TwoYear();
    // The table counts as full when it holds a whole period's drawings: were that 104 weeks at two
    // a week, 208 would do and 207 would give the Day One captions.
    const bool two_years = table.Draws() >= PeriodTable::Weeks(1) * table.DrawsPerWeek();
    TextAt(dc, 7, 364, two_years ? "<-Two Years Back" : "<-Day One", palette::Navy);
    TextAt(dc, 569, 364, "Present->", palette::Navy);
    TextAt(dc, 270, 364, two_years ? "Two Year Draws" : "Draws since Day One", palette::Blue);
    TextAt(dc, 480, 5, "Indicated Number:", palette::Maroon);
    PatternsUpdate(dc, program);
}

// Sets its own background and text colours because it also runs without the paint step before it.
void PatternsUpdate(gfx::DeviceContext& dc, Program& program)
{
    ProgramState& state = program.state;
    dc.set_bk_color(palette::LightGrey);
    dc.set_text_color(palette::Blue);

    // The click is used up here, so a later repaint does not apply it again. A y that meets no
    // number leaves the tested number as it was.
    if (state.PatternsClickY != -1) {
        if (auto number = PatternsGridFor(program.history, state.NumberKind).NumberAtY(state.PatternsClickY))
            state.TestedNumber = *number;
        state.PatternsClickY = -1;
    }

    // Must follow the click handling, or the marks would be those of the number tested before.
    const PatternsAnalysis& a = program.patterns.For(program.history, {state.NumberKind, state.TestedNumber},
        [&] { return AnalysePatterns(program.history, state.NumberKind, state.TestedNumber); });
    TextAt(dc, 254, 5, a.heading, palette::Blue);
    TextAt(dc, 604, 5, a.indicated, palette::Blue);
    // A mark is one pixel wide: its box of pen width 1 is all outline, the same pixels as a fill,
    // which costs a fraction of a box's drawing for the thousands of marks of a long history.
    for (const PatternsMark& m : a.marks)
        dc.fill_rect(m.box, m.color);
}

// Only the height of the click matters, not its x. A miss or another button leaves the state
// untouched and asks for no update.
int PatternsMouse(Program& program, gfx::Point at, MouseButton button)
{
    if (button != MouseButton::Left || !PatternsGridFor(program.history, program.state.NumberKind).NumberAtY(at.y))
        return MouseDoesNothing;
    program.state.PatternsClickY = at.y;
    return CM_PATTERNS_UPDATE;
}

const ScreenType& PatternsType()
{
    static const ScreenType screen_type {
        .screen_state = PatternsScreen,
        .caption = "Patterns",
        .menu = "menu6",
        .buttons = kButtons,
        .open = PatternsOpen,
        .paint = PatternsPaint,
        .update_command = CM_PATTERNS_UPDATE,
        .update = PatternsUpdate,
        .mouse = PatternsMouse,
    };
    return screen_type;
}

} // namespace zemplor
