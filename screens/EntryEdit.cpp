#include "screens/EntryEdit.h"

#include "history/DrawRecord.h"

#include <algorithm>
#include <utility>

namespace zemplor {

namespace {

constexpr int GridColumns = 7;
constexpr int GridRows = 7;

} // namespace

bool InEntryBand(int x, int y)
{
    return x >= EntryBandLeft && x <= EntryBandRight && y >= EntryBandTop && y <= EntryBandBottom;
}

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

EntryCellOffset EntryCellOf(int v)
{
    return {41 * ((v - 1) / GridRows), 39 * ((v - 1) % GridRows)};
}

void SortRegularNumbers(EntryNumbers& entry)
{
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 5; ++j)
            if (entry[std::size_t(i)] > entry[std::size_t(j)])
                std::swap(entry[std::size_t(i)], entry[std::size_t(j)]);
}

EntryClickOutcome ApplyEntryClick(EntryNumbers& entry, const EntryClick& click)
{
    EntryClickOutcome out;
    if (!click.pending || !InEntryBand(click.x, click.y))
        return out;
    auto hit = EntryHit(click.x, click.y);
    if (!hit)
        return out;
    const int n = *hit;
    out.hit = n;

    if (click.right) {
        out.removed_powerball = entry[5];
        entry[5] = std::uint8_t(n);
        return out;
    }

    auto regular_end = entry.begin() + 5;
    if (auto it = std::find(entry.begin(), regular_end, std::uint8_t(n)); it != regular_end) {
        *it = 0;
        out.removed_regular = n;
    } else if (auto empty = std::find(entry.begin(), regular_end, std::uint8_t(0)); empty != regular_end) {
        *empty = std::uint8_t(n);
    }
    SortRegularNumbers(entry);
    return out;
}

bool IsEntryComplete(const EntryNumbers& entry)
{
    return std::none_of(entry.begin(), entry.end(), [](std::uint8_t v) { return v == 0; });
}

std::string EntryPositionText(int value)
{
    if (value >= 10)
        return ' ' + std::to_string(value) + ' ';
    return "  " + std::to_string(value) + ' ';
}

} // namespace zemplor
