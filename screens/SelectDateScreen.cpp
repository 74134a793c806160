/*
 * Runs the three calendar screens on which a drawing is picked before a chart, a graph or the data
 * entry opens. Opening one sets ScreenState, DrawLimit and a starting DrawCursor; move commands
 * then change the cursor, and the calendar is drawn from that state. Two screens step through
 * archive indices directly, while the entry screen steps through two-year rows and derives the
 * index from the row. ScreenState decides which of these rules applies, which hint is shown and
 * which menu items are greyed, so it must be set before the rest is used.
 */
#include "screens/SelectDateScreen.h"

#include "analyses/GameTexts.h"
#include "analyses/Palette.h"
#include "history/CalendarTables.h"
#include "platform/font/BitmapFont.h"
#include "screens/CalendarUpdate.h"
#include "screens/Primitives.h"

#include <algorithm>
#include <array>

namespace zemplor {

namespace {

// Ids 1021 to 1026 are the move commands that StepOverArchive handles; a button with a new id
// needs a case there too.
constexpr ButtonLayout FrequencyChartSelectButtons[] = {
    {1020, "View Chart", 318, 310, 310, 60},
    {1013, "Exit", 318, 370, 310, 60},
    {1021, "1 Draw Back", 10, 310, 150, 40},
    {1023, "8 Draws Back", 10, 350, 150, 40},
    {1025, "First Entered Draw", 10, 390, 150, 40},
    {1022, "1 Draw Ahead", 160, 310, 150, 40},
    {1024, "8 Draws Ahead", 160, 350, 150, 40},
    {1026, "Last Entered Draw", 160, 390, 150, 40},
};

// There is no 1025 button here, and MoveOverTwoYearRows has no case for it either.
constexpr ButtonLayout EntrySelectButtons[] = {
    {1020, "Enter/Change Data", 318, 310, 310, 60},
    {1013, "Exit", 318, 370, 310, 60},
    {1021, "1 Draw Back", 10, 310, 150, 40},
    {1023, "8 Draws Back", 10, 350, 150, 40},
    {1022, "1 Draw Ahead", 160, 310, 150, 40},
    {1024, "8 Draws Ahead", 160, 350, 150, 40},
    {1026, "Last Entered Draw", 10, 390, 300, 40},
};

constexpr ButtonLayout TrendGraphSelectButtons[] = {
    {1020, "View Graph", 318, 310, 310, 60},
    {1013, "Exit", 318, 370, 310, 60},
    {1021, "1 Draw Back", 10, 310, 150, 40},
    {1023, "8 Draws Back", 10, 350, 150, 40},
    {1025, "First Entered Draw", 10, 390, 150, 40},
    {1022, "1 Draw Ahead", 160, 310, 150, 40},
    {1024, "8 Draws Ahead", 160, 350, 150, 40},
    {1026, "Last Entered Draw", 160, 390, 150, 40},
};

// These lists need static storage, since ItemsGreyedOnProceed hands out spans that point into
// them. Beside one item of its own, each archive list holds the jump commands 301 to 304 and 401
// to 404.
constexpr std::array<int, 9> FrequencyChartGreyed {1131, 301, 302, 303, 304, 401, 402, 403, 404};
constexpr std::array<int, 1> EntryGreyed {1151};
constexpr std::array<int, 9> TrendGraphGreyed {1161, 301, 302, 303, 304, 401, 402, 403, 404};

// Screens 5 and 8: the cursor moves over archive indices 0 .. DrawLimit - 1.
bool StepOverArchive(ProgramState& state, int command)
{
    int& k = state.DrawCursor;
    const int n = state.DrawLimit;
    switch (command) {
    case 1021:
        if (k > 0)
            k = k - 1;
        return true;
    case 1022:
        if (k < n - 1)
            k = k + 1;
        return true;
    case 1023:
        // Fewer than eight steps from the start, the cursor stops at 0: from 9 it goes to 1, from
        // 7 to 0.
        k = k > 7 ? k - 8 : 0;
        return true;
    case 1024:
        // With n = 20, index 11 moves to 19 and index 12 also stops at 19. When n is below 8 the
        // bound is negative, so the cursor goes straight to n - 1.
        k = k < n - 8 ? k + 8 : n - 1;
        return true;
    case 1025:
        k = 0;
        return true;
    case 1026:
        // With no drawings this gives -1, which MoveOverArchive raises to 0.
        k = n - 1;
        return true;
    default:
        break;
    }
    // The last digit of the command picks the distance: 303 goes 500 drawings back, 403 goes 500
    // ahead. Both directions stop at the ends of the archive.
    static constexpr int jumps[] = {100, 200, 500, 1000};
    if (command >= 301 && command <= 304) {
        int s = jumps[command - 301];
        k = k > s - 1 ? k - s : 0;
        return true;
    }
    if (command >= 401 && command <= 404) {
        int s = jumps[command - 401];
        k = k < n - s ? k + s : n - 1;
        return true;
    }
    return false;
}

// A history without drawings keeps the cursor on index 0, the first drawing to come.
bool MoveOverArchive(ProgramState& state, int command)
{
    const bool moved = StepOverArchive(state, command);
    state.DrawCursor = std::max(state.DrawCursor, 0);
    return moved;
}

// Screen 7: the two-year row moves over the rows and the slot of the next drawing; the cursor follows it.
bool MoveOverTwoYearRows(Program& program, int command)
{
    // Rows count from 1, and next, the slot after the last drawing, is still a valid stop, so a
    // new drawing can be entered there.
    int& r = program.state.EntryRow;
    const int next = program.history.TwoYear().NextRow();
    switch (command) {
    case 1021:
        if (r > 1)
            r = r - 1;
        break;
    case 1022:
        if (r < next)
            r = r + 1;
        break;
    case 1023:
        r = r > 8 ? r - 8 : 1;
        break;
    case 1024:
        // With next = 50, row 42 moves to 50 and row 43 also stops at 50.
        r = r < next - 7 ? r + 8 : next;
        break;
    case 1026:
        r = std::max(next - 1, 1); // with no drawing yet, the slot of the first one
        break;
    default:
        // Leaves before the cursor is recomputed, so an unknown command changes nothing.
        return false;
    }
    program.state.DrawLimit = program.history.DrawCount();
    // Must follow the move, because the archive index is derived from the new row.
    program.state.DrawCursor = program.history.IndexOfRow(r);
    return true;
}

} // namespace

void OpenFrequencyChartSelect(Program& program)
{
    ProgramState& state = program.state;
    state.ScreenState = FrequencyChartSelectScreen;
    state.DrawLimit = program.history.DrawCount();
    // Starts on the latest drawing, since this screen picks the chart's end date; an empty history
    // starts on 0.
    state.DrawCursor = std::max(program.history.LatestDraw(), 0);
}

void OpenEntrySelect(Program& program)
{
    ProgramState& state = program.state;
    state.ScreenState = EntrySelectScreen;
    state.DrawLimit = program.history.DrawCount();
    // The latest drawing, or with none yet the slot of the first one.
    state.EntryRow = std::max(program.history.TwoYear().Draws(), 1);
    // EntryRow has to be set first: the cursor is looked up from it.
    state.DrawCursor = program.history.IndexOfRow(state.EntryRow);
}

void OpenTrendGraphSelect(Program& program)
{
    ProgramState& state = program.state;
    state.ScreenState = TrendGraphSelectScreen;
    state.DrawLimit = program.history.DrawCount();
    // Starts on the oldest index, since this screen picks the graph's start date.
    state.DrawCursor = 0;
}

CalendarHeading CalendarHeadingOf(const Game& game)
{
    constexpr std::string_view text = "'Powerball' Lottery Numbers Drawn on:";
    constexpr int x = 345;
    CalendarHeading heading {x, WithGameName(text, game)};
    // Another name keeps the heading's middle where it is.
    const gfx::BitmapFont& font = gfx::BitmapFont::system();
    // Half the width difference shifts the start. If the default text were 300 pixels wide and the
    // new one 280, x would become 355; a longer name moves it left of 345.
    heading.x += (font.text_width(text) - font.text_width(heading.text)) / 2;
    return heading;
}

void CalendarFrame(gfx::DeviceContext& dc, Program& program)
{
    dc.set_bk_color(palette::LightGrey);
    DrawFrame(dc, 1, 1, 636, 438, 3, palette::Red);
    DrawFrame(dc, 5, 5, 313, 434, 3, palette::Magenta);
    DrawFrame(dc, 313, 5, 632, 434, 3, palette::Magenta);

    const CalendarHeading heading = CalendarHeadingOf(program.history.game());
    TextAt(dc, heading.x, 60, heading.text, palette::Navy);
    // The second-level states share their select screen's hint, so the frame reads the same when
    // drawn while one of them is open.
    switch (program.state.ScreenState) {
    case FrequencyChartSelectScreen:
    case FrequencyChartScreen:
        TextAt(dc, 330, 276, "Select End-Date for the Chart using Calendar", palette::Navy);
        break;
    case EntrySelectScreen:
    case EnterNewDataScreen:
        TextAt(dc, 350, 276, "Please use Calendar to Select the Date", palette::Navy);
        break;
    case TrendGraphSelectScreen:
    case TrendGraphScreen:
        TextAt(dc, 324, 276, "Select Start-Date for the Graph using Calendar", palette::Navy);
        break;
    default:
        break;
    }

    // Starting at -1 adds a horizontal line at y = 14 above those from 50 to 302. The vertical
    // lines begin at i = 0, and only the outer two reach up to 14, which leaves the top band
    // undivided.
    for (int i = -1; i <= 7; ++i) {
        if (i >= 0) {
            if (i == 0 || i == 7)
                DrawLine(dc, 40 * i + 20, 14, 40 * i + 20, 301, gfx::PenStyle::Solid, 2, palette::Blue);
            else
                DrawLine(dc, 40 * i + 20, 50, 40 * i + 20, 300, gfx::PenStyle::Solid, 2, palette::Blue);
            // The frames of another shape are drawn below.
            const bool five_plus_one = program.history.game().IsFivePlusOne();
            // The five regular frames start at x = 328, 376, 424, 472 and 520; the sixth stands
            // apart at 580.
            if (five_plus_one && i == 6)
                DrawFrame(dc, 580, 158, 615, 194, 3, palette::Blue);
            else if (five_plus_one && i >= 1 && i <= 5)
                DrawFrame(dc, 48 * i + 280, 158, 48 * i + 315, 194, 3, palette::Magenta);
        }
        DrawLine(dc, 21, 36 * i + 50, 300, 36 * i + 50, gfx::PenStyle::Solid, 2, palette::Blue);
    }

    // Other games take their frame positions from CalendarNumberFrame, with regular numbers first
    // in magenta and the rest in blue.
    if (const Game& game = program.history.game(); !game.IsFivePlusOne()) {
        for (int i = 0; i < game.NumbersPerDrawing(); ++i) {
            const gfx::Rect f = CalendarNumberFrame(game, i);
            DrawFrame(dc, f.left, f.top, f.right, f.bottom, 3, i < game.regular_count ? palette::Magenta : palette::Blue);
        }
    }

    dc.set_text_color(palette::Yellow);
    for (int i = 0; i <= 6; ++i)
        dc.text_out(40 * i + 27, 60, WeekdayNames[std::size_t(i)].substr(0, 3));
}

// The fixed parts go first, and CalendarUpdate then draws on top of them. The same function also
// serves CM_CALENDAR_UPDATE alone, so a cursor move need not redraw the frame.
void SelectDatePaint(gfx::DeviceContext& dc, Program& program)
{
    CalendarFrame(dc, program);
    CalendarUpdate(dc, program);
}

// True means the command was recognised, even if the cursor was already at its limit and did not
// move.
bool MoveDrawCursor(Program& program, int command)
{
    switch (program.state.ScreenState) {
    case FrequencyChartSelectScreen:
    case TrendGraphSelectScreen:
        return MoveOverArchive(program.state, command);
    case EntrySelectScreen:
        return MoveOverTwoYearRows(program, command);
    default:
        return false; // also while a second-level screen is open over the calendar
    }
}

// The returned span refers to constant arrays and stays valid; other screens get an empty one.
std::span<const int> ItemsGreyedOnProceed(int screenState)
{
    switch (screenState) {
    case FrequencyChartSelectScreen:
        return FrequencyChartGreyed;
    case EntrySelectScreen:
        return EntryGreyed;
    case TrendGraphSelectScreen:
        return TrendGraphGreyed;
    default:
        return {};
    }
}

const ScreenType& FrequencyChartSelectType()
{
    // The three descriptions share paint and update and differ in state, texts, menu, buttons and
    // open function.
    static const ScreenType screen_type {
        .screen_state = FrequencyChartSelectScreen,
        .caption = "Frequency Chart - Select Date",
        .menu = "menu5",
        .buttons = FrequencyChartSelectButtons,
        .open = OpenFrequencyChartSelect,
        .paint = SelectDatePaint,
        .update_command = CM_CALENDAR_UPDATE,
        .update = CalendarUpdate,
        .mouse = nullptr,
    };
    return screen_type;
}

const ScreenType& EntrySelectType()
{
    static const ScreenType screen_type {
        .screen_state = EntrySelectScreen,
        .caption = "Enter New or Change Old Data - Select Date",
        .menu = "menu7",
        .buttons = EntrySelectButtons,
        .open = OpenEntrySelect,
        .paint = SelectDatePaint,
        .update_command = CM_CALENDAR_UPDATE,
        .update = CalendarUpdate,
        .mouse = nullptr,
    };
    return screen_type;
}

const ScreenType& TrendGraphSelectType()
{
    static const ScreenType screen_type {
        .screen_state = TrendGraphSelectScreen,
        .caption = "Archives - Trend Graph Select Date",
        .menu = "menu8",
        .buttons = TrendGraphSelectButtons,
        .open = OpenTrendGraphSelect,
        .paint = SelectDatePaint,
        .update_command = CM_CALENDAR_UPDATE,
        .update = CalendarUpdate,
        .mouse = nullptr,
    };
    return screen_type;
}

} // namespace zemplor
