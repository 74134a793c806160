// The games that ship with the program: every one's figures worked out here from its data file,
// with a reader of this test's own, and compared with what the program has built in.
#include "history/BuiltinGames.h"
#include "history/DrawDate.h"
#include "history/DrawNumbers.h"
#include "history/GameDrawLine.h"
#include "history/NumberKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace zemplor;

namespace {

constexpr WeekdaySet Mon = 1 << 1, Tue = 1 << 2, Wed = 1 << 3, Thu = 1 << 4, Fri = 1 << 5, Sat = 1 << 6;

// A game's shape: k regular numbers, m bonus numbers of bonus_min.. (or of the same drum).
struct Shape {
    int k = 5;
    int m = 1;
    int bonus_min = 1;
    bool same_drum = false;
};

struct Expected {
    const char* id;
    const char* name;
    const char* bonus_name;
    int regular_max;
    int bonus_max;
    WeekdaySet days;
    CivilDate change;        // a second set of days from this date on (none: year 0)
    WeekdaySet days_after;
    int count;
    CivilDate first;
    CivilDate last;
    Shape shape {};
};

// From the table of data/README.md.
const Expected kGames[] = {
    {"powerball-1997", "Powerball", "PowerBall", 49, 42, Wed | Sat, {}, 0, 515, {1997, 11, 1}, {2002, 10, 5}},
    {"powerball-2002", "Powerball", "PowerBall", 53, 42, Wed | Sat, {}, 0, 302, {2002, 10, 9}, {2005, 8, 27}},
    {"powerball-2005", "Powerball", "PowerBall", 55, 42, Wed | Sat, {}, 0, 350, {2005, 8, 31}, {2009, 1, 3}},
    {"powerball-2009", "Powerball", "PowerBall", 59, 39, Wed | Sat, {}, 0, 316, {2009, 1, 7}, {2012, 1, 14}},
    {"powerball-2012", "Powerball", "PowerBall", 59, 35, Wed | Sat, {}, 0, 388, {2012, 1, 18}, {2015, 10, 3}},
    {"powerball-2015", "Powerball", "PowerBall", 69, 26, Wed | Sat, {2021, 8, 23}, Mon | Wed | Sat, 1390, {2015, 10, 7}, {2026, 8, 5}},
    {"megamillions-2017", "Mega Millions", "Mega Ball", 70, 25, Tue | Fri, {}, 0, 776, {2017, 10, 31}, {2025, 4, 4}},
    {"megamillions-2025", "Mega Millions", "Mega Ball", 70, 24, Tue | Fri, {}, 0, 140, {2025, 4, 8}, {2026, 8, 7}},
    {"euromillions-2004", "EuroMillions", "Lucky Stars", 50, 9, Fri, {}, 0, 378, {2004, 2, 13}, {2011, 5, 6}, {5, 2}},
    {"euromillions-2011", "EuroMillions", "Lucky Stars", 50, 11, Tue | Fri, {}, 0, 562, {2011, 5, 10}, {2016, 9, 23}, {5, 2}},
    {"euromillions-2016", "EuroMillions", "Lucky Stars", 50, 12, Tue | Fri, {}, 0, 1034, {2016, 9, 27}, {2026, 8, 21}, {5, 2}},
    {"eurojackpot-2012", "EuroJackpot", "Euro", 50, 8, Fri, {}, 0, 133, {2012, 3, 23}, {2014, 10, 3}, {5, 2}},
    {"eurojackpot-2014", "EuroJackpot", "Euro", 50, 10, Fri, {}, 0, 389, {2014, 10, 10}, {2022, 3, 18}, {5, 2}},
    {"eurojackpot-2022", "EuroJackpot", "Euro", 50, 12, Fri, {2022, 3, 29}, Tue | Fri, 460, {2022, 3, 25}, {2026, 8, 18}, {5, 2}},
    {"uk-lotto-2015", "UK Lotto", "Bonus Ball", 59, 59, Wed | Sat, {}, 0, 1113, {2015, 10, 10}, {2026, 6, 6}, {6, 1, 1, true}},
    {"lotto649-1982", "Lotto 6/49", "Bonus", 49, 49, Sat, {1985, 9, 11}, Wed | Sat, 4458, {1982, 6, 12}, {2026, 10, 10},
     {6, 1, 1, true}},
    {"lottomax-2009", "Lotto Max", "Bonus", 49, 49, Fri, {}, 0, 503, {2009, 9, 25}, {2019, 5, 10}, {7, 1, 1, true}},
    {"lottomax-2019", "Lotto Max", "Bonus", 50, 50, Tue | Fri, {}, 0, 722, {2019, 5, 14}, {2026, 4, 10}, {7, 1, 1, true}},
    {"lottomax-2026", "Lotto Max", "Bonus", 52, 52, Tue | Fri, {}, 0, 53, {2026, 4, 14}, {2026, 10, 13}, {7, 1, 1, true}},
    {"lotto6aus49-2013", "Lotto 6aus49", "Superzahl", 49, 9, Wed | Sat, {}, 0, 1389, {2013, 5, 4}, {2026, 8, 22}, {6, 1, 0}},
    {"au-powerball-2018", "AU Powerball", "Powerball", 35, 20, Thu, {}, 0, 427, {2018, 4, 19}, {2026, 6, 18}, {7, 1}},
    {"oz-lotto-2005", "Oz Lotto", "Supps", 45, 45, Tue, {}, 0, 865, {2005, 10, 18}, {2022, 5, 10}, {7, 2, 1, true}},
    {"oz-lotto-2022", "Oz Lotto", "Supps", 47, 47, Tue, {}, 0, 215, {2022, 5, 17}, {2026, 6, 23}, {7, 3, 1, true}},
};

struct FileDraw {
    CivilDate date;
    std::vector<int> regular;
    std::vector<int> bonus;
};

// A line of a data file: the date, then k regular and m bonus numbers, nothing else.
std::vector<FileDraw> ReadDataFile(const std::string& id, const Shape& shape)
{
    std::ifstream in(std::string(ZEMPLOR_SOURCE_DIR) + "/data/games/" + id + ".txt");
    EXPECT_TRUE(in) << id;
    std::vector<FileDraw> out;
    std::string line;
    while (std::getline(in, line)) {
        FileDraw d;
        std::istringstream fields(line);
        char dash1 = 0, dash2 = 0;
        fields >> d.date.year >> dash1 >> d.date.month >> dash2 >> d.date.day;
        std::vector<int> n;
        for (int v; fields >> v;)
            n.push_back(v);
        if (!fields.eof() || dash1 != '-' || dash2 != '-' || int(n.size()) != shape.k + shape.m) {
            ADD_FAILURE() << id << ": cannot read '" << line << "'";
            continue;
        }
        d.regular.assign(n.begin(), n.begin() + shape.k);
        d.bonus.assign(n.begin() + shape.k, n.end());
        out.push_back(d);
    }
    return out;
}

std::vector<int> Listed(const NumberList& list) { return {list.begin(), list.end()}; }

WeekdaySet DaysOn(const Expected& e, const CivilDate& d) { return e.change.year && d >= e.change ? e.days_after : e.days; }

} // namespace

TEST(BuiltinGames, TheDefaultGameComesFirstWithTheHistoryOfToday)
{
    auto games = BuiltinGames();
    ASSERT_EQ(games.size(), std::size(kGames) + 1);
    EXPECT_EQ(*games[0].game, DefaultGame());
    EXPECT_EQ(games[0].game->id, DefaultGameId);
    EXPECT_TRUE(games[0].game->computed_dates);
    EXPECT_EQ(games[0].draws.size(), 491u);
    EXPECT_TRUE(games[0].dates.empty());
    EXPECT_EQ(FindBuiltinGame(DefaultGameId), &games[0]);
    EXPECT_EQ(FindBuiltinGame("lotto-america"), nullptr);
    EXPECT_EQ(FindBuiltinGame(""), nullptr);
}

TEST(BuiltinGames, EveryLaterGameHoldsItsDataFile)
{
    auto games = BuiltinGames();
    for (std::size_t i = 0; i < std::size(kGames); ++i) {
        const Expected& e = kGames[i];
        SCOPED_TRACE(e.id);
        const BuiltinGame* found = FindBuiltinGame(e.id);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found, &games[i + 1]) << "in the order they were played";
        const Game& game = *found->game;
        EXPECT_EQ(game.name, e.name);
        EXPECT_EQ(game.bonus_name, e.bonus_name);
        EXPECT_EQ(game.NumberCount(Regular), e.regular_max);
        EXPECT_EQ(game.bonus_max, e.bonus_max);
        EXPECT_EQ(game.NumberCount(PowerBall), e.bonus_max - e.shape.bonus_min + 1);
        EXPECT_EQ(game.regular_count, e.shape.k);
        EXPECT_EQ(game.bonus_count, e.shape.m);
        EXPECT_EQ(game.bonus_min, e.shape.bonus_min);
        EXPECT_EQ(game.bonus_same_drum, e.shape.same_drum);
        EXPECT_EQ(ShapeFault(game), "");
        EXPECT_EQ(game.first_draw, e.first);
        EXPECT_FALSE(game.computed_dates);

        auto file = ReadDataFile(e.id, e.shape);
        ASSERT_EQ(int(file.size()), e.count);
        ASSERT_EQ(found->draws.size(), file.size());
        ASSERT_EQ(found->dates.size(), file.size());
        EXPECT_EQ(found->dates.front(), e.first);
        EXPECT_EQ(found->dates.back(), e.last);

        int top_regular = 0, top_bonus = 0, low_bonus = 99;
        std::set<int> weekdays_seen;
        for (std::size_t k = 0; k < file.size(); ++k) {
            EXPECT_EQ(Listed(RegularNumbers(found->draws[k], game)), file[k].regular) << "drawing " << k;
            EXPECT_EQ(Listed(BonusNumbers(found->draws[k], game)), file[k].bonus) << "drawing " << k;
            for (int v : file[k].bonus) {
                if (e.shape.same_drum) {
                    EXPECT_EQ(std::count(file[k].regular.begin(), file[k].regular.end(), v), 0) << "drawing " << k;
                }
            }
            EXPECT_EQ(found->dates[k], file[k].date) << "drawing " << k;
            const int wd = WeekdayOf(file[k].date);
            EXPECT_TRUE((DaysOn(e, file[k].date) >> wd) & 1) << "drawing " << k << " on weekday " << wd;
            EXPECT_TRUE(game.schedule.IsDrawDay(file[k].date)) << "drawing " << k;
            weekdays_seen.insert(wd);
            for (int v : file[k].regular)
                top_regular = std::max(top_regular, v);
            for (int v : file[k].bonus) {
                top_bonus = std::max(top_bonus, v);
                low_bonus = std::min(low_bonus, v);
            }
            // No draw day between two drawings: the schedule's next day is the next drawing.
            if (k + 1 < file.size()) {
                EXPECT_EQ(game.schedule.NextAfter(file[k].date), file[k + 1].date) << "after drawing " << k;
                long gap = DaysFromCivil(file[k + 1].date) - DaysFromCivil(file[k].date);
                for (long day = 1; day < gap; ++day) {
                    CivilDate between = CivilFromDays(DaysFromCivil(file[k].date) + day);
                    EXPECT_FALSE((DaysOn(e, between) >> WeekdayOf(between)) & 1) << "no drawing on a draw day after " << k;
                }
            }
        }
        // The top of each range really occurs.
        EXPECT_EQ(top_regular, e.regular_max);
        EXPECT_EQ(top_bonus, e.bonus_max);
        EXPECT_EQ(low_bonus, e.shape.bonus_min);
        std::set<int> scheduled;
        for (int d = 0; d < 7; ++d)
            if (((e.days | e.days_after) >> d) & 1)
                scheduled.insert(d);
        EXPECT_EQ(weekdays_seen, scheduled);
        EXPECT_EQ(game.schedule.CurrentDrawsPerWeek(), std::popcount(unsigned(e.days_after ? e.days_after : e.days)));
    }
}

TEST(DrawSchedule, DaysAroundAChangeOfSchedule)
{
    const Game& pb = *FindBuiltinGame("powerball-2015")->game;
    struct Case {
        CivilDate day;
        bool draw_day;
        CivilDate next;
    };
    const Case cases[] = {
        {{2015, 10, 6}, false, {2015, 10, 7}},  // before the first drawing: the first one is next
        {{2015, 10, 7}, true, {2015, 10, 10}},
        {{2021, 8, 16}, false, {2021, 8, 18}},  // a Monday before Mondays were draw days
        {{2021, 8, 21}, true, {2021, 8, 23}},   // Saturday, then the first Monday drawing
        {{2021, 8, 23}, true, {2021, 8, 25}},
        {{2021, 8, 24}, false, {2021, 8, 25}},
        {{2026, 8, 5}, true, {2026, 8, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatIsoDate(c.day));
        EXPECT_EQ(pb.schedule.IsDrawDay(c.day), c.draw_day);
        EXPECT_EQ(pb.schedule.NextAfter(c.day), c.next);
    }
    // A step without draw days is passed over.
    DrawSchedule paused({{{2020, 1, 1}, Wed}, {{2020, 3, 1}, 0}, {{2020, 6, 1}, Fri}});
    EXPECT_EQ(paused.NextAfter({2020, 2, 26}), (CivilDate {2020, 6, 5}));
    EXPECT_FALSE(paused.IsDrawDay({2020, 3, 4}));
    EXPECT_EQ(DrawSchedule().CurrentDrawsPerWeek(), 0);
}

TEST(DrawSchedule, TheDefaultGameKeepsItsComputedDates)
{
    const Game& game = DefaultGame();
    EXPECT_EQ(game.schedule.CurrentDrawsPerWeek(), 2);
    // The schedule and the computed dates agree over the whole built-in history and beyond.
    CivilDate d = game.first_draw;
    for (int k = 0; k < 700; ++k) {
        ASSERT_EQ(d, CivilDateOfDraw(k)) << k;
        d = game.schedule.NextAfter(d);
    }
}

TEST(GameDrawLine, AHistoryStartsOnTheFirstDrawingAndLeavesNoGap)
{
    const Game& mm = *FindBuiltinGame("megamillions-2025")->game;
    struct Case {
        const char* text;
        int count;
        int error_line;
        const char* error;
    };
    const Case cases[] = {
        {"", 0, 0, ""},
        {"# notes and blank lines are skipped\n\n2025-04-08 10 16 50 60 61 17\r\n2025-04-11 15 37 38 56 58 19", 2, 0, ""},
        {"2025-04-11 15 37 38 56 58 19\n", 0, 1, "date 2025-04-11 out of sequence (expected 2025-04-08)"},
        {"2025-04-08 10 16 50 60 61 17\n2025-04-15 6 10 13 24 63 2\n", 0, 2,
         "date 2025-04-15 out of sequence (expected 2025-04-11)"},
        {"2025-04-08 10 16 50 60 61 17\n2025-04-08 10 16 50 60 61 17\n", 0, 2,
         "date 2025-04-08 out of sequence (expected 2025-04-11)"},
        {"2025-04-08 10 16 50 60 61 17\n\n2025-04-11 15 37 38 56 58 99\n", 0, 3, "Mega Ball 99 outside 1..24"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto h = ReadGameHistoryText(mm, c.text);
        EXPECT_EQ(int(h.draws.size()), c.count);
        EXPECT_EQ(h.dates.size(), h.draws.size());
        EXPECT_EQ(h.error_line, c.error_line);
        EXPECT_EQ(h.error, c.error);
    }
}
