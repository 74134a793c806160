/*
 * Exercises the zemplor-data command from the outside: a test runs it with an argument list, then
 * compares the exit code, both output streams and the files on disk with what is expected. The
 * tests share one fixture, which gives each of them a temporary directory with the store at
 * data/draws.txt. That file is absent until a test writes it or an import creates it, so "nothing
 * was touched" can be checked by its absence or by comparing directory snapshots. Expected counts
 * build on the built-in history of 491 drawings, numbered 0 to 490, and a continuation file of 86
 * more.
 */
#include "DailyGame.h"
#include "DataCommandRun.h"
#include "TempDir.h"
#include "screens/Program.h"
#include "store/EntryStore.h"
#include "store/GameCatalog.h"
#include "store/HistoryExport.h"
#include "tools/DataCommand.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

using namespace zemplor;
using zemplor::fixture::Data;
using zemplor::fixture::Outcome;
using zemplor::fixture::TempDir;
using zemplor::fixture::DailyGameCatalog;
using zemplor::fixture::DailyGameId;

namespace {

// Splits text at newlines. A final newline adds no empty element, so the size is the number of
// lines; empty text gives an empty vector, and indexing [0] on that is undefined. A missing final
// newline does not show here, which is why exact layout is checked on the whole text.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Full paths of the copies an import has made of the store. Directory iteration has no fixed
// order, so with several copies a caller can rely on the count but not on which one comes first.
std::vector<std::string> Backups(const std::filesystem::path& dir)
{
    std::vector<std::string> out;
    // directory_iterator throws on a directory that does not exist. A store that was not created
    // therefore counts as having no backups.
    if (std::filesystem::exists(dir))
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().starts_with("draws.txt.bak-"))
                out.push_back(e.path().string());
    return out;
}

// The two paths below are built from this string, so it has to stay defined before them: globals
// of one source file are initialized in the order they are written.
const std::string kSource = ZEMPLOR_SOURCE_DIR;
const std::string kBuiltinFile = kSource + "/data/draws-1992-1997.txt";
const std::string kContinuation = kSource + "/data/draws-1997-continuation.txt";

// googletest constructs a new fixture object for every TEST_F, so no store or file is carried from
// one test to the next.
class DataCommandTest : public testing::Test {
protected:
    std::string DataDir() const { return (dir / "data").string(); }
    // Must name the same file that the command derives from --data-dir, as the tests both plant
    // store contents here and read back what an import wrote.
    std::filesystem::path Store() const { return dir / "data" / "draws.txt"; }
    // Passes --format every time, so the default format has to be tested by calling Data without
    // it.
    Outcome Export(const std::string& format)
    {
        return Data({"--data-dir", DataDir(), "export", "--format", format});
    }
    Outcome Check(const std::string& file) { return Data({"--data-dir", DataDir(), "check", file}); }
    TempDir dir;
};

TEST_F(DataCommandTest, ExportOfTheBuiltInHistory)
{
    auto csv = Export("csv");
    EXPECT_EQ(csv.code, ExitOk);
    EXPECT_EQ(csv.err, "");
    auto lines = Lines(csv.out);
    // The header plus 491 drawings. Drawing n stands at index n + 1, because the numbering starts
    // at 0 and the header takes index 0: drawing 283 is lines[284], and the last one, 490, is
    // lines[491].
    ASSERT_EQ(lines.size(), 492u);
    EXPECT_EQ(lines[0], "draw,date,n1,n2,n3,n4,n5,powerball");
    EXPECT_EQ(lines[1], "0,1992-04-22,2,35,25,41,42,15"); // recorded order kept
    EXPECT_EQ(lines[2], "1,1992-04-25,22,44,6,9,42,12");
    EXPECT_EQ(lines[284], "283,1995-01-07,27,14,38,42,17,21");
    EXPECT_EQ(lines[491], "490,1997-01-01,6,13,17,19,42,44");
    EXPECT_EQ(Data({"--data-dir", DataDir(), "export"}).out, csv.out); // csv is the default

    // The store's layout of the built-in history is the data file it was built from.
    auto txt = Export("txt");
    EXPECT_EQ(txt.code, ExitOk);
    EXPECT_EQ(txt.out, TempDir::Read(kBuiltinFile));
    EXPECT_FALSE(std::filesystem::exists(dir / "data")); // exporting creates no store
}

// The CSV's bonus column is named after the game's bonus number.
TEST_F(DataCommandTest, ExportNamesTheBonusColumnAfterTheGamesBonus)
{
    const GameCatalog builtin = GameCatalog::Builtin();
    // A directory of its own keeps the daily game's files out of the fixture's directory, where
    // the command runs below.
    TempDir config;
    const GameCatalog daily = DailyGameCatalog(config, 3);
    struct Case {
        const char* name;
        History history;
        const char* header;
    };
    const Case cases[] = {
        {"default", History(), "draw,date,n1,n2,n3,n4,n5,powerball"},
        {"powerball-2015", GameHistory(*builtin.Find("powerball-2015")), "draw,date,n1,n2,n3,n4,n5,powerball"},
        {"megamillions-2025", GameHistory(*builtin.Find("megamillions-2025")), "draw,date,n1,n2,n3,n4,n5,mega_ball"},
        {"daily", GameHistory(*daily.Find(DailyGameId)), "draw,date,n1,n2,n3,n4,n5,lucky_ball"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls the exporter directly, so a wrong header here lies in the export itself and not in
        // how the command picks the game.
        EXPECT_EQ(Lines(ExportHistory(c.history, ExportFormat::Csv))[0], c.header);
    }
    // The same header once more through the command, which shows that --game reaches the export.
    const auto mega = Data({"--data-dir", DataDir(), "--game", "megamillions-2025", "export"});
    EXPECT_EQ(mega.code, ExitOk) << mega.err;
    // Stops the test before the next line would index into an empty vector.
    ASSERT_FALSE(mega.out.empty());
    EXPECT_EQ(Lines(mega.out)[0], "draw,date,n1,n2,n3,n4,n5,mega_ball");
}

// A bad line in the store does not fail the export: the good entries are used, the bad one is told
// on the error stream, and the exit code stays ExitOk.
TEST_F(DataCommandTest, ExportShowsTheStoredEntriesAndTellsOfRefusedOnes)
{
    // Three kinds of line: a date the built-in history already has, whose numbers are replaced;
    // the drawing that follows its end; and text that is no drawing.
    dir.Write("data/draws.txt", "1996-05-29 5 10 20 30 40 1\n1997-01-04 1 12 16 25 29 43\nnot a drawing\n");
    auto csv = Export("csv");
    EXPECT_EQ(csv.code, ExitOk);
    auto lines = Lines(csv.out);
    // The header, 491 built-in drawings and one new one. The entry of 1996-05-29 adds no line,
    // since it takes the place of drawing 428 at index 429.
    ASSERT_EQ(lines.size(), 493u);
    EXPECT_EQ(lines[429], "428,1996-05-29,5,10,20,30,40,1");
    EXPECT_EQ(lines[492], "491,1997-01-04,1,12,16,25,29,43");
    // The reported line number counts from 1 in the store file, and the 3 fields are the words
    // "not", "a" and "drawing".
    EXPECT_EQ(csv.err, "zemplor-data: " + Store().string() + ":3: stored entry not used: expected a date and 6 numbers, found 3 fields\n");
}

TEST_F(DataCommandTest, ExportToAFileWritesItWhole)
{
    // The target's folder has to exist beforehand, because export refuses a missing folder instead
    // of making it.
    std::filesystem::create_directories(dir / "out");
    auto file = dir / "out" / "history.csv";
    auto run = Data({"--data-dir", DataDir(), "export", file.string()});
    EXPECT_EQ(run.code, ExitOk) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(TempDir::Read(file), Export("csv").out);
    EXPECT_EQ(Data({"--data-dir", DataDir(), "export", "-"}).out, Export("csv").out); // - is standard output

    // A file that cannot be written: a directory in its place, a folder that is not there (it
    // is not made). Nothing else is left behind.
    std::filesystem::create_directories(dir / "taken");
    // Taken after "taken" has been created and the first export has been written, so the
    // comparison at the end covers just the two failing runs.
    auto before = dir.Contents();
    run = Data({"--data-dir", DataDir(), "export", "--format", "txt", (dir / "taken").string()});
    EXPECT_EQ(run.code, ExitRefused);
    ASSERT_EQ(Lines(run.err).size(), 1u);
    EXPECT_EQ(run.err, "zemplor-data: " + (dir / "taken").string() + ": it is a directory; nothing written\n");
    run = Data({"--data-dir", DataDir(), "export", (dir / "missing" / "history.csv").string()});
    EXPECT_EQ(run.code, ExitRefused);
    EXPECT_EQ(run.err, "zemplor-data: " + (dir / "missing" / "history.csv").string() + ": the directory " + (dir / "missing").string()
                           + " does not exist\n");
    EXPECT_EQ(dir.Contents(), before);
}

TEST_F(DataCommandTest, CheckExitCodes)
{
    // There is no store yet, so the file is compared with the built-in history alone and all 86
    // drawings are new.
    auto good = Check(kContinuation);
    EXPECT_EQ(good.code, ExitOk);
    EXPECT_EQ(good.out, kContinuation + ": 86 drawings, every line good; would import 86 drawings (86 new, 0 changed, 0 unchanged)\n");
    EXPECT_EQ(good.err, "");

    // This file repeats drawings the history already has, which is no reason to refuse it.
    EXPECT_EQ(Check(kBuiltinFile).code, ExitOk);

    // The verdict of import, line by line: line 4 is good alone but leaves a gap once line 3 is refused.
    auto bad = dir.Write("bad.txt", "1997-01-04 1 12 16 25 29 43\n1997-01-07 1 2 3 4 5 6\n1997-01-08 7 14 22 37 45 46\n"
                                    "1997-01-11 2 18 26 29 42 7\n");
    auto run = Check(bad.string());
    EXPECT_EQ(run.code, ExitRefused);
    EXPECT_EQ(run.err, "zemplor-data: " + bad.string() + ":2: date 1997-01-07 is not a Wednesday or Saturday\nzemplor-data: "
                           + bad.string() + ":3: number 46 outside 1..45\nzemplor-data: " + bad.string()
                           + ":4: the drawing of 1997-01-11 leaves a gap: the drawing of 1997-01-08 is missing (the history ends "
                             "on 1997-01-01)\n");
    EXPECT_EQ(run.out, bad.string() + ": 3 lines refused, 1 good\n");

    auto missing = Check((dir / "nothing.txt").string());
    EXPECT_EQ(missing.code, ExitRefused);
    EXPECT_EQ(missing.err, "zemplor-data: " + (dir / "nothing.txt").string() + ": no such file\n");
    auto directory = Check(dir.path().string());
    EXPECT_EQ(directory.code, ExitRefused);
    EXPECT_EQ(directory.err, "zemplor-data: " + dir.path().string() + ": it is a directory\n");
    // A file without a single drawing is refused too, not passed as having nothing to import.
    auto empty = Check(dir.Write("empty.txt", "").string());
    EXPECT_EQ(empty.code, ExitRefused);
}

TEST_F(DataCommandTest, UsageErrorsExitWithTwoAndTouchNothing)
{
    auto file = dir.Write("in.txt", "1997-01-04 1 12 16 25 29 43\n");
    // Covers a missing or unknown command, too few and too many operands, an unknown option, an
    // unknown format, options given to a command that does not take them (--format for import,
    // --dry-run for check), and option values that are absent or empty.
    const std::vector<std::vector<std::string>> cases {
        {},
        {"frobnicate"},
        {"check"},
        {"check", file.string(), file.string()},
        {"import"},
        {"export", "a.csv", "b.csv"},
        {"export", "--format", "xml"},
        {"export", "--format"},
        {"import", "--format", "txt", file.string()},
        {"check", "--dry-run", file.string()},
        {"--bogus", "import", file.string()},
        {"import", file.string(), "--data-dir"},
        {"import", "--data-dir=", file.string()},
    };
    for (const auto& args : cases) {
        // Every case starts with a valid data directory, so the error comes from the case's own
        // arguments, and the check after the loop knows which directory must not have appeared.
        std::vector<std::string> full {"--data-dir", DataDir()};
        full.insert(full.end(), args.begin(), args.end());
        auto run = Data(full);
        std::string joined;
        for (const auto& a : args)
            joined += a + ' ';
        // Names the arguments in a failure message. It matters because an ASSERT in the loop
        // leaves the whole test, not just the current case.
        SCOPED_TRACE(joined);
        EXPECT_EQ(run.code, ExitUsage);
        EXPECT_EQ(run.out, "");
        // What is wrong, then the usage line.
        ASSERT_EQ(Lines(run.err).size(), 2u) << run.err;
        EXPECT_TRUE(run.err.starts_with("zemplor-data: ")) << run.err;
        EXPECT_TRUE(Lines(run.err)[1].starts_with("usage: zemplor-data ")) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));

    auto help = Data({"--help"});
    EXPECT_EQ(help.code, ExitOk);
    EXPECT_TRUE(help.out.starts_with("usage: zemplor-data")) << help.out;
}

// The exported file holds the whole history, built-in drawings included, while the store holds
// just the user's own lines. Importing it back must neither copy the built-in drawings into the
// store nor drop the note at its top.
TEST_F(DataCommandTest, ExportThenImportLeavesTheStoreByteForByte)
{
    // A store with a changed old drawing, a note and new drawings, written as the program writes it.
    const std::string stored = "# entered by hand\n1996-05-29 5 10 20 30 40 1\n1997-01-04 1 12 16 25 29 43\n"
                               "1997-01-08 7 14 22 37 45 18\n";
    dir.Write("data/draws.txt", stored);
    for (const char* format : {"csv", "txt"}) {
        SCOPED_TRACE(format);
        auto exported = dir / (std::string("history.") + format);
        ASSERT_EQ(Data({"--data-dir", DataDir(), "export", "--format", format, exported.string()}).code, ExitOk);
        // The snapshot follows the export, so the exported file is part of it and any difference
        // afterwards comes from the import.
        auto before = dir.Contents();
        auto run = Data({"--data-dir", DataDir(), "import", exported.string()});
        EXPECT_EQ(run.code, ExitOk) << run.err;
        EXPECT_EQ(run.err, "");
        // 493 is the 491 built-in drawings plus January 4 and January 8. The entry of 1996-05-29
        // replaces a built-in drawing and adds none.
        EXPECT_EQ(run.out, exported.string() + ": every drawing equals the current one (493); nothing to import\n");
        EXPECT_EQ(TempDir::Read(Store()), stored);
        EXPECT_EQ(dir.Contents(), before); // no backup, no temporary file
    }
}

TEST_F(DataCommandTest, ImportKeepsTheRefusedLinesOfTheStoreAndACopyOfIt)
{
    // The second line has a number too many, 8 fields instead of 7, and is refused. The third
    // gives the same date correctly, so no gap follows from the refusal.
    const std::string stored = "1996-05-29 5 10 20 30 40 1\n1997-01-04 1 12 16 25 29 43 99\n1997-01-04 1 12 16 25 29 43\n";
    dir.Write("data/draws.txt", stored);
    auto run = Data({"--data-dir", DataDir(), "import", kContinuation});
    EXPECT_EQ(run.code, ExitOk) << run.err;
    // The import has finished by now, so its backup can be looked up by name. at(0) throws when
    // there is none, which fails the test instead of reading past the end.
    EXPECT_TRUE(Lines(run.out).back().ends_with(" (the previous file is kept as " + Backups(dir / "data").at(0) + ")"))
        << run.out;
    // It said what the rewrite does to the store's own lines.
    EXPECT_NE(run.out.find(Store().string() + ": rewritten: line 2 \"1997-01-04 1 12 16 25 29 43 99\" becomes a note"),
              std::string::npos)
        << run.out;

    // The refused line stays, as a note with its text and its reason; the copy is the old file.
    auto now = Lines(TempDir::Read(Store()));
    // The note made from the refused line, the changed drawing of 1996-05-29, and the 86 drawings
    // of the continuation. January 4 is in both the store and the file with equal numbers and is
    // written once.
    ASSERT_EQ(now.size(), 1u + 1u + 86u);
    EXPECT_EQ(now[0], "# refused (expected a date and 6 numbers, found 8 fields): 1997-01-04 1 12 16 25 29 43 99");
    EXPECT_EQ(now[1], "1996-05-29 5 10 20 30 40 1");
    EXPECT_EQ(now[2], "1997-01-04 1 12 16 25 29 43");
    EXPECT_EQ(now.back(), "1997-10-29 6 11 13 26 32 37");
    auto backups = Backups(dir / "data");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(TempDir::Read(backups[0]), stored);

    History history;
    auto report = LoadStoredEntries(history, DataDir());
    // The rewritten line begins with #, so loading takes it as a note and no longer as an entry to
    // refuse. The total is then 491 + 86 = 577.
    EXPECT_EQ(report.refused, 0);
    EXPECT_EQ(history.DrawCount(), 577);
}

TEST_F(DataCommandTest, TheContinuationFileImportsIntoAnEmptyStore)
{
    auto run = Data({"--data-dir", DataDir(), "import", kContinuation});
    EXPECT_EQ(run.code, ExitOk) << run.err;
    EXPECT_EQ(run.err, "");
    auto out = Lines(run.out);
    // One "add" line for each of the 86 drawings, then the summary at index 86.
    ASSERT_EQ(out.size(), 87u);
    EXPECT_EQ(out[0], "add 1997-01-04 (line 1): 1 12 16 25 29 43");
    EXPECT_EQ(out[86], kContinuation + ": imported 86 new, 0 changed, 0 unchanged into " + Store().string());
    // Written in the store's own layout: the file itself.
    EXPECT_EQ(TempDir::Read(Store()), TempDir::Read(kContinuation));
    // No store existed before, so there was no previous file to keep a copy of.
    EXPECT_TRUE(Backups(dir / "data").empty());

    // The program sees 577 drawings; the export shows them.
    Program program;
    program.DataDir = DataDir();
    // Loads the store the way the program does, so the count does not rest on the command's own
    // report.
    EXPECT_EQ(LoadStoredEntries(program.history, program.DataDir).applied, 86);
    EXPECT_EQ(program.history.DrawCount(), 577);
    auto csv = Lines(Export("csv").out);
    ASSERT_EQ(csv.size(), 578u);
    EXPECT_EQ(csv[492], "491,1997-01-04,1,12,16,25,29,43");
    EXPECT_EQ(csv[577], "576,1997-10-29,6,11,13,26,32,37");
    // The txt layout has no header, so the export of the extended history is simply the two files
    // one after the other.
    EXPECT_EQ(Export("txt").out, TempDir::Read(kBuiltinFile) + TempDir::Read(kContinuation));

    // Importing it again changes nothing.
    auto again = Data({"--data-dir", DataDir(), "import", kContinuation});
    EXPECT_EQ(again.code, ExitOk);
    // Still no backup after the second run: with every drawing equal to the stored one, the store
    // is not rewritten.
    EXPECT_TRUE(Backups(dir / "data").empty());
}

TEST_F(DataCommandTest, AnOldDrawingIsComparedWithTheStoredOneNotTheBuiltInOne)
{
    // A layout unlike the program's own: headings, semicolons and the day first. No option
    // describes it, and the store still receives 29.05.1996 as 1996-05-29.
    auto changed = dir.Write("fix.csv", "Date;N1;N2;N3;N4;N5;PB\n29.05.1996;5;10;20;30;40;1\n");
    ASSERT_EQ(Data({"--data-dir", DataDir(), "import", changed.string()}).code, ExitOk);
    EXPECT_EQ(TempDir::Read(Store()), "1996-05-29 5 10 20 30 40 1\n");

    // Back to the built-in numbers: a change of the current drawing, so it is stored.
    const std::string line428 = Lines(TempDir::Read(kBuiltinFile)).at(428);
    // Index 428 is drawing 428 itself here, as the txt file has no header line; in the CSV the
    // same drawing is at index 429.
    auto builtin = dir.Write("back.txt", line428 + "\n");
    auto run = Data({"--data-dir", DataDir(), "import", builtin.string()});
    EXPECT_EQ(run.code, ExitOk) << run.err;
    // substr(11) cuts off the 10 characters of the date and the space after it, which leaves the
    // numbers as the report prints them.
    EXPECT_EQ(Lines(run.out).at(0), "change 1996-05-29 (line 1): 5 10 20 30 40 1 -> " + line428.substr(11));
    // The entry is replaced, not removed, even though its numbers now equal the built-in ones.
    EXPECT_EQ(TempDir::Read(Store()), line428 + "\n");
    History history;
    LoadStoredEntries(history, DataDir());
    EXPECT_EQ(history.Archive()[428], History().Archive()[428]);
}

} // namespace

// A gap can be caused by the store instead of the imported file. The message then has to lead the
// user to the store's line and its reason.
TEST_F(DataCommandTest, ImportAndCheckTellTheRefusedLinesOfTheStore)
{
    // January 4 is refused in the store, and January 8 waits for it: a file from January 11 on
    // leaves a gap that the store, not the file, is the cause of.
    dir.Write("data/draws.txt", "1997-01-04 1 12 16 25 29 46\n1997-01-08 7 14 22 37 45 18\n");
    auto file = dir.Write("in.txt", "1997-01-11 2 18 26 29 42 7\n");
    const std::string store = Store().string();
    const std::string told = "zemplor-data: " + store + ":1: stored entry not used: number 46 outside 1..45\nzemplor-data: " + store
        + ":2: stored entry not used: the drawings before it are missing, from 1997-01-04 on\n";
    // The gap spans two drawings. January 4 is named with its line and reason; January 8, also in
    // the store but unusable, is the "1 more drawing".
    const std::string gap = "zemplor-data: " + file.string()
        + ":1: the drawing of 1997-01-11 leaves a gap: the drawings from 1997-01-04 to 1997-01-08 are missing (the history "
          "ends on 1997-01-01; the stored entries hold the drawing of 1997-01-04 on line 1 but refuse it (number 46 "
          "outside 1..45), and 1 more drawing of the gap)\n";
    auto before = dir.Contents();

    auto import = Data({"--data-dir", DataDir(), "import", file.string()});
    EXPECT_EQ(import.code, ExitRefused);
    // The order is fixed: first the store's lines, then the file's, then the verdict. Check gives
    // the same lines below without the verdict, and prints its summary on standard output.
    EXPECT_EQ(import.err, told + gap + "zemplor-data: " + file.string() + ": nothing imported\n");
    auto check = Check(file.string());
    EXPECT_EQ(check.code, ExitRefused);
    EXPECT_EQ(check.err, told + gap);
    EXPECT_EQ(check.out, file.string() + ": 1 line refused, 0 good\n");
    EXPECT_EQ(dir.Contents(), before);

    // An import that goes through tells them too, and keeps them.
    auto fix = dir.Write("fix.txt", "1997-01-04 1 12 16 25 29 43\n");
    import = Data({"--data-dir", DataDir(), "import", fix.string()});
    EXPECT_EQ(import.code, ExitOk) << import.err;
    // The messages describe the store as it was before this import, although the import itself
    // supplies the missing drawing.
    EXPECT_EQ(import.err, "zemplor-data: " + store + ":1: stored entry not used: number 46 outside 1..45\nzemplor-data: " + store
                              + ":2: stored entry not used: the drawings before it are missing, from 1997-01-04 on\n");
    History history;
    LoadStoredEntries(history, DataDir());
    // 491 built-in drawings, January 4 from the file, and January 8, whose stored line was kept
    // and became usable once the drawing before it was there.
    EXPECT_EQ(history.DrawCount(), 493); // January 8 follows the import
}

// Check and import --dry-run must agree on every file. Each case runs both against the same store
// and compares exit code, messages and number of drawings.
TEST_F(DataCommandTest, CheckGivesImportsVerdictWithoutWriting)
{
    dir.Write("data/draws.txt", "1996-05-29 5 10 20 30 40 1\n1997-01-04 1 12 16 25 29 43\n");
    struct Case {
        const char* what;
        std::string text;
        int would_import; // -1: refused
    };
    // The expected counts follow from the store above. The continuation has 86 drawings, one of
    // which is stored already, so 85 remain. In the last case the two drawings come in reverse
    // order, yet neither is taken for a gap.
    const Case cases[] = {
        {"the continuation: one equal, 85 new", TempDir::Read(kContinuation), 85},
        {"equal to what is stored", "1997-01-04 1 12 16 25 29 43\n", 0},
        {"a change of a stored drawing", "1996-05-29 5 10 20 30 40 2\n", 1},
        {"a gap after the stored drawings", "1997-01-11 2 18 26 29 42 7\n", -1},
        {"a line refused and a gap it leaves", "1997-01-08 7 14 22 37 45 99\n1997-01-11 2 18 26 29 42 7\n", -1},
        {"a drawing given twice with other numbers", "1997-01-08 7 14 22 37 45 18\n1997-01-08 7 14 22 37 45 19\n", -1},
        {"newest first", "1997-01-11 2 18 26 29 42 7\n1997-01-08 7 14 22 37 45 18\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Overwrites the same input file in each round. The store stays as it was, which the
        // snapshot confirms, so the cases do not depend on their order.
        auto file = dir.Write("in.txt", c.text);
        auto before = dir.Contents();
        auto check = Check(file.string());
        auto dry = Data({"--data-dir", DataDir(), "import", "--dry-run", file.string()});
        EXPECT_EQ(dir.Contents(), before);
        EXPECT_EQ(check.code, dry.code);
        if (c.would_import < 0) {
            EXPECT_EQ(check.code, ExitRefused);
            EXPECT_EQ(check.err + "zemplor-data: " + file.string() + ": nothing imported\n", dry.err); // the same lines, the same reasons
        } else {
            EXPECT_EQ(check.code, ExitOk) << check.err;
            EXPECT_EQ(check.err, dry.err);
            const std::string would = "would import " + std::to_string(c.would_import) + (c.would_import == 1 ? " drawing" : " drawings");
            EXPECT_NE(check.out.find(would), std::string::npos) << check.out;
            // The dry run prints a line for each change and one summary, so the lines less one are
            // the changes: 85 new drawings give 86 lines, and an equal file gives just the
            // summary, 1 - 1 = 0. The cast keeps the subtraction signed.
            EXPECT_EQ(int(Lines(dry.out).size()) - 1, c.would_import) << dry.out; // one line a change, then the summary
        }
    }
}

// The refusal must depend on which file the target is, not on how its path is spelled; otherwise
// an export could replace the user's entries and notes.
TEST_F(DataCommandTest, ExportNeverWritesOverTheStore)
{
    const std::string stored = "# mine\n1997-01-04 1 12 16 25 29 43\n";
    dir.Write("data/draws.txt", stored);
    std::filesystem::create_symlink(Store(), dir / "link.txt");
    std::filesystem::create_hard_link(Store(), dir / "hard.txt");
    // Four ways to the same file: its plain path, a path through "..", a symbolic link and a hard
    // link. Comparing the path text would recognize just the first.
    for (const auto& target : {Store(), dir / "data" / ".." / "data" / "draws.txt", dir / "link.txt", dir / "hard.txt"}) {
        SCOPED_TRACE(target.string());
        auto run = Data({"--data-dir", DataDir(), "export", "--format", "txt", target.string()});
        EXPECT_EQ(run.code, ExitRefused);
        // The message repeats the target as it was given, not the store's path it leads to.
        EXPECT_EQ(run.err, "zemplor-data: " + target.string() + ": this is the store of entries itself; nothing written (export to another file)\n");
        EXPECT_EQ(TempDir::Read(Store()), stored);
    }
}

TEST_F(DataCommandTest, VersionHelpAndStandardInput)
{
    auto version = Data({"--version"});
    EXPECT_EQ(version.code, ExitOk);
    EXPECT_EQ(version.out, std::string("zemplor-data ") + ZEMPLOR_PROJECT_VERSION + "\n");
    EXPECT_EQ(version.err, "");
    auto help = Data({"--help"});
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--date-format"), std::string::npos) << help.out;

    // - is standard input for check and import; its lines are named as such.
    const std::string text = "1997-01-04 1 12 16 25 29 43\n1997-01-08 7 14 22 37 45 99\n";
    // The second argument of Data is the text the command reads as its standard input.
    auto check = Data({"--data-dir", DataDir(), "check", "-"}, text);
    EXPECT_EQ(check.code, ExitRefused);
    EXPECT_EQ(check.err, "zemplor-data: (standard input):2: number 99 outside 1..45\n");
    auto import = Data({"--data-dir", DataDir(), "import", "-"}, TempDir::Read(kContinuation));
    EXPECT_EQ(import.code, ExitOk) << import.err;
    EXPECT_TRUE(Lines(import.out).back().starts_with("(standard input): imported 86 new")) << import.out;
    EXPECT_EQ(TempDir::Read(Store()), TempDir::Read(kContinuation));
}

namespace {

// An output that takes nothing, as a full disk does.
class FullBuffer : public std::streambuf {
protected:
    // The buffer has no put area, so a single character ends up here; returning eof makes the
    // stream set its badbit.
    int_type overflow(int_type) override { return traits_type::eof(); }
    // Reports that none of the block was taken, which the stream also treats as a failed write.
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

} // namespace

TEST_F(DataCommandTest, AResultThatCannotBeWrittenIsAFailure)
{
    // Standard output that takes nothing.
    FullBuffer full;
    std::ostream out(&full);
    std::istringstream in;
    // Every command that prints its results, and the usage of one with its own help.
    const std::vector<std::vector<std::string>> commands = {
        {"--data-dir", DataDir(), "export"},
        {"--data-dir", DataDir(), "figures", "frequency"},
        {"--data-dir", DataDir(), "figures", "--help"},
        {"--data-dir", DataDir(), "chance", "--period", "6w"},
    };
    for (const auto& args : commands) {
        // The modulo keeps the index in range for the export case, which has three arguments: 3 %
        // 3 is 0, so its trace ends in "--data-dir". The longer cases show their fourth argument.
        SCOPED_TRACE(args[2] + " " + args[3 % args.size()]);
        std::ostringstream err;
        // The error state stays set on the stream after a failed write. Without clearing it, the
        // next command would start on a stream that has already failed.
        out.clear();
        EXPECT_EQ(RunDataCommand(args, in, out, err), ExitRefused);
        EXPECT_TRUE(err.str().starts_with("zemplor-data: cannot write the results to standard output")) << err.str();
    }

    // The real program writing into /dev/full.
    if (std::filesystem::exists("/dev/full")) {
        const std::string command = std::string(ZEMPLOR_DATA_TOOL) + " --data-dir " + DataDir() + " export > /dev/full 2> "
            + (dir / "err.txt").string();
        const int status = std::system(command.c_str());
        // WEXITSTATUS has a meaning only when the process ended by exiting, so this has to be
        // established first.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), ExitRefused);
        EXPECT_EQ(TempDir::Read(dir / "err.txt"), "zemplor-data: cannot write the results to standard output: No space left on device\n");
    }

    // A file on a full disk: a file size limit makes write() fail part way, as a full disk does.
    auto file = dir / "history.csv";
    // The limit holds for the whole test process, so the old one is saved here and put back right
    // after the run, before anything else writes a file.
    rlimit saved_limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
    // By default SIGXFSZ ends the process. Once it is ignored, the write fails with an error
    // instead, the "File too large" expected below.
    auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
    // Copies the hard limit and lowers just the soft one, since an ordinary process could not
    // raise a lowered hard limit again.
    rlimit small = saved_limit;
    // Far below the size of the export: 491 lines of more than 20 characters each come to over
    // 9,000 bytes, so the limit is met part way through.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    auto run = Data({"--data-dir", DataDir(), "export", file.string()});
    ::setrlimit(RLIMIT_FSIZE, &saved_limit);
    std::signal(SIGXFSZ, saved_handler);
    EXPECT_EQ(run.code, ExitRefused);
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    // Neither a cut-off file under the final name nor, as the loop checks, a temporary one beside
    // it may remain.
    EXPECT_FALSE(std::filesystem::exists(file));
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(e.path().filename().string().starts_with("history.csv.tmp-")) << e.path();
}

TEST_F(DataCommandTest, ADryRunTellsWhatTheImportWouldRewrite)
{
    // Two spaces follow the date. The entry is read as a good drawing, but it is not in the
    // store's own layout, so a real import would write the line anew with one space. The dry run
    // announces this and leaves the file as it is.
    const std::string stored = "1997-01-04  1 12 16 25 29 43\n";
    dir.Write("data/draws.txt", stored);
    auto run = Data({"--data-dir", DataDir(), "import", "--dry-run", kContinuation});
    EXPECT_EQ(run.code, ExitOk) << run.err;
    EXPECT_NE(run.out.find(": importing would rewrite line 1 \"1997-01-04  1 12 16 25 29 43\" is written as \"1997-01-04 1 12 16 25 29 43\""),
              std::string::npos)
        << run.out;
    EXPECT_EQ(TempDir::Read(Store()), stored);
}
