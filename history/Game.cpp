/*
 * Checks and words the shape of a game and supplies the built-in one. ShapeFault tests single
 * limits before combinations and returns at the first failure, so later checks rely on the earlier
 * ones. DefaultGame hands out one shared Game, whose shape comes partly from the struct's
 * defaults.
 */
#include "history/Game.h"

#include "history/DrawRecord.h"
#include "history/NumberKind.h"

namespace zemplor {

// Both ends count, so a digit 0..9 gives 9 - 0 + 1 = 10; a kind other than PowerBall gets the
// regular range.
int Game::NumberCount(int number_kind) const { return number_kind == PowerBall ? bonus_max - bonus_min + 1 : regular_max; }

int Game::DrawnCount(int number_kind) const { return number_kind == PowerBall ? bonus_count : regular_count; }

std::string ShapeFault(const Game& g)
{
    if (g.regular_count < LowestRegularCount || g.regular_count > HighestRegularCount)
        return "draws " + std::to_string(g.regular_count) + " regular numbers, not " + std::to_string(LowestRegularCount) + " to "
            + std::to_string(HighestRegularCount);
    if (g.bonus_count < 0 || g.bonus_count > HighestBonusCount)
        return "draws " + std::to_string(g.bonus_count) + " bonus numbers, not 0 to " + std::to_string(HighestBonusCount);
    // A DrawRecord has ten slots, which 7 regular and 3 bonus numbers just fill.
    if (g.regular_count + g.bonus_count > MaxNumbersPerDraw)
        return "draws more than " + std::to_string(MaxNumbersPerDraw) + " numbers";
    if (g.regular_max < LowestRegularMax || g.regular_max > HighestRegularMax)
        return "regular numbers of 1.." + std::to_string(g.regular_max) + ", not a range from 1.." + std::to_string(LowestRegularMax)
            + " to 1.." + std::to_string(HighestRegularMax);
    // Bonus numbers of the same drum come from what the regular ones leave: 7 and 3 need a range
    // of at least 1..10.
    if (g.regular_max < g.regular_count + (g.bonus_same_drum ? g.bonus_count : 0))
        return "too few numbers in 1.." + std::to_string(g.regular_max) + " for a drawing";
    if (g.bonus_same_drum) {
        if (g.bonus_min != 1 || g.bonus_max != g.regular_max)
            return "a bonus number of the same drum is of 1.." + std::to_string(g.regular_max);
        return {};
    }
    if (g.bonus_min != 0 && g.bonus_min != 1)
        return "a bonus range starts at 0 or 1, not " + std::to_string(g.bonus_min);
    // The range must hold bonus_count different numbers: from 0, two of them need a bonus_max of 1
    // or more.
    if (g.bonus_max < g.bonus_min + g.bonus_count - 1 || g.bonus_max > g.regular_max)
        return "bonus numbers of " + std::to_string(g.bonus_min) + ".." + std::to_string(g.bonus_max) + " do not fit";
    return {};
}

std::string ShapeText(const Game& g)
{
    std::string out = std::to_string(g.regular_count) + " of 1-" + std::to_string(g.regular_max);
    if (g.bonus_count == 0)
        return out;
    out += " + ";
    if (g.bonus_count > 1)
        out += std::to_string(g.bonus_count) + " ";
    out += g.bonus_name;
    // A same-drum bonus has the range already printed.
    if (!g.bonus_same_drum)
        out += " " + std::to_string(g.bonus_min) + "-" + std::to_string(g.bonus_max);
    return out;
}

const Game& DefaultGame()
{
    // Built on the first call and kept from then on, so callers may hold the reference.
    static const Game game {
        .id = std::string(DefaultGameId),
        .name = "Powerball",
        .bonus_name = "PowerBall",
        .regular_max = 45,
        .bonus_max = 45,
        .schedule = DrawSchedule({{DayOne, WednesdaySaturday}}),
        .first_draw = DayOne,
        .computed_dates = true,
    };
    return game;
}

} // namespace zemplor
