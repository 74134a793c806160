#pragma once

#include "history/DrawRecord.h"
#include "history/Game.h"

#include <array>
#include <cstddef>

namespace zemplor {

// The numbers of one kind of a drawing, by value: analyses read a drawing through these so
// that they hold for any game shape, whatever the record's layout.
struct NumberList {
    std::array<int, 10> values {};
    int size = 0;

    [[nodiscard]] const int* begin() const { return values.data(); }
    [[nodiscard]] const int* end() const { return values.data() + size; }
    [[nodiscard]] int operator[](int i) const { return values[std::size_t(i)]; }
};

// The regular numbers of a drawing, in recorded order.
[[nodiscard]] inline NumberList RegularNumbers(const DrawRecord& draw, const Game& game)
{
    NumberList out;
    for (int i = 1; i <= game.regular_count; ++i)
        out.values[std::size_t(out.size++)] = draw(i);
    return out;
}

// The bonus numbers of a drawing, in recorded order (none for a game without a bonus).
[[nodiscard]] inline NumberList BonusNumbers(const DrawRecord& draw, const Game& game)
{
    NumberList out;
    for (int i = 1; i <= game.bonus_count; ++i)
        out.values[std::size_t(out.size++)] = draw(game.regular_count + i);
    return out;
}

} // namespace zemplor
