#include "history/DrawSchedule.h"

#include <algorithm>
#include <bit>

namespace zemplor {

namespace {

// The step in force on day d: the last one that starts on or before it; null before the first.
const DrawSchedule::Step* StepOn(const std::vector<DrawSchedule::Step>& steps, const CivilDate& d)
{
    const DrawSchedule::Step* found = nullptr;
    for (const auto& step : steps) {
        if (d < step.from)
            break;
        found = &step;
    }
    return found;
}

bool HasWeekday(WeekdaySet days, int weekday) { return (days >> weekday) & 1; }

} // namespace

bool DrawSchedule::IsDrawDay(const CivilDate& d) const
{
    const Step* step = StepOn(m_steps, d);
    return step && HasWeekday(step->weekdays, WeekdayOf(d));
}

CivilDate DrawSchedule::NextAfter(const CivilDate& d) const
{
    if (m_steps.empty())
        return {};
    long day = std::max(DaysFromCivil(d) + 1, DaysFromCivil(m_steps.front().from));
    // Within one step a draw day comes within a week; a step without weekdays is passed over to
    // the next one's start, and a last one without weekdays has no next draw day.
    for (;;) {
        std::size_t i = 0;
        while (i + 1 < m_steps.size() && DaysFromCivil(m_steps[i + 1].from) <= day)
            ++i;
        const bool last = i + 1 == m_steps.size();
        const long end = last ? day + 7 : std::min(day + 7, DaysFromCivil(m_steps[i + 1].from));
        for (long probe = day; probe < end; ++probe)
            if (HasWeekday(m_steps[i].weekdays, WeekdayOf(CivilFromDays(probe))))
                return CivilFromDays(probe);
        if (last)
            return {};
        day = end;
    }
}

int DrawSchedule::CurrentDrawsPerWeek() const
{
    return m_steps.empty() ? 0 : std::popcount(unsigned(m_steps.back().weekdays & 0x7F));
}

} // namespace zemplor
