#pragma once

#include "chance/DependenceTest.h"
#include "chance/EvennessTest.h"
#include "chance/GapTest.h"
#include "chance/NumberStandOut.h"
#include "chance/Scorecard.h"
#include "chance/TrendTest.h"

#include <string>

namespace zemplor {

// Every test of one kind of a game's numbers over one period, and the scorecard of the kind:
// what the "Is It Chance?" screen, zemplor-data chance and the tests read.
struct ChanceReport {
    std::string game_id;
    ChanceKind kind = ChanceKind::RegularNumbers;
    int period = 1; // 1..5 the screens' periods, 6 the whole history
    int draws = 0;  // the period's drawings
    ChanceDrum drum;
    EvennessTest evenness;
    NumberStandOut numbers;
    GapTest gaps;
    TrendTest trends;
    DependenceTest dependence;
    Scorecard scorecard;
};

[[nodiscard]] ChanceReport MakeChanceReport(const History& history, ChanceKind kind, int period);

} // namespace zemplor
