/*
 * Lets the user pick the numbers of one drawing on a grid and save them. Open fills EntryBuffer
 * from a row of the two-year table, Mouse records a press as the pending click, and the update
 * step applies that click once, redraws boxes, marks and message, and sets EntryValid, which
 * SaveEntry requires. Paint draws the fixed parts and ends by running the update, so the marks
 * have one drawing path. A five-and-one game uses fixed pixel positions, while other shapes go
 * through the Shaped functions, which size boxes and grids from the game. The buffer holds the
 * regular numbers first and the bonus ones after them, with 0 for an empty place.
 */
#include "screens/EnterNewDataScreen.h"

#include "analyses/GameTexts.h"
#include "analyses/Palette.h"
#include "history/DrawDate.h"
#include "history/DrawNumbers.h"
#include "history/TextPadding.h"
#include "platform/font/BitmapFont.h"
#include "screens/EntryEdit.h"
#include "screens/Primitives.h"

#include <algorithm>
#include <array>

namespace zemplor {

namespace {

// The buttons stand above and below the two instruction boxes that the paint step draws: the upper
// one ends at y 147, before the box that starts at 158, and the lower one starts at 356, after the
// box that ends at 345. Moving one means checking the other.
constexpr std::array<ButtonLayout, 2> kButtons {{
    {1000, "Save New Data and Exit", 353, 67, 279, 80},
    {1017, "Exit without Saving", 353, 356, 279, 80},
}};

// Used only by the five-and-one path, where regular and bonus numbers share one grid. Other shapes
// take their grids from EntryLayoutFor.
EntryGrid GridOf(const Program& program) { return EntryGridFor(program.history.game().regular_max); }

// Frames the cell of number v. Called with LightGrey, the colour the update step sets as
// background, it wipes the same frame out again, so mark and eraser have to use the same places
// and pen.
void RegularMark(gfx::DeviceContext& dc, const EntryGrid& grid, int v, gfx::Color color)
{
    const EntryCellPlaces c = grid.PlacesOf(v);
    const gfx::Rect& m = c.regular_mark;
    DrawFrame(dc, m.left, m.top, m.right, m.bottom, c.regular_pen, color);
}

// The bonus frame is smaller and lies inside the regular one, so a cell picked as both a regular
// and a bonus number can show both.
void PowerBallMark(gfx::DeviceContext& dc, const EntryGrid& grid, int v, gfx::Color color)
{
    const EntryCellPlaces c = grid.PlacesOf(v);
    const gfx::Rect& m = c.bonus_mark;
    DrawFrame(dc, m.left, m.top, m.right, m.bottom, c.bonus_pen, color);
}

// The instructions in the box of the right button: they name the bonus number.
constexpr std::array<std::string_view, 3> kRightButtonLines {
    "Use Right Mouse Button to Select New",
    "PowerBall  Number.   Deselecting  Old",
    "PowerBall  Number   is   Unnecessary.",
};

// The row of boxes of the numbers picked, for a game of another shape: k + m boxes (ten at most)
// sized to fit where the default game has its six, the bonus ones in the bonus colour.
constexpr int BoxRowLeft = 42;
constexpr int BoxRowRight = 325;

// The update step for games that are not five and one. The entry holds cell places, not printed
// values: with a bonus drum that starts at 0, place 1 stands for the number 0. That keeps 0 free
// to mean an empty place.
void ShapedUpdate(gfx::DeviceContext& dc, Program& program)
{
    auto& state = program.state;
    auto& entry = state.EntryBuffer;
    const Game& game = program.history.game();
    const EntryLayout layout = EntryLayoutFor(game);
    const EntryShapeOutcome outcome = ApplyEntryClick(entry, state.PendingEntryClick, layout, game);
    state.PendingEntryClick.pending = false;
    // Old marks are wiped before the current ones are drawn. When a click picks the single bonus
    // number that is already there, it is reported as removed and stays in the entry, so its mark
    // is wiped here and put back below.
    for (int removed : outcome.removed_bonus) {
        if (removed == 0)
            continue;
        if (layout.bonus)
            PowerBallMark(dc, *layout.bonus, removed, palette::LightGrey);
        else
            PowerBallMark(dc, layout.grid, removed, palette::LightGrey);
    }
    if (outcome.removed_regular != 0)
        RegularMark(dc, layout.grid, outcome.removed_regular, palette::LightGrey);

    const int k = game.regular_count;
    // Boxes are rewritten in entry order, so a number may change its box after each click, because
    // the entry is sorted then. An empty place is written as blanks.
    for (int i = 0; i < game.NumbersPerDrawing(); ++i) {
        const std::string text = EntryBoxText(game, i, entry[std::size_t(i)]);
        const gfx::Point at = EntryBoxTextAt(game, i, text);
        TextAt(dc, at.x, at.y, text, i >= k ? palette::Yellow : palette::Blue);
    }
    for (int i = 0; i < k; ++i)
        if (int v = entry[std::size_t(i)]; v >= 1 && v <= layout.grid.count)
            RegularMark(dc, layout.grid, v, palette::Red);
    // Bonus places refer to their own grid when the layout has one, otherwise to the shared grid.
    // Using the wrong one would mark another cell, since both count their cells from 1.
    const EntryGrid& bonus_grid = layout.bonus ? *layout.bonus : layout.grid;
    for (int i = k; i < k + game.bonus_count; ++i)
        if (int v = entry[std::size_t(i)]; v >= 1 && v <= bonus_grid.count)
            PowerBallMark(dc, bonus_grid, v, palette::Magenta);

    // Only the first k + m positions count here; a game with fewer numbers leaves the rest of the
    // buffer out of the test.
    state.EntryValid = IsEntryComplete(entry, game.NumbersPerDrawing());
    if (state.EntryValid)
        TextAt(dc, 62, 114, "    Data is VALID and CAN be Saved   ", palette::Blue);
    else
        TextAt(dc, 65, 114, "Data is INVALID and CAN'T be Saved", palette::Red);
}

// Draws what a click does not change. It leaves out numbers and marks, so the update step has to
// follow.
void ShapedBoxesAndGrid(gfx::DeviceContext& dc, const Game& game)
{
    for (int i = 0; i < game.NumbersPerDrawing(); ++i) {
        const gfx::Rect box = EntryBoxOf(game, i);
        DrawBox(dc, box.left, box.top, box.right, box.bottom, 3, i < game.regular_count ? palette::Red : palette::Magenta);
    }
    dc.set_text_color(palette::Navy);
    const EntryLayout layout = EntryLayoutFor(game);
    // Cells are counted from 1 while labels start at `first`, hence v + first - 1. With a bonus
    // drum from 0, cell 1 is labelled 0 and cell 10 is labelled 9; with a drum from 1, cell and
    // label agree.
    auto cells = [&dc](const EntryGrid& grid, int first) {
        for (int v = 1; v <= grid.count; ++v) {
            const EntryCellPlaces c = grid.PlacesOf(v);
            const std::string label = NumberText(v + first - 1, 2);
            const gfx::Point at = EntryCellLabelAt(grid, v, label);
            dc.text_out(at.x, at.y, label);
            // Cells narrower than 30 pixels get a thinner frame, which leaves more room for the
            // label and the marks around it.
            DrawFrame(dc, c.frame.left, c.frame.top, c.frame.right, c.frame.bottom, grid.cell_width < 30 ? 2 : 3, palette::Navy);
        }
    };
    cells(layout.grid, 1);
    if (layout.bonus) {
        dc.set_text_color(palette::Purple);
        cells(*layout.bonus, game.bonus_min);
    }
}

} // namespace

gfx::Rect EntryBoxOf(const Game& game, int i)
{
    const int n = game.NumbersPerDrawing();
    // Eight or more boxes stand closer, so that two digits fit inside each.
    const int gap = n >= 8 ? 3 : 8;
    // The last box has no gap after it, so one gap is added to the row's width before dividing.
    // Ten boxes give (283 + 3) / 10 = 28, so each is 25 wide and the last ends at 319. Six would
    // give 291 / 6 = 48, which is cut to 46, and boxes 38 wide.
    const int pitch = std::min(46, (BoxRowRight - BoxRowLeft + gap) / n);
    const int width = pitch - gap;
    const int left = BoxRowLeft + pitch * i;
    return {left, 67, left + width, 103};
}

gfx::Point EntryBoxTextAt(const Game& game, int i, std::string_view text)
{
    const gfx::Rect box = EntryBoxOf(game, i);
    // Centres the text by its measured width: 16 pixels of text in a box 38 wide start (38 - 16) /
    // 2 + 1 = 12 pixels from its left edge.
    return {box.left + (box.width() - gfx::BitmapFont::system().text_width(text)) / 2 + 1, 77};
}

gfx::Point EntryCellLabelAt(const EntryGrid& grid, int v, std::string_view label)
{
    const EntryCellPlaces c = grid.PlacesOf(v);
    // A cell of full width keeps the fixed label place. In a narrower one the label is centred by
    // its real width, while its height still comes from PlacesOf.
    if (grid.cell_width == EntryCellWidth)
        return c.label;
    return {c.cell.left + (c.cell.width() - gfx::BitmapFont::system().text_width(label)) / 2 + 1, c.label.y};
}

std::string EntryBoxText(const Game& game, int i, int place)
{
    // Tested before the conversion, because 0 is an empty place and not a number of the game.
    if (place == 0)
        return "  ";
    return KindNumberText(place, game, i >= game.regular_count ? PowerBall : Regular, 2);
}

std::string RightButtonLine(const Game& game, int line)
{
    const std::string_view text = kRightButtonLines[std::size_t(line)];
    std::string named = BonusText(text, game);
    // A longer name closes up the blanks that spread the line over the box.
    const gfx::BitmapFont& font = gfx::BitmapFont::system();
    // Each pass takes one blank out of the first doubled pair and measures again, so the line
    // loses no more blanks than it has to. The loop also ends when only single blanks are left,
    // which keeps the words apart.
    while (font.text_width(named) > RightButtonTextWidth) {
        const std::size_t doubled = named.find("  ");
        if (doubled == std::string::npos)
            break;
        named.erase(doubled, 1);
    }
    return named;
}

const ScreenType& EnterNewDataType()
{
    // The mouse step returns the same CM_ENTRY_CLICK that is named here as the update command; the
    // two have to stay equal for a click to reach EnterNewDataUpdate.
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
    const int count = program.history.game().NumbersPerDrawing();
    auto& state = program.state;
    state.ScreenState = EnterNewDataScreen;
    state.PendingEntryClick = EntryClick {};
    const int next = program.history.TwoYear().NextRow();
    // A row outside 1..next, such as 0, means no usable selection and falls back to the next row.
    // EntryIsUnsaved repeats this choice and has to change together with it, or it would compare
    // the entry with another drawing.
    const int row = state.EntryRow >= 1 && state.EntryRow <= next ? state.EntryRow : next;
    state.EntryBuffer = program.history.TwoYear().Row(row).n;
    state.EntryValid = IsEntryComplete(state.EntryBuffer, count);
}

bool EntryIsUnsaved(const Program& program)
{
    const auto& state = program.state;
    if (state.ScreenState != EnterNewDataScreen)
        return false;
    const int next = program.history.TwoYear().NextRow();
    const int row = state.EntryRow >= 1 && state.EntryRow <= next ? state.EntryRow : next;
    const DrawRecord& stored = program.history.TwoYear().Row(row);
    // Starting from a copy of the stored record leaves the picked numbers as the only possible
    // difference.
    DrawRecord entry = stored;
    entry.n = state.EntryBuffer;
    const Game& game = program.history.game();
    // Clicks sort the regular numbers in the buffer, so both sides are sorted before comparing.
    // Unpicking a number and picking it again then does not count as a change. Bonus numbers are
    // compared in the order they stand.
    auto sorted = [&](const DrawRecord& draw) {
        NumberList regular = RegularNumbers(draw, game);
        std::sort(regular.values.begin(), regular.values.begin() + regular.size);
        return regular.values;
    };
    return sorted(entry) != sorted(stored) || BonusNumbers(entry, game).values != BonusNumbers(stored, game).values;
}

void EnterNewDataUpdate(gfx::DeviceContext& dc, Program& program)
{
    auto& state = program.state;
    auto& entry = state.EntryBuffer;
    // Set here as well as in the paint step, because this function also runs by itself as the
    // update command.
    dc.set_bk_color(palette::LightGrey);
    if (!program.history.game().IsFivePlusOne()) {
        ShapedUpdate(dc, program);
        return;
    }

    const EntryGrid grid = GridOf(program);
    // Applied once: whatever happens, the click is gone afterwards.
    const EntryClickOutcome outcome = ApplyEntryClick(entry, state.PendingEntryClick, grid, program.history.game().bonus_max);
    state.PendingEntryClick.pending = false;
    // Wiping comes before drawing, since one cell can carry both marks. Picking the current bonus
    // number again reports it as removed, and the drawing below restores its mark.
    if (outcome.removed_powerball != 0)
        PowerBallMark(dc, grid, outcome.removed_powerball, palette::LightGrey);
    if (outcome.removed_regular != 0)
        RegularMark(dc, grid, outcome.removed_regular, palette::LightGrey);

    for (int j = 1; j <= 5; ++j)
        TextAt(dc, 46 * j + 2, 77, EntryPositionText(entry[std::size_t(j - 1)]), palette::Blue);
    TextAt(dc, 294, 77, EntryPositionText(entry[5]), palette::Yellow);

    for (int j = 1; j <= 5; ++j)
        if (int v = entry[std::size_t(j - 1)]; v >= 1 && v <= grid.count)
            RegularMark(dc, grid, v, palette::Red);
    if (int pb = entry[5]; pb >= 1 && pb <= grid.count)
        PowerBallMark(dc, grid, pb, palette::Magenta);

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
    // A game without bonus numbers takes no right click: its instructions stand greyed.
    const gfx::Color right_ink = program.history.game().HasBonus() ? palette::Navy : palette::Grey;
    for (std::size_t i = 0; i < kRightButtonLines.size(); ++i)
        TextAt(dc, 369, 273 + 20 * int(i), RightButtonLine(program.history.game(), int(i)), right_ink);
    TextAt(dc, 41, 7, "Enter New Data for:", palette::Navy);

    // The date comes from DrawCursor while the numbers come from EntryRow. SaveEntry refuses to
    // store unless both name the same drawing.
    TextAt(dc, 80, 33, DrawDateText(program.history.DateOf(state.DrawCursor)), palette::Yellow);

    if (!program.history.game().IsFivePlusOne()) {
        ShapedBoxesAndGrid(dc, program.history.game());
        EnterNewDataUpdate(dc, program);
        return;
    }
    // The five regular boxes run from 42..80 to 226..264, and the bonus box stands apart at
    // 287..325.
    for (int j = 1; j <= 5; ++j)
        DrawBox(dc, 46 * j - 4, 67, 46 * j + 34, 103, 3, palette::Red);
    DrawBox(dc, 287, 67, 325, 103, 3, palette::Magenta);

    dc.set_text_color(palette::Navy);
    const EntryGrid grid = GridOf(program);
    for (int v = 1; v <= grid.count; ++v) {
        const EntryCellPlaces c = grid.PlacesOf(v);
        dc.text_out(c.label.x, c.label.y, NumberText(v, 2));
        DrawFrame(dc, c.frame.left, c.frame.top, c.frame.right, c.frame.bottom, 3, palette::Navy);
    }

    EnterNewDataUpdate(dc, program);
}

int EnterNewDataMouse(Program& program, gfx::Point at, MouseButton button)
{
    // The press is stored even when it lies outside the band. ApplyEntryClick tests the band again
    // and ignores such a press. A button other than the right one counts as left.
    program.state.PendingEntryClick = EntryClick {at.x, at.y, button == MouseButton::Right, true};
    return InEntryBand(at.x, at.y) ? CM_ENTRY_CLICK : MouseDoesNothing;
}

SaveResult SaveEntry(Program& program, std::string_view agreed)
{
    auto& state = program.state;
    auto& history = program.history;
    // Also nothing when the command reaches a screen other than this one (1000 is a main-screen button too).
    if (state.ScreenState != EnterNewDataScreen || !state.EntryValid
        || !IsEntryComplete(state.EntryBuffer, history.game().NumbersPerDrawing())) {
        SaveResult r;
        r.status = SaveResult::Status::NotValid;
        r.error = "not valid";
        return r;
    }
    // The drawing being edited is the one whose date the screen shows.
    const int k = state.DrawCursor;
    // The range is tested first, so IndexOfRow is asked only about rows from 1 to NextRow. The row
    // must then lead back to DrawCursor, otherwise the numbers would be stored under a date the
    // user did not see.
    if (state.EntryRow < 1 || state.EntryRow > history.TwoYear().NextRow() || history.IndexOfRow(state.EntryRow) != k) {
        SaveResult r;
        r.status = SaveResult::Status::Failed;
        r.error = "The entry could not be saved: the selected drawing is not one of the last two years.";
        return r;
    }
    // Only the numbers are filled in; which drawing they belong to is passed on as k.
    DrawRecord record;
    record.n = state.EntryBuffer;
    SaveResult result = CommitEntry(history, program.DataDir, k, record, StoreLock::DefaultWait, agreed);
    // Row, cursor and limit move only after a successful commit, so after a failure or a question
    // the same entry can be saved again.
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
