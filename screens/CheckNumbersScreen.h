#pragma once

#include "platform/gfx/Rect.h"
#include "screens/BarChart.h"
#include "screens/EntryEdit.h"
#include "screens/ScreenType.h"

#include <optional>
#include <string>

namespace zemplor {

// "Check My Numbers" (ScreenState 15), opened from the main screen's Tools pop-up: a ticket is
// picked on a grid of the game's numbers (left button the regular numbers, right button the
// bonus ones), up to ten are kept with the game's entries, and the right half shows the shown
// ticket's hits tier by tier over the drawings chosen, with what it cost and won and what a fair
// drawing gives back on average.
[[nodiscard]] const ScreenType& CheckNumbersType();

// The two halves every text of the screen stays in.
inline constexpr gfx::Rect CheckNumbersPickArea {6, 4, 332, 392};
inline constexpr gfx::Rect CheckNumbersResultArea {338, 4, 634, 392};

// The grid of the screen: the game's regular numbers 1..R like Enter New Data's, raised to make
// room below; a bonus drum that starts at 0 adds a cell for 0 after R.
struct TicketGrid {
    EntryGrid grid;
    bool zero_cell = false;
    [[nodiscard]] int Cells() const { return grid.count; }
    [[nodiscard]] int ValueOf(int cell) const { return zero_cell && cell == grid.count ? 0 : cell; }
    [[nodiscard]] int CellOf(int value) const { return zero_cell && value == 0 ? grid.count : value; }
    [[nodiscard]] std::optional<int> ValueAt(int x, int y) const;
};
[[nodiscard]] TicketGrid TicketGridFor(const Game& game);

// One click on the grid: left toggles a regular number (one more than the line holds is
// refused; 0 is no regular number), right a bonus number (a game of one bonus number replaces
// it; a same-drum game takes none). True when the pick changed.
bool ApplyTicketClick(Ticket& pick, const Game& game, int value, MouseButton button);

void CheckNumbersOpen(Program& program);
void CheckNumbersPaint(gfx::DeviceContext& dc, Program& program);
// The same, noting every text written in `log` (when given).
void CheckNumbersPaintWithTexts(gfx::DeviceContext& dc, Program& program, TextLog* log);
int CheckNumbersMouse(Program& program, gfx::Point at, MouseButton button);

// The screen's own commands: 1030 "Keep Ticket", 1031 "Drop Ticket", 1032 "<< Ticket",
// 1033 "Ticket >>", 107 "From - To Years", 1041..1044 the years earlier and later. `handled`
// false for any other command. A non-empty result is a fault to tell in a message box (the
// tickets could not be kept; nothing changed).
std::string CheckNumbersCommand(Program& program, int id, bool& handled);

} // namespace zemplor
