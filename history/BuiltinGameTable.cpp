#include "history/BuiltinGameTable.h"

#include <vector>

namespace zemplor {

namespace {

constexpr WeekdaySet Monday = 1 << 1;
constexpr WeekdaySet Tuesday = 1 << 2;
constexpr WeekdaySet Wednesday = 1 << 3;
constexpr WeekdaySet Friday = 1 << 5;
constexpr WeekdaySet Saturday = 1 << 6;

Game Powerball(const char* id, int regular_max, int bonus_max, CivilDate first, std::vector<DrawSchedule::Step> steps)
{
    return Game {.id = id, .name = "Powerball", .bonus_name = "PowerBall", .regular_max = regular_max, .bonus_max = bonus_max,
        .schedule = DrawSchedule(std::move(steps)), .first_draw = first};
}

Game MegaMillions(const char* id, int bonus_max, CivilDate first)
{
    return Game {.id = id, .name = "Mega Millions", .bonus_name = "Mega Ball", .regular_max = 70, .bonus_max = bonus_max,
        .schedule = DrawSchedule({{first, Tuesday | Friday}}), .first_draw = first};
}

Game PowerballWedSat(const char* id, int regular_max, int bonus_max, CivilDate first)
{
    return Powerball(id, regular_max, bonus_max, first, {{first, Wednesday | Saturday}});
}

} // namespace

std::span<const Game> BuiltinGameFormats()
{
    static const std::vector<Game> games {
        DefaultGame(),
        PowerballWedSat("powerball-1997", 49, 42, {1997, 11, 1}),
        PowerballWedSat("powerball-2002", 53, 42, {2002, 10, 9}),
        PowerballWedSat("powerball-2005", 55, 42, {2005, 8, 31}),
        PowerballWedSat("powerball-2009", 59, 39, {2009, 1, 7}),
        PowerballWedSat("powerball-2012", 59, 35, {2012, 1, 18}),
        // Mondays joined the draw days on August 23, 2021.
        Powerball("powerball-2015", 69, 26, {2015, 10, 7},
            {{{2015, 10, 7}, Wednesday | Saturday}, {{2021, 8, 23}, Monday | Wednesday | Saturday}}),
        MegaMillions("megamillions-2017", 25, {2017, 10, 31}),
        MegaMillions("megamillions-2025", 24, {2025, 4, 8}),
    };
    return games;
}

} // namespace zemplor
