/*
 * Translates period numbers into drawing counts and into command-line keys and back; unknown
 * periods give 0 or an empty key.
 */
#include "chance/ChancePeriod.h"

#include "history/PeriodTable.h"

#include <array>

namespace zemplor {

namespace {

// Slot 0 is a filler that lets a period number be its own index: 3 gives "6m".
constexpr std::array<std::string_view, 7> kKeys {"", "2y", "1y", "6m", "3m", "6w", "all"};

} // namespace

int ChancePeriodDraws(const History& history, int period)
{
    if (period == WholeHistory)
        return history.DrawCount();
    if (period < 1 || period > 5)
        return 0;
    return PeriodTable::Draws(period, history.game().schedule.CurrentDrawsPerWeek(), history.DrawCount());
}

std::string_view ChancePeriodKey(int period)
{
    return period >= 1 && period <= WholeHistory ? kKeys[std::size_t(period)] : std::string_view {};
}

std::optional<int> ChancePeriodOfKey(std::string_view key)
{
    for (int p = 1; p <= WholeHistory; ++p)
        if (kKeys[std::size_t(p)] == key)
            return p;
    return std::nullopt;
}

} // namespace zemplor
