#include "history/DrawSchedule.h"

#include <bit>

namespace zemplor {

namespace {

// The weekdays in force on day d: those of the last step that has begun.
WeekdaySet WeekdaysOn(const std::vector<DrawSchedule::Step>& steps, const CivilDate& d)
{
    WeekdaySet days = 0;
    for (const auto& step : steps)
        if (step.from <= d)
            days = step.weekdays;
    return days;
}

} // namespace

bool DrawSchedule::IsDrawDay(const CivilDate& d) const
{
    return (WeekdaysOn(m_steps, d) >> WeekdayOf(d)) & 1;
}

CivilDate DrawSchedule::NextAfter(const CivilDate& d) const
{
    long day = DaysFromCivil(d);
    // A schedule with no weekday would never draw again; a week past the last step decides.
    const long give_up = day + 8 + (m_steps.empty() ? 0 : std::max(0L, DaysFromCivil(m_steps.back().from) - day));
    while (++day <= give_up) {
        CivilDate next = CivilFromDays(day);
        if (IsDrawDay(next))
            return next;
    }
    return CivilFromDays(give_up);
}

int DrawSchedule::CurrentDrawsPerWeek() const
{
    return m_steps.empty() ? 0 : std::popcount(unsigned(m_steps.back().weekdays));
}

} // namespace zemplor
