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

[[nodiscard]] bool IsLeapYear(int year);
[[nodiscard]] int DaysInMonthOf(int year, int month);
[[nodiscard]] bool IsValidDate(const CivilDate& d);
// Days since 1970-01-01 (negative before).
[[nodiscard]] long DaysFromCivil(const CivilDate& d);
[[nodiscard]] CivilDate CivilFromDays(long days);
// 0 = Sunday .. 6 = Saturday.
[[nodiscard]] int WeekdayOf(const CivilDate& d);

// Drawings are every Wednesday and Saturday from Wednesday April 22, 1992 (index 0): even indices
// are Wednesdays, odd ones the Saturday after.
inline constexpr CivilDate DayOne {1992, 4, 22};
[[nodiscard]] CivilDate CivilDateOfDraw(int index);
// The index of the drawing on date d, or nullopt when no drawing falls on it.
[[nodiscard]] std::optional<int> DrawIndexOfDate(const CivilDate& d);

} // namespace zemplor
