#include "screens/GenerateRandomSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

using namespace zemplor;

namespace {

Program ProgramAt(long reading)
{
    Program p;
    p.TimeOfDay = [reading] { return reading; };
    return p;
}

// The default game's five numbers; the places after them stay empty.
std::array<std::uint8_t, 5> SetAt(long reading)
{
    Program p = ProgramAt(reading);
    GenerateRandomSet(p);
    EXPECT_EQ(p.state.RandomSet[5], 0);
    EXPECT_EQ(p.state.RandomSet[6], 0);
    std::array<std::uint8_t, 5> five {};
    std::copy_n(p.state.RandomSet.begin(), 5, five.begin());
    return five;
}

// Pearson's statistic of counts against an equal share of their total.
double ChiSquare(const std::array<long, 46>& counts)
{
    long total = 0;
    for (int v = 1; v <= 45; ++v)
        total += counts[std::size_t(v)];
    const double expected = double(total) / 45.0;
    double chi = 0;
    for (int v = 1; v <= 45; ++v) {
        const double d = double(counts[std::size_t(v)]) - expected;
        chi += d * d / expected;
    }
    return chi;
}

} // namespace

TEST(GenerateRandomSet, FiveDifferentNumbersFromOneTo45)
{
    // Readings from midnight to just before the next one, and a few in between.
    for (long reading : {0L, 1L, 99L, 4'320'000L, 8'639'999L}) {
        const auto set = SetAt(reading);
        std::set<int> seen;
        for (auto n : set) {
            EXPECT_GE(n, 1) << "reading " << reading;
            EXPECT_LE(n, 45) << "reading " << reading;
            seen.insert(n);
        }
        EXPECT_EQ(seen.size(), 5U) << "reading " << reading;
    }
}

TEST(GenerateRandomSet, SameClockSameSetMovedClockNewSet)
{
    EXPECT_EQ(SetAt(3'600'123), SetAt(3'600'123));

    // A second call on the same program at the same reading replaces the set by the same set.
    Program p = ProgramAt(777);
    GenerateRandomSet(p);
    const auto first = p.state.RandomSet;
    GenerateRandomSet(p);
    EXPECT_EQ(p.state.RandomSet, first);

    // One hundredth of a second later the set is another one.
    for (long reading = 0; reading < 1000; ++reading)
        EXPECT_NE(SetAt(reading), SetAt(reading + 1)) << "readings " << reading << " and " << reading + 1;
}

TEST(GenerateRandomSet, KeptInTheOrderDrawn)
{
    // Unsorted order must survive: some readings give sets that are not ascending.
    int unsorted = 0;
    for (long reading = 0; reading < 50; ++reading) {
        const auto set = SetAt(reading);
        if (!std::is_sorted(set.begin(), set.end()))
            ++unsorted;
    }
    EXPECT_GT(unsorted, 0);
}

TEST(GenerateRandomSet, UniformOverOneTo45)
{
    // Deterministic readings spread over the day; 9000 sets, 45000 numbers.
    std::array<long, 46> all {};
    std::array<long, 46> first {};
    for (long i = 0; i < 9000; ++i) {
        const long reading = (i * 7919) % 8'640'000;
        const auto set = SetAt(reading);
        for (auto n : set)
            ++all[n];
        ++first[set[0]];
    }
    // 44 degrees of freedom: mean 44, standard deviation about 9.4. A bound of 100 fails only for
    // a plainly skewed generator (a missing value, a doubled one, a range off by one).
    EXPECT_LT(ChiSquare(all), 100.0);
    EXPECT_LT(ChiSquare(first), 100.0);
    EXPECT_EQ(all[0], 0);
    for (int v = 1; v <= 45; ++v)
        EXPECT_GT(all[std::size_t(v)], 700) << "value " << v; // expected 1000
}
