#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Rect.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zemplor {

// Digit glyphs of 3 columns by 7 rows; 'X' a lit cell, '.' a dark one.
using DigitGlyph = std::array<std::string_view, 7>;
inline constexpr std::array<DigitGlyph, 10> DigitGlyphs {{
    {"XXX", "X.X", "X.X", "X.X", "X.X", "X.X", "XXX"},
    {".X.", ".X.", ".X.", ".X.", ".X.", ".X.", ".X."},
    {"XXX", "X.X", "..X", ".X.", "X..", "X..", "XXX"},
    {"XXX", "X.X", "..X", ".XX", "..X", "X.X", "XXX"},
    {"X..", "X.X", "X.X", "XXX", "..X", "..X", "..X"},
    {"XXX", "X..", "X..", "XXX", "..X", "X.X", "XXX"},
    {"XXX", "X.X", "X..", "X..", "XXX", "X.X", "XXX"},
    {"XXX", "..X", "..X", ".X.", ".X.", "X..", "X.."},
    {"XXX", "X.X", "XXX", ".X.", "XXX", "X.X", "XXX"},
    {"XXX", "X.X", "XXX", "..X", "..X", "X.X", "XXX"},
}};

// Whether cell (row 0..6, column 0..2) of a digit's glyph is lit.
[[nodiscard]] constexpr bool DigitCellLit(int digit, int row, int column)
{
    return DigitGlyphs[std::size_t(digit)][std::size_t(row)][std::size_t(column)] == 'X';
}

// One digit box per position of the sorted set; they alternate between an upper and a lower row.
struct RandomBox {
    int left, top, right, bottom;
    int y;            // Y: 0 for the upper row, 198 for the lower
    gfx::Color border;
    gfx::Color digit;
};
[[nodiscard]] const RandomBox& RandomBoxAt(int k);
// Box k of a set of `count` numbers (5 to 7): the same boxes, closer together for six or seven,
// so that the last one ends where the fifth of five does.
[[nodiscard]] RandomBox RandomBoxAt(int k, int count);
[[nodiscard]] constexpr int RandomBoxPitch(int count) { return count <= 5 ? 120 : 480 / (count - 1); }

// The x of a box's tens and units glyphs.
[[nodiscard]] constexpr int TensGlyphX(int k, int count = 5) { return RandomBoxPitch(count) * k + 47; }
[[nodiscard]] constexpr int UnitsGlyphX(int k, int count = 5) { return RandomBoxPitch(count) * k + 90; }

// A lit cell at glyph position X of a box with row offset Y: ten vertical lines x = X + 10c - 3 to
// X + 10c + 6, each from Y + 19(r + 2) - 10 up to (not including) Y + 19(r + 2) + 10.
[[nodiscard]] constexpr gfx::Rect LitCellRect(int x, int y, int row, int column)
{
    const int mid = y + 19 * (row + 2);
    return {x + 10 * column - 3, mid - 10, x + 10 * column + 7, mid + 10};
}

// The lit cells of number n (1..99, any regular number of a game) in box k: no tens glyph below 10, so no leading zero.
[[nodiscard]] std::vector<gfx::Rect> NumberCells(int k, int n, int count = 5);

// The first `count` numbers ascending, in place, by exchanging out-of-order pairs.
void SortRandomSet(std::array<std::uint8_t, 7>& set, int count = 5);

} // namespace zemplor
