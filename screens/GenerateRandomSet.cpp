#include "screens/GenerateRandomSet.h"

#include "history/DrawRecord.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace zemplor {

void GenerateRandomSet(Program& program)
{
    const long reading = program.TimeOfDay();
    // seed_seq spreads neighbouring clock readings over the whole generator state.
    std::seed_seq seed {std::uint32_t(std::uint64_t(reading)), std::uint32_t(std::uint64_t(reading) >> 32)};
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> draw(0, program.history.game().regular_max - 1);

    auto& set = program.state.RandomSet;
    set = {};
    const std::size_t count = std::size_t(program.history.game().regular_count);
    for (std::size_t k = 0; k < count; ++k) {
        // With at least k values and at most k - 1 taken a free one always comes.
        for (;;) {
            const auto x = std::uint8_t(draw(generator) + 1);
            if (std::find(set.begin(), set.begin() + std::ptrdiff_t(k), x) == set.begin() + std::ptrdiff_t(k)) {
                set[k] = x;
                break;
            }
        }
    }
}

} // namespace zemplor
