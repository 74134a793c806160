#include "history/DrawCalendar.h"
#include "history/DrawDate.h"

#include <gtest/gtest.h>

#include <string>

using namespace zemplor;

TEST(DrawDate, DatesOfTheBuiltinHistory)
{
    struct Case {
        int k;
        DateOfDraw date;
    };
    const Case cases[] = {
        {0, {"Wednesday", 22, 4, 1992}},
        {1, {"Saturday", 25, 4, 1992}},
        {3, {"Saturday", 2, 5, 1992}},    // first change of month
        {283, {"Saturday", 7, 1, 1995}},  // two-year row 1
        {402, {"Wednesday", 28, 2, 1996}},
        {403, {"Saturday", 2, 3, 1996}},  // 1996 is a leap year: February 29 lies between
        {415, {"Saturday", 13, 4, 1996}},
        {416, {"Wednesday", 17, 4, 1996}},
        {490, {"Wednesday", 1, 1, 1997}}, // the latest built-in drawing
        {491, {"Saturday", 4, 1, 1997}},  // the slot of the next one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(DrawDate(c.k), c.date);
    }
}

// Every fourth year is not always a leap year: 2100 is not, 2000 and 2400 are.
TEST(DrawDate, LeapYearsAndMonthEndsFarBeyondTheBuiltinHistory)
{
    struct Case {
        int k;
        DateOfDraw date;
    };
    const Case cases[] = {
        {489, {"Saturday", 28, 12, 1996}}, // year end
        {819, {"Saturday", 26, 2, 2000}},
        {820, {"Wednesday", 1, 3, 2000}},  // after February 29, 2000
        {907, {"Saturday", 30, 12, 2000}},
        {908, {"Wednesday", 3, 1, 2001}},
        {3324, {"Wednesday", 28, 2, 2024}},
        {11254, {"Wednesday", 24, 2, 2100}},
        {11255, {"Saturday", 27, 2, 2100}},
        {11256, {"Wednesday", 3, 3, 2100}}, // 2100 has no February 29
        {42561, {"Saturday", 26, 2, 2400}},
        {42562, {"Wednesday", 1, 3, 2400}}, // 2400 has one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(DrawDate(c.k), c.date);
    }
}

// Every index gives a real date on the weekday its parity names, 3 or 4 days after the one before.
TEST(DrawDate, EveryIndexIsAWednesdayOrSaturdayInSequence)
{
    long previous = DaysFromCivil({1992, 4, 22}) - 4;
    for (int k = 0; k < 60000; ++k) {
        DateOfDraw date = DrawDate(k);
        CivilDate civil {date.year, date.month, date.day};
        ASSERT_TRUE(IsValidDate(civil)) << k;
        ASSERT_EQ(WeekdayOf(civil), k % 2 == 0 ? 3 : 6) << k;
        ASSERT_EQ(date.weekday, k % 2 == 0 ? "Wednesday" : "Saturday") << k;
        long days = DaysFromCivil(civil);
        ASSERT_EQ(days - previous, k % 2 == 0 ? 4 : 3) << k;
        previous = days;
    }
}

TEST(DrawDate, TextsKeepTheirPadding)
{
    struct Case {
        int k;
        std::string date;
        std::string count;
    };
    const Case cases[] = {
        {0, "Wednesday April 22, 1992", "Wednesday April 22, 1992      (1 Draw)"},
        {1, "Saturday April 25, 1992", "Saturday April 25, 1992       (2 Draws)"},
        {3, "Saturday May  2, 1992", "Saturday May  2, 1992         (4 Draws)"},
        {402, "Wednesday February 28, 1996", "Wednesday February 28, 1996   (403 Draws)"},
        {403, "Saturday March  2, 1996", "Saturday March  2, 1996       (404 Draws)"},
        {490, "Wednesday January  1, 1997", "Wednesday January  1, 1997    (491 Draws)"},
        {491, "Saturday January  4, 1997", "Saturday January  4, 1997     (492 Draws)"},
        {820, "Wednesday March  1, 2000", "Wednesday March  1, 2000      (821 Draws)"},
        {11256, "Wednesday March  3, 2100", "Wednesday March  3, 2100      (11257 Draws)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(DrawDateText(c.k), c.date);
        EXPECT_EQ(DrawDateCountText(c.k), c.count);
    }
    // The longest texts of the built-in history: a 28-character date padded to 29, 41 in all.
    EXPECT_EQ(DrawDateCountText(464), "Wednesday October  2, 1996    (465 Draws)");
    EXPECT_EQ(DrawDateText(462), "Wednesday September 25, 1996");
    EXPECT_EQ(DrawDateCountText(462), "Wednesday September 25, 1996  (463 Draws)");
    EXPECT_EQ(DrawDateCountText(462).size(), 41u);
}

TEST(DrawDate, DayTextAndStrip)
{
    EXPECT_EQ(DayText(1), " 1");
    EXPECT_EQ(DayText(9), " 9");
    EXPECT_EQ(DayText(10), "10");
    EXPECT_EQ(DayText(31), "31");
    ASSERT_EQ(DayStrip.size(), 62u);
    for (int n = 1; n <= 31; ++n)
        EXPECT_EQ(std::string(DayStrip.substr(std::size_t(2 * n - 2), 2)), DayText(n)) << n;
}

TEST(DrawDate, MonthSheets)
{
    struct Case {
        int year, month;
        MonthShape sheet;
    };
    const Case cases[] = {
        {1992, 4, {4, 30}}, // April 1992 starts on Wednesday
        {1992, 5, {6, 31}}, // Friday: needs the sixth row
        {1992, 8, {7, 31}}, // Saturday
        {1996, 2, {5, 29}},
        {1997, 1, {4, 31}},
        {1900, 2, {5, 28}},
        {2000, 2, {3, 29}},
        {2000, 3, {4, 31}},
        {2099, 12, {3, 31}},
        {2100, 1, {6, 31}},
        {2100, 2, {2, 28}},
        {2100, 3, {2, 31}},
        {2400, 1, {7, 31}},
        {2400, 2, {3, 29}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        EXPECT_EQ(MonthSheet(c.year, c.month), c.sheet);
    }
}

// The sheet of a drawing's month places the drawing's day under its weekday.
TEST(DrawDate, SheetAgreesWithTheDrawDate)
{
    for (int k = 0; k < 40000; k += 7) {
        DateOfDraw date = DrawDate(k);
        MonthShape sheet = MonthSheet(date.year, date.month);
        ASSERT_LE(date.day, sheet.length) << k;
        int column = (sheet.first - 1 + date.day - 1) % 7 + 1;
        ASSERT_EQ(column, k % 2 == 0 ? 4 : 7) << k;
    }
}
