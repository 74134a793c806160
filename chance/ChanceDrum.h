#pragma once

#include "history/DrawNumbers.h"
#include "history/Game.h"

namespace zemplor {

// Which numbers of a drawing a test looks at.
enum class ChanceKind { RegularNumbers, Bonus };

// The drum a kind is drawn from, as the tests see it: per_draw different numbers of
// lowest..Highest() each drawing. A bonus drum of its own is m of its B numbers; a bonus drawn
// from the regular drum is tested as m of R.
struct ChanceDrum {
    int lowest = 1;
    int numbers = 45;  // N
    int per_draw = 5;  // c

    [[nodiscard]] int Highest() const { return lowest + numbers - 1; }
    // The chance that a given number is among one drawing's: c / N.
    [[nodiscard]] double Share() const { return double(per_draw) / double(numbers); }
    // A game without a bonus has nothing to test in that kind.
    [[nodiscard]] bool Empty() const { return per_draw <= 0 || numbers <= per_draw; }
};

[[nodiscard]] ChanceDrum DrumOf(const Game& game, ChanceKind kind);

// The numbers of the kind in one drawing.
[[nodiscard]] NumberList KindNumbers(const DrawRecord& draw, const Game& game, ChanceKind kind);

} // namespace zemplor
