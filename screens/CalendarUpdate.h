#pragma once

#include "platform/gfx/DeviceContext.h"
#include "screens/Program.h"

#include <array>
#include <string>

namespace zemplor {

// Everything the calendar update draws for the selected drawing, computed without pixels.
struct CalendarView {
    std::string date_line;   // the date text widened with blanks on both sides to 50 or 51 characters
    std::string month_title; // "April  1992" widened to 30 or 31 characters
    // cells[r - 1][c - 1]: the two-character text of week row r (1..6), column c (1 = Sunday .. 7);
    // two blanks outside the month.
    std::array<std::array<std::string, 7>, 6> cells;
    std::array<std::array<bool, 7>, 6> framed {}; // the cell of the selected day
    // Positions 1..k + m of the selected drawing at [0..k + m - 1], as the record keeps them
    // (a bonus number as its place in its range; 0 = none).
    std::array<int, 10> numbers {};
};

// The frame of the selected drawing's number i (0-based) for a game of another shape than five
// and one: k + m frames in the place of the default game's six, the bonus ones last.
[[nodiscard]] gfx::Rect CalendarNumberFrame(const Game& game, int i);

// From DrawCursor, and on the data-entry screens (ScreenState 7 and 13) from EntryRow.
[[nodiscard]] CalendarView CalendarViewOf(const Program& program);

// The handler of CM_CALENDAR_UPDATE: redraws the date line, the month sheet with the selected day
// framed in red (every other cell framed in grey, so no earlier frame survives) and the six
// numbers of the selected drawing.
void CalendarUpdate(gfx::DeviceContext& dc, Program& program);

} // namespace zemplor
