// The build steps that embed the draw histories and the prize tables refuse a bad data file and
// name the line or the field.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The built-in file with one line replaced (line numbers from 1).
std::string BuiltinWith(int line_no, const std::string& replacement)
{
    std::ifstream in(std::string(ZEMPLOR_SOURCE_DIR) + "/data/draws-1992-1997.txt");
    std::string out, line;
    // Counting starts at 1, so a line_no of 0 matches no line and the file comes back unchanged;
    // BuiltinFileIsAccepted gets its good input that way.
    for (int n = 1; std::getline(in, line); ++n)
        out += (n == line_no ? replacement : line) + "\n";
    return out;
}

// Outcome of one generator run. stderr_text holds standard output as well, since the commands
// merge the two streams, and GeneratePrizes appends a marker of its own.
struct Run {
    int exit_code;
    std::string stderr_text;
};

Run RunDrawgen(const std::string& arguments)
{
    std::string cmd = std::string(ZEMPLOR_DRAWGEN) + " " + arguments + " 2>&1";
    Run r {0, {}};
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 512> buf {};
    // A line longer than 511 characters arrives in pieces, and appending them restores it. Reading
    // to the end before pclose also keeps the generator from blocking on a full pipe.
    while (fgets(buf.data(), int(buf.size()), p))
        r.stderr_text += buf.data();
    int status = pclose(p);
    // pclose returns a wait status, not an exit code. Anything but a normal exit becomes -1, so it
    // cannot pass for the 1 that the refusal tests expect.
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

Run Generate(const std::string& data)
{
    // The process id keeps test programs running at the same time apart; calls within one process
    // share the directory and overwrite in.txt.
    auto dir = std::filesystem::temp_directory_path() / ("zemplor-drawgen-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the generator opens it.
    std::ofstream(dir / "in.txt") << data;
    std::string cmd = std::string(ZEMPLOR_DRAWGEN) + " " + (dir / "in.txt").string() + " " + (dir / "out.cpp").string() + " 2>&1";
    Run r {0, {}};
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 512> buf {};
    while (fgets(buf.data(), int(buf.size()), p))
        r.stderr_text += buf.data();
    int status = pclose(p);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(DrawTableBuild, BuiltinFileIsAccepted)
{
    auto r = Generate(BuiltinWith(0, ""));
    EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
}

TEST(DrawTableBuild, BadLinesFailTheBuildNamingTheLine)
{
    struct Case {
        int line;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {3, "1992-05-02 1 8 10 28 35 10", ":3: date 1992-05-02 out of sequence (expected 1992-04-29)"},
        {3, "1992-04-30 1 8 10 28 35 10", ":3: date 1992-04-30 is not a Wednesday or Saturday"},
        {100, "1993-04-03 1 8 10 28 46 10", ":100: number 46 outside 1..45"},
        {101, "1993-04-07 1 8 10 28 35 0", ":101: number 0 outside 1..45"},
        {7, "1992-05-13 3 6 13 33 3 37", ":7: regular number 3 repeated"},
        {8, "1992-05-16 2 9 19 28 30", ":8: expected a date and 6 numbers"},
        {9, "garbage", ":9: expected a date and 6 numbers"},
    };
    for (const auto& c : cases) {
        auto r = Generate(BuiltinWith(c.line, c.text));
        EXPECT_EQ(r.exit_code, 1) << c.text;
        EXPECT_NE(r.stderr_text.find(c.message), std::string::npos) << c.text << "\n" << r.stderr_text;
    }
}

} // namespace

namespace {

// The games' folder copied, with one line of one game's file replaced (0: none; -1: the file left out).
Run GenerateGames(const std::string& id, int line_no, const std::string& replacement)
{
    namespace fs = std::filesystem;
    auto dir = fs::temp_directory_path() / ("zemplor-drawgen-games-" + std::to_string(getpid()));
    // Files left by an earlier process with the same id would defeat the case that leaves a game's
    // file out, so the copy starts from an empty directory.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(fs::path(ZEMPLOR_SOURCE_DIR) / "data" / "games")) {
        if (e.path().stem() == id && line_no < 0)
            continue;
        std::ifstream in(e.path());
        std::ofstream out(dir / e.path().filename());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            out << (e.path().stem() == id && n == line_no ? replacement : line) << "\n";
    }
    auto r = RunDrawgen("--games " + dir.string() + " " + (dir / "out.cpp").string());
    fs::remove_all(dir);
    return r;
}

} // namespace

TEST(DrawTableBuild, EveryGamesFileIsCheckedWithItsRangesAndSchedule)
{
    // The text after << is evaluated only when the check fails, so the second generator run
    // happens only then.
    EXPECT_EQ(GenerateGames("", 0, "").exit_code, 0) << GenerateGames("", 0, "").stderr_text;
    struct Case {
        const char* id;
        int line;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        // Before 2021-08-23 a Monday is no draw day of Powerball; line 615 is its first Monday drawing.
        {"powerball-2015", 614, "2021-08-23 17 36 47 60 61 15", "powerball-2015.txt:614: date 2021-08-23 out of sequence (expected 2021-08-21)"},
        {"powerball-2015", 2, "2015-10-12 12 27 29 43 68 1", "powerball-2015.txt:2: date 2015-10-12 is not a Wednesday or Saturday"},
        {"powerball-2015", 2, "2015-10-14 12 27 29 43 68 1", "powerball-2015.txt:2: date 2015-10-14 out of sequence (expected 2015-10-10)"},
        {"powerball-2015", 3, "2015-10-14 15 20 29 31 70 1", "powerball-2015.txt:3: regular number 70 outside 1..69"},
        {"powerball-2015", 3, "2015-10-14 15 20 29 31 40 27", "powerball-2015.txt:3: PowerBall 27 outside 1..26"},
        {"powerball-1997", 1, "1997-11-01 22 25 28 33 33 20", "powerball-1997.txt:1: regular number 33 repeated"},
        {"powerball-1997", 1, "1997-10-29 22 25 28 33 37 20", "powerball-1997.txt:1: date 1997-10-29 is before the first drawing"},
        // Mega Millions numbers where a Powerball 2012 drawing stands, and the other way round.
        {"powerball-2012", 1, "2012-01-18 6 29 34 44 70 12", "powerball-2012.txt:1: regular number 70 outside 1..59"},
        {"megamillions-2025", 2, "2025-04-12 15 37 38 56 58 19", "megamillions-2025.txt:2: date 2025-04-12 is not a Tuesday or Friday"},
        {"megamillions-2017", 5, "garbage", "megamillions-2017.txt:5: expected a date and 6 numbers"},
        {"megamillions-2025", -1, "", "megamillions-2025.txt: cannot open"},
    };
    for (const auto& c : cases) {
        auto r = GenerateGames(c.id, c.line, c.text);
        EXPECT_EQ(r.exit_code, 1) << c.text;
        EXPECT_NE(r.stderr_text.find(c.message), std::string::npos) << c.text << "\n" << r.stderr_text;
    }
}

namespace {

// data/prizes.json with the first `from` replaced by `to` (nothing when from is empty), through the
// generator.
Run GeneratePrizes(const std::string& from, const std::string& to)
{
    namespace fs = std::filesystem;
    std::ifstream in(std::string(ZEMPLOR_SOURCE_DIR) + "/data/prizes.json", std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!from.empty()) {
        const auto at = text.find(from);
        // A case whose search text has gone from the data file must fail with a reason instead of
        // testing the unchanged file; -2 matches none of the expected exit codes.
        if (at == std::string::npos)
            return {-2, "no '" + from + "' in data/prizes.json"};
        text.replace(at, from.size(), to);
    }
    auto dir = fs::temp_directory_path() / ("zemplor-drawgen-prizes-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prizes.json", std::ios::binary) << text;
    auto r = RunDrawgen("--prizes " + (dir / "prizes.json").string() + " " + (dir / "out.cpp").string());
    // Whether out.cpp exists has to be noted before the directory goes; the marker carries the
    // answer to the tests.
    r.stderr_text += fs::exists(dir / "out.cpp") ? "[written]" : "";
    fs::remove_all(dir);
    return r;
}

} // namespace

TEST(DrawTableBuild, PrizeTablesAreCheckedAsADefinitionsAreAndNamedByField)
{
    const auto good = GeneratePrizes("", "");
    EXPECT_EQ(good.exit_code, 0) << good.stderr_text;
    EXPECT_NE(good.stderr_text.find("[written]"), std::string::npos);
    struct Case {
        std::string from, to;
        std::string message;
    };
    // Only the first match in the file is edited, so a text that several tables could share, such
    // as the price, changes the earliest one. Indexes in the messages count from 0: tiers[1] is
    // the second tier.
    const Case cases[] = {
        {"\"tables\": [", "\"tables\": [[", "prizes.json: not valid JSON"},
        {"\"about\"", "\"abut\"", "prizes.json: abut: unknown field"},
        {"\"currency\": \"USD\"", "\"currncy\": \"USD\"", "prizes.json: tables[0].currncy: unknown field"},
        {"\"game\": \"powerball-1997\",", "", "prizes.json: tables[0].game: missing"},
        {"\"price\": 1,", "\"price\": 0,", "prizes.json: tables[0].price: must be an amount above 0"},
        {"\"until\": \"2002-10-05\"", "\"until\": \"1997-10-05\"", "prizes.json: tables[0].until: comes before from"},
        // Powerball 1997 draws five regular numbers and one PowerBall: no line matches six.
        {"\"match\": \"5+1\"", "\"match\": \"6+1\"", "prizes.json: tables[0].tiers[0].match: '6+1': a line matches 0 to 5 regular numbers"},
        {"\"kind\": \"fixed\", \"prize\": 100000}", "\"kind\": \"fixed\"}",
         "prizes.json: tables[0].tiers[1].prize: missing (a fixed tier has a set prize)"},
        {"\"kind\": \"jackpot\"", "\"kind\": \"grand\"",
         "prizes.json: tables[0].tiers[0].kind: must be one of jackpot, fixed, pari-mutuel, free-play, annuity"},
        // The second table of UK Lotto begins on the last day of the first.
        {"\"from\": \"2018-11-21\"", "\"from\": \"2018-11-17\"", "prizes.json: tables[13].from: must come after the until of the table before"},
        {"\"times\": 3,", "\"times\": 0,", "prizes.json: tables[7].multiplier[1].times: must be a whole number from 1 to 100"},
    };
    for (const auto& c : cases) {
        auto r = GeneratePrizes(c.from, c.to);
        EXPECT_EQ(r.exit_code, 1) << c.to << "\n" << r.stderr_text;
        EXPECT_NE(r.stderr_text.find(c.message), std::string::npos) << c.to << "\n" << r.stderr_text;
        // A refused file must leave no out.cpp behind. The directory started empty, so a marker
        // here could only come from this run.
        EXPECT_EQ(r.stderr_text.find("[written]"), std::string::npos) << c.to;
    }
}
