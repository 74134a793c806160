#pragma once

#include "history/DrawCalendar.h"

#include <string>
#include <string_view>

namespace zemplor {

// The date of a drawing, found from its archive index alone: drawings fall on every Wednesday
// and Saturday from Day One on without a gap.
struct DateOfDraw {
    std::string_view weekday; // "Wednesday" for even indices, "Saturday" for odd ones
    int day = 0;              // 1..31
    int month = 0;            // 1..12
    int year = 0;
    constexpr bool operator==(const DateOfDraw&) const = default;
};

// The weekday of a month's first day (1 = Sunday .. 7 = Saturday) and its number of days.
struct MonthShape {
    int first = 0;
    int length = 0;
    constexpr bool operator==(const MonthShape&) const = default;
};

// Day n's two-character text sits at characters 2n - 1 and 2n (counted from 1).
inline constexpr std::string_view DayStrip = " 1 2 3 4 5 6 7 8 910111213141516171819202122232425262728293031";

// A drawing on date d: its weekday is the real one.
[[nodiscard]] DateOfDraw DrawDate(const CivilDate& d);
// Drawing k >= 0 of the default game. The true civil date, leap centuries included.
[[nodiscard]] DateOfDraw DrawDate(int k);
// "Wednesday April 22, 1992"; a one-digit day keeps its leading blank ("January  1, 1997").
[[nodiscard]] std::string DrawDateText(int k);
// The same with another number of blanks between the weekday and the month.
[[nodiscard]] std::string DrawDateText(int k, int blanks_after_weekday);
[[nodiscard]] std::string DrawDateText(const CivilDate& d, int blanks_after_weekday = 1);
// The date text padded to 29 characters, then " (k + 1 Draws)" (" Draw)" for k = 0).
[[nodiscard]] std::string DrawDateCountText(int k);
[[nodiscard]] std::string DrawDateCountText(const CivilDate& d, int k);
// The day in exactly two characters: " 1" to " 9", "10" to "31".
[[nodiscard]] std::string DayText(int day);
// month 1..12 of any year of the Gregorian calendar.
[[nodiscard]] MonthShape MonthSheet(int year, int month);

} // namespace zemplor
