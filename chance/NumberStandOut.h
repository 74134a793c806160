#pragma once

#include "chance/ChanceSample.h"

#include <vector>

namespace zemplor {

inline constexpr double ChanceLevel = 0.05;

// Does any number stand out? A number's count in n fair drawings is binomial(n, c / N). Its
// p-value is the exact two-sided one (the chance of outcomes no more likely than the one seen,
// SciPy's binomtest rule), adjusted for testing all N numbers at once.
struct NumberCount {
    int number = 0;
    int count = 0;
    double p = 1;
    double p_holm = 1;
    double p_bh = 1;
    bool stands_out = false; // Holm-adjusted p below the level
};

struct NumberStandOut {
    bool tested = false;
    double expected = 0;
    // The counts a fair drawing gives 95 times in 100 for one number, and at the level shared
    // among the N numbers (the band a count must leave to stand out after adjustment).
    int band_low = 0, band_high = 0;
    int adjusted_low = 0, adjusted_high = 0;
    std::vector<NumberCount> numbers; // one per number of the drum, in order
    std::vector<int> standing_out;    // the numbers that stand out, in order
};

// The exact two-sided binomial p-value of k of n at share p.
[[nodiscard]] double BinomialTwoSidedP(int k, int n, double p);
// The smallest count whose binomial(n, p) distribution function reaches q (SciPy's ppf).
[[nodiscard]] int BinomialQuantile(int n, double p, double q);

[[nodiscard]] NumberStandOut TestNumbers(const ChanceSample& sample);

} // namespace zemplor
