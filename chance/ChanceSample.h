#pragma once

#include "chance/ChanceDrum.h"
#include "history/History.h"

#include <cstdint>
#include <vector>

namespace zemplor {

// The numbers of one kind in a run of drawings, oldest first, as places 0..N-1 of the drum
// (number - lowest): what every test reads.
struct ChanceSample {
    ChanceDrum drum;
    int draws = 0;
    std::vector<std::uint8_t> places; // draws x per_draw

    [[nodiscard]] const std::uint8_t* Draw(int t) const { return places.data() + std::size_t(t) * std::size_t(drum.per_draw); }
    // How often each place was drawn.
    [[nodiscard]] std::vector<int> Counts() const;
    // The sum of each drawing's numbers (the numbers themselves, not their places).
    [[nodiscard]] std::vector<double> Sums() const;
};

// The `count` latest drawings of the history in that kind; a drawing with a number outside the
// drum (which no store lets in) is left out.
[[nodiscard]] ChanceSample SampleOf(const History& history, ChanceKind kind, int count);

} // namespace zemplor
