/*
 * Gives dates of a game with a schedule their drawing indices: those before the next drawing come
 * from the history, later ones are counted in draw days from a cursor, which makes rising dates
 * cheap.
 */
#include "history/DateIndexer.h"

namespace zemplor {

DateIndexer::DateIndexer(const History& history) : m_history(history), m_computed(history.game().computed_dates)
{
    m_next_day = DaysFromCivil(history.DateOf(history.DrawCount()));
    m_cursor_day = m_next_day;
    m_cursor_index = history.DrawCount();
}

std::optional<int> DateIndexer::OfScheduledDate(const CivilDate& d)
{
    const long day = DayOf(d);
    if (day < m_next_day)
        return m_history.IndexOfDate(d); // one of the history's own dates
    const DrawSchedule& schedule = m_history.game().schedule;
    if (!schedule.IsDrawDayNumber(day))
        return std::nullopt;
    // A date behind the cursor is counted afresh from the next drawing.
    const bool after_cursor = day >= m_cursor_day;
    const long from_day = after_cursor ? m_cursor_day : m_next_day;
    const int from_index = after_cursor ? m_cursor_index : m_history.DrawCount();
    const int ahead = from_index - m_history.DrawCount() + schedule.DrawDaysBetweenDays(from_day, day, History::LastIndexAhead);
    // Too far ahead: the cursor stays at the last date that was found.
    if (ahead > History::LastIndexAhead)
        return std::nullopt;
    m_cursor_day = day;
    m_cursor_index = m_history.DrawCount() + ahead;
    return m_cursor_index;
}

} // namespace zemplor
