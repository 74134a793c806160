#pragma once

#include "history/DrawRecord.h"
#include "history/Game.h"
#include "history/NumberKind.h"
#include "history/TextPadding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zemplor {

// The numbers of one kind of a drawing, by value: analyses read a drawing through these so
// that they hold for any game shape, whatever the record's layout.
struct NumberList {
    std::array<int, MaxNumbersPerDraw> values {};
    int size = 0;

    [[nodiscard]] const int* begin() const { return values.data(); }
    [[nodiscard]] const int* end() const { return values.data() + size; }
    [[nodiscard]] int operator[](int i) const { return values[std::size_t(i)]; }
    [[nodiscard]] bool Contains(int v) const
    {
        for (int i = 0; i < size; ++i)
            if (values[std::size_t(i)] == v)
                return true;
        return false;
    }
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
    const int shift = game.bonus_min - 1;
    for (int i = 1; i <= game.bonus_count; ++i)
        out.values[std::size_t(out.size++)] = draw(game.regular_count + i) + shift;
    return out;
}

// The numbers of a kind (Regular or PowerBall, history/NumberKind.h) as places in the kind's
// range, 1..Game::NumberCount(kind): a regular number is its own place; a bonus number's place
// is counted from the lowest of its range, so that a digit 0..9 has the places 1..10. Counts and
// charts of a kind are kept by place; a screen names place p as the number PlaceNumber gives.
[[nodiscard]] inline NumberList KindPlaces(const DrawRecord& draw, int regular_count, int bonus_count, int number_kind)
{
    NumberList out;
    const int first = number_kind == PowerBall ? regular_count + 1 : 1;
    const int count = number_kind == PowerBall ? bonus_count : regular_count;
    for (int i = 0; i < count; ++i)
        out.values[std::size_t(out.size++)] = draw(first + i);
    return out;
}
[[nodiscard]] inline NumberList KindPlaces(const DrawRecord& draw, const Game& game, int number_kind)
{
    return KindPlaces(draw, game.regular_count, game.bonus_count, number_kind);
}
// Calls f(place) for each number of a kind of a drawing, as KindPlaces lists them, without making
// the list: for counts over a whole history.
template <typename F>
inline void ForEachPlace(const DrawRecord& draw, const Game& game, int number_kind, F&& f)
{
    const int first = number_kind == PowerBall ? game.regular_count : 0;
    const int end = first + (number_kind == PowerBall ? game.bonus_count : game.regular_count);
    for (int i = first; i < end; ++i)
        f(int(draw.n[std::size_t(i)]));
}

// The number at place p of a kind's range, and back.
[[nodiscard]] constexpr int PlaceNumber(int place, const Game& game, int number_kind)
{
    return number_kind == PowerBall ? place + game.bonus_min - 1 : place;
}
[[nodiscard]] constexpr int NumberPlace(int number, const Game& game, int number_kind)
{
    return number_kind == PowerBall ? number - game.bonus_min + 1 : number;
}

// The number at place p of a kind as a screen writes it, right-aligned in width characters: the
// bonus digits 0..9 of a game read 0..9, not their places 1..10.
[[nodiscard]] inline std::string KindNumberText(int place, const Game& game, int number_kind, int width)
{
    return NumberText(PlaceNumber(place, game, number_kind), width);
}

// The slot a bonus number takes in the record, and back (see DrawRecord): 0 stays "no number".
[[nodiscard]] constexpr std::uint8_t StoredBonus(int value, const Game& game) { return std::uint8_t(value - game.bonus_min + 1); }
[[nodiscard]] constexpr int BonusValue(int stored, const Game& game) { return stored == 0 ? 0 : stored + game.bonus_min - 1; }

// A record of the game's shape from its numbers by value.
[[nodiscard]] inline DrawRecord MakeDrawRecord(const NumberList& regular, const NumberList& bonus, const Game& game)
{
    DrawRecord r;
    for (int i = 0; i < regular.size && i < game.regular_count; ++i)
        r.n[std::size_t(i)] = std::uint8_t(regular[i]);
    for (int i = 0; i < bonus.size && i < game.bonus_count; ++i)
        r.n[std::size_t(game.regular_count + i)] = StoredBonus(bonus[i], game);
    return r;
}

} // namespace zemplor
