/*
 * Tests whether a drum's numbers come up equally often. The p-value comes from the chi-square law
 * when the expected count is large enough, and otherwise from simulated histories scored by the
 * same statistic as the real one, so the two can be compared directly. The same sample and seed
 * repeat the same result.
 */
#include "chance/EvennessTest.h"
#include "history/MathErrors.h"

#include "chance/FairDrawing.h"

#include <boost/math/distributions/chi_squared.hpp>

namespace zemplor {

double EvennessStatistic(const std::vector<int>& counts, const ChanceDrum& drum, int draws)
{
    const double expected = double(drum.per_draw) * draws / drum.numbers;
    double sum = 0;
    for (int c : counts)
        sum += (c - expected) * (c - expected) / expected;
    // For 5 of 45 the factor is 44 / 40 = 1.1. It needs per_draw below numbers, or the divisor is
    // 0.
    return sum * double(drum.numbers - 1) / double(drum.numbers - drum.per_draw);
}

EvennessTest TestEvenness(const ChanceSample& sample, std::uint64_t seed)
{
    EvennessTest t;
    const ChanceDrum& drum = sample.drum;
    if (drum.Empty() || sample.draws == 0)
        return t;
    t.tested = true;
    t.expected = double(drum.per_draw) * sample.draws / drum.numbers;
    t.correction = double(drum.numbers - 1) / double(drum.numbers - drum.per_draw);
    t.df = drum.numbers - 1;
    t.statistic = EvennessStatistic(sample.Counts(), drum, sample.draws);
    // For 5 of 45 the expected count is draws / 9, so 45 drawings are the first to reach 5.
    if (t.expected >= SmallExpectedCount) {
        t.p = boost::math::cdf(boost::math::complement(boost::math::chi_squared(t.df), t.statistic));
        return t;
    }
    // The simulated p-value counts the observed history as one of the histories, so it is never 0.
    t.simulated = true;
    t.simulations = EvennessSimulations;
    FairDrawing fair(drum, seed);
    std::vector<std::uint8_t> draw;
    std::vector<int> counts(std::size_t(drum.numbers));
    int at_least = 0;
    // A tiny allowance keeps a simulated statistic equal to the observed one from being lost to rounding.
    const double bar = t.statistic * (1 - 1e-12);
    for (int s = 0; s < t.simulations; ++s) {
        std::fill(counts.begin(), counts.end(), 0);
        for (int d = 0; d < sample.draws; ++d) {
            // Draw appends, so without this the places of earlier drawings would be counted again.
            draw.clear();
            fair.Draw(draw);
            for (std::uint8_t place : draw)
                ++counts[place];
        }
        if (EvennessStatistic(counts, drum, sample.draws) >= bar)
            ++at_least;
    }
    // With 99 of 2000 at least as large, p is 100 / 2001, just under 0.05.
    t.p = double(at_least + 1) / double(t.simulations + 1);
    return t;
}

} // namespace zemplor
