#pragma once

#include "chance/ChanceSample.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zemplor {

// The program's own ways of picking numbers: "HOT" the most drawn of the two-year period,
// "COLD" the least drawn, "'OVERDUE'" the highest rating of the 'OVERDUE' Chart, "Trend" the
// steepest rising regression line of the two-year period, and "Random" the Random Numbers
// Generator's way (different numbers, each as likely), seeded by the drawing's index.
enum class PickRule { Hot, Cold, Overdue, Trend, Random };
inline constexpr std::array<PickRule, 5> PickRules {PickRule::Hot, PickRule::Cold, PickRule::Overdue, PickRule::Trend, PickRule::Random};

[[nodiscard]] std::string_view PickRuleName(PickRule rule);

// What the rules see of a sample: running counts, so that the picks for any drawing come from
// the window of drawings before it without counting them again.
class PickBoard {
public:
    // `window`: the drawings of the two-year period; `draws_per_week` turns the 'OVERDUE'
    // Chart's periods into drawings.
    PickBoard(const ChanceSample& sample, int window, int draws_per_week);

    [[nodiscard]] int Window() const { return m_window; }
    // The c picks of a rule for drawing t of the sample (t >= Window()), drum places in
    // ascending order; ties go to the lower number.
    [[nodiscard]] std::vector<int> Picks(PickRule rule, int t) const;
    // The 'OVERDUE' Chart's ratings of the window before drawing t (higher: more overdue).
    [[nodiscard]] std::vector<double> OverdueRatings(int t) const;
    // The number of hits in [from, to) of place v.
    [[nodiscard]] int Hits(int v, int from, int to) const;

private:
    ChanceDrum m_drum;
    int m_window = 0;
    int m_draws_per_week = 2;
    std::vector<std::int32_t> m_count;    // (t + 1) x N: hits of each place in drawings [0, t)
    std::vector<std::int32_t> m_weighted; // the same, each hit weighed by its drawing's index
};

} // namespace zemplor
