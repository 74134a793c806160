#include "tickets/MatchOdds.h"

#include <boost/math/distributions/hypergeometric.hpp>

#include <algorithm>

namespace zemplor {

namespace {

// Of `population` numbers, `marked` are drawn; a line holds `picked` of them: the chance that
// `hit` of the line's are drawn.
double Hypergeometric(int marked, int picked, int population, int hit)
{
    if (hit < 0 || hit > picked || hit > marked || picked - hit > population - marked)
        return 0;
    const boost::math::hypergeometric_distribution<double> d {unsigned(marked), unsigned(picked), unsigned(population)};
    return boost::math::pdf(d, unsigned(hit));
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

} // namespace zemplor
