#include "TempDir.h"
#include "screens/Program.h"
#include "store/EntryStore.h"
#include "store/HistoryExport.h"
#include "tools/DataCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace zemplor;
using zemplor::fixture::TempDir;

namespace {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

Outcome Data(std::vector<std::string> args)
{
    std::istringstream in;
    std::ostringstream out, err;
    Outcome r;
    r.code = RunDataCommand(args, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

std::vector<std::string> Backups(const std::filesystem::path& dir)
{
    std::vector<std::string> out;
    if (std::filesystem::exists(dir))
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().starts_with("draws.txt.bak-"))
                out.push_back(e.path().string());
    return out;
}

const std::string kSource = ZEMPLOR_SOURCE_DIR;
const std::string kBuiltinFile = kSource + "/data/draws-1992-1997.txt";
const std::string kContinuation = kSource + "/data/draws-1997-continuation.txt";

class DataCommandTest : public testing::Test {
protected:
    std::string DataDir() const { return (dir / "data").string(); }
    std::filesystem::path Store() const { return dir / "data" / "draws.txt"; }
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

TEST_F(DataCommandTest, ExportShowsTheStoredEntriesAndTellsOfRefusedOnes)
{
    dir.Write("data/draws.txt", "1996-05-29 5 10 20 30 40 1\n1997-01-04 1 12 16 25 29 43\nnot a drawing\n");
    auto csv = Export("csv");
    EXPECT_EQ(csv.code, ExitOk);
    auto lines = Lines(csv.out);
    ASSERT_EQ(lines.size(), 493u);
    EXPECT_EQ(lines[429], "428,1996-05-29,5,10,20,30,40,1");
    EXPECT_EQ(lines[492], "491,1997-01-04,1,12,16,25,29,43");
    EXPECT_EQ(csv.err, Store().string() + ":3: stored entry not used: expected a date and 6 numbers, found 3 fields\n");
}

TEST_F(DataCommandTest, ExportToAFileWritesItWhole)
{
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
    auto before = dir.Contents();
    run = Data({"--data-dir", DataDir(), "export", "--format", "txt", (dir / "taken").string()});
    EXPECT_EQ(run.code, ExitRefused);
    ASSERT_EQ(Lines(run.err).size(), 1u);
    EXPECT_TRUE(run.err.starts_with((dir / "taken").string() + ": cannot replace ")) << run.err;
    run = Data({"--data-dir", DataDir(), "export", (dir / "missing" / "history.csv").string()});
    EXPECT_EQ(run.code, ExitRefused);
    EXPECT_EQ(run.err, (dir / "missing" / "history.csv").string() + ": the directory " + (dir / "missing").string()
                           + " does not exist\n");
    EXPECT_EQ(dir.Contents(), before);
}

TEST_F(DataCommandTest, CheckExitCodes)
{
    auto good = Check(kContinuation);
    EXPECT_EQ(good.code, ExitOk);
    EXPECT_EQ(good.out, kContinuation + ": 86 drawings, every line good; would import 86 drawings (86 new, 0 changed, 0 unchanged)\n");
    EXPECT_EQ(good.err, "");

    EXPECT_EQ(Check(kBuiltinFile).code, ExitOk);

    // The verdict of import, line by line: line 4 is good alone but leaves a gap once line 3 is refused.
    auto bad = dir.Write("bad.txt", "1997-01-04 1 12 16 25 29 43\n1997-01-07 1 2 3 4 5 6\n1997-01-08 7 14 22 37 45 46\n"
                                    "1997-01-11 2 18 26 29 42 7\n");
    auto run = Check(bad.string());
    EXPECT_EQ(run.code, ExitRefused);
    EXPECT_EQ(run.err, bad.string() + ":2: date 1997-01-07 is not a Wednesday or Saturday\n" + bad.string()
                           + ":3: number 46 outside 1..45\n" + bad.string()
                           + ":4: the drawing of 1997-01-11 leaves a gap: the drawing of 1997-01-08 is missing (the history ends "
                             "on 1997-01-01)\n");
    EXPECT_EQ(run.out, bad.string() + ": 3 lines refused, 1 good\n");

    auto missing = Check((dir / "nothing.txt").string());
    EXPECT_EQ(missing.code, ExitRefused);
    EXPECT_EQ(missing.err, (dir / "nothing.txt").string() + ": no such file\n");
    auto directory = Check(dir.path().string());
    EXPECT_EQ(directory.code, ExitRefused);
    EXPECT_EQ(directory.err, dir.path().string() + ": it is a directory\n");
    auto empty = Check(dir.Write("empty.txt", "").string());
    EXPECT_EQ(empty.code, ExitRefused);
}

TEST_F(DataCommandTest, UsageErrorsExitWithTwoAndTouchNothing)
{
    auto file = dir.Write("in.txt", "1997-01-04 1 12 16 25 29 43\n");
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
        std::vector<std::string> full {"--data-dir", DataDir()};
        full.insert(full.end(), args.begin(), args.end());
        auto run = Data(full);
        std::string joined;
        for (const auto& a : args)
            joined += a + ' ';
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
        auto before = dir.Contents();
        auto run = Data({"--data-dir", DataDir(), "import", exported.string()});
        EXPECT_EQ(run.code, ExitOk) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, exported.string() + ": every drawing equals the current one (493); nothing to import\n");
        EXPECT_EQ(TempDir::Read(Store()), stored);
        EXPECT_EQ(dir.Contents(), before); // no backup, no temporary file
    }
}

TEST_F(DataCommandTest, ImportKeepsTheRefusedLinesOfTheStoreAndACopyOfIt)
{
    const std::string stored = "1996-05-29 5 10 20 30 40 1\n1997-01-04 1 12 16 25 29 43 99\n1997-01-04 1 12 16 25 29 43\n";
    dir.Write("data/draws.txt", stored);
    auto run = Data({"--data-dir", DataDir(), "import", kContinuation});
    EXPECT_EQ(run.code, ExitOk) << run.err;
    EXPECT_TRUE(Lines(run.out).back().ends_with(" (the previous file is kept as " + Backups(dir / "data").at(0) + ")"))
        << run.out;

    // The refused line stays, as a note with its text and its reason; the copy is the old file.
    auto now = Lines(TempDir::Read(Store()));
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
    EXPECT_EQ(report.refused, 0);
    EXPECT_EQ(history.DrawCount(), 577);
}

TEST_F(DataCommandTest, TheContinuationFileImportsIntoAnEmptyStore)
{
    auto run = Data({"--data-dir", DataDir(), "import", kContinuation});
    EXPECT_EQ(run.code, ExitOk) << run.err;
    EXPECT_EQ(run.err, "");
    auto out = Lines(run.out);
    ASSERT_EQ(out.size(), 87u);
    EXPECT_EQ(out[0], "add 1997-01-04 (line 1): 1 12 16 25 29 43");
    EXPECT_EQ(out[86], kContinuation + ": imported 86 new, 0 changed, 0 unchanged into " + Store().string());
    // Written in the store's own layout: the file itself.
    EXPECT_EQ(TempDir::Read(Store()), TempDir::Read(kContinuation));
    EXPECT_TRUE(Backups(dir / "data").empty());

    // The program sees 577 drawings; the export shows them.
    Program program;
    program.DataDir = DataDir();
    EXPECT_EQ(LoadStoredEntries(program.history, program.DataDir).applied, 86);
    EXPECT_EQ(program.history.DrawCount(), 577);
    auto csv = Lines(Export("csv").out);
    ASSERT_EQ(csv.size(), 578u);
    EXPECT_EQ(csv[492], "491,1997-01-04,1,12,16,25,29,43");
    EXPECT_EQ(csv[577], "576,1997-10-29,6,11,13,26,32,37");
    EXPECT_EQ(Export("txt").out, TempDir::Read(kBuiltinFile) + TempDir::Read(kContinuation));

    // Importing it again changes nothing.
    auto again = Data({"--data-dir", DataDir(), "import", kContinuation});
    EXPECT_EQ(again.code, ExitOk);
    EXPECT_TRUE(Backups(dir / "data").empty());
}

TEST_F(DataCommandTest, AnOldDrawingIsComparedWithTheStoredOneNotTheBuiltInOne)
{
    auto changed = dir.Write("fix.csv", "Date;N1;N2;N3;N4;N5;PB\n29.05.1996;5;10;20;30;40;1\n");
    ASSERT_EQ(Data({"--data-dir", DataDir(), "import", changed.string()}).code, ExitOk);
    EXPECT_EQ(TempDir::Read(Store()), "1996-05-29 5 10 20 30 40 1\n");

    // Back to the built-in numbers: a change of the current drawing, so it is stored.
    const std::string line428 = Lines(TempDir::Read(kBuiltinFile)).at(428);
    auto builtin = dir.Write("back.txt", line428 + "\n");
    auto run = Data({"--data-dir", DataDir(), "import", builtin.string()});
    EXPECT_EQ(run.code, ExitOk) << run.err;
    EXPECT_EQ(Lines(run.out).at(0), "change 1996-05-29 (line 1): 5 10 20 30 40 1 -> " + line428.substr(11));
    EXPECT_EQ(TempDir::Read(Store()), line428 + "\n");
    History history;
    LoadStoredEntries(history, DataDir());
    EXPECT_EQ(history.Archive()[428], History().Archive()[428]);
}

} // namespace
