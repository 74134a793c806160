/*
 * Holds the table of built-in game formats and the small builders that keep its rows short. Each
 * row passes through a builder, which turns ranges, a first drawing and one or more schedule steps
 * into a Game; the single-schedule forms start their one step on the first drawing itself. The
 * table is built on the first call and shared by all later ones. Prizes are not set here:
 * BuiltinGames() adds them to its own copy, by id.
 */
#include "history/BuiltinGameTable.h"

#include <vector>

namespace zemplor {

namespace {

// One bit per weekday, counted from Sunday as bit 0, the numbering of WeekdayNames. A set is the
// bits or-ed together: Monday, Wednesday and Saturday make 2 + 8 + 64 = 74.
constexpr WeekdaySet Monday = 1 << 1;
constexpr WeekdaySet Tuesday = 1 << 2;
constexpr WeekdaySet Wednesday = 1 << 3;
constexpr WeekdaySet Thursday = 1 << 4;
constexpr WeekdaySet Friday = 1 << 5;
constexpr WeekdaySet Saturday = 1 << 6;

// The counts, the lowest bonus number and the same-drum flag are not named here, so they keep the
// defaults that Game declares.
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

// A game of another shape: k of 1..R and m bonus numbers, of bonus_min..B from a drum of their
// own or, with B = 0, from the same drum.
struct Shape {
    int k;
    int regular_max;
    int m;
    // Can be 0: the Superzahl row runs from 0 to 9.
    int bonus_min;
    int bonus_max; // 0: the same drum
};

// With a shared drum the bonus range becomes the regular one, so bonus_max never stays 0 in the
// Game. {6, 59, 1, 1, 0} gives a bonus_max of 59 with bonus_same_drum set, while {5, 50, 2, 1, 9}
// keeps 9 and a drum of its own.
Game Shaped(const char* id, const char* name, const char* bonus_name, Shape s, CivilDate first,
            std::vector<DrawSchedule::Step> steps)
{
    const bool same_drum = s.bonus_max == 0;
    return Game {.id = id, .name = name, .bonus_name = bonus_name, .regular_max = s.regular_max,
        .bonus_max = same_drum ? s.regular_max : s.bonus_max, .regular_count = s.k, .bonus_count = s.m,
        .bonus_min = s.bonus_min, .bonus_same_drum = same_drum, .schedule = DrawSchedule(std::move(steps)), .first_draw = first};
}

// For a format whose draw days never change.
Game Shaped(const char* id, const char* name, const char* bonus_name, Shape s, CivilDate first, WeekdaySet days)
{
    return Shaped(id, name, bonus_name, s, first, {{first, days}});
}

} // namespace

std::span<const Game> BuiltinGameFormats()
{
    // The order of rows is part of the contract: the default game must stay first, and the
    // generated histories are matched to the rest by position, then checked by id. A row added,
    // moved or renamed without its history makes BuiltinGames() throw. Being static, the table
    // outlives every span handed out.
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
        Shaped("euromillions-2004", "EuroMillions", "Lucky Stars", {5, 50, 2, 1, 9}, {2004, 2, 13}, Friday),
        Shaped("euromillions-2011", "EuroMillions", "Lucky Stars", {5, 50, 2, 1, 11}, {2011, 5, 10}, Tuesday | Friday),
        Shaped("euromillions-2016", "EuroMillions", "Lucky Stars", {5, 50, 2, 1, 12}, {2016, 9, 27}, Tuesday | Friday),
        Shaped("eurojackpot-2012", "EuroJackpot", "Euro", {5, 50, 2, 1, 8}, {2012, 3, 23}, Friday),
        Shaped("eurojackpot-2014", "EuroJackpot", "Euro", {5, 50, 2, 1, 10}, {2014, 10, 10}, Friday),
        // One Friday drawing, then Tuesdays joined from March 29, 2022.
        Shaped("eurojackpot-2022", "EuroJackpot", "Euro", {5, 50, 2, 1, 12}, {2022, 3, 25},
            {{{2022, 3, 25}, Friday}, {{2022, 3, 29}, Tuesday | Friday}}),
        Shaped("uk-lotto-2015", "UK Lotto", "Bonus Ball", {6, 59, 1, 1, 0}, {2015, 10, 10}, Wednesday | Saturday),
        // Wednesdays joined the draw days on September 11, 1985.
        Shaped("lotto649-1982", "Lotto 6/49", "Bonus", {6, 49, 1, 1, 0}, {1982, 6, 12},
            {{{1982, 6, 12}, Saturday}, {{1985, 9, 11}, Wednesday | Saturday}}),
        Shaped("lottomax-2009", "Lotto Max", "Bonus", {7, 49, 1, 1, 0}, {2009, 9, 25}, Friday),
        Shaped("lottomax-2019", "Lotto Max", "Bonus", {7, 50, 1, 1, 0}, {2019, 5, 14}, Tuesday | Friday),
        Shaped("lottomax-2026", "Lotto Max", "Bonus", {7, 52, 1, 1, 0}, {2026, 4, 14}, Tuesday | Friday),
        Shaped("lotto6aus49-2013", "Lotto 6aus49", "Superzahl", {6, 49, 1, 0, 9}, {2013, 5, 4}, Wednesday | Saturday),
        Shaped("au-powerball-2018", "AU Powerball", "Powerball", {7, 35, 1, 1, 20}, {2018, 4, 19}, Thursday),
        Shaped("oz-lotto-2005", "Oz Lotto", "Supps", {7, 45, 2, 1, 0}, {2005, 10, 18}, Tuesday),
        Shaped("oz-lotto-2022", "Oz Lotto", "Supps", {7, 47, 3, 1, 0}, {2022, 5, 17}, Tuesday),
    };
    return games;
}

} // namespace zemplor
