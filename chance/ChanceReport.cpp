/*
 * Takes one sample of the period and runs five tests on it, so they all judge the same drawings.
 */
#include "chance/ChanceReport.h"

#include "chance/ChancePeriod.h"

namespace zemplor {

ChanceReport MakeChanceReport(const History& history, ChanceKind kind, int period)
{
    ChanceReport r;
    r.game_id = history.game().id;
    r.kind = kind;
    r.period = period;
    const ChanceSample sample = SampleOf(history, kind, ChancePeriodDraws(history, period));
    r.draws = sample.draws;
    r.drum = sample.drum;
    r.evenness = TestEvenness(sample);
    r.numbers = TestNumbers(sample);
    r.gaps = TestGaps(sample);
    r.trends = TestTrends(sample);
    r.dependence = TestDependence(sample);
    // Gets the history itself and no period, so the scorecard does not change with the period
    // chosen.
    r.scorecard = ScoreRules(history, kind);
    return r;
}

} // namespace zemplor
