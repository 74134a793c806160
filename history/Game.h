#pragma once

#include "history/DrawCalendar.h"
#include "history/DrawSchedule.h"
#include "history/PrizeTable.h"

#include <string>
#include <vector>

namespace zemplor {

// A game format: regular_count pairwise different regular numbers from 1..regular_max and
// bonus_count bonus numbers, pairwise different, from bonus_min..bonus_max of a drum of their own
// or, when bonus_same_drum, drawn after the regular numbers from the same drum (1..regular_max,
// never one of that drawing's regular numbers), drawn on the days of its schedule from its first
// drawing on.
struct Game {
    std::string id;         // "powerball-1992", "powerball-2015", "megamillions-2025"
    std::string name;       // "Powerball", "Mega Millions"
    std::string bonus_name; // "PowerBall", "Mega Ball"
    int regular_max = 45;   // 5..70
    int bonus_max = 45;     // 1..regular_max
    int regular_count = 5;  // k
    int bonus_count = 1;    // m
    int bonus_min = 1;      // 0 only for a digit drawn from a drum of its own
    bool bonus_same_drum = false;
    DrawSchedule schedule;
    CivilDate first_draw;
    // Only the 1992 format finds a drawing's date from its index alone; every other game keeps
    // each drawing's date beside it.
    bool computed_dates = false;
    // The prize rules of its drawings, oldest first; drawings no table covers count no money.
    std::vector<PrizeTable> prizes {};

    // The size of the number set of a kind (Regular or PowerBall, the bonus kind).
    [[nodiscard]] int NumberCount(int number_kind) const;
    // How many numbers of a kind a drawing has: k or m.
    [[nodiscard]] int DrawnCount(int number_kind) const;
    [[nodiscard]] int NumbersPerDrawing() const { return regular_count + bonus_count; }
    [[nodiscard]] bool HasBonus() const { return bonus_count > 0; }
    // The default game's shape: five regular numbers and one bonus number of a drum of its own,
    // from 1 up.
    [[nodiscard]] bool IsFivePlusOne() const { return regular_count == 5 && bonus_count == 1 && bonus_min == 1 && !bonus_same_drum; }
    bool operator==(const Game&) const = default;
};

inline constexpr int RegularPerDraw = 5;
inline constexpr int LowestRegularMax = 5;
inline constexpr int HighestRegularMax = 70;
inline constexpr int LowestRegularCount = 5;
inline constexpr int HighestRegularCount = 7;
inline constexpr int HighestBonusCount = 3;

// Empty when the shape is one the program serves (k of 5..7, m of 0..3, a bonus range from 0 or
// 1 with room for m numbers, a same-drum bonus leaving room in 1..R); else the reason.
[[nodiscard]] std::string ShapeFault(const Game& game);

// The shape in a few words: "5 of 1-45 + PowerBall 1-45", "5 of 1-50 + 2 Lucky Stars 1-12",
// "6 of 1-59 + Bonus Ball", "7 of 1-47 + 3 Supplementary", "7 of 1-50".
[[nodiscard]] std::string ShapeText(const Game& game);

// The built-in 1992 format, the default game: 5 of 1..45 and a PowerBall of 1..45, Wednesdays
// and Saturdays from April 22, 1992.
[[nodiscard]] const Game& DefaultGame();
inline constexpr std::string_view DefaultGameId = "powerball-1992";

} // namespace zemplor
