#pragma once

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

// The grid number (1..45) under a click, or nothing (outside the 7 x 7 grid, or one of the four
// empty cells under 45). Columns are 41 pixels from x = 38, rows 39 pixels from y = 140; the
// quotients are truncated toward zero, so clicks just left of or above the grid land in column or
// row 0: callers test InEntryBand first.
[[nodiscard]] std::optional<int> EntryHit(int x, int y);

// The offset (41 c, 39 r) of number v's cell, v 1..45 running down the seven columns.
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
// never deselected). Left: toggles a regular number; a sixth one is refused; any left hit then
// sorts positions 1..5 ascending, empty ones first. A click outside the band changes nothing.
EntryClickOutcome ApplyEntryClick(EntryNumbers& entry, const EntryClick& click);

// Exchange sort of positions 1..5, ascending (empty positions, 0, first).
void SortRegularNumbers(EntryNumbers& entry);

// Complete: no position is 0.
[[nodiscard]] bool IsEntryComplete(const EntryNumbers& entry);

// A position as 4 characters: " 42 ", "  6 ", "  0 ".
[[nodiscard]] std::string EntryPositionText(int value);

} // namespace zemplor
