/*
 * Turns a game and a kind into the drum to test and picks the matching numbers out of a drawing.
 */
#include "chance/ChanceDrum.h"

namespace zemplor {

ChanceDrum DrumOf(const Game& game, ChanceKind kind)
{
    if (kind == ChanceKind::RegularNumbers)
        return {1, game.regular_max, game.regular_count};
    if (game.bonus_same_drum)
        return {1, game.regular_max, game.bonus_count};
    // Both ends count: 0 to 9 makes 9 - 0 + 1 = 10 numbers.
    return {game.bonus_min, game.bonus_max - game.bonus_min + 1, game.bonus_count};
}

NumberList KindNumbers(const DrawRecord& draw, const Game& game, ChanceKind kind)
{
    return kind == ChanceKind::RegularNumbers ? RegularNumbers(draw, game) : BonusNumbers(draw, game);
}

} // namespace zemplor
