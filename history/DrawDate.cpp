/*
 * Writes the dates of drawings as text and gives the shape of a month. The overloads taking an
 * index first turn it into a civil date, so both kinds share one path through DrawDate and
 * DrawDateText.
 */
#include "history/DrawDate.h"

#include "history/CalendarTables.h"
#include "history/DrawCalendar.h"
#include "history/TextPadding.h"

namespace zemplor {

DateOfDraw DrawDate(const CivilDate& d)
{
    return {WeekdayNames[std::size_t(WeekdayOf(d))], d.day, d.month, d.year};
}

// Counting every fourth year as leap holds only until 2100; the civil calendar is exact.
DateOfDraw DrawDate(int k) { return DrawDate(CivilDateOfDraw(k)); }

std::string DrawDateText(int k) { return DrawDateText(CivilDateOfDraw(k), 1); }

std::string DrawDateText(int k, int blanks_after_weekday) { return DrawDateText(CivilDateOfDraw(k), blanks_after_weekday); }

std::string DrawDateText(const CivilDate& d, int blanks_after_weekday)
{
    DateOfDraw date = DrawDate(d);
    std::string text(date.weekday);
    // The count must not be negative, as the cast would make it huge.
    text.append(std::size_t(blanks_after_weekday), ' ');
    text += MonthNames[std::size_t(date.month)];
    text += ' ';
    text += DayText(date.day);
    text += ", ";
    text += std::to_string(date.year);
    return text;
}

std::string DrawDateCountText(int k) { return DrawDateCountText(CivilDateOfDraw(k), k); }

std::string DrawDateCountText(const CivilDate& d, int k)
{
    // The longest date, such as "Wednesday September 30, 2026", takes 28 characters, so the counts
    // line up in a column.
    std::string text = PadRight(DrawDateText(d), 29);
    text += " (";
    // Indices start at 0, so drawing k is number k + 1.
    text += std::to_string(k + 1);
    text += k == 0 ? " Draw)" : " Draws)";
    return text;
}

std::string DayText(int day) { return NumberText(day, 2); }

MonthShape MonthSheet(int year, int month)
{
    // WeekdayOf counts from 0, a sheet from 1: April 1992 gives {4, 30}, a Wednesday first.
    return {WeekdayOf({year, month, 1}) + 1, DaysInMonthOf(year, month)};
}

} // namespace zemplor
