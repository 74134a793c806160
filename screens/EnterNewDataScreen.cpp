#include "screens/EnterNewDataScreen.h"

#include "analyses/Palette.h"
#include "history/DrawDate.h"
#include "history/TextPadding.h"
#include "screens/EntryEdit.h"
#include "screens/Primitives.h"

#include <array>

namespace zemplor {

namespace {

constexpr std::array<ButtonLayout, 2> kButtons {{
    {1000, "Save New Data and Exit", 353, 67, 279, 80},
    {1017, "Exit without Saving", 353, 356, 279, 80},
}};

void RegularMark(gfx::DeviceContext& dc, int v, gfx::Color color)
{
    auto c = EntryCellOf(v);
    DrawFrame(dc, c.x + 46, c.y + 145, c.x + 74, c.y + 173, 4, color);
}

void PowerBallMark(gfx::DeviceContext& dc, int v, gfx::Color color)
{
    auto c = EntryCellOf(v);
    DrawFrame(dc, c.x + 50, c.y + 149, c.x + 70, c.y + 169, 4, color);
}

} // namespace

const ScreenType& EnterNewDataType()
{
    static const ScreenType screen_type {
        .screen_state = EnterNewDataScreen,
        .caption = "Enter New Data",
        .menu = "menu_3",
        .buttons = kButtons,
        .open = EnterNewDataOpen,
        .paint = EnterNewDataPaint,
        .update_command = CM_ENTRY_CLICK,
        .update = EnterNewDataUpdate,
        .mouse = EnterNewDataMouse,
    };
    return screen_type;
}

void EnterNewDataOpen(Program& program)
{
    auto& state = program.state;
    state.ScreenState = EnterNewDataScreen;
    state.PendingEntryClick = EntryClick {};
    const int next = program.history.TwoYear().NextRow();
    const int row = state.EntryRow >= 1 && state.EntryRow <= next ? state.EntryRow : next;
    state.EntryBuffer = program.history.TwoYear().Row(row).n;
    state.EntryValid = IsEntryComplete(state.EntryBuffer);
}

void EnterNewDataUpdate(gfx::DeviceContext& dc, Program& program)
{
    auto& state = program.state;
    auto& entry = state.EntryBuffer;
    dc.set_bk_color(palette::LightGrey);

    // Applied once: whatever happens, the click is gone afterwards.
    const EntryClickOutcome outcome = ApplyEntryClick(entry, state.PendingEntryClick);
    state.PendingEntryClick.pending = false;
    if (outcome.removed_powerball != 0)
        PowerBallMark(dc, outcome.removed_powerball, palette::LightGrey);
    if (outcome.removed_regular != 0)
        RegularMark(dc, outcome.removed_regular, palette::LightGrey);

    for (int j = 1; j <= 5; ++j)
        TextAt(dc, 46 * j + 2, 77, EntryPositionText(entry[std::size_t(j - 1)]), palette::Blue);
    TextAt(dc, 294, 77, EntryPositionText(entry[5]), palette::Yellow);

    for (int j = 1; j <= 5; ++j)
        if (int v = entry[std::size_t(j - 1)]; v != 0)
            RegularMark(dc, v, palette::Red);
    if (int pb = entry[5]; pb != 0)
        PowerBallMark(dc, pb, palette::Magenta);

    state.EntryValid = IsEntryComplete(entry);
    if (state.EntryValid)
        TextAt(dc, 62, 114, "    Data is VALID and CAN be Saved   ", palette::Blue);
    else
        TextAt(dc, 65, 114, "Data is INVALID and CAN'T be Saved", palette::Red);
}

void EnterNewDataPaint(gfx::DeviceContext& dc, Program& program)
{
    auto& state = program.state;
    dc.set_bk_color(palette::LightGrey);
    DrawFrame(dc, 1, 1, 636, 438, 3, palette::Red);
    dc.set_text_color(palette::Navy);
    DrawBox(dc, 355, 158, 630, 246, 5, palette::Red);
    DrawBox(dc, 355, 257, 630, 345, 5, palette::Magenta);

    state.PendingEntryClick.pending = false;

    TextAt(dc, 373, 174, "Use  Left Mouse Button  to  Select  or", palette::Navy);
    TextAt(dc, 373, 194, "Deselect  Numbers.    Unwanted  Old", palette::Navy);
    TextAt(dc, 373, 214, "Numbers Should be First Deselected.", palette::Navy);
    TextAt(dc, 369, 273, "Use Right Mouse Button to Select New", palette::Navy);
    TextAt(dc, 369, 293, "PowerBall  Number.   Deselecting  Old", palette::Navy);
    TextAt(dc, 369, 313, "PowerBall  Number   is   Unnecessary.", palette::Navy);
    TextAt(dc, 41, 7, "Enter New Data for:", palette::Navy);

    TextAt(dc, 80, 33, DrawDateText(program.history.DateOf(state.DrawCursor)), palette::Yellow);

    for (int j = 1; j <= 5; ++j)
        DrawBox(dc, 46 * j - 4, 67, 46 * j + 34, 103, 3, palette::Red);
    DrawBox(dc, 287, 67, 325, 103, 3, palette::Magenta);

    dc.set_text_color(palette::Navy);
    for (int v = 1; v <= HighestNumber; ++v) {
        auto c = EntryCellOf(v);
        dc.text_out(c.x + 52, c.y + 151, NumberText(v, 2));
        DrawFrame(dc, c.x + 41, c.y + 141, c.x + 78, c.y + 176, 3, palette::Navy);
    }

    EnterNewDataUpdate(dc, program);
}

int EnterNewDataMouse(Program& program, gfx::Point at, MouseButton button)
{
    program.state.PendingEntryClick = EntryClick {at.x, at.y, button == MouseButton::Right, true};
    return InEntryBand(at.x, at.y) ? CM_ENTRY_CLICK : MouseDoesNothing;
}

SaveResult SaveEntry(Program& program)
{
    auto& state = program.state;
    auto& history = program.history;
    // Also nothing when the command reaches a screen other than this one (1000 is a main-screen button too).
    if (state.ScreenState != EnterNewDataScreen || !state.EntryValid || !IsEntryComplete(state.EntryBuffer)) {
        SaveResult r;
        r.status = SaveResult::Status::NotValid;
        r.error = "not valid";
        return r;
    }
    // The drawing being edited is the one whose date the screen shows.
    const int k = state.DrawCursor;
    if (state.EntryRow < 1 || state.EntryRow > history.TwoYear().NextRow() || history.IndexOfRow(state.EntryRow) != k) {
        SaveResult r;
        r.status = SaveResult::Status::Failed;
        r.error = "The entry could not be saved: the selected drawing is not one of the last two years.";
        return r;
    }
    DrawRecord record;
    record.n = state.EntryBuffer;
    SaveResult result = CommitEntry(history, program.DataDir, k, record);
    if (result.ok()) {
        // A new drawing moves the two-year window: the selection stays on the drawing saved.
        state.EntryRow = history.RowOfIndex(k);
        if (state.EntryRow < 1) { // more stored drawings followed it than the window holds
            state.EntryRow = history.TwoYear().Draws();
            state.DrawCursor = history.IndexOfRow(state.EntryRow);
        }
        state.DrawLimit = history.DrawCount();
    }
    return result;
}

} // namespace zemplor
