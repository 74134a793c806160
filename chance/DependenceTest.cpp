/*
 * Reduces each drawing to one sum and puts the series through a runs test and a Ljung-Box test.
 * Each result is kept only if finite, so one test can be reported without the other.
 */
#include "chance/DependenceTest.h"
#include "history/MathErrors.h"

#include <boost/math/statistics/ljung_box.hpp>
#include <boost/math/statistics/runs_test.hpp>

#include <algorithm>
#include <cmath>

namespace zemplor {

DependenceTest TestDependence(const ChanceSample& sample)
{
    DependenceTest t;
    if (sample.drum.Empty())
        return t;
    const std::vector<double> sums = sample.Sums();
    const auto n = std::ptrdiff_t(sums.size());
    // Equal sums have no variance, which would make the autocorrelations 0 / 0.
    const bool varies = n >= 2 && std::any_of(sums.begin(), sums.end(), [&](double s) { return s != sums.front(); });
    if (!varies)
        return t;
    // Too few sums on one side of the median leave the statistic undefined (NaN): no test then.
    const auto [z, p] = boost::math::statistics::runs_above_and_below_median(sums);
    if (std::isfinite(z) && std::isfinite(p)) {
        t.runs_tested = true;
        t.runs_z = z;
        t.runs_p = p;
    }
    // 23 sums give 4 lags, 50 or more give 10, and fewer than 5 give none, which skips Ljung-Box.
    t.lags = int(std::min<std::ptrdiff_t>(10, n / 5));
    if (t.lags >= 1) {
        const auto [q, lp] = boost::math::statistics::ljung_box(sums.begin(), sums.end(), t.lags);
        if (std::isfinite(q) && std::isfinite(lp)) {
            t.ljung_tested = true;
            t.ljung_q = q;
            t.ljung_p = lp;
        }
    }
    return t;
}

} // namespace zemplor
