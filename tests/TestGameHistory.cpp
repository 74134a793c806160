// A history of any game: the two-year table and the periods follow its schedule, dates are the
// game's own, and a history shorter than two years fills what it has.
#include "history/DateIndexer.h"
#include "history/DrawLineFormat.h"
#include "tests/GameFixture.h"

#include <gtest/gtest.h>

using namespace zemplor;

using namespace zemplor::testing;

// Five histories run through the same checks, so a period is tested both when the history fills it
// and when it runs short. A full period is a fixed number of weeks times the draw days in force
// now: 208, 104, 52, 26 and 12 drawings at two a week are 104, 52, 26, 13 and 6 weeks, and the
// same weeks at three a week give 312, 156, 78, 39 and 18.
TEST(GameHistory, PeriodsAreWeeksOfTheCurrentSchedule)
{
    struct Case {
        const char* what;
        Game game;
        int count;
        int two_year_draws;
        // Element 0 belongs to period 1, the longest, hence the p - 1 where it is read.
        std::array<int, 5> period_draws;
    };
    const Game twice = MakeGame(69, 26, DrawSchedule({{{2017, 10, 31}, TuesdayFriday}}), {2017, 10, 31});
    // 614 drawings fall before Mondays join, so a count of 1390 leaves 776 at three a week and the
    // 312 rows of the table lie wholly after the change.
    const Game thrice = MakeGame(69, 26, DrawSchedule({{{2015, 10, 7}, WednesdaySaturday}, {{2021, 8, 23}, MondayWednesdaySaturday}}),
                                 {2015, 10, 7});
    const Case cases[] = {
        {"two a week", twice, 776, 208, {208, 104, 52, 26, 12}},
        {"three a week since a later date", thrice, 1390, 312, {312, 156, 78, 39, 18}},
        {"shorter than two years", twice, 140, 140, {140, 104, 52, 26, 12}},
        {"shorter than six weeks", twice, 3, 3, {3, 3, 3, 3, 3}},
        {"no drawing yet", twice, 0, 0, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const History h = MakeHistory(c.game, c.count);
        const TwoYearTable& t = h.TwoYear();
        EXPECT_EQ(t.Draws(), c.two_year_draws);
        // Rows count from 1: 208 drawings fill rows 1 to 208, and row 209 is the empty one kept
        // for the next drawing. With no drawing yet that is row 1.
        EXPECT_EQ(t.NextRow(), c.two_year_draws + 1);
        EXPECT_TRUE(t.Row(t.NextRow()).IsEmpty());
        for (int p = 1; p <= 5; ++p) {
            EXPECT_EQ(t.PeriodDraws(p), c.period_draws[std::size_t(p - 1)]) << "period " << p;
            // The periods share their end, the newest drawing, and differ in where they start: 12
            // drawings before row 209 start in row 197.
            EXPECT_EQ(t.FirstRow(p), t.NextRow() - t.PeriodDraws(p));
        }
        // Row r holds the drawing the archive holds at the same distance from the end.
        for (int r = 1; r <= t.Draws(); ++r)
            ASSERT_EQ(t.Row(r), h.Archive()[h.IndexOfRow(r)]) << "row " << r;
        // The empty row maps to the index just past the archive: in the first case row 209 is
        // index 776, so row 1 is index 568.
        EXPECT_EQ(h.IndexOfRow(t.NextRow()), c.count);
        EXPECT_EQ(t.NumberCount(Regular), 69);
        EXPECT_EQ(t.NumberCount(PowerBall), 26);
    }
}

TEST(GameHistory, DatesAreTheGamesOwnAndTheNextOneIsScheduled)
{
    // The second step starts two days after a Saturday drawing, so three drawings are enough to
    // cross from one set of days to the other.
    const Game game = MakeGame(69, 26, DrawSchedule({{{2021, 8, 18}, WednesdaySaturday}, {{2021, 8, 23}, MondayWednesdaySaturday}}),
                               {2021, 8, 18});
    History h = MakeHistory(game, 3); // Wednesday 18, Saturday 21, Monday 23
    EXPECT_EQ(h.DateOf(0), (CivilDate {2021, 8, 18}));
    EXPECT_EQ(h.DateOf(2), (CivilDate {2021, 8, 23}));
    // An index equal to the draw count is the next drawing, whose date comes from the schedule
    // because nothing is stored for it yet.
    EXPECT_EQ(h.DateOf(3), (CivilDate {2021, 8, 25}));
    EXPECT_EQ(h.IndexOfDate({2021, 8, 21}), 1);
    EXPECT_EQ(h.IndexOfDate({2021, 8, 25}), 3);
    EXPECT_EQ(h.IndexOfDate({2021, 8, 22}), std::nullopt) << "a Sunday";
    // Indices run on past the next drawing: Wednesday 25 is 3, Saturday 28 is 4 and Monday 30 is
    // 5.
    EXPECT_EQ(h.IndexOfDate({2021, 8, 30}), 5) << "a later drawing: the Monday after next";
    EXPECT_EQ(h.IndexOfDate({2021, 8, 17}), std::nullopt) << "before the first drawing";

    // Storing at the index equal to the count appends, so the count grows to 4 and the date of
    // index 3 must stay what the schedule had promised.
    h.Store(3, DrawRecord {{1, 2, 3, 4, 5, 6}});
    EXPECT_EQ(h.DrawCount(), 4);
    EXPECT_EQ(h.DateOf(3), (CivilDate {2021, 8, 25}));
    EXPECT_EQ(h.DateOf(4), (CivilDate {2021, 8, 28}));
    EXPECT_EQ(h.TwoYear().Row(4), (DrawRecord {{1, 2, 3, 4, 5, 6}})) << "the table follows the change";
}

TEST(GameHistory, TheDefaultGameComputesItsDates)
{
    const History h;
    EXPECT_EQ(h.game().id, DefaultGameId);
    EXPECT_EQ(h.DateOf(0), DayOne);
    EXPECT_EQ(h.DateOf(491), CivilDateOfDraw(491));
    EXPECT_EQ(h.IndexOfDate({1997, 1, 4}), 491);
    EXPECT_EQ(h.IndexOfDate({1997, 1, 8}), 492);
    EXPECT_EQ(h.IndexOfDate({1997, 1, 7}), std::nullopt);
    // 104 weeks of two drawings.
    EXPECT_EQ(h.Ring().Rows(), 208);
}

TEST(GameHistory, LinesAreReadWithTheGamesDaysAndRanges)
{
    const Game game = ThreeDrawsAWeekGame(); // 69 / 26, Wednesday and Saturday, Mondays too from 2021-08-23
    const History h = MakeHistory(game, 3);  // 2015-10-07, -10, -14; the next is 2015-10-17
    // The parser gets its date lookup as a callable, so the index in its result is the one this
    // history gives.
    auto index = [&](const CivilDate& d) { return h.IndexOfDate(d); };
    struct Case {
        const char* line;
        int index;          // -1: refused
        const char* reason; // when refused
    };
    // Some dates differ in one respect only. 2015-10-19 is a Monday before Mondays are drawn, and
    // the reason names the days in force on that date, two here and three for 2021-08-24.
    // 2015-10-03 is a Saturday, so its weekday is good and the start date refuses it.
    const Case cases[] = {
        {"2015-10-17 1 2 3 4 69 26", 3, ""},
        {"2015-10-21 5 6 7 8 9 1", 4, ""},
        {"2015-10-14 5 6 7 8 9 1", 2, ""},
        {"2021-08-23 5 6 7 8 9 1", -2, ""}, // a Monday once Mondays are drawn: accepted, index far on
        {"2015-10-19 5 6 7 8 9 1", -1, "date 2015-10-19 is not a Wednesday or Saturday"},
        {"2021-08-24 5 6 7 8 9 1", -1, "date 2021-08-24 is not a Monday, Wednesday or Saturday"},
        {"2015-10-03 5 6 7 8 9 1", -1, "date 2015-10-03 is before the first drawing (2015-10-07)"},
        {"2015-10-17 5 6 7 8 70 1", -1, "regular number 70 outside 1..69"},
        {"2015-10-17 5 6 7 8 9 27", -1, "Bonus 27 outside 1..26"},
        {"2015-10-17 5 6 7 8 8 1", -1, "regular number 8 repeated"},
        {"2500-01-01 5 6 7 8 9 1", -1, "date 2500-01-01 is not a Monday, Wednesday or Saturday"}, // a Friday
        {"2499-12-30 5 6 7 8 9 1", -1, "date 2499-12-30 is too far in the future"},       // a Wednesday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto parsed = ParseDrawLine(c.line, game, index);
        // Only -1 means refused. A case with -2 goes to the other branch, which skips the
        // comparison of the index.
        if (c.index == -1) {
            ASSERT_TRUE(std::holds_alternative<DrawLineError>(parsed));
            EXPECT_EQ(std::get<DrawLineError>(parsed).reason, c.reason);
        } else {
            ASSERT_TRUE(std::holds_alternative<ParsedDraw>(parsed)) << std::get<DrawLineError>(parsed).reason;
            if (c.index >= 0) {
                EXPECT_EQ(std::get<ParsedDraw>(parsed).index, c.index);
            }
        }
    }
    // The default game's reasons stay as they were.
    auto old = ParseDrawLine("1997-01-04 1 2 3 4 5 46");
    ASSERT_TRUE(std::holds_alternative<DrawLineError>(old));
    EXPECT_EQ(std::get<DrawLineError>(old).reason, "number 46 outside 1..45");
    EXPECT_EQ(FormatDrawLine(CivilDate {2015, 10, 17}, DrawRecord {{1, 2, 3, 4, 69, 26}}), "2015-10-17 1 2 3 4 69 26");
}

namespace {

// The draw days from `from` up to `to`, one day at a time.
int CountDayByDay(const DrawSchedule& schedule, const CivilDate& from, const CivilDate& to)
{
    int n = 0;
    // The first day counts and the last does not, so an empty or backwards span gives 0.
    for (long day = DaysFromCivil(from); day < DaysFromCivil(to); ++day)
        n += schedule.IsDrawDay(CivilFromDays(day)) ? 1 : 0;
    return n;
}

} // namespace

TEST(GameHistory, DrawDaysAreCountedAWeekAtATimeAsDayByDay)
{
    const DrawSchedule three = ThreeDrawsAWeekGame().schedule; // Wed and Sat from 2015-10-07, Mondays too from 2021-08-23
    const DrawSchedule twice = SeventyNumberGame().schedule;   // Tue and Fri from 2017-10-31
    struct Case {
        const char* what;
        // A reference, so the two schedules above must stay named locals that outlive the table.
        const DrawSchedule& schedule;
        CivilDate from, to;
    };
    // The spans around 2021-08-23 fix which end counts: from that Monday to the next gives 3 (23,
    // 25, 28), and from August 1 up to it gives 6, without the 23rd itself.
    const Case cases[] = {
        {"within the first step", three, {2015, 10, 8}, {2016, 3, 1}},
        {"across the second step's start", three, {2021, 7, 30}, {2021, 9, 2}},
        {"from the day the second step starts", three, {2021, 8, 23}, {2021, 8, 30}},
        {"up to the day the second step starts", three, {2021, 8, 1}, {2021, 8, 23}},
        {"from before the first drawing", three, {2015, 1, 1}, {2015, 10, 20}},
        {"a day without a drawing", three, {2015, 10, 8}, {2015, 10, 9}},
        {"an empty span", three, {2020, 1, 1}, {2020, 1, 1}},
        {"backwards", three, {2020, 1, 9}, {2020, 1, 1}},
        {"centuries ahead", twice, {2017, 10, 31}, {2290, 2, 27}},
        {"partial weeks at both ends", twice, {2018, 3, 3}, {2018, 5, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int expected = CountDayByDay(c.schedule, c.from, c.to);
        // The limit here is far above the longest span, which has under 30,000 draw days, so the
        // full count comes back.
        EXPECT_EQ(c.schedule.DrawDaysBetween(c.from, c.to, 1 << 30), expected);
        // Beyond a limit the count is the limit and one.
        EXPECT_EQ(c.schedule.DrawDaysBetween(c.from, c.to, 3), std::min(expected, 4));
    }
}

TEST(GameHistory, ADateIndexerFindsWhatIndexOfDateFindsInAnyOrder)
{
    const History h = MakeHistory(ThreeDrawsAWeekGame(), 700); // up to some day in 2021
    // Dates of the history, ahead of it, across the third draw day's start, off the draw days,
    // and beyond the reach of the store.
    std::vector<CivilDate> dates;
    // Steps of three days pass through all seven weekdays in turn, so draw days and other days
    // both occur, starting before the first drawing.
    for (CivilDate d = {2015, 10, 1}; d < CivilDate {2022, 3, 1}; d = CivilFromDays(DaysFromCivil(d) + 3))
        dates.push_back(d);
    dates.push_back({2230, 1, 1});
    dates.push_back({2400, 1, 3});
    struct Case {
        const char* what;
        std::vector<CivilDate> order;
    };
    std::vector<CivilDate> descending(dates.rbegin(), dates.rend());
    std::vector<CivilDate> mixed;
    // The 783 dates share no factor with 37, so the steps visit each date once: 0, 37, 74 and on
    // to 777, then back to 31.
    for (std::size_t i = 0; i < dates.size(); ++i)
        mixed.push_back(dates[(i * 37) % dates.size()]);
    const Case cases[] = {{"rising", dates}, {"falling", descending}, {"mixed", mixed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new indexer for each order, so that nothing found in one order can help the next.
        DateIndexer indexer(h);
        for (const CivilDate& d : c.order)
            ASSERT_EQ(indexer(d), h.IndexOfDate(d)) << d;
    }
}
