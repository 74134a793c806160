#pragma once

#include "history/Game.h"

#include <array>

namespace zemplor {

// The chance that one line of the game, in one fair drawing, matches exactly `regular` regular
// numbers and exactly `bonus` bonus numbers (of a same-drum game: exactly `bonus` of its other
// numbers are among the drawn bonus numbers). Hypergeometric, from the game's shape alone.
[[nodiscard]] double MatchProbability(const Game& game, int regular, int bonus);

// The chance of a prize tier as the best one a line meets: `regular` regular numbers and at
// least `bonus` bonus numbers, but fewer than `bonus_below` (the next higher bonus condition of a
// tier with as many regular numbers; above the most there can be for none).
[[nodiscard]] double BandProbability(const Game& game, int regular, int bonus, int bonus_below);

// The chance of every match class of a game, computed once for a whole check.
class MatchOddsTable {
public:
    explicit MatchOddsTable(const Game& game);
    [[nodiscard]] double At(int regular, int bonus) const;
    // As BandProbability.
    [[nodiscard]] double Band(int regular, int bonus, int bonus_below) const;

private:
    int m_regular_count = 0;
    int m_bonus_count = 0;
    std::array<std::array<double, 11>, 11> m_p {};
};

} // namespace zemplor
