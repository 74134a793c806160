/*
 * Turns day numbers and drawing indices into civil dates and weekdays by integer arithmetic.
 */
#include "history/DrawCalendar.h"

namespace zemplor {

namespace {

// Every drawing of the default game is dated from it.
constexpr long DayOneDays = DaysFromCivil(DayOne);

} // namespace

CivilDate CivilFromDays(long z)
{
    // Years run from March here, so a leap day comes last; day 0 gives y 1969 and mp 10, hence
    // January 1, 1970.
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
    // The added 7 lifts the negative remainder of days before 1970: day -1 gives 3, Wednesday.
    return int(((days % 7) + 7 + 4) % 7); // 1970-01-01 was a Thursday
}

CivilDate CivilDateOfDraw(int index)
{
    // Index 3 is 7 + 3 days on: May 2, 1992.
    long days = DayOneDays + 7L * (index / 2) + (index % 2 == 1 ? 3 : 0);
    return CivilFromDays(days);
}

} // namespace zemplor
