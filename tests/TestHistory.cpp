#include "history/History.h"
#include "history/PeriodTable.h"

#include <gtest/gtest.h>

using namespace zemplor;

namespace {

DrawRecord R(int a, int b, int c, int d, int e, int pb)
{
    return DrawRecord {{std::uint8_t(a), std::uint8_t(b), std::uint8_t(c), std::uint8_t(d), std::uint8_t(e), std::uint8_t(pb)}};
}

} // namespace

TEST(History, BuiltinCountsAndRing)
{
    History h;
    EXPECT_EQ(h.DrawCount(), 491);
    EXPECT_EQ(h.LatestDraw(), 490);
    EXPECT_EQ(h.Ring().Head(), 75);
    EXPECT_EQ(h.Ring().Wraps(), 2);
    EXPECT_EQ(h.Ring().Wraps() * 208 + h.Ring().Head(), h.DrawCount());
}

TEST(History, KnownRows)
{
    History h;
    struct Case {
        int index;
        int ring_row; // 0: not among the latest 208
        int two_year_row;
        DrawRecord record;
    };
    const Case cases[] = {
        {0, 0, 0, R(2, 35, 25, 41, 42, 15)},
        {1, 0, 0, R(22, 44, 6, 9, 42, 12)},
        {283, 76, 1, R(27, 14, 38, 42, 17, 21)},
        {415, 208, 133, R(12, 16, 22, 26, 39, 29)},
        {416, 1, 134, R(20, 31, 2, 26, 36, 2)},
        {490, 75, 208, R(6, 13, 17, 19, 42, 44)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(h.Archive()[c.index], c.record);
        if (c.ring_row) {
            EXPECT_EQ(h.Ring().Row(c.ring_row), c.record);
            EXPECT_EQ(h.Ring().IndexOfRow(c.ring_row), c.index);
        }
        if (c.two_year_row) {
            EXPECT_EQ(h.TwoYear().Row(c.two_year_row), c.record);
            EXPECT_EQ(h.IndexOfRow(c.two_year_row), c.index);
        }
    }
}

TEST(History, TwoYearTableMirrorsLatestDrawingsAndEndsEmpty)
{
    History h;
    for (int r = 1; r <= 208; ++r)
        ASSERT_EQ(h.TwoYear().Row(r), h.Archive()[282 + r]) << "row " << r;
    EXPECT_TRUE(h.TwoYear().Row(209).IsEmpty());
}

TEST(History, FiftyBuiltinPowerBallsEqualARegularNumber)
{
    History h;
    int equal = 0;
    for (int k = 0; k < h.DrawCount(); ++k)
        for (int i = 1; i <= 5; ++i)
            equal += h.Archive()[k].Regular(i) == h.Archive()[k].PowerBall();
    EXPECT_EQ(equal, 50);
}

TEST(History, AddedDrawingMovesEveryLimit)
{
    History h;
    auto added = R(1, 2, 3, 4, 5, 6);
    h.Store(h.DrawCount(), added);
    EXPECT_EQ(h.DrawCount(), 492);
    EXPECT_EQ(h.Ring().Head(), 76);
    EXPECT_EQ(h.TwoYear().Row(208), added);
    EXPECT_EQ(h.TwoYear().Row(1), h.Archive()[284]);
    EXPECT_TRUE(h.TwoYear().Row(209).IsEmpty());
    EXPECT_EQ(h.IndexOfRow(209), 492);
}

TEST(History, ChangedDrawingReachesTheTwoYearTable)
{
    History h;
    auto changed = R(45, 44, 43, 42, 41, 1);
    h.Store(400, changed);
    EXPECT_EQ(h.DrawCount(), 491);
    EXPECT_EQ(h.TwoYear().Row(h.RowOfIndex(400)), changed);
}

TEST(PeriodTable, Rows)
{
    struct Case {
        int period, first_row, draws, weeks;
    };
    const Case cases[] = {{1, 1, 208, 104}, {2, 105, 104, 52}, {3, 157, 52, 26}, {4, 183, 26, 13}, {5, 197, 12, 6}};
    const History h;
    const TwoYearTable& t = h.TwoYear();
    for (const auto& c : cases) {
        EXPECT_EQ(t.FirstRow(c.period), c.first_row);
        EXPECT_EQ(t.PeriodDraws(c.period), c.draws);
        EXPECT_EQ(PeriodTable::Weeks(c.period), c.weeks);
        EXPECT_EQ(t.PeriodWeeks(c.period), c.weeks);
    }
    EXPECT_EQ(t.FirstRow(6), 209);
}
