#pragma once

#include "chance/ChanceDrum.h"

#include <boost/random/mersenne_twister.hpp>

#include <cstdint>
#include <vector>

namespace zemplor {

// Fair drawings of a drum from a seeded generator. Boost's generator and distribution are the
// same on every platform (the standard library's distributions are not), so a simulated figure
// is the same natively and in the browser.
class FairDrawing {
public:
    FairDrawing(const ChanceDrum& drum, std::uint64_t seed);

    // One drawing: per_draw different places of 0..N-1, appended to `out`.
    void Draw(std::vector<std::uint8_t>& out);
    // A whole number from lo to hi, both included.
    int Uniform(int lo, int hi);

private:
    ChanceDrum m_drum;
    boost::random::mt19937 m_generator;
    std::vector<std::uint8_t> m_deck;
};

} // namespace zemplor
