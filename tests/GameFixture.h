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

// `count` drawings on the game's schedule from its first drawing, every number of both ranges
// drawn now and then: drawing k holds five consecutive numbers from k mod (R - 4) + 1 and the
// bonus k mod B + 1.
inline History MakeHistory(const Game& game, int count)
{
    std::vector<DrawRecord> draws;
    std::vector<CivilDate> dates;
    CivilDate d = game.first_draw;
    for (int k = 0; k < count; ++k) {
        const int a = k % (game.regular_max - 4);
        draws.push_back(DrawRecord {{std::uint8_t(a + 1), std::uint8_t(a + 2), std::uint8_t(a + 3), std::uint8_t(a + 4),
                                     std::uint8_t(a + 5), std::uint8_t(k % game.bonus_max + 1)}});
        dates.push_back(d);
        d = game.schedule.NextAfter(d);
    }
    return History(game, ArchiveTable(draws), dates);
}

} // namespace zemplor::testing
