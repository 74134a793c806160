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

    [[nodiscard]] std::optional<int> operator()(const CivilDate& d);

private:
    // DaysFromCivil(d), from the first day of d's month as found for the date before, as
    // several lines in a row fall in one month.
    long DayOf(const CivilDate& d);

    const History& m_history;
    long m_next_day = 0;   // the day of the history's next drawing
    long m_cursor_day = 0; // the last date found ahead of the history, and its index
    int m_cursor_index = 0;
    int m_month_year = 0; // the month whose first day is m_month_start
    int m_month = 0;
    long m_month_start = 0;
};

} // namespace zemplor
