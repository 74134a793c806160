#pragma once

#include "chance/ChanceSample.h"

#include <vector>

namespace zemplor {

// Is an 'OVERDUE' number really overdue? In a fair drawing the drawings a number skips between
// two of its drawings follow the geometric law with p = c / N, as n drawings show it: a gap of j
// has n - 1 - j places. The gaps of all numbers are counted in classes 0, 1, 2 ... with the longer
// ones merged into one last class, so that every class expects at least 5 gaps, and compared by a
// chi-square on classes - 1 degrees of freedom.
// For the current gap g of each number (drawings since it was last drawn): P(gap >= g) for that
// number, and the chance that at least one of the N numbers has a gap that long (exact).
struct GapClass {
    int from = 0;
    int to = 0; // -1: open (from and longer)
    int observed = 0;
    double expected = 0;
};

struct CurrentGap {
    int number = 0;
    int gap = 0;
    bool never_drawn = false; // the gap runs back to the period's start
    double p_this = 1;        // P(gap >= g) for this number
    double p_any = 1;         // P(some number has a gap >= g)
};

struct GapTest {
    int gaps = 0;
    bool tested = false; // enough gaps for two classes
    std::vector<GapClass> classes;
    double statistic = 0;
    int df = 0;
    double p = 1;
    std::vector<CurrentGap> current; // one per number, in order
    int longest = -1;                // the number with the longest current gap (the lower one on a tie), -1 when none
};

// The chance that not every one of the drum's numbers is drawn in t fair drawings, for t = 0..up_to.
[[nodiscard]] std::vector<double> NotAllDrawn(const ChanceDrum& drum, int up_to);

[[nodiscard]] GapTest TestGaps(const ChanceSample& sample);

} // namespace zemplor
