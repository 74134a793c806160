#pragma once

#include "screens/EntryEdit.h"
#include "screens/ScreenType.h"
#include "store/EntryStore.h"

#include <string>
#include <string_view>

namespace zemplor {

// "Enter New Data" (ScreenState 13), opened over the data-entry select-date screen: the numbers
// of the selected drawing (or of the next one, the row after the two years) are picked on a grid
// of the game's regular numbers (1 to 45 in the default game), the regular ones with the left
// button and the PowerBall number with the right one.
[[nodiscard]] const ScreenType& EnterNewDataType();

// Line 0..2 of the right button's instructions, naming the game's bonus number; never wider than
// RightButtonTextWidth, the inside of its box from x 369 on.
inline constexpr int RightButtonTextWidth = 255;
[[nodiscard]] std::string RightButtonLine(const Game& game, int line);

// A game of another shape than five and one: the box of its number i (0-based, the bonus ones
// last) in the row over the grid, where the text of a number in it stands, and where a cell's
// label stands (in the middle of a cell narrower than the default game's).
[[nodiscard]] gfx::Rect EntryBoxOf(const Game& game, int i);
[[nodiscard]] gfx::Point EntryBoxTextAt(const Game& game, int i, std::string_view text);
[[nodiscard]] gfx::Point EntryCellLabelAt(const EntryGrid& grid, int v, std::string_view label);
// The text of the number at place `place` in box i: two digits, blanks for an empty box.
[[nodiscard]] std::string EntryBoxText(const Game& game, int i, int place);

// Copies TwoYearTable row EntryRow into EntryBuffer; no click is pending.
void EnterNewDataOpen(Program& program);
// The fixed parts, then EnterNewDataUpdate (the pending click is discarded first, so a repaint
// never applies a click again).
void EnterNewDataPaint(gfx::DeviceContext& dc, Program& program);
// CM_ENTRY_CLICK: applies the pending click, then redraws the positions, the marks and the
// validity message, and recomputes EntryValid.
void EnterNewDataUpdate(gfx::DeviceContext& dc, Program& program);
// Left or right button: the press becomes the pending click; CM_ENTRY_CLICK when it is inside
// the grid's band, else MouseDoesNothing.
int EnterNewDataMouse(Program& program, gfx::Point at, MouseButton button);

// Whether Enter New Data is open with numbers that differ from the drawing stored for its row
// (the order of the regular numbers aside), so that ending the program would lose them.
[[nodiscard]] bool EntryIsUnsaved(const Program& program);

// Button 1000, "Save New Data and Exit". NotValid (and nothing happens) while the entry is
// incomplete. Saved: the entry is the drawing DrawCursor, stored and in the history, and the
// screen is to be left as with "Exit without Saving"; the selection stays on that drawing
// (EntryRow and DrawLimit follow a new drawing). Failed: the store could not be written; the
// history and the entry are as they were and `error` is the text for a message box.
// NeedsConsent: saving would change other lines of the store; `question` asks, and the save is
// made by calling again with that question agreed.
SaveResult SaveEntry(Program& program, std::string_view agreed = {});

} // namespace zemplor
