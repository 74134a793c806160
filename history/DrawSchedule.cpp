#include "history/DrawSchedule.h"

#include "history/CalendarTables.h"

#include <algorithm>
#include <bit>
#include <string_view>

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

int DrawSchedule::DrawDaysBetween(const CivilDate& from, const CivilDate& to, int limit) const
{
    // Whole weeks at once within each step, so that a date far ahead costs no more than a near
    // one: a store's lines are dated by this, one call each.
    const long begin = DaysFromCivil(from);
    const long end = DaysFromCivil(to);
    long count = 0;
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        const long lo = std::max(begin, DaysFromCivil(m_steps[i].from));
        const long hi = i + 1 < m_steps.size() ? std::min(end, DaysFromCivil(m_steps[i + 1].from)) : end;
        if (lo >= hi)
            continue;
        const unsigned days = m_steps[i].weekdays;
        const long weeks = (hi - lo) / 7;
        count += weeks * std::popcount(days);
        for (long day = lo + 7 * weeks; day < hi; ++day)
            count += (days >> WeekdayOf(CivilFromDays(day))) & 1;
    }
    return int(std::min(count, long(limit) + 1));
}

std::string DrawSchedule::DrawDayNames(const CivilDate& d) const
{
    const WeekdaySet days = WeekdaysOn(m_steps, d);
    std::vector<std::string_view> names;
    for (int w = 1; w <= 7; ++w) // Monday first, Sunday last, as a week is read
        if ((days >> (w % 7)) & 1)
            names.push_back(WeekdayNames[std::size_t(w % 7)]);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

int DrawSchedule::CurrentDrawsPerWeek() const
{
    return m_steps.empty() ? 0 : std::popcount(unsigned(m_steps.back().weekdays));
}

} // namespace zemplor
