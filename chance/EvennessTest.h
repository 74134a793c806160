#pragma once

#include "chance/ChanceSample.h"

#include <cstdint>

namespace zemplor {

// Are the numbers drawn evenly? Pearson's chi-square of the counts against c x n / N, times
// (N - 1) / (N - c) because a drawing's c numbers are different (without it a fair drawing of
// 5 of 45 would look too even), on N - 1 degrees of freedom. When a number expects fewer than 5
// drawings the chi-square law is a poor guide, and the p-value is the share of simulated fair
// histories of the same length whose statistic is at least as large.
struct EvennessTest {
    bool tested = false;   // at least one drawing
    double expected = 0;   // each number's expected count
    double correction = 1; // (N - 1) / (N - c)
    double statistic = 0;  // corrected
    int df = 0;
    double p = 1;
    bool simulated = false;
    int simulations = 0;
};

inline constexpr int EvennessSimulations = 2000;
inline constexpr double SmallExpectedCount = 5;

// The corrected statistic of a set of counts.
[[nodiscard]] double EvennessStatistic(const std::vector<int>& counts, const ChanceDrum& drum, int draws);

[[nodiscard]] EvennessTest TestEvenness(const ChanceSample& sample, std::uint64_t seed = 1);

} // namespace zemplor
