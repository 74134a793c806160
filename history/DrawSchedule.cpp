#include "history/DrawSchedule.h"

#include "history/CalendarTables.h"

#include <algorithm>
#include <bit>
#include <string_view>

namespace zemplor {

namespace {

// 0 = Sunday .. 6 = Saturday, of a day counted from 1970-01-01 (a Thursday).
int WeekdayOfDay(long day) { return int(((day % 7) + 7 + 4) % 7); }

} // namespace

DrawSchedule::DrawSchedule(std::vector<Step> steps) : m_steps(std::move(steps))
{
    // Reading a store dates every line by these: the days are counted once.
    m_step_days.reserve(m_steps.size());
    for (const auto& step : m_steps)
        m_step_days.push_back(DaysFromCivil(step.from));
}

WeekdaySet DrawSchedule::WeekdaysOnDay(long day) const
{
    // Those of the last step that has begun.
    WeekdaySet days = 0;
    for (std::size_t i = 0; i < m_steps.size() && m_step_days[i] <= day; ++i)
        days = m_steps[i].weekdays;
    return days;
}

bool DrawSchedule::IsDrawDay(const CivilDate& d) const { return IsDrawDayNumber(DaysFromCivil(d)); }

bool DrawSchedule::IsDrawDayNumber(long day) const { return (WeekdaysOnDay(day) >> WeekdayOfDay(day)) & 1; }

CivilDate DrawSchedule::NextAfter(const CivilDate& d) const
{
    long day = DaysFromCivil(d);
    // A schedule with no weekday would never draw again; a week past the last step decides.
    const long give_up = day + 8 + (m_steps.empty() ? 0 : std::max(0L, m_step_days.back() - day));
    while (++day <= give_up)
        if (IsDrawDayNumber(day))
            return CivilFromDays(day);
    return CivilFromDays(give_up);
}

int DrawSchedule::DrawDaysBetween(const CivilDate& from, const CivilDate& to, int limit) const
{
    return DrawDaysBetweenDays(DaysFromCivil(from), DaysFromCivil(to), limit);
}

int DrawSchedule::DrawDaysBetweenDays(long begin, long end, int limit) const
{
    // Whole weeks at once within each step, so that a date far ahead costs no more than a near
    // one: a store's lines are dated by this, one call each.
    long count = 0;
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        const long lo = std::max(begin, m_step_days[i]);
        const long hi = i + 1 < m_steps.size() ? std::min(end, m_step_days[i + 1]) : end;
        if (lo >= hi)
            continue;
        const unsigned days = m_steps[i].weekdays;
        const long weeks = (hi - lo) / 7;
        count += weeks * std::popcount(days);
        for (long day = lo + 7 * weeks; day < hi; ++day)
            count += (days >> WeekdayOfDay(day)) & 1;
    }
    return int(std::min(count, long(limit) + 1));
}

std::string DrawSchedule::DrawDayNames(const CivilDate& d) const
{
    const WeekdaySet days = WeekdaysOnDay(DaysFromCivil(d));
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
