/*
 * Computes where the digit boxes of a number set stand and which cells of each box light up,
 * without drawing anything. Box positions depend on the index and the size of the set, and the
 * cell rectangles are derived from the same pitch, so digits stay inside their boxes when these
 * move closer together. The sort puts the set in the order in which the boxes show it.
 */
#include "screens/RandomGeneratorLayout.h"

#include "analyses/Palette.h"

#include <utility>

namespace zemplor {

namespace {

// Even k gives the upper row, odd k the lower. Box 3 has y = 198 and spans 378 to 500 across and
// 208 to 378 down.
constexpr RandomBox Box(int k, gfx::Color border, gfx::Color digit)
{
    const int y = k % 2 == 0 ? 0 : 198;
    return {120 * k + 18, y + 10, 120 * k + 140, y + 180, y, border, digit};
}

constexpr std::array<RandomBox, 5> kBoxes {
    Box(0, palette::Yellow, palette::Blue),
    Box(1, palette::Green, palette::Orange),
    Box(2, palette::Cyan, palette::Magenta),
    Box(3, palette::Magenta, palette::Yellow),
    Box(4, palette::Red, palette::Green),
};

} // namespace

const RandomBox& RandomBoxAt(int k) { return kBoxes[std::size_t(k)]; }

RandomBox RandomBoxAt(int k, int count)
{
    // The colours of five boxes, taken round again by the sixth and seventh.
    RandomBox box = kBoxes[std::size_t(k % 5)];
    const int y = k % 2 == 0 ? 0 : 198;
    // Seven numbers give a pitch of 480 / 6 = 80, so box 6 spans 498 to 620, just like box 4 at
    // pitch 120.
    const int pitch = RandomBoxPitch(count);
    box.left = pitch * k + 18;
    box.right = pitch * k + 140;
    box.top = y + 10;
    box.bottom = y + 180;
    box.y = y;
    return box;
}

std::vector<gfx::Rect> NumberCells(int k, int n, int count)
{
    std::vector<gfx::Rect> cells;
    if (n < 1 || n > 99)
        return cells; // not a number of the game: two glyphs cannot show it
    const int tens = n / 10;
    const int units = n % 10;
    const int y = RandomBoxAt(k, count).y;
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (tens >= 1 && DigitCellLit(tens, r, c))
                cells.push_back(LitCellRect(TensGlyphX(k, count), y, r, c));
            if (DigitCellLit(units, r, c))
                cells.push_back(LitCellRect(UnitsGlyphX(k, count), y, r, c));
        }
    }
    return cells;
}

void SortRandomSet(std::array<std::uint8_t, 7>& set, int count)
{
    const std::size_t n = std::size_t(count);
    // Writing i + 1 < n keeps a count of 0 from wrapping the unsigned bound. Entries from count on
    // are untouched, and count may not exceed 7.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (set[i] > set[j])
                std::swap(set[i], set[j]);
}

} // namespace zemplor
