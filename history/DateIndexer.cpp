#include "history/DateIndexer.h"

namespace zemplor {

DateIndexer::DateIndexer(const History& history) : m_history(history)
{
    m_next_day = DaysFromCivil(history.DateOf(history.DrawCount()));
    m_cursor_day = m_next_day;
    m_cursor_index = history.DrawCount();
}

long DateIndexer::DayOf(const CivilDate& d)
{
    if (d.year != m_month_year || d.month != m_month) {
        m_month_year = d.year;
        m_month = d.month;
        m_month_start = DaysFromCivil({d.year, d.month, 1});
    }
    return m_month_start + d.day - 1; // DaysFromCivil(d): it counts the days of a month one by one
}

std::optional<int> DateIndexer::operator()(const CivilDate& d)
{
    if (m_history.game().computed_dates) {
        // History::IndexOfDate, without its second look at the game.
        auto k = IsValidDate(d) ? DrawIndexOfDay(DayOf(d)) : std::nullopt;
        if (k && *k <= m_history.DrawCount() + History::LastIndexAhead)
            return k;
        return std::nullopt;
    }
    const long day = DayOf(d);
    if (day < m_next_day)
        return m_history.IndexOfDate(d); // one of the history's own dates
    const DrawSchedule& schedule = m_history.game().schedule;
    if (!schedule.IsDrawDayNumber(day))
        return std::nullopt;
    const bool after_cursor = day >= m_cursor_day;
    const long from_day = after_cursor ? m_cursor_day : m_next_day;
    const int from_index = after_cursor ? m_cursor_index : m_history.DrawCount();
    const int ahead = from_index - m_history.DrawCount() + schedule.DrawDaysBetweenDays(from_day, day, History::LastIndexAhead);
    if (ahead > History::LastIndexAhead)
        return std::nullopt;
    m_cursor_day = day;
    m_cursor_index = m_history.DrawCount() + ahead;
    return m_cursor_index;
}

} // namespace zemplor
