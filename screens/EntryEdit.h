#pragma once

#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"
#include "history/Game.h"
#include "screens/ProgramState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zemplor {

// The entry being edited, as the record keeps a drawing: the k regular numbers at [0..k - 1],
// the m bonus numbers (as places of their range) after them; 0 = empty. The default game's:
// positions 1..5 the regular numbers at [0..4], position 6 the PowerBall number at [5].
using EntryNumbers = std::array<std::uint8_t, 10>;

// Clicks reach the grid only inside this band of client pixels.
inline constexpr int EntryBandLeft = 43;
inline constexpr int EntryBandRight = 323;
inline constexpr int EntryBandTop = 143;
inline constexpr int EntryBandBottom = 410;

[[nodiscard]] bool InEntryBand(int x, int y);

// The area the grid of numbers shares: x 38..324, y 140..412, 7 cells of 41 by 7 of 39.
inline constexpr gfx::Rect EntryGridArea {38, 140, 325, 413};
inline constexpr int EntryCellWidth = 41;
inline constexpr int EntryCellHeight = 39;

// Where one number's cell draws: the navy frame (3 pixels) with the two-digit label inside, the red
// frame of a picked regular number around the label and, inside that, the magenta frame of the
// picked PowerBall number. Frames are the corners of DrawFrame.
struct EntryCellPlaces {
    gfx::Rect cell;  // the hit area
    gfx::Point label;
    gfx::Rect frame;
    gfx::Rect regular_mark;
    int regular_pen = 4;
    gfx::Rect bonus_mark;
    int bonus_pen = 4;
};

// The grid of numbers 1..count, running down the columns. 45 numbers (or any up to 49) keep the
// cells of 41 x 39 in seven rows; more numbers take more rows and columns of smaller cells in the
// same area, as large as they can be. The grid is centred in the area.
struct EntryGrid {
    int count = 45;
    int columns = 7;
    int rows = 7;
    int cell_width = EntryCellWidth;
    int cell_height = EntryCellHeight;
    gfx::Point origin {EntryGridArea.left, EntryGridArea.top}; // top-left of number 1's cell

    // The number under a click, or nothing (between or outside the cells, or an empty cell after
    // the last number).
    [[nodiscard]] std::optional<int> HitAt(int x, int y) const;
    [[nodiscard]] EntryCellPlaces PlacesOf(int v) const;
};

[[nodiscard]] EntryGrid EntryGridFor(int count);
// The same in another area: cells as large as today's at most, in the rows and columns that keep
// the most of their size.
[[nodiscard]] EntryGrid EntryGridFor(int count, const gfx::Rect& area);

// The grid number (1..45) under a click of the default game, or nothing (outside the 7 x 7 grid,
// or one of the four empty cells under 45). Columns are 41 pixels from x = 38, rows 39 pixels from
// y = 140: callers test InEntryBand first.
[[nodiscard]] std::optional<int> EntryHit(int x, int y);

// The offset (41 c, 39 r) of number v's cell of the default game, v 1..45 running down the
// seven columns.
struct EntryCellOffset {
    int x = 0;
    int y = 0;
};
[[nodiscard]] EntryCellOffset EntryCellOf(int v);

// Marks that a click takes off the grid (0 = none); the caller erases them before redrawing.
struct EntryClickOutcome {
    int hit = 0;                 // the number clicked, 0 when the click hit none
    int removed_regular = 0;     // a regular number that was deselected
    int removed_powerball = 0;   // the PowerBall number that was replaced
};

// Applies one click to the entry. Right: the hit number becomes the PowerBall number (it is
// never deselected) when it is one of 1..bonus_max; above that the click changes nothing. Left:
// toggles a regular number; a sixth one is refused; any left hit then sorts positions 1..5
// ascending, empty ones first. A click outside the band changes nothing.
EntryClickOutcome ApplyEntryClick(EntryNumbers& entry, const EntryClick& click, const EntryGrid& grid, int bonus_max);
// The same on the default game's grid (45 numbers, PowerBall 1..45).
EntryClickOutcome ApplyEntryClick(EntryNumbers& entry, const EntryClick& click);

// Exchange sort of positions 1..5, ascending (empty positions, 0, first).
void SortRegularNumbers(EntryNumbers& entry);

// Complete: none of the first `count` positions is 0.
[[nodiscard]] bool IsEntryComplete(const EntryNumbers& entry, int count = 6);

// The Enter New Data screen of a game of any shape. A game whose bonus numbers come from a drum
// of their own with a range other than the regular one has a row of cells of its own for them
// under the grid (so that a 0 can be picked); any other game picks its bonus on the grid.
struct EntryLayout {
    EntryGrid grid;                  // the regular numbers
    std::optional<EntryGrid> bonus;  // the bonus row, numbered by place: label = place + bonus_min - 1
    int bonus_min = 1;
};
[[nodiscard]] EntryLayout EntryLayoutFor(const Game& game);
// The area of the bonus row and the grid above it when there is one.
inline constexpr gfx::Rect EntryBonusArea {38, 371, 325, 413};
inline constexpr gfx::Rect EntryGridAboveBonus {38, 140, 325, 369};

// One click on the screen of a game of k regular and m bonus numbers. Left on the grid: toggles a
// regular number (refused once k are picked, and, for a bonus of the same drum, on a picked bonus
// number); the regular numbers are then sorted, empty ones first. Right on the grid (a bonus
// picked there): for one bonus number it becomes that number (never deselected); for two or three
// it toggles, a new one taking an empty place or else the last; a bonus of the same drum is
// never a picked regular number. Either button on the bonus row picks bonus numbers in the same
// way. A game without bonus numbers takes no right click.
struct EntryShapeOutcome {
    int hit = 0;       // the number clicked (its place for the bonus row), 0 when none
    std::array<int, 3> removed_bonus {}; // bonus places that lost their mark (0 = none)
    int removed_regular = 0;
};
EntryShapeOutcome ApplyEntryClick(EntryNumbers& entry, const EntryClick& click, const EntryLayout& layout, const Game& game);

// A position as 4 characters: " 42 ", "  6 ", "  0 ".
[[nodiscard]] std::string EntryPositionText(int value);

} // namespace zemplor
