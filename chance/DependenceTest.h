#pragma once

#include "chance/ChanceSample.h"

namespace zemplor {

// Do drawings depend on the drawings before? Both tests look at the sum of each drawing's
// numbers of the kind. The runs test counts the runs above and below the median (a sum equal
// to the median is left out) against what a series in random order gives, by the normal
// approximation without continuity correction. The Ljung-Box test asks whether the sums are
// correlated with the sums 1 to L drawings before (L = 10, or n / 5 when fewer).
struct DependenceTest {
    bool runs_tested = false;
    double runs_z = 0;
    double runs_p = 1;
    bool ljung_tested = false;
    int lags = 0;
    double ljung_q = 0;
    double ljung_p = 1;
};

[[nodiscard]] DependenceTest TestDependence(const ChanceSample& sample);

} // namespace zemplor
