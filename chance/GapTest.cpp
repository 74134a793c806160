#include "chance/GapTest.h"
#include "history/MathErrors.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/geometric.hpp>
#include <boost/math/special_functions/binomial.hpp>

#include <algorithm>
#include <cmath>

namespace zemplor {

std::vector<double> NotAllDrawn(const ChanceDrum& drum, int up_to)
{
    const int N = drum.numbers;
    const int c = drum.per_draw;
    std::vector<double> out(std::size_t(std::max(up_to, 0)) + 1, 0.0);
    out[0] = N > 0 ? 1.0 : 0.0;
    // new_numbers[s][j]: the chance that a drawing brings j numbers not seen before when s have
    // been seen, hypergeometric: C(N - s, j) C(s, c - j) / C(N, c), from binomial coefficients
    // rather than hypergeometric_distribution's pdf, which links a table of primes into the page.
    using boost::math::binomial_coefficient;
    const double all_ways = N >= c ? binomial_coefficient<double>(unsigned(N), unsigned(c)) : 0.0;
    std::vector<std::vector<double>> fresh(std::size_t(N) + 1, std::vector<double>(std::size_t(c) + 1, 0.0));
    for (int s = 0; s <= N; ++s) {
        const int lo = std::max(0, c - s);
        const int hi = std::min(c, N - s);
        for (int j = lo; j <= hi; ++j)
            fresh[std::size_t(s)][std::size_t(j)] = binomial_coefficient<double>(unsigned(N - s), unsigned(j))
                * binomial_coefficient<double>(unsigned(s), unsigned(c - j)) / all_ways;
    }
    std::vector<double> seen(std::size_t(N) + 1, 0.0), next(seen.size());
    seen[0] = 1;
    for (int t = 1; t <= up_to; ++t) {
        std::fill(next.begin(), next.end(), 0.0);
        for (int s = 0; s < N; ++s) {
            if (seen[std::size_t(s)] == 0)
                continue;
            for (int j = 0; j <= c && s + j <= N; ++j)
                next[std::size_t(s + j)] += seen[std::size_t(s)] * fresh[std::size_t(s)][std::size_t(j)];
        }
        next[std::size_t(N)] = 0; // once all are seen the question is settled
        seen.swap(next);
        double not_all = 0;
        for (int s = 0; s < N; ++s)
            not_all += seen[std::size_t(s)];
        out[std::size_t(t)] = not_all;
        if (not_all < 1e-300)
            break; // the rest stay 0
    }
    return out;
}

GapTest TestGaps(const ChanceSample& sample)
{
    GapTest t;
    const ChanceDrum& drum = sample.drum;
    if (drum.Empty())
        return t;
    const int N = drum.numbers;
    const int n = sample.draws;
    std::vector<int> last(static_cast<std::size_t>(N), -1);
    std::vector<int> lengths;
    for (int d = 0; d < n; ++d) {
        const std::uint8_t* draw = sample.Draw(d);
        for (int i = 0; i < drum.per_draw; ++i) {
            int& before = last[draw[i]];
            if (before >= 0)
                lengths.push_back(d - before - 1);
            before = d;
        }
    }
    t.gaps = int(lengths.size());

    const double p = drum.Share();
    const double q = 1 - p;
    const double G = t.gaps;
    // A fair drawing gives a number the gap j after a drawing of it with chance p q^j, and n
    // drawings hold n - 1 - j places for such a gap: of the gaps seen, the share of length j is
    // (n - 1 - j) q^j over the sum of them. (Long gaps fit the period less often, so that without
    // the places a short period would look as if it had too many short gaps.)
    std::vector<double> share(std::size_t(std::max(n - 1, 0)));
    double total = 0;
    for (int j = 0; j + 1 < n; ++j)
        total += share[std::size_t(j)] = (n - 1 - j) * std::pow(q, j);
    std::vector<double> tail(share.size() + 1, 0.0); // tail[j]: the share of j and longer
    for (std::size_t j = share.size(); j-- > 0;)
        tail[j] = tail[j + 1] + share[j] / total;
    // Classes 0..J-1 one length each, and J and longer: the largest J whose classes all expect 5.
    int J = 0;
    while (std::size_t(J + 1) < share.size() && G * share[std::size_t(J)] / total >= 5 && G * tail[std::size_t(J + 1)] >= 5)
        ++J;
    if (J >= 1) {
        t.tested = true;
        for (int j = 0; j < J; ++j)
            t.classes.push_back({j, j, 0, G * share[std::size_t(j)] / total});
        t.classes.push_back({J, -1, 0, G * tail[std::size_t(J)]});
        for (int len : lengths)
            ++t.classes[std::size_t(std::min(len, J))].observed;
        for (const GapClass& c : t.classes)
            t.statistic += (c.observed - c.expected) * (c.observed - c.expected) / c.expected;
        t.df = J;
        t.p = boost::math::cdf(boost::math::complement(boost::math::chi_squared(t.df), t.statistic));
    }

    int longest_gap = 0;
    for (int i = 0; i < N; ++i) {
        CurrentGap g;
        g.number = drum.lowest + i;
        g.never_drawn = last[std::size_t(i)] < 0;
        g.gap = g.never_drawn ? n : n - 1 - last[std::size_t(i)];
        t.current.push_back(g);
        longest_gap = std::max(longest_gap, g.gap);
    }
    const std::vector<double> not_all = NotAllDrawn(drum, longest_gap);
    const boost::math::geometric_distribution<double> skip(p);
    for (CurrentGap& g : t.current) {
        g.p_this = g.gap == 0 ? 1.0 : boost::math::cdf(boost::math::complement(skip, double(g.gap - 1)));
        g.p_any = not_all[std::size_t(g.gap)];
        if (n > 0 && (t.longest < 0 || g.gap > t.current[std::size_t(t.longest - drum.lowest)].gap))
            t.longest = g.number;
    }
    return t;
}

} // namespace zemplor
