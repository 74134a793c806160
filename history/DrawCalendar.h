#pragma once

#include <optional>
#include <ostream>

namespace zemplor {

// A date of the proleptic Gregorian calendar.
struct CivilDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    constexpr bool operator==(const CivilDate&) const = default;
    constexpr auto operator<=>(const CivilDate&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const CivilDate& d)
{
    return os << d.year << '-' << d.month << '-' << d.day;
}

// Inline, as every line of a store of tens of thousands is dated with them at start.
[[nodiscard]] constexpr bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
[[nodiscard]] constexpr int DaysInMonthOf(int year, int month)
{
    if (month == 2)
        return IsLeapYear(year) ? 29 : 28;
    return 30 + ((month + (month >> 3)) & 1); // 31 for January, March, May, July, August, October, December
}
[[nodiscard, gnu::always_inline]] constexpr bool IsValidDate(const CivilDate& d)
{
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= DaysInMonthOf(d.year, d.month);
}
// Days since 1970-01-01 (negative before): Howard Hinnant's days_from_civil.
[[nodiscard]] constexpr long DaysFromCivil(const CivilDate& d)
{
    long y = d.year - (d.month <= 2 ? 1 : 0);
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long mp = (d.month + 9) % 12;
    long doy = (153 * mp + 2) / 5 + d.day - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
[[nodiscard]] CivilDate CivilFromDays(long days);
// 0 = Sunday .. 6 = Saturday.
[[nodiscard]] int WeekdayOf(const CivilDate& d);

// Drawings are every Wednesday and Saturday from Wednesday April 22, 1992 (index 0): even indices
// are Wednesdays, odd ones the Saturday after.
inline constexpr CivilDate DayOne {1992, 4, 22};
[[nodiscard]] CivilDate CivilDateOfDraw(int index);
// The index of the drawing on the day DaysFromCivil gives, or nullopt when no drawing falls on it.
[[nodiscard]] constexpr std::optional<int> DrawIndexOfDay(long day)
{
    const long delta = day - DaysFromCivil(DayOne);
    if (delta < 0)
        return std::nullopt;
    const long week = delta / 7;
    const long rest = delta % 7;
    if (rest == 0)
        return int(week * 2);
    if (rest == 3)
        return int(week * 2 + 1);
    return std::nullopt;
}
// The index of the drawing on date d, or nullopt when no drawing falls on it.
[[nodiscard]] constexpr std::optional<int> DrawIndexOfDate(const CivilDate& d)
{
    if (!IsValidDate(d))
        return std::nullopt;
    return DrawIndexOfDay(DaysFromCivil(d));
}

} // namespace zemplor
