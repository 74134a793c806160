#pragma once

#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"
#include "screens/ProgramState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zemplor {

// The entry being edited: positions 1..5 the regular numbers at [0..4], position 6 the
// PowerBall number at [5]; 0 = empty.
using EntryNumbers = std::array<std::uint8_t, 6>;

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

// Complete: no position is 0.
[[nodiscard]] bool IsEntryComplete(const EntryNumbers& entry);

// A position as 4 characters: " 42 ", "  6 ", "  0 ".
[[nodiscard]] std::string EntryPositionText(int value);

} // namespace zemplor
