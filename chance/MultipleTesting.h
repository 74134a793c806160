#pragma once

#include <vector>

namespace zemplor {

// P-values adjusted for testing many numbers at once, as statsmodels' multipletests gives them.
// Holm's step-down keeps the chance of any false alarm among them at the level; Benjamini and
// Hochberg's keeps the expected share of false alarms among the alarms at the level.
[[nodiscard]] std::vector<double> HolmAdjusted(const std::vector<double>& p);
[[nodiscard]] std::vector<double> BenjaminiHochbergAdjusted(const std::vector<double>& p);

} // namespace zemplor
