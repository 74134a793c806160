#include "chance/PickRules.h"

#include "chance/FairDrawing.h"
#include "history/PeriodTable.h"

#include <algorithm>
#include <numeric>

namespace zemplor {

std::string_view PickRuleName(PickRule rule)
{
    switch (rule) {
    case PickRule::Hot: return "HOT";
    case PickRule::Cold: return "COLD";
    case PickRule::Overdue: return "'OVERDUE'";
    case PickRule::Trend: return "Trend";
    case PickRule::Random: return "Random";
    }
    return "";
}

PickBoard::PickBoard(const ChanceSample& sample, int window, int draws_per_week)
    : m_drum(sample.drum), m_window(window), m_draws_per_week(std::max(draws_per_week, 1))
{
    const auto N = std::size_t(m_drum.numbers);
    m_count.assign((std::size_t(sample.draws) + 1) * N, 0);
    m_weighted.assign(m_count.size(), 0);
    for (int t = 0; t < sample.draws; ++t) {
        const auto row = std::size_t(t) * N;
        std::copy_n(m_count.begin() + std::ptrdiff_t(row), N, m_count.begin() + std::ptrdiff_t(row + N));
        std::copy_n(m_weighted.begin() + std::ptrdiff_t(row), N, m_weighted.begin() + std::ptrdiff_t(row + N));
        const std::uint8_t* draw = sample.Draw(t);
        for (int i = 0; i < m_drum.per_draw; ++i) {
            ++m_count[row + N + draw[i]];
            m_weighted[row + N + draw[i]] += t;
        }
    }
}

int PickBoard::Hits(int v, int from, int to) const
{
    const auto N = std::size_t(m_drum.numbers);
    return m_count[std::size_t(to) * N + std::size_t(v)] - m_count[std::size_t(from) * N + std::size_t(v)];
}

std::vector<double> PickBoard::OverdueRatings(int t) const
{
    // The chart's rating, computed in its order of operations so that equal counts give equal
    // ratings: over its five segments (each period less the next, shorter one), the count per
    // week of the period less the share c / N, weighed by the segment's rank.
    const int N = m_drum.numbers;
    const double expected = double(m_drum.per_draw) / double(N);
    std::vector<double> raw(static_cast<std::size_t>(N), 0.0);
    for (int s = 1; s <= 5; ++s) {
        const int draws = PeriodTable::Draws(s, m_draws_per_week, m_window);
        const int next = s < 5 ? PeriodTable::Draws(s + 1, m_draws_per_week, m_window) : 0;
        const double weeks = double(draws) / m_draws_per_week;
        if (!(weeks > 0))
            continue;
        for (int v = 0; v < N; ++v) {
            const double c = Hits(v, t - draws, t - next);
            raw[std::size_t(v)] -= ((c / weeks) - expected) * s;
        }
    }
    return raw;
}

std::vector<int> PickBoard::Picks(PickRule rule, int t) const
{
    const int N = m_drum.numbers;
    const int c = m_drum.per_draw;
    std::vector<int> picks;
    if (rule == PickRule::Random) {
        FairDrawing fair(m_drum, std::uint64_t(t));
        std::vector<std::uint8_t> draw;
        fair.Draw(draw);
        picks.assign(draw.begin(), draw.end());
        std::sort(picks.begin(), picks.end());
        return picks;
    }
    // A key per place, larger is picked first; ties go to the lower number.
    std::vector<double> key(static_cast<std::size_t>(N));
    const int from = t - m_window;
    if (rule == PickRule::Overdue) {
        key = OverdueRatings(t);
    } else {
        const auto Nz = std::size_t(N);
        for (int v = 0; v < N; ++v) {
            const double hits = Hits(v, from, t);
            if (rule == PickRule::Hot) {
                key[std::size_t(v)] = hits;
            } else if (rule == PickRule::Cold) {
                key[std::size_t(v)] = -hits;
            } else {
                // The slope's sign and order from whole numbers: with rows x = 1..W,
                // 2 sum(x y) - (W + 1) sum(y) is the slope times 2 sum((x - mean)^2).
                const long weighted = long(m_weighted[std::size_t(t) * Nz + std::size_t(v)]) -
                                      long(m_weighted[std::size_t(from) * Nz + std::size_t(v)]);
                const long sum_xy = weighted - long(from - 1) * long(hits);
                key[std::size_t(v)] = double(2 * sum_xy - long(m_window + 1) * long(hits));
            }
        }
    }
    std::vector<int> order(static_cast<std::size_t>(N));
    std::iota(order.begin(), order.end(), 0);
    std::partial_sort(order.begin(), order.begin() + c, order.end(), [&](int a, int b) {
        return key[std::size_t(a)] != key[std::size_t(b)] ? key[std::size_t(a)] > key[std::size_t(b)] : a < b;
    });
    picks.assign(order.begin(), order.begin() + c);
    std::sort(picks.begin(), picks.end());
    return picks;
}

} // namespace zemplor
