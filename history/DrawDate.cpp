#include "history/DrawDate.h"

#include "history/CalendarTables.h"
#include "history/DrawCalendar.h"
#include "history/TextPadding.h"

namespace zemplor {

DateOfDraw DrawDate(int k)
{
    // Counting every fourth year as leap holds only until 2100; the civil calendar is exact.
    CivilDate date = CivilDateOfDraw(k);
    return {k % 2 == 0 ? "Wednesday" : "Saturday", date.day, date.month, date.year};
}

std::string DrawDateText(int k) { return DrawDateText(k, 1); }

std::string DrawDateText(int k, int blanks_after_weekday)
{
    DateOfDraw date = DrawDate(k);
    std::string text(date.weekday);
    text.append(std::size_t(blanks_after_weekday), ' ');
    text += MonthNames[std::size_t(date.month)];
    text += ' ';
    text += DayText(date.day);
    text += ", ";
    text += std::to_string(date.year);
    return text;
}

std::string DrawDateCountText(int k)
{
    std::string text = PadRight(DrawDateText(k), 29);
    text += " (";
    text += std::to_string(k + 1);
    text += k == 0 ? " Draw)" : " Draws)";
    return text;
}

std::string DayText(int day) { return NumberText(day, 2); }

MonthShape MonthSheet(int year, int month)
{
    return {WeekdayOf({year, month, 1}) + 1, DaysInMonthOf(year, month)};
}

} // namespace zemplor
