/*
 * Cuts the latest drawings of a history down to one kind's places in the drum, then counts places
 * or sums numbers from that flat array.
 */
#include "chance/ChanceSample.h"

#include <algorithm>

namespace zemplor {

std::vector<int> ChanceSample::Counts() const
{
    std::vector<int> counts(std::size_t(std::max(drum.numbers, 0)), 0);
    for (std::uint8_t p : places)
        ++counts[p];
    return counts;
}

std::vector<double> ChanceSample::Sums() const
{
    // Adds lowest back to each place: with lowest 1, places 0, 4 and 9 sum to 1 + 5 + 10 = 16.
    std::vector<double> sums(std::size_t(draws), 0.0);
    for (int t = 0; t < draws; ++t) {
        const std::uint8_t* d = Draw(t);
        for (int i = 0; i < drum.per_draw; ++i)
            sums[std::size_t(t)] += d[i] + drum.lowest;
    }
    return sums;
}

ChanceSample SampleOf(const History& history, ChanceKind kind, int count)
{
    ChanceSample s;
    s.drum = DrumOf(history.game(), kind);
    if (s.drum.Empty())
        return s;
    const ArchiveTable& archive = history.Archive();
    // Asking for more drawings than the archive holds gives them all; a negative count gives none.
    count = std::clamp(count, 0, archive.DrawCount());
    s.places.reserve(std::size_t(count) * std::size_t(s.drum.per_draw));
    for (int k = archive.DrawCount() - count; k < archive.DrawCount(); ++k) {
        const NumberList numbers = KindNumbers(archive[k], history.game(), kind);
        // A drawing whose numbers fall outside the drum cannot be tested; the stores refuse such lines.
        if (numbers.size != s.drum.per_draw ||
            std::any_of(numbers.begin(), numbers.end(), [&](int n) { return n < s.drum.lowest || n > s.drum.Highest(); }))
            continue;
        for (int n : numbers)
            s.places.push_back(std::uint8_t(n - s.drum.lowest));
        // Counts only drawings kept, so places always holds draws x per_draw entries, which Draw
        // relies on.
        ++s.draws;
    }
    return s;
}

} // namespace zemplor
