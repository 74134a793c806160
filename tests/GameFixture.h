#pragma once

// Games for tests: a game of any ranges and schedule with a made-up history of any length.
#include "history/History.h"
#include "screens/Program.h"

#include <vector>

namespace zemplor::testing {

inline constexpr WeekdaySet TuesdayFriday = (1 << 2) | (1 << 5);
inline constexpr WeekdaySet MondayWednesdaySaturday = (1 << 1) | (1 << 3) | (1 << 6);

inline Game MakeGame(int regular_max, int bonus_max, DrawSchedule schedule, CivilDate first)
{
    Game g;
    g.id = "test";
    g.name = "Test";
    g.bonus_name = "Bonus";
    g.regular_max = regular_max;
    g.bonus_max = bonus_max;
    g.schedule = std::move(schedule);
    g.first_draw = first;
    return g;
}

// Mega Millions' shape: 5 of 1..70 and a bonus of 1..25, Tuesdays and Fridays.
inline Game SeventyNumberGame() { return MakeGame(70, 25, DrawSchedule({{{2017, 10, 31}, TuesdayFriday}}), {2017, 10, 31}); }

// Powerball's since 2015: 5 of 1..69 and a bonus of 1..26, a third draw day from 2021-08-23.
inline Game ThreeDrawsAWeekGame()
{
    return MakeGame(69, 26, DrawSchedule({{{2015, 10, 7}, WednesdaySaturday}, {{2021, 8, 23}, MondayWednesdaySaturday}}),
                    {2015, 10, 7});
}

// A game of another shape: k of 1..R and m bonus numbers of low..B, or of the same drum when B is 0.
inline Game MakeShapedGame(int k, int regular_max, int m, int low, int bonus_max, DrawSchedule schedule, CivilDate first)
{
    Game g = MakeGame(regular_max, bonus_max == 0 ? regular_max : bonus_max, std::move(schedule), first);
    g.regular_count = k;
    g.bonus_count = m;
    g.bonus_min = low;
    g.bonus_same_drum = bonus_max == 0;
    return g;
}

// `count` drawings on the game's schedule from its first drawing, every number of both ranges
// drawn now and then: drawing i holds k consecutive numbers from i mod (R - k + 1) + 1 and, of a
// bonus drum of its own, the m consecutive places from i mod (places - m + 1) + 1 (one bonus:
// i mod B + 1); of the same drum, the m numbers after the regular ones, going round past R to 1.
// Bonus numbers are kept as the record keeps them: as their places in their range.
inline History MakeHistory(const Game& game, int count)
{
    std::vector<DrawRecord> draws;
    std::vector<CivilDate> dates;
    CivilDate d = game.first_draw;
    const int k_count = game.regular_count;
    const int places = game.bonus_max - game.bonus_min + 1;
    for (int k = 0; k < count; ++k) {
        const int a = k % (game.regular_max - k_count + 1);
        DrawRecord r;
        for (int i = 0; i < k_count; ++i)
            r.n[std::size_t(i)] = std::uint8_t(a + 1 + i);
        const int b = k % (places - game.bonus_count + 1);
        for (int j = 0; j < game.bonus_count; ++j)
            r.n[std::size_t(k_count + j)] = std::uint8_t(game.bonus_same_drum ? (a + k_count + j) % game.regular_max + 1 : b + 1 + j);
        draws.push_back(r);
        dates.push_back(d);
        d = game.schedule.NextAfter(d);
    }
    return History(game, ArchiveTable(draws), dates);
}

} // namespace zemplor::testing
