/*
 * Compares each number's count with the binomial law of a fair drawing. The bands come from
 * quantiles and the p-values from an exact two-sided test; these are then adjusted together, and
 * the Holm value alone decides which numbers stand out.
 */
#include "chance/NumberStandOut.h"
#include "history/MathErrors.h"

#include "chance/MultipleTesting.h"

#include <boost/math/distributions/binomial.hpp>

#include <algorithm>
#include <cmath>

namespace zemplor {

double BinomialTwoSidedP(int k, int n, double p)
{
    if (n <= 0)
        return 1;
    const boost::math::binomial law(n, p);
    const double mean = p * n;
    // A whole-number mean is also the most likely count, so no outcome is likelier and p is 1.
    if (k == mean)
        return 1;
    // Outcomes within a relative 1e-7 of the seen one's likelihood count as equally likely, so
    // that rounding does not split ties.
    const double d = boost::math::pdf(law, k) * (1 + 1e-7);
    double pval = 0;
    if (k < mean) {
        // The upper tail: pmf falls from the mode to n.
        int x = int(std::ceil(mean));
        // For k = 2, n = 10, p = 0.5 the walk starts at 5 and stops at 8, which is as likely as 2;
        // both tails together give 112 / 1024, about 0.109.
        while (x <= n && boost::math::pdf(law, x) > d)
            ++x;
        pval = boost::math::cdf(law, k) + (x <= n ? boost::math::cdf(boost::math::complement(law, x - 1)) : 0.0);
    } else {
        int x = int(std::floor(mean));
        while (x >= 0 && boost::math::pdf(law, x) > d)
            --x;
        // The complement is P(X > k - 1), so k itself is included.
        pval = (x >= 0 ? boost::math::cdf(law, x) : 0.0) + boost::math::cdf(boost::math::complement(law, k - 1));
    }
    return std::min(1.0, pval);
}

int BinomialQuantile(int n, double p, double q)
{
    if (n <= 0)
        return 0;
    const boost::math::binomial law(n, p);
    // Starting near the mean keeps the walk short. At most one of the two loops moves x, since the
    // first stops where the second has nothing left to do.
    int x = std::clamp(int(std::floor(p * n)), 0, n);
    while (x > 0 && boost::math::cdf(law, x - 1) >= q)
        --x;
    while (x < n && boost::math::cdf(law, x) < q)
        ++x;
    return x;
}

NumberStandOut TestNumbers(const ChanceSample& sample)
{
    NumberStandOut t;
    const ChanceDrum& drum = sample.drum;
    if (drum.Empty() || sample.draws == 0)
        return t;
    t.tested = true;
    const int n = sample.draws;
    const double share = drum.Share();
    t.expected = share * n;
    t.band_low = BinomialQuantile(n, share, ChanceLevel / 2);
    t.band_high = BinomialQuantile(n, share, 1 - ChanceLevel / 2);
    // Each tail gets an equal part of the level: for 45 numbers, 0.025 / 45, about 0.00056.
    const double shared = ChanceLevel / 2 / drum.numbers;
    t.adjusted_low = BinomialQuantile(n, share, shared);
    t.adjusted_high = BinomialQuantile(n, share, 1 - shared);

    const std::vector<int> counts = sample.Counts();
    std::vector<double> p(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i)
        p[i] = BinomialTwoSidedP(counts[i], n, share);
    const auto holm = HolmAdjusted(p);
    const auto bh = BenjaminiHochbergAdjusted(p);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        NumberCount c {drum.lowest + int(i), counts[i], p[i], holm[i], bh[i], holm[i] < ChanceLevel};
        t.numbers.push_back(c);
        if (c.stands_out)
            t.standing_out.push_back(c.number);
    }
    return t;
}

} // namespace zemplor
