/*
 * Scores the pick rules in two passes: the first walks the drawings after the opening window and
 * sums each rule's matches and their squares, the second turns those sums into a mean, an
 * interval, a z score and a p-value. The chance figures come from the shape of the drum alone.
 * When no score can be given, the Scorecard still carries the figures filled in so far, and
 * available stays false.
 */
#include "chance/Scorecard.h"
#include "history/MathErrors.h"

#include "history/TwoYearTable.h"

#include <boost/math/distributions/hypergeometric.hpp>
#include <boost/math/distributions/normal.hpp>

#include <algorithm>
#include <cmath>

namespace zemplor {

int ScorecardWindow(const History& history) { return TwoYearRingRows(history.game().schedule.CurrentDrawsPerWeek()); }

Scorecard ScoreRules(const History& history, ChanceKind kind)
{
    Scorecard s;
    const ChanceSample sample = SampleOf(history, kind, history.DrawCount());
    const ChanceDrum& drum = sample.drum;
    s.window = ScorecardWindow(history);
    s.needed = s.window + 1;
    s.draws = sample.draws;
    s.per_ticket = drum.per_draw;
    if (drum.Empty())
        return s;
    const boost::math::hypergeometric_distribution<double> fair(unsigned(drum.per_draw), unsigned(drum.per_draw), unsigned(drum.numbers));
    s.chance_rate = boost::math::mean(fair);
    s.chance_sd = std::sqrt(boost::math::variance(fair));
    // Past this check at least one ticket exists, so the divisions by T below never meet zero.
    if (sample.draws < s.needed)
        return s;
    s.available = true;
    s.tickets = sample.draws - s.window;

    const PickBoard board(sample, s.window, history.game().schedule.CurrentDrawsPerWeek());
    std::vector<long> squares(PickRules.size(), 0);
    for (PickRule rule : PickRules)
        s.rules.push_back({rule});
    std::vector<char> drawn(std::size_t(drum.numbers), 0);
    for (int t = s.window; t < sample.draws; ++t) {
        const std::uint8_t* draw = sample.Draw(t);
        for (int i = 0; i < drum.per_draw; ++i)
            drawn[draw[i]] = 1;
        for (std::size_t r = 0; r < PickRules.size(); ++r) {
            long matched = 0;
            for (int v : board.Picks(PickRules[r], t))
                matched += drawn[std::size_t(v)];
            s.rules[r].matches += matched;
            squares[r] += matched * matched;
        }
        // Clears just the flags this drawing set, so the one array serves every drawing without a
        // full reset.
        for (int i = 0; i < drum.per_draw; ++i)
            drawn[draw[i]] = 0;
    }

    const boost::math::normal normal;
    // Leaves 2.5% in each tail, hence a two-sided 95% interval.
    const double z975 = boost::math::quantile(normal, 0.975);
    const double T = s.tickets;
    for (std::size_t r = 0; r < s.rules.size(); ++r) {
        RuleScore& score = s.rules[r];
        // Matches of 1, 0 and 2 give a sum of 3 and squares of 5: mean 1, spread sqrt((5 - 3) / 2)
        // = 1. The max keeps rounding from handing sqrt a negative value.
        score.mean = double(score.matches) / T;
        // The sample's own spread for the interval (n - 1 in the divisor); one ticket has none.
        const double spread = T > 1 ? std::sqrt(std::max(0.0, (double(squares[r]) - T * score.mean * score.mean) / (T - 1))) : 0.0;
        score.low = score.mean - z975 * spread / std::sqrt(T);
        score.high = score.mean + z975 * spread / std::sqrt(T);
        score.z = (score.mean - s.chance_rate) / (s.chance_sd / std::sqrt(T));
        score.p = 2 * boost::math::cdf(boost::math::complement(normal, std::fabs(score.z)));
    }
    return s;
}

} // namespace zemplor
