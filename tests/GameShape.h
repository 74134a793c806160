#pragma once

// A game of any shape on the fixture's schedule (Saturdays from 2020-01-04), for the checks that
// must hold for every k regular and m bonus numbers, not only for the built-in games.
#include "GameFixture.h"

#include <string>

namespace zemplor::testing {

inline Game GameOfShape(std::string id, int k, int regular_max, int m, int bonus_min, int bonus_max, bool same_drum)
{
    Game g = MakeGame(regular_max, bonus_max, DrawSchedule({{{2020, 1, 4}, 1 << 6}}), {2020, 1, 4});
    g.id = std::move(id);
    g.regular_count = k;
    g.bonus_count = m;
    g.bonus_min = bonus_min;
    g.bonus_same_drum = same_drum;
    return g;
}

} // namespace zemplor::testing
