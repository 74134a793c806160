#include "chance/TrendTest.h"
#include "history/MathErrors.h"

#include "chance/MultipleTesting.h"
#include "chance/NumberStandOut.h"

#include <boost/math/distributions/students_t.hpp>

#include <cmath>

namespace zemplor {

TrendTest TestTrends(const ChanceSample& sample)
{
    TrendTest t;
    const ChanceDrum& drum = sample.drum;
    const int n = sample.draws;
    if (drum.Empty() || n < 3)
        return t;
    t.tested = true;
    t.df = n - 2;
    const int N = drum.numbers;
    // x = 1..n; the sums of y and of x y per number are all a line needs.
    std::vector<double> sum_y(static_cast<std::size_t>(N), 0.0), sum_xy(static_cast<std::size_t>(N), 0.0);
    for (int d = 0; d < n; ++d) {
        const std::uint8_t* draw = sample.Draw(d);
        for (int i = 0; i < drum.per_draw; ++i) {
            sum_y[draw[i]] += 1;
            sum_xy[draw[i]] += d + 1;
        }
    }
    const double dn = n;
    const double mean_x = (dn + 1) / 2;
    const double sxx = dn * (dn * dn - 1) / 12;
    const boost::math::students_t law(t.df);
    std::vector<double> p(static_cast<std::size_t>(N));
    for (int i = 0; i < N; ++i) {
        NumberTrend r;
        r.number = drum.lowest + i;
        const double sy = sum_y[std::size_t(i)];
        const double mean_y = sy / dn;
        const double sxy = sum_xy[std::size_t(i)] - mean_x * sy;
        const double syy = sy - sy * mean_y; // y is 0 or 1, so the sum of y squared is the sum of y
        r.slope = sxy / sxx;
        // A number drawn in none or all of the drawings has a flat line and nothing to test.
        if (syy > 0) {
            const double residual = std::max(syy - r.slope * sxy, 0.0);
            const double se = std::sqrt(residual / t.df / sxx);
            if (se > 0) {
                r.t = r.slope / se;
                r.p = 2 * boost::math::cdf(boost::math::complement(law, std::fabs(r.t)));
            } else {
                r.p = 0;
            }
        }
        p[std::size_t(i)] = r.p;
        t.numbers.push_back(r);
    }
    const auto holm = HolmAdjusted(p);
    const auto bh = BenjaminiHochbergAdjusted(p);
    for (std::size_t i = 0; i < t.numbers.size(); ++i) {
        NumberTrend& r = t.numbers[i];
        r.p_holm = holm[i];
        r.p_bh = bh[i];
        if (r.p_holm < ChanceLevel)
            (r.slope > 0 ? t.rising : t.falling).push_back(r.number);
    }
    return t;
}

} // namespace zemplor
