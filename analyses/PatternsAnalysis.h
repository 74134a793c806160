#pragma once

#include "analyses/AreaDivision.h"
#include "history/DrawNumbers.h"
#include "history/History.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace zemplor {

// Clicks between these y (inclusive) may pick a number; the x does not matter. The number rows
// share this band.
inline constexpr int PatternsClickTop = 24;
inline constexpr int PatternsClickBottom = 338;

// The grid of the Patterns screen: one column per two-year row r (1..draws), one row per number
// v (1..numbers). The columns share x 8..631 and the rows y 24..338; with 208 drawings and 45
// numbers a column is 3 pixels and a row 7.
struct PatternsGrid {
    AreaDivision columns;
    AreaDivision rows;

    // The x of column r's mark and tick: the column's start, or the middle of a wide column (a
    // short history) so far as a 3-pixel column keeps its mark at the start.
    [[nodiscard]] constexpr int ColumnX(int r) const { return columns.At(r) + std::max(columns.step - 3, 0) / 2; }
    // A mark: the filled box of the row below its first pixel row, one pixel wide, which shows as
    // a vertical line (6 pixels tall in a 7-pixel row).
    [[nodiscard]] constexpr gfx::Rect MarkBox(int r, int v) const
    {
        return {ColumnX(r), rows.At(v) + 1, ColumnX(r) + 1, rows.At(v) + rows.step};
    }
    // The number whose row y falls in, the pixel row just above each mark included; nullopt
    // outside the rows.
    [[nodiscard]] std::optional<int> NumberAtY(int y) const
    {
        if (y < PatternsClickTop || y > PatternsClickBottom)
            return std::nullopt;
        if (const int v = rows.SlotAt(y); v != 0)
            return v;
        return std::nullopt;
    }
};

[[nodiscard]] constexpr PatternsGrid PatternsGridOf(int draws, int numbers)
{
    return {DivideArea(8, 624, draws), DivideArea(PatternsClickTop, PatternsClickBottom + 1 - PatternsClickTop, numbers)};
}

// The grid of the default game's two years: 208 drawings of 45 numbers.
inline constexpr PatternsGrid DefaultPatternsGrid = PatternsGridOf(208, 45);

// The grid of the kind shown over the history's two-year rows.
[[nodiscard]] PatternsGrid PatternsGridFor(const History& history, int number_kind);

[[nodiscard]] constexpr int PatternsColumnX(int r) { return DefaultPatternsGrid.ColumnX(r); }
// (3r + 5, 7v + 18)-(3r + 6, 7v + 24) with 208 drawings of 45 numbers.
[[nodiscard]] constexpr gfx::Rect PatternsMarkBox(int r, int v) { return DefaultPatternsGrid.MarkBox(r, v); }
// The number of the default game whose row a click at y hits.
[[nodiscard]] std::optional<int> PatternsNumberAtY(int y);

struct PatternsMark {
    int row;      // TwoYearTable row, the grid column
    int number;   // 1..NumberCount of its kind, the grid row
    gfx::Color color;
    gfx::Rect box; // where it is drawn
};

// Everything CM_PATTERNS_UPDATE draws.
struct PatternsAnalysis {
    std::string heading;   // "PowerBall Numbers" or "  Regular Numbers  " (the game's bonus name)
    std::string indicated; // the tested number in three characters
    // First the cells of the kind not shown, in light grey at the places of that kind's grid
    // (they wipe a former display of that kind), column by column; then the marks of the shown
    // kind, red for the tested number, else black, column by column.
    std::vector<PatternsMark> marks;
    // drawn[r - 1]: the numbers of the shown kind that row r's marks stand for, r = 1..Draws().
    std::vector<NumberList> drawn;
};

[[nodiscard]] PatternsAnalysis AnalysePatterns(const History& history, int number_kind, int tested_number);

} // namespace zemplor
