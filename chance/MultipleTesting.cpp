#include "chance/MultipleTesting.h"

#include <algorithm>
#include <numeric>

namespace zemplor {

namespace {

// The indices of p from the smallest value to the largest, ties in their order.
std::vector<std::size_t> Ascending(const std::vector<double>& p)
{
    std::vector<std::size_t> order(p.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    return order;
}

} // namespace

std::vector<double> HolmAdjusted(const std::vector<double>& p)
{
    const std::size_t m = p.size();
    std::vector<double> out(m);
    double running = 0;
    const auto order = Ascending(p);
    for (std::size_t i = 0; i < m; ++i) {
        const double v = std::min(1.0, double(m - i) * p[order[i]]);
        running = std::max(running, v);
        out[order[i]] = running;
    }
    return out;
}

std::vector<double> BenjaminiHochbergAdjusted(const std::vector<double>& p)
{
    const std::size_t m = p.size();
    std::vector<double> out(m);
    double running = 1;
    const auto order = Ascending(p);
    for (std::size_t i = m; i-- > 0;) {
        const double v = std::min(1.0, double(m) / double(i + 1) * p[order[i]]);
        running = std::min(running, v);
        out[order[i]] = running;
    }
    return out;
}

} // namespace zemplor
