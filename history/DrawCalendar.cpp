#include "history/DrawCalendar.h"

namespace zemplor {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonthOf(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year))
        return 29;
    return days[month - 1];
}

bool IsValidDate(const CivilDate& d)
{
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1
        && d.day <= DaysInMonthOf(d.year, d.month);
}

namespace {

// Howard Hinnant's days_from_civil / civil_from_days.
constexpr long DaysOf(const CivilDate& d)
{
    long y = d.year - (d.month <= 2 ? 1 : 0);
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long mp = (d.month + 9) % 12;
    long doy = (153 * mp + 2) / 5 + d.day - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Every store line is dated against it.
constexpr long DayOneDays = DaysOf(DayOne);

} // namespace

long DaysFromCivil(const CivilDate& d) { return DaysOf(d); }

CivilDate CivilFromDays(long z)
{
    z += 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long y = yoe + era * 400;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    int day = int(doy - (153 * mp + 2) / 5 + 1);
    int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(y + (month <= 2 ? 1 : 0)), month, day};
}

int WeekdayOf(const CivilDate& d)
{
    long days = DaysFromCivil(d);
    return int(((days % 7) + 7 + 4) % 7); // 1970-01-01 was a Thursday
}

CivilDate CivilDateOfDraw(int index)
{
    long days = DayOneDays + 7L * (index / 2) + (index % 2 == 1 ? 3 : 0);
    return CivilFromDays(days);
}

std::optional<int> DrawIndexOfDate(const CivilDate& d)
{
    if (!IsValidDate(d))
        return std::nullopt;
    long delta = DaysOf(d) - DayOneDays;
    if (delta < 0)
        return std::nullopt;
    long week = delta / 7;
    long rest = delta % 7;
    if (rest == 0)
        return int(week * 2);
    if (rest == 3)
        return int(week * 2 + 1);
    return std::nullopt;
}

} // namespace zemplor
