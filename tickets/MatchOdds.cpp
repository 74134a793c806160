#include "tickets/MatchOdds.h"
#include "history/MathErrors.h"

#include <boost/math/special_functions/binomial.hpp>

#include <algorithm>

namespace zemplor {

namespace {

// Of `population` numbers, `marked` are drawn; a line holds `picked` of them: the chance that
// `hit` of the line's are drawn.
double Hypergeometric(int marked, int picked, int population, int hit)
{
    if (hit < 0 || hit > picked || hit > marked || picked - hit > population - marked)
        return 0;
    // The ratio of binomial coefficients, not hypergeometric_distribution's pdf: the same exact
    // figure without the table of primes that pdf links into the page.
    using boost::math::binomial_coefficient;
    return binomial_coefficient<double>(unsigned(marked), unsigned(hit))
        * binomial_coefficient<double>(unsigned(population - marked), unsigned(picked - hit))
        / binomial_coefficient<double>(unsigned(population), unsigned(picked));
}

} // namespace

double MatchProbability(const Game& game, int regular, int bonus)
{
    const int k = game.regular_count;
    const double p_regular = Hypergeometric(k, k, game.regular_max, regular);
    if (game.bonus_same_drum) {
        // The line's other k - regular numbers lie among the R - k numbers not drawn as regular
        // ones, of which m were drawn as bonus numbers.
        return p_regular * Hypergeometric(game.bonus_count, k - regular, game.regular_max - k, bonus);
    }
    const int m = game.bonus_count;
    const int bonus_numbers = game.bonus_max - game.bonus_min + 1;
    return p_regular * Hypergeometric(m, m, bonus_numbers, bonus);
}

double BandProbability(const Game& game, int regular, int bonus, int bonus_below)
{
    double p = 0;
    const int most = game.bonus_same_drum ? std::min(game.bonus_count, game.regular_count - regular) : game.bonus_count;
    for (int b = bonus; b < bonus_below && b <= most; ++b)
        p += MatchProbability(game, regular, b);
    return p;
}

MatchOddsTable::MatchOddsTable(const Game& game)
    : m_regular_count(std::min(game.regular_count, 10))
    , m_bonus_count(std::min(game.bonus_count, 10))
{
    if (game.bonus_same_drum) {
        for (int r = 0; r <= m_regular_count; ++r)
            for (int b = 0; b <= m_bonus_count; ++b)
                m_p[std::size_t(r)][std::size_t(b)] = MatchProbability(game, r, b);
        return;
    }
    // Two drums: the chance of a class is the product of one law for each, each computed once.
    const int k = game.regular_count;
    const int m = game.bonus_count;
    std::array<double, 11> bonus {};
    for (int b = 0; b <= m_bonus_count; ++b)
        bonus[std::size_t(b)] = Hypergeometric(m, m, game.bonus_max - game.bonus_min + 1, b);
    for (int r = 0; r <= m_regular_count; ++r) {
        const double regular = Hypergeometric(k, k, game.regular_max, r);
        for (int b = 0; b <= m_bonus_count; ++b)
            m_p[std::size_t(r)][std::size_t(b)] = regular * bonus[std::size_t(b)];
    }
}

double MatchOddsTable::At(int regular, int bonus) const
{
    if (regular < 0 || regular > m_regular_count || bonus < 0 || bonus > m_bonus_count)
        return 0;
    return m_p[std::size_t(regular)][std::size_t(bonus)];
}

double MatchOddsTable::Band(int regular, int bonus, int bonus_below) const
{
    double p = 0;
    for (int b = bonus; b < bonus_below && b <= m_bonus_count; ++b)
        p += At(regular, b); // a class a line cannot make has chance 0
    return p;
}

} // namespace zemplor
