#pragma once

#include "chance/PickRules.h"
#include "history/History.h"

#include <vector>

namespace zemplor {

// The scorecard: walking forward through the whole history, at every drawing that has two years
// of drawings before it each rule picks c numbers from those drawings alone, and the drawing's
// matches with them are counted. A fair drawing gives any ticket c x c / N matches on average.
struct RuleScore {
    PickRule rule = PickRule::Hot;
    long matches = 0;
    double mean = 0;          // matches per ticket
    double low = 0, high = 0; // its 95% interval, from the spread of the matches seen
    double z = 0;             // (mean - chance rate) over a fair drawing's standard error
    double p = 1;             // two-sided, from the normal law
};

struct Scorecard {
    bool available = false;
    int window = 0;  // the drawings of two years
    int needed = 0;  // the drawings a history needs for a scorecard: window + 1
    int draws = 0;   // the history's drawings
    int tickets = 0; // the drawings scored, one ticket per rule each
    int per_ticket = 0;
    double chance_rate = 0; // c x c / N
    double chance_sd = 0;   // the spread of one ticket's matches in a fair drawing (hypergeometric)
    std::vector<RuleScore> rules; // in PickRules order
};

// The two-year window of a history: 104 weeks of its current schedule.
[[nodiscard]] int ScorecardWindow(const History& history);

[[nodiscard]] Scorecard ScoreRules(const History& history, ChanceKind kind);

} // namespace zemplor
