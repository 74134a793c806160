// zemplor-data chance: its options, its three layouts read back as a notebook would, and the
// history it tests being the one the program opens (stored entries included).
#include "DataCommandRun.h"
#include "TempDir.h"

#include "chance/ChanceReport.h"
#include "store/GameCatalog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

namespace zemplor {
namespace {

using fixture::Data;

// Each case runs the command with a bad argument and needs three things at once: exit code 2, the
// explaining words on the error stream, and nothing on standard output.
TEST(ChanceCommand, WrongUsageIsToldWithTheUsageLine)
{
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::vector<Case> cases {
        {{"chance", "--kind", "powerball"}, "--kind takes regular or bonus, not 'powerball'"},
        {{"chance", "--period", "5y"}, "--period takes 2y, 1y, 6m, 3m, 6w or all, not '5y'"},
        {{"chance", "--format", "txt"}, "--format takes text, csv or json, not 'txt'"},
        {{"chance", "--period"}, "--period needs a value"},
        {{"chance", "draws.txt"}, "chance takes no FILE, not 'draws.txt'"},
        {{"chance", "--dry-run"}, "unknown option '--dry-run' for chance"},
        {{"--game", "no-such-game", "chance"}, "no game 'no-such-game'"},
    };
    const fixture::TempDir dir;
    for (const Case& c : cases) {
        // The data folder goes in front of the case's own arguments, so a case can still open with
        // --game ahead of the command word.
        std::vector<std::string> args {"--data-dir", dir.path().string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = Data(args);
        EXPECT_EQ(r.code, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // Asking for help is no usage error: the code is 0 and the usage goes to standard output.
    EXPECT_EQ(Data({"chance", "--help"}).code, 0); // the program's usage, which names chance
    EXPECT_NE(Data({"chance", "--help"}).out.find("chance [--kind regular|bonus]"), std::string::npos);
}

TEST(ChanceCommand, TheThreeLayoutsCarryTheReportsFigures)
{
    const fixture::TempDir dir;
    const History history = GameHistory(*FindGame("powerball-2015"));
    // The 3 must match --period=6m below, the third of 2y, 1y, 6m, 3m, 6w, all. The temporary
    // folder holds no stored entries, so the command and this report work from the same drawings.
    const ChanceReport report = MakeChanceReport(history, ChanceKind::Bonus, 3);
    const std::vector<std::string> base {"--data-dir=" + dir.path().string(), "--game=powerball-2015", "chance", "--kind=bonus", "--period=6m"};

    auto text = Data(base);
    ASSERT_EQ(text.code, 0) << text.err;
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')), "Powerball (powerball-2015), PowerBall numbers (1 of 1-26), Past 6 Months: 78 drawings");
    EXPECT_NE(text.out.find("Scorecard of "), std::string::npos);

    auto args = base;
    // The format has to stay the last argument, because the JSON run below replaces args.back().
    args.push_back("--format=csv");
    auto csv = Data(args);
    ASSERT_EQ(csv.code, 0) << csv.err;
    std::istringstream lines(csv.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "test,item,figure,value");
    std::map<std::string, std::string> figures;
    while (std::getline(lines, line)) {
        // Splitting at the last comma leaves test, item and figure together as the key:
        // "report,,period,6m" gives "report,,period" and "6m". An empty item keeps its comma in
        // the key.
        const auto last = line.rfind(',');
        figures[line.substr(0, last)] = line.substr(last + 1);
    }
    // Read back, each figure is the report's double exactly.
    EXPECT_EQ(std::stod(figures.at("evenness,,p")), report.evenness.p);
    // Numbers count from 1 and the vectors from 0, so 7 is at index 6 and 26 at index 25. A
    // missing row makes at() throw, which fails the test.
    EXPECT_EQ(std::stod(figures.at("number,7,p_holm")), report.numbers.numbers[6].p_holm);
    EXPECT_EQ(std::stod(figures.at("current_gap,26,p_any")), report.gaps.current[25].p_any);
    EXPECT_EQ(std::stod(figures.at("rule,'OVERDUE',z")), report.scorecard.rules[2].z);
    EXPECT_EQ(figures.at("report,,period"), "6m");

    args.back() = "--format=json";
    auto json = Data(args);
    ASSERT_EQ(json.code, 0) << json.err;
    const auto j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["draws"], 78);
    EXPECT_EQ(j["numbers"]["each"].size(), 26u);
    // Exact equality holds only if the JSON carries enough digits to give back the same double.
    EXPECT_EQ(j["numbers"]["each"][0]["p"].get<double>(), report.numbers.numbers[0].p);
    EXPECT_EQ(j["scorecard"]["rules"].size(), 5u);
    EXPECT_EQ(j["scorecard"]["rules"][0]["rule"], "HOT");
    EXPECT_EQ(j["ljung_box"]["lags"], 10);
}

TEST(ChanceCommand, AHistoryTooShortForSomeTestsSaysSo)
{
    const fixture::TempDir dir;
    auto r = Data({"--data-dir", dir.path().string(), "--game", "megamillions-2025", "chance", "--format", "json"});
    // Too little history is an answer, not an error: the run still ends with 0, and the scorecard
    // alone is marked unavailable, with 209 drawings needed against 140 held.
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["scorecard"]["available"], false);
    EXPECT_EQ(j["scorecard"]["needed"], 209);
    auto text = Data({"--data-dir", dir.path().string(), "--game", "megamillions-2025", "chance"});
    EXPECT_NE(text.out.find("Scorecard: needs 209 drawings, has 140"), std::string::npos) << text.out;
}

TEST(ChanceCommand, StoredEntriesAreTestedWithTheRest)
{
    const fixture::TempDir dir;
    // The unnamed stream closes at the end of the statement, so the line is on disk before the
    // command reads it. Opening the file again further down empties it first.
    std::ofstream(dir.path() / "draws.txt") << "1997-01-04 3 17 22 35 41 9\n";
    auto r = Data({"--data-dir", dir.path().string(), "chance", "--period", "all", "--format", "json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["draws"], 492);
    // A refused line is told and left out.
    std::ofstream(dir.path() / "draws.txt") << "1997-01-04 3 17 22 35 99 9\n";
    // Only 41 became 99, so that number is what gets the line refused. The count drops from 492 to
    // 491, the history without the entry.
    r = Data({"--data-dir", dir.path().string(), "chance", "--period", "all", "--format", "json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["draws"], 491);
    EXPECT_NE(r.err.find("draws.txt:1: stored entry not used"), std::string::npos) << r.err;
}

} // namespace
} // namespace zemplor
