#include "chance/FairDrawing.h"

#include <boost/random/seed_seq.hpp>
#include <boost/random/uniform_int_distribution.hpp>

#include <numeric>
#include <utility>

namespace zemplor {

namespace {

boost::random::mt19937 Seeded(std::uint64_t seed)
{
    // seed_seq spreads neighbouring seeds over the whole state.
    boost::random::seed_seq seq {std::uint32_t(seed), std::uint32_t(seed >> 32)};
    return boost::random::mt19937(seq);
}

} // namespace

FairDrawing::FairDrawing(const ChanceDrum& drum, std::uint64_t seed)
    : m_drum(drum), m_generator(Seeded(seed)), m_deck(std::size_t(drum.numbers))
{
    std::iota(m_deck.begin(), m_deck.end(), std::uint8_t(0));
}

int FairDrawing::Uniform(int lo, int hi) { return boost::random::uniform_int_distribution<int>(lo, hi)(m_generator); }

void FairDrawing::Draw(std::vector<std::uint8_t>& out)
{
    // A partial shuffle: the first per_draw places of the deck are the drawing. The deck need not
    // be put back in order, since every order of it is as good as another.
    for (int i = 0; i < m_drum.per_draw; ++i) {
        const int j = Uniform(i, m_drum.numbers - 1);
        std::swap(m_deck[std::size_t(i)], m_deck[std::size_t(j)]);
        out.push_back(m_deck[std::size_t(i)]);
    }
}

} // namespace zemplor
