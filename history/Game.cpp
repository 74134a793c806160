#include "history/Game.h"

#include "history/NumberKind.h"

namespace zemplor {

int Game::NumberCount(int number_kind) const { return number_kind == PowerBall ? bonus_max : regular_max; }

const Game& DefaultGame()
{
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
