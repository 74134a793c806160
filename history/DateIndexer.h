#pragma once

#include "history/History.h"

#include <optional>

namespace zemplor {

// History::IndexOfDate for the many dates of one file, read one after another: a date ahead of
// the history is counted from the last one found ahead of it, as the lines of a store rise, so
// that reading a store of tens of thousands of drawings of a game that keeps its dates costs
// about as much as one of the default game. The history must outlive it and stay as it is.
class DateIndexer {
public:
    explicit DateIndexer(const History& history);

    // Inline for the default game's computed dates: every line of a store asks it.
    [[nodiscard]] std::optional<int> operator()(const CivilDate& d)
    {
        if (!m_computed)
            return OfScheduledDate(d);
        // History::IndexOfDate, without its second look at the game.
        auto k = IsValidDate(d) ? DrawIndexOfDay(DayOf(d)) : std::nullopt;
        if (k && *k <= m_history.DrawCount() + History::LastIndexAhead)
            return k;
        return std::nullopt;
    }

private:
    // The index for a game that keeps its dates, counted on its schedule.
    [[nodiscard]] std::optional<int> OfScheduledDate(const CivilDate& d);
    // DaysFromCivil(d), from the first day of d's month as found for the date before, as
    // several lines in a row fall in one month.
    long DayOf(const CivilDate& d)
    {
        if (d.year != m_month_year || d.month != m_month) {
            m_month_year = d.year;
            m_month = d.month;
            m_month_start = DaysFromCivil({d.year, d.month, 1});
        }
        return m_month_start + d.day - 1; // DaysFromCivil(d): it counts the days of a month one by one
    }

    const History& m_history;
    bool m_computed = false; // the game's dates are the default game's, computed
    long m_next_day = 0;   // the day of the history's next drawing
    long m_cursor_day = 0; // the last date found ahead of the history, and its index
    int m_cursor_index = 0;
    int m_month_year = 0; // the month whose first day is m_month_start
    int m_month = 0;
    long m_month_start = 0;
};

} // namespace zemplor
