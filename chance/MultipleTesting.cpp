#include "chance/MultipleTesting.h"

#include <algorithm>
#include <cstddef>

namespace zemplor {

namespace {

// The indices of p from the smallest value to the largest, ties in their order.
std::vector<std::size_t> Ascending(const std::vector<double>& p)
{
    // An insertion sort: a report holds a few dozen values, and it keeps ties in order in a few
    // instructions where std::stable_sort brings kilobytes of code into the page.
    std::vector<std::size_t> order;
    order.reserve(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        std::size_t at = order.size();
        while (at > 0 && p[i] < p[order[at - 1]])
            --at;
        order.insert(order.begin() + std::ptrdiff_t(at), i);
    }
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
