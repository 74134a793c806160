#include "TempDir.h"
#include "store/EntryStore.h"
#include "store/HistoryImport.h"
#include "store/ImportPlan.h"
#include "tools/DataCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace zemplor;
using zemplor::fixture::TempDir;

namespace {

DrawRecord R(int a, int b, int c, int d, int e, int pb)
{
    return DrawRecord {{std::uint8_t(a), std::uint8_t(b), std::uint8_t(c), std::uint8_t(d), std::uint8_t(e), std::uint8_t(pb)}};
}

struct Run {
    int code = -1;
    std::string out;
    std::string err;
};

Run Data(std::vector<std::string> args)
{
    std::istringstream in;
    std::ostringstream out, err;
    Run r;
    r.code = RunDataCommand(args, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The first three drawings after the built-in history, as the store writes them.
const std::string kStoreText = "1997-01-04 1 12 16 25 29 43\n"
                               "1997-01-08 7 14 22 37 45 18\n"
                               "1997-01-11 2 18 26 29 42 7\n";

struct Layout {
    const char* name;
    std::string text;
};

const std::vector<Layout>& Layouts()
{
    static const std::vector<Layout> layouts {
        {"the store's own", kStoreText},
        {"csv with header, ISO dates", "Date,N1,N2,N3,N4,N5,PB\n1997-01-04,1,12,16,25,29,43\n1997-01-08,7,14,22,37,45,18\n"
                                       "1997-01-11,2,18,26,29,42,7\n"},
        {"semicolons, DD.MM.YYYY, no header", "04.01.1997;01;12;16;25;29;43\n08.01.1997;07;14;22;37;45;18\n"
                                              "11.01.1997;02;18;26;29;42;07\n"},
        {"tabs, MM/DD/YYYY, header", "Draw Date\tWB1\tWB2\tWB3\tWB4\tWB5\tPB\n01/04/1997\t1\t12\t16\t25\t29\t43\n"
                                     "1/8/1997\t7\t14\t22\t37\t45\t18\n01/11/1997\t2\t18\t26\t29\t42\t7\n"},
        {"six numbers in one quoted cell, a multiplier column",
            "\"Draw Date\",\"Winning Numbers\",\"Multiplier\"\n\"01/04/1997\",\"01 12 16 25 29 43\",\"2\"\n"
            "\"01/08/1997\",\"07 14 22 37 45 18\",\"3\"\n\"01/11/1997\",\"02 18 26 29 42 07\",\"\"\n"},
        {"six numbers in one cell after a comma", "1997-01-04,1 12 16 25 29 43\n1997-01-08,7 14 22 37 45 18\n"
                                                  "1997-01-11,2 18 26 29 42 7\n"},
        {"DD/MM/YYYY, told by the dates that are drawing days only day first",
            "Date;B1;B2;B3;B4;B5;PB\n04/01/1997;1;12;16;25;29;43\n08/01/1997;7;14;22;37;45;18\n11/01/1997;2;18;26;29;42;7\n"},
        {"DD-Mon-YYYY, blanks", "04-Jan-1997  1 12 16 25 29 43\n08-JAN-1997 7 14 22 37 45 18\n11-January-1997 2 18 26 29 42 7\n"},
        {"newest first", "1997-01-11 2 18 26 29 42 7\n1997-01-08 7 14 22 37 45 18\n1997-01-04 1 12 16 25 29 43\n"},
        {"the export's csv, with the running number", "draw,date,n1,n2,n3,n4,n5,powerball\n491,1997-01-04,1,12,16,25,29,43\n"
                                                      "492,1997-01-08,7,14,22,37,45,18\n493,1997-01-11,2,18,26,29,42,7\n"},
        {"a weekday before the date, CRLF, byte-order mark, notes and blank lines",
            "\xEF\xBB\xBF# my numbers\r\nSat, 1997-01-04, 1, 12, 16, 25, 29, 43\r\n\r\nWed, 1997-01-08, 7, 14, 22, 37, 45, 18\r\n"
            "Sat, 1997-01-11, 2, 18, 26, 29, 42, 7"},
    };
    return layouts;
}

TEST(HistoryImportLayouts, EveryLayoutGivesTheSameDrawingsAndImportsAsTheStoreWritesThem)
{
    const std::vector<ParsedDraw> expected {
        {491, {1997, 1, 4}, R(1, 12, 16, 25, 29, 43)},
        {492, {1997, 1, 8}, R(7, 14, 22, 37, 45, 18)},
        {493, {1997, 1, 11}, R(2, 18, 26, 29, 42, 7)},
    };
    for (const auto& layout : Layouts()) {
        SCOPED_TRACE(layout.name);
        TempDir dir;
        auto file = dir.Write("history.txt", layout.text);
        HistoryFile read = ReadHistoryFile(file);
        ASSERT_EQ(read.error, "");
        std::vector<ParsedDraw> got;
        for (const auto& line : read.lines) {
            EXPECT_NE(line.kind, HistoryLine::Kind::Refused) << line.number << ": " << line.reason;
            if (line.kind == HistoryLine::Kind::Drawing)
                got.push_back(line.draw);
        }
        std::sort(got.begin(), got.end(), [](const ParsedDraw& a, const ParsedDraw& b) { return a.index < b.index; });
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].index, expected[i].index);
            EXPECT_EQ(got[i].date, expected[i].date);
            EXPECT_EQ(got[i].record, expected[i].record);
        }

        auto run = Data({"--data-dir", (dir / "data").string(), "import", file.string()});
        EXPECT_EQ(run.code, ExitOk) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(TempDir::Read(dir / "data" / "draws.txt"), kStoreText);
    }
}

TEST(HistoryImportLayouts, PowerBallMayEqualARegularNumber)
{
    auto lines = ParseHistoryText("1997-01-04 1 12 16 25 29 29\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, HistoryLine::Kind::Drawing) << lines[0].reason;
}

TEST(HistoryImportLayouts, ForeignDateForms)
{
    struct Case {
        const char* text;
        std::optional<CivilDate> date;
    };
    const Case cases[] = {
        {"1997-01-04", CivilDate {1997, 1, 4}},
        {"1997-1-4", CivilDate {1997, 1, 4}},
        {"01/04/1997", CivilDate {1997, 1, 4}}, // month first unless told
        {"04.01.1997", CivilDate {1997, 1, 4}}, // day first
        {"04-Jan-1997", CivilDate {1997, 1, 4}},
        {"4-sep-1996", CivilDate {1996, 9, 4}},
        {"1997-02-30", CivilDate {1997, 2, 30}}, // a form, not a day: ParseDrawLine refuses it
        {"1997/01/04", std::nullopt},
        {"97-01-04", std::nullopt},
        {"04-Jax-1997", std::nullopt},
        {"04-Ja-1997", std::nullopt},
        {"1997-01-04-05", std::nullopt},
        {"12", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadForeignDate(c.text), c.date);
    }
}

// A good first line, so that the line under test is never taken for a header.
constexpr const char* kGoodFirst = "1997-01-04 1 12 16 25 29 43\n";

TEST(HistoryImportRefusals, EveryBadLineGetsItsReason)
{
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"1997-02-30 1 2 3 4 5 6", "bad date '1997-02-30'"},
        {"02/30/1997,1,2,3,4,5,6", "bad date '02/30/1997'"},
        {"1997-13-01 1 2 3 4 5 6", "bad date '1997-13-01'"},
        {"1997/01/08 1 2 3 4 5 6", "bad date '1997/01/08' (expected YYYY-MM-DD, MM/DD/YYYY, DD.MM.YYYY or DD-Mon-YYYY)"},
        {"08-Jnu-1997 1 2 3 4 5 6", "bad date '08-Jnu-1997' (expected YYYY-MM-DD, MM/DD/YYYY, DD.MM.YYYY or DD-Mon-YYYY)"},
        {"hello there", "no date (expected YYYY-MM-DD, MM/DD/YYYY, DD.MM.YYYY or DD-Mon-YYYY)"},
        {"1 2 3 4 5 6", "no date (expected YYYY-MM-DD, MM/DD/YYYY, DD.MM.YYYY or DD-Mon-YYYY)"},
        {"1997-01-05 1 2 3 4 5 6", "date 1997-01-05 is not a Wednesday or Saturday"},
        {"05.01.1997;1;2;3;4;5;6", "date 05.01.1997 is not a Wednesday or Saturday"},
        {"1992-04-18 1 2 3 4 5 6", "date 1992-04-18 is before the first drawing (1992-04-22)"},
        {"1997-01-08 1 12 16 25 29 46", "number 46 outside 1..45"},
        {"1997-01-08 0 12 16 25 29 43", "number 0 outside 1..45"},
        {"1997-01-08,-3,12,16,25,29,43", "number -3 outside 1..45"},
        {"1997-01-08 1 12 12 25 29 43", "regular number 12 repeated"},
        {"1997-01-08,29,12,16,25,29,43", "regular number 29 repeated"},
        {"1997-01-08 1 12 16 25 29", "expected 6 numbers after the date (5 regular numbers and the PowerBall), found 5"},
        {"1997-01-08 1 12 16 25 29 43 7", "expected 6 numbers after the date (5 regular numbers and the PowerBall), found 7"},
        {"1997-01-08", "expected 6 numbers after the date (5 regular numbers and the PowerBall), found 0"},
        {"1997-01-08 1 12 x 25 29 43", "'x' is not a number"},
        {"1997-01-08 1 12 1.5 25 29 43", "'1.5' is not a number"},
        {"1997-01-04 1 12 16 25 29 44", "the drawing of 1997-01-04 is already on line 1 with other numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TempDir dir;
        auto file = dir.Write("bad.txt", std::string(kGoodFirst) + c.line + "\n");
        HistoryFile read = ReadHistoryFile(file);
        ASSERT_EQ(read.lines.size(), 2u);
        EXPECT_EQ(read.lines[0].kind, HistoryLine::Kind::Drawing);
        EXPECT_EQ(read.lines[1].kind, HistoryLine::Kind::Refused);
        EXPECT_EQ(read.lines[1].reason, c.reason);

        // check and import say the same, as zemplor-data: FILE:LINE: reason, and import writes nothing.
        const std::string expected = "zemplor-data: " + file.string() + ":2: " + c.reason + "\n";
        auto check = Data({"--data-dir", (dir / "data").string(), "check", file.string()});
        EXPECT_EQ(check.code, ExitRefused);
        EXPECT_EQ(check.err, expected);
        auto import = Data({"--data-dir", (dir / "data").string(), "import", file.string()});
        EXPECT_EQ(import.code, ExitRefused);
        EXPECT_EQ(import.err, expected + "zemplor-data: " + file.string() + ": nothing imported\n");
        EXPECT_FALSE(std::filesystem::exists(dir / "data"));
    }
}

TEST(HistoryImportRefusals, AnIdenticalRepeatIsNoConflict)
{
    auto lines = ParseHistoryText(std::string(kGoodFirst) + "04.01.1997;1;12;16;25;29;43\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].kind, HistoryLine::Kind::Drawing) << lines[1].reason;
}

TEST(HistoryImportRefusals, OnlyTheFirstLineCanBeAHeader)
{
    auto lines = ParseHistoryText("Date,N1,N2,N3,N4,N5,PB\n1997-01-04,1,12,16,25,29,43\nDate,N1,N2,N3,N4,N5,PB\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].kind, HistoryLine::Kind::Skipped);
    EXPECT_EQ(lines[1].kind, HistoryLine::Kind::Drawing);
    EXPECT_EQ(lines[2].kind, HistoryLine::Kind::Refused);
}

TEST(HistoryImportRefusals, UnprintableBytesAreNotEchoed)
{
    auto lines = ParseHistoryText(std::string(kGoodFirst) + "1997-01-08 1 12 \x01\xff 25 29 43\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].kind, HistoryLine::Kind::Refused);
    TempDir dir;
    auto file = dir.Write("bad.txt", std::string(kGoodFirst) + "1997-01-08 1 12 \x01\xff 25 29 43\n");
    auto check = Data({"--data-dir", (dir / "data").string(), "check", file.string()});
    EXPECT_EQ(check.err, "zemplor-data: " + file.string() + ":2: '\\x01\\xFF' is not a number\n");
}

class HistoryImportStore : public testing::Test {
protected:
    std::string DataDir() const { return (dir / "data").string(); }
    std::filesystem::path Store() const { return dir / "data" / "draws.txt"; }
    TempDir dir;
};

TEST_F(HistoryImportStore, AGapInTheNewDrawingsIsRefusedAndNothingIsWritten)
{
    const std::string stored = "1996-05-29 5 10 20 30 40 1\n"; // an entry the import must not disturb
    dir.Write("data/draws.txt", stored);
    auto before = dir.Contents();

    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"a hole between new drawings", "1997-01-04 1 12 16 25 29 43\n1997-01-11 2 18 26 29 42 7\n",
            ":2: the drawing of 1997-01-11 leaves a gap: the drawing of 1997-01-08 is missing (the history ends on 1997-01-01)\n"},
        {"a hole in a newest-first file", "1997-01-15 15 27 34 39 44 18\n1997-01-08 7 14 22 37 45 18\n1997-01-04 1 12 16 25 29 43\n",
            ":1: the drawing of 1997-01-15 leaves a gap: the drawing of 1997-01-11 is missing (the history ends on 1997-01-01)\n"},
        {"not from the latest on", "1997-01-11 2 18 26 29 42 7\n",
            ":1: the drawing of 1997-01-11 leaves a gap: the drawings from 1997-01-04 to 1997-01-08 are missing (the history ends "
            "on 1997-01-01)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = dir.Write("in/gap.txt", c.text);
        for (bool dry : {false, true}) {
            std::vector<std::string> args {"--data-dir", DataDir(), "import", file.string()};
            if (dry)
                args.insert(args.begin() + 2, "--dry-run");
            auto run = Data(args);
            EXPECT_EQ(run.code, ExitRefused);
            EXPECT_EQ(run.err, "zemplor-data: " + file.string() + c.message + "zemplor-data: " + file.string() + ": nothing imported\n");
            EXPECT_EQ(run.out, "");
        }
        std::filesystem::remove_all(dir / "in");
        EXPECT_EQ(dir.Contents(), before);
    }
}

TEST_F(HistoryImportStore, DryRunShowsTheChangesAndWritesNothing)
{
    const std::string stored = "# my entries\n1996-05-29 5 10 20 30 40 1\n";
    dir.Write("data/draws.txt", stored);
    // Index 0 listed in another order is the same drawing; 1996-05-29 changes; one new drawing.
    auto file = dir.Write("in.csv", "date,n1,n2,n3,n4,n5,pb\n1992-04-22,2,25,35,41,42,15\n1996-05-29,5,10,20,30,40,11\n"
                                    "1997-01-04,1,12,16,25,29,43\n");
    auto before = dir.Contents();
    auto run = Data({"--data-dir", DataDir(), "import", "--dry-run", file.string()});
    EXPECT_EQ(run.code, ExitOk) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "change 1996-05-29 (line 3): 5 10 20 30 40 1 -> 5 10 20 30 40 11\n"
                       "add 1997-01-04 (line 4): 1 12 16 25 29 43\n"
                       + file.string() + ": would import 1 new, 1 changed, 1 unchanged into " + Store().string()
                       + "; nothing written (--dry-run)\n");
    EXPECT_EQ(dir.Contents(), before);

    // The same without --dry-run writes exactly that, keeping the previous file.
    run = Data({"--data-dir", DataDir(), "import", file.string()});
    EXPECT_EQ(run.code, ExitOk) << run.err;
    EXPECT_EQ(TempDir::Read(Store()), "# my entries\n1996-05-29 5 10 20 30 40 11\n1997-01-04 1 12 16 25 29 43\n");
    int backups = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir / "data"))
        if (e.path().filename().string().starts_with("draws.txt.bak-")) {
            ++backups;
            EXPECT_EQ(TempDir::Read(e.path()), stored);
        }
    EXPECT_EQ(backups, 1);
}

TEST_F(HistoryImportStore, AFailedWriteLeavesTheStoreAsItWas)
{
    const std::string stored = "1996-05-29 5 10 20 30 40 1\n";
    dir.Write("data/draws.txt", stored);
    auto file = dir.Write("in.txt", "1997-01-04 1 12 16 25 29 43\n");

    StoreFile store = ReadStoreFile(Store(), History());
    History current;
    auto lines = store.lines;
    ApplyStoredLines(current, lines);
    ImportPlan plan = PlanImport(current, ParseHistoryText(TempDir::Read(file)));
    ASSERT_TRUE(plan.ok());
    ASSERT_EQ(plan.Added(), 1);
    // Stopped after the temporary file and the backup, as a crash would: the store is untouched.
    WriteOptions options;
    options.on_stage = [](WriteStage stage) { return stage != WriteStage::BackupKept; };
    ImportWrite written = WriteImport(Store(), store, plan, options);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(TempDir::Read(Store()), stored);

    // A store that cannot be read is never replaced.
    std::filesystem::remove_all(dir / "data");
    std::filesystem::create_directories(dir / "data" / "draws.txt");
    auto run = Data({"--data-dir", DataDir(), "import", file.string()});
    EXPECT_EQ(run.code, ExitRefused);
    EXPECT_EQ(run.err, "zemplor-data: " + Store().string()
                           + ": the stored entries could not be read (it is a directory); nothing imported, the file is kept as it is\n");
    EXPECT_TRUE(std::filesystem::is_directory(Store()));
}

TEST_F(HistoryImportStore, AFileWithoutDrawingsImportsNothing)
{
    for (const char* text : {"", "Date,N1,N2,N3,N4,N5,PB\n", "# nothing yet\n\n"}) {
        SCOPED_TRACE(text);
        auto file = dir.Write("empty.csv", text);
        auto run = Data({"--data-dir", DataDir(), "import", file.string()});
        EXPECT_EQ(run.code, ExitRefused);
        EXPECT_EQ(run.err, "zemplor-data: " + file.string() + ": no drawings in the file; nothing imported\n");
        EXPECT_FALSE(std::filesystem::exists(dir / "data"));
    }
}

} // namespace

TEST(HistoryImportDates, TheOrderOfDayAndMonthIsOneForTheWholeFile)
{
    struct Case {
        const char* what;
        std::string text;
        SlashDates told;
        std::vector<std::string> reasons; // of each line; empty: a good drawing
    };
    const std::string settle = "give --date-format MM/DD/YYYY or --date-format DD/MM/YYYY";
    const Case cases[] = {
        {"day first: 29/10/1997 reads only so", "29/10/1997 6 11 13 26 32 37\n", SlashDates::FromFile, {""}},
        {"month first: 10/29/1997 reads only so", "10/29/1997 6 11 13 26 32 37\n", SlashDates::FromFile, {""}},
        {"one date that reads one way settles the others", "11/01/1997 2 18 26 29 42 7\n04/01/1997 1 12 16 25 29 43\n",
         SlashDates::FromFile, {"", ""}},
        {"a file that mixes both orders",
         "04/01/1997 1 12 16 25 29 43\n01/08/1997 7 14 22 37 45 18\n11/01/1997 2 18 26 29 42 7\n", SlashDates::FromFile,
         {"", "date 01/08/1997 is a drawing day only month first (1997-01-08), but line 1 (04/01/1997) writes the day first: "
              "the file mixes both orders; " + settle, ""}},
        {"every date reads both ways", "11/01/1997 2 18 26 29 42 7\n", SlashDates::FromFile,
         {"date 11/01/1997 reads two ways, 1997-11-01 month first or 1997-01-11 day first, and no date of the file settles "
          "which; " + settle}},
        {"--date-format settles it: day first", "11/01/1997 2 18 26 29 42 7\n", SlashDates::DayFirst, {""}},
        {"--date-format settles it: month first", "11/01/1997 2 18 26 29 42 7\n", SlashDates::MonthFirst, {""}},
        {"--date-format against a date", "29/10/1997 6 11 13 26 32 37\n", SlashDates::MonthFirst,
         {"bad date '29/10/1997'"}},
        {"the same day both ways is no question", "01/01/1997 6 13 17 19 42 44\n", SlashDates::FromFile, {""}},
        {"other forms do not count", "1997-01-04 1 12 16 25 29 43\n11.01.1997 2 18 26 29 42 7\n", SlashDates::FromFile,
         {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto lines = ParseHistoryText(c.text, HistoryReadOptions {c.told});
        ASSERT_EQ(lines.size(), c.reasons.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].reason, c.reasons[i]) << "line " << i + 1;
            EXPECT_EQ(lines[i].kind, c.reasons[i].empty() ? HistoryLine::Kind::Drawing : HistoryLine::Kind::Refused);
        }
    }
    // Read as told: November 1 or January 11.
    EXPECT_EQ(ParseHistoryText("11/01/1997 2 18 26 29 42 7\n", {SlashDates::MonthFirst})[0].draw.date, (CivilDate {1997, 11, 1}));
    EXPECT_EQ(ParseHistoryText("11/01/1997 2 18 26 29 42 7\n", {SlashDates::DayFirst})[0].draw.date, (CivilDate {1997, 1, 11}));
}

TEST_F(HistoryImportStore, DateFormatIsAnOptionOfCheckAndImport)
{
    dir.Write("data/draws.txt", "1997-01-04 1 12 16 25 29 43\n1997-01-08 7 14 22 37 45 18\n");
    auto file = dir.Write("in.txt", "11/01/1997,2,18,26,29,42,7\n");
    auto check = Data({"--data-dir", DataDir(), "check", file.string()});
    EXPECT_EQ(check.code, ExitRefused);
    EXPECT_NE(check.err.find("reads two ways"), std::string::npos) << check.err;
    for (const char* form : {"--date-format=DD/MM/YYYY", "--date-format=dd/mm/yyyy"}) {
        auto run = Data({"--data-dir", DataDir(), "import", form, file.string()});
        EXPECT_EQ(run.code, ExitOk) << run.err;
    }
    EXPECT_EQ(TempDir::Read(Store()), "1997-01-04 1 12 16 25 29 43\n1997-01-08 7 14 22 37 45 18\n1997-01-11 2 18 26 29 42 7\n");
    auto wrong = Data({"--data-dir", DataDir(), "import", "--date-format", "YYYY/DD/MM", file.string()});
    EXPECT_EQ(wrong.code, ExitUsage);
    EXPECT_EQ(Data({"--data-dir", DataDir(), "export", "--date-format", "DD/MM/YYYY"}).code, ExitUsage);
}

TEST_F(HistoryImportStore, AHugeFieldIsQuotedShort)
{
    auto file = dir.Write("in.txt", std::string(kGoodFirst) + "1997-01-08 1 12 16 25 29 " + std::string(1024 * 1024, '9') + "\n"
                                        + std::string(2048, '1') + "-01-11 1 2 3 4 5 6\n");
    auto check = Data({"--data-dir", DataDir(), "check", file.string()});
    EXPECT_EQ(check.err, "zemplor-data: " + file.string() + ":2: '" + std::string(40, '9') + "...' is not a number\nzemplor-data: " + file.string()
                             + ":3: bad date '" + std::string(40, '1') + "...' (expected YYYY-MM-DD, MM/DD/YYYY, DD.MM.YYYY or "
                                                                         "DD-Mon-YYYY)\n");
}
