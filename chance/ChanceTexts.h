#pragma once

#include "chance/ChanceReport.h"

#include <string>
#include <vector>

namespace zemplor {

// The report in plain words, the same on the screen and on the command line.

// "0.48", "0.012" (three places below 0.1, near the level), "< 0.001".
[[nodiscard]] std::string PValueText(double p);
// "17, 23 and 41"; "" for none.
[[nodiscard]] std::string NumberListText(const std::vector<int>& numbers);
// A fixed number of decimals, with a minus sign only when the figure rounds to something below 0.
[[nodiscard]] std::string DecimalText(double x, int decimals);

// "p = 0.48: as even as a fair drawing usually is"
[[nodiscard]] std::string EvennessVerdict(const EvennessTest& t);
// "No number stands out", "17 stands out", "17 and 23 stand out" (after adjustment).
[[nodiscard]] std::string StandOutVerdict(const NumberStandOut& t);
// About the longest current gap: "29 not drawn for 34 drawings; p = 0.58 that some number has a gap that long".
[[nodiscard]] std::string GapVerdict(const GapTest& t, const ChanceDrum& drum);
[[nodiscard]] std::string TrendVerdict(const TrendTest& t);
[[nodiscard]] std::string DependenceVerdict(const DependenceTest& t);
// "Scorecard: needs 209 drawings, has 140" when there is none.
[[nodiscard]] std::string ScorecardHeading(const Scorecard& s);
// "HOT  0.54 (0.49-0.59)  z = -0.6": one rule's line.
[[nodiscard]] std::string RuleScoreText(const RuleScore& r);

} // namespace zemplor
