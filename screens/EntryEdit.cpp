/*
 * Turns mouse presses on the number grids into changes of an entry. EntryGridFor and
 * EntryLayoutFor choose the cells, HitAt finds the number under a point, PlacesOf gives the pixels
 * of a number, and ApplyEntryClick changes the entry and reports which marks have to go. Grids are
 * numbered from 1 down each column, and hit test and drawing must keep that same order. In an
 * entry the regular numbers come before the bonus ones, 0 is an empty place, and sorting moves
 * empty places to the front of their group.
 */
#include "screens/EntryEdit.h"

#include "history/DrawRecord.h"
#include "history/NumberKind.h"

#include <algorithm>
#include <utility>

namespace zemplor {

namespace {

constexpr int GridColumns = 7;
constexpr int GridRows = 7;

} // namespace

// A coarse test with all four edges included. A point in the band may still miss every cell, which
// HitAt decides.
bool InEntryBand(int x, int y)
{
    return x >= EntryBandLeft && x <= EntryBandRight && y >= EntryBandTop && y <= EntryBandBottom;
}

EntryGrid EntryGridFor(int count) { return EntryGridFor(count, EntryGridArea); }

EntryGrid EntryGridFor(int count, const gfx::Rect& area)
{
    EntryGrid grid;
    // At least one cell, because a count of 0 would give 0 columns and a division by zero in the
    // search below.
    grid.count = std::max(count, 1);
    const int width = area.width();
    const int height = area.height();
    const bool today = area == EntryGridArea;
    if (today && grid.count <= GridColumns * GridRows) {
        // Today's cells, seven to a column, as many columns as the numbers fill.
        grid.rows = std::min(grid.count, GridRows);
        // Rounds up so that a partly filled column counts: 45 numbers need (45 + 6) / 7 = 7
        // columns, 36 need 6.
        grid.columns = (grid.count + GridRows - 1) / GridRows;
    } else {
        // The rows and columns whose cells keep the most of today's size in both directions.
        long best = -1;
        for (int rows = today ? GridRows : 1; rows <= grid.count; ++rows) {
            const int columns = (grid.count + rows - 1) / rows;
            const int w = std::min(EntryCellWidth, width / columns);
            const int h = std::min(EntryCellHeight, height / rows);
            // Compares w and h with the full cell size without fractions, by cross-multiplying;
            // the smaller product belongs to the direction that shrank more. A cell of half width
            // and full height scores half of a full cell.
            const long scale = std::min(long(w) * EntryCellHeight, long(h) * EntryCellWidth);
            // On a tie the earlier choice stays, which is the one with fewer rows.
            if (scale > best) {
                best = scale;
                grid.rows = rows;
                grid.columns = columns;
                grid.cell_width = w;
                grid.cell_height = h;
            }
        }
    }
    // Centres the cells in the area; an odd pixel left over goes to the right or the bottom.
    grid.origin = {area.left + (width - grid.columns * grid.cell_width) / 2, area.top + (height - grid.rows * grid.cell_height) / 2};
    return grid;
}

std::optional<int> EntryGrid::HitAt(int x, int y) const
{
    // Must come before the divisions: they round toward zero, so a point just left of or above the
    // grid would otherwise land in the first column or row.
    if (x < origin.x || y < origin.y)
        return std::nullopt;
    const int column = (x - origin.x) / cell_width;
    const int row = (y - origin.y) / cell_height;
    if (column >= columns || row >= rows)
        return std::nullopt;
    // With 7 rows, column 2 and row 3 give 7 * 2 + 3 + 1 = 18, and PlacesOf(18) leads back to
    // column 17 / 7 = 2 and row 17 % 7 = 3.
    const int v = rows * column + row + 1;
    // The last column may be partly empty: with 45 numbers in 7 rows, its fourth cell would be 46
    // and is no hit.
    if (v > count)
        return std::nullopt;
    return v;
}

EntryCellPlaces EntryGrid::PlacesOf(int v) const
{
    const int w = cell_width;
    const int h = cell_height;
    const int x = origin.x + w * ((v - 1) / rows);
    const int y = origin.y + h * ((v - 1) % rows);
    EntryCellPlaces p;
    p.cell = gfx::Rect::from_size(x, y, w, h);
    p.frame = {x + 3, y + 1, x + w - 1, y + h - 3};
    if (w == EntryCellWidth && h == EntryCellHeight) {
        p.label = {x + 14, y + 11};
        p.regular_mark = {x + 8, y + 5, x + 36, y + 33};
        p.bonus_mark = {x + 12, y + 9, x + 32, y + 29};
        return p;
    }
    // A smaller cell: the label in the middle of the frame, and thinner marks closely around it,
    // the PowerBall one 1 pixel off the digits and the regular one just outside it.
    const gfx::Point label {x + (w - 11) / 2, y + 1 + (h - 16) / 2};
    p.label = label;
    p.bonus_pen = 2;
    p.bonus_mark = {label.x - 2, label.y, label.x + 16, label.y + 13};
    p.regular_pen = 3;
    p.regular_mark = {label.x - 5, label.y - 3, label.x + 18, label.y + 15};
    return p;
}

// The hit test of the fixed grid whose corner is at 38, 140. The point 170, 220 gives column 3 and
// row 2, so cell 23 and number 24.
std::optional<int> EntryHit(int x, int y)
{
    int column = static_cast<int>(double(x - 38) / 41.0);
    int row = static_cast<int>(double(y - 140) / 39.0);
    if (column < 0 || column >= GridColumns || row < 0 || row >= GridRows)
        return std::nullopt;
    int cell = GridRows * column + row;
    if (cell >= HighestNumber)
        return std::nullopt;
    return cell + 1;
}

// Offset of a number's cell from the corner of the fixed grid: 24 gives 41 * 3 = 123 and 39 * 2 =
// 78. Numbers count from 1.
EntryCellOffset EntryCellOf(int v)
{
    return {41 * ((v - 1) / GridRows), 39 * ((v - 1) % GridRows)};
}

// Touches the first five positions only, so the bonus number stays in the sixth: 7, 0, 3, 0, 12
// becomes 0, 0, 3, 7, 12.
void SortRegularNumbers(EntryNumbers& entry)
{
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 5; ++j)
            if (entry[std::size_t(i)] > entry[std::size_t(j)])
                std::swap(entry[std::size_t(i)], entry[std::size_t(j)]);
}

// The five-and-one form. It does not clear the pending flag; the caller has to, or the same click
// would be applied again at the next update.
EntryClickOutcome ApplyEntryClick(EntryNumbers& entry, const EntryClick& click, const EntryGrid& grid, int bonus_max)
{
    EntryClickOutcome out;
    if (!click.pending || !InEntryBand(click.x, click.y))
        return out;
    auto hit = grid.HitAt(click.x, click.y);
    if (!hit)
        return out;
    const int n = *hit;

    if (click.right) {
        // The grid holds the regular numbers; the bonus range may end below them.
        if (n > bonus_max)
            return out;
        out.hit = n;
        out.removed_powerball = entry[5];
        entry[5] = std::uint8_t(n);
        return out;
    }

    out.hit = n;
    auto regular_end = entry.begin() + 5;
    // Picks or unpicks among the first five. A new number on a full line changes nothing, yet
    // `hit` is set, so a hit alone does not mean the entry changed.
    if (auto it = std::find(entry.begin(), regular_end, std::uint8_t(n)); it != regular_end) {
        *it = 0;
        out.removed_regular = n;
    } else if (auto empty = std::find(entry.begin(), regular_end, std::uint8_t(0)); empty != regular_end) {
        *empty = std::uint8_t(n);
    }
    SortRegularNumbers(entry);
    return out;
}

// The form for numbers 1 to HighestNumber in both kinds; its grid is built once, at the first
// call.
EntryClickOutcome ApplyEntryClick(EntryNumbers& entry, const EntryClick& click)
{
    static const EntryGrid grid = EntryGridFor(HighestNumber);
    return ApplyEntryClick(entry, click, grid, HighestNumber);
}

// `count` must not exceed the size of the entry; positions after it are not looked at.
bool IsEntryComplete(const EntryNumbers& entry, int count)
{
    return std::none_of(entry.begin(), entry.begin() + count, [](std::uint8_t v) { return v == 0; });
}

EntryLayout EntryLayoutFor(const Game& game)
{
    EntryLayout layout;
    layout.bonus_min = game.bonus_min;
    // Bonus numbers get cells of their own when they come from a separate drum with a range other
    // than the regular one. Regular 1..50 with bonus 1..12 gives two grids; bonus 1..50 shares
    // one.
    const bool own_row = game.HasBonus() && !game.IsFivePlusOne() && !game.bonus_same_drum
        && (game.bonus_min != 1 || game.bonus_max != game.regular_max);
    if (!own_row) {
        layout.grid = EntryGridFor(game.regular_max);
        return layout;
    }
    layout.grid = EntryGridFor(game.regular_max, EntryGridAboveBonus);
    layout.bonus = EntryGridFor(game.NumberCount(PowerBall), EntryBonusArea);
    return layout;
}

namespace {

// Sorts positions [first, first + count) ascending, empty ones (0) first.
void SortPositions(EntryNumbers& entry, int first, int count)
{
    std::sort(entry.begin() + first, entry.begin() + first + count);
}

} // namespace

// The form for other shapes: k regular positions, then m bonus ones. The bonus grid is tried
// before the regular one.
EntryShapeOutcome ApplyEntryClick(EntryNumbers& entry, const EntryClick& click, const EntryLayout& layout, const Game& game)
{
    EntryShapeOutcome out;
    if (!click.pending || !InEntryBand(click.x, click.y))
        return out;
    const int k = game.regular_count;
    const int m = game.bonus_count;
    const auto regular_begin = entry.begin();
    const auto regular_end = entry.begin() + k;
    const auto bonus_begin = regular_end;
    const auto bonus_end = regular_end + m;

    // A bonus place picked: one bonus number is replaced; of two or three a picked one is
    // dropped and a new one takes an empty place or else the last.
    auto pick_bonus = [&](int place) {
        out.hit = place;
        // A single bonus number is replaced and not toggled: picking it again leaves it in place.
        if (m == 1) {
            out.removed_bonus[0] = entry[std::size_t(k)];
            entry[std::size_t(k)] = std::uint8_t(place);
            return;
        }
        if (auto it = std::find(bonus_begin, bonus_end, std::uint8_t(place)); it != bonus_end) {
            *it = 0;
            out.removed_bonus[0] = place;
        } else if (auto empty = std::find(bonus_begin, bonus_end, std::uint8_t(0)); empty != bonus_end) {
            *empty = std::uint8_t(place);
        } else {
            // With no empty place left, the last number gives way, which is the highest once the
            // group is sorted: 3, 9 with 5 picked becomes 3, 5.
            out.removed_bonus[0] = *(bonus_end - 1);
            *(bonus_end - 1) = std::uint8_t(place);
        }
        SortPositions(entry, k, m);
    };

    if (layout.bonus) {
        // In the bonus grid either button picks, as its cells can mean nothing else.
        if (auto place = layout.bonus->HitAt(click.x, click.y)) {
            pick_bonus(*place);
            return out;
        }
    }
    auto hit = layout.grid.HitAt(click.x, click.y);
    if (!hit)
        return out;
    const int n = *hit;

    if (click.right) {
        // Without bonus numbers, or with a row of their own, the grid takes no right click.
        if (m == 0 || layout.bonus || n > game.bonus_max)
            return out;
        // In a same-drum game one number cannot be both kinds. This refuses a regular number as
        // bonus, and the test before the left-button part refuses the reverse, so the number has
        // to be unpicked first.
        if (game.bonus_same_drum && std::find(regular_begin, regular_end, std::uint8_t(n)) != regular_end)
            return out;
        pick_bonus(n);
        return out;
    }

    if (game.bonus_same_drum && std::find(bonus_begin, bonus_end, std::uint8_t(n)) != bonus_end)
        return out;
    out.hit = n;
    if (auto it = std::find(regular_begin, regular_end, std::uint8_t(n)); it != regular_end) {
        *it = 0;
        out.removed_regular = n;
    } else if (auto empty = std::find(regular_begin, regular_end, std::uint8_t(0)); empty != regular_end) {
        *empty = std::uint8_t(n);
    }
    SortPositions(entry, 0, k);
    return out;
}

// Four characters for values up to 99, " 12 " or "  7 ". An empty position is written as a 0.
std::string EntryPositionText(int value)
{
    if (value >= 10)
        return ' ' + std::to_string(value) + ' ';
    return "  " + std::to_string(value) + ' ';
}

} // namespace zemplor
