#pragma once

#include "chance/ChanceSample.h"

#include <vector>

namespace zemplor {

// Is a trend real? For each number the least-squares line through its drawn (1) / not drawn (0)
// series over the period's drawings (the line the Regression Analyzer draws), the t-test of its
// slope on n - 2 degrees of freedom, and the p-values adjusted for testing N numbers.
struct NumberTrend {
    int number = 0;
    double slope = 0; // per drawing
    double t = 0;
    double p = 1;
    double p_holm = 1;
    double p_bh = 1;
};

struct TrendTest {
    bool tested = false; // at least three drawings
    int df = 0;
    std::vector<NumberTrend> numbers;
    std::vector<int> rising, falling; // the numbers whose trend stands out after adjustment
};

[[nodiscard]] TrendTest TestTrends(const ChanceSample& sample);

} // namespace zemplor
