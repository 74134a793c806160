#include "screens/Program.h"
#include "store/DataDir.h"
#include "store/EntryStore.h"
#include "store/StoreLock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

using namespace zemplor;
namespace fs = std::filesystem;

namespace {

DrawRecord R(int a, int b, int c, int d, int e, int pb)
{
    return DrawRecord {{std::uint8_t(a), std::uint8_t(b), std::uint8_t(c), std::uint8_t(d), std::uint8_t(e), std::uint8_t(pb)}};
}

// A fresh directory per test, removed afterwards.
class StoreDir : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zemplor-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "draws.txt";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static std::string ReadBytes(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void WriteBytes(const fs::path& p, const std::string& bytes)
    {
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.insert(e.path().filename().string());
        return names;
    }
    std::vector<fs::path> Backups() const
    {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("draws.txt.bak-"))
                out.push_back(e.path());
        return out;
    }

    fs::path dir;
    fs::path file;
};

// How often v was drawn in TwoYearTable rows 1..208, regular positions or the PowerBall one.
int TwoYearCount(const History& h, int v, bool powerball)
{
    int n = 0;
    for (int r = 1; r <= 208; ++r)
        for (int p = powerball ? 6 : 1; p <= (powerball ? 6 : 5); ++p)
            n += h.TwoYear()(r, p) == v;
    return n;
}

void ExpectSameHistory(const History& a, const History& b)
{
    ASSERT_EQ(a.DrawCount(), b.DrawCount());
    for (int k = 0; k < a.DrawCount(); ++k)
        ASSERT_EQ(a.Archive()[k], b.Archive()[k]) << "drawing " << k;
    for (int r = 1; r <= 209; ++r)
        ASSERT_EQ(a.TwoYear().Row(r), b.TwoYear().Row(r)) << "row " << r;
}

} // namespace

TEST_F(StoreDir, NewDrawingAfterJanuary1SurvivesAReload)
{
    History h;
    const auto jan4 = R(1, 12, 16, 25, 29, 43);
    auto saved = CommitEntry(h, dir, h.IndexOfRow(209), jan4);
    ASSERT_TRUE(saved.ok()) << saved.error;

    EXPECT_EQ(h.DrawCount(), 492);
    EXPECT_EQ(h.LatestDraw(), 491);
    EXPECT_EQ(h.Archive()[491], jan4);
    EXPECT_EQ(h.TwoYear().Row(208), jan4);
    EXPECT_TRUE(h.TwoYear().Row(209).IsEmpty());
    EXPECT_EQ(h.TwoYear().Row(1), h.Archive()[284]); // the window moved by one
    EXPECT_EQ(h.IndexOfRow(209), 492);
    EXPECT_EQ(ReadBytes(file), "1997-01-04 1 12 16 25 29 43\n");
    EXPECT_TRUE(Backups().empty());

    History again;
    auto report = LoadStoredEntries(again, dir);
    EXPECT_EQ(report.message, "");
    EXPECT_EQ(report.applied, 1);
    ExpectSameHistory(again, h);
}

TEST_F(StoreDir, AChangedDrawingChangesTheCountsAndKeepsItsOrder)
{
    History h;
    const History builtin;
    // Row 208, Wednesday January 1, 1997: 6 13 17 19 42, PowerBall 44. The new numbers are in
    // the entry's own order, which is kept.
    const auto changed = R(5, 1, 2, 3, 4, 7);
    ASSERT_TRUE(CommitEntry(h, dir, h.IndexOfRow(208), changed).ok());

    EXPECT_EQ(h.DrawCount(), 491);
    EXPECT_EQ(h.TwoYear().Row(208), changed);
    for (int r = 1; r <= 207; ++r)
        ASSERT_EQ(h.TwoYear().Row(r), builtin.TwoYear().Row(r));
    EXPECT_EQ(TwoYearCount(h, 1, false), TwoYearCount(builtin, 1, false) + 1);
    EXPECT_EQ(TwoYearCount(h, 6, false), TwoYearCount(builtin, 6, false) - 1);
    EXPECT_EQ(TwoYearCount(h, 7, true), TwoYearCount(builtin, 7, true) + 1);
    EXPECT_EQ(TwoYearCount(h, 44, true), TwoYearCount(builtin, 44, true) - 1);
    EXPECT_EQ(ReadBytes(file), "1997-01-01 5 1 2 3 4 7\n");

    History again;
    EXPECT_EQ(LoadStoredEntries(again, dir).message, "");
    ExpectSameHistory(again, h);
}

TEST_F(StoreDir, OneLinePerDrawingInDateOrder)
{
    History h;
    ASSERT_TRUE(CommitEntry(h, dir, 491, R(1, 12, 16, 25, 29, 43)).ok());
    ASSERT_TRUE(CommitEntry(h, dir, 300, R(1, 2, 3, 4, 5, 6)).ok());
    ASSERT_TRUE(CommitEntry(h, dir, 492, R(7, 14, 22, 37, 45, 18)).ok());
    ASSERT_TRUE(CommitEntry(h, dir, 491, R(2, 12, 16, 25, 29, 43)).ok()); // replaces the first line
    EXPECT_EQ(ReadBytes(file),
              FormatDrawLine(300, R(1, 2, 3, 4, 5, 6)) + "\n"
              "1997-01-04 2 12 16 25 29 43\n"
              "1997-01-08 7 14 22 37 45 18\n");
    EXPECT_EQ(h.DrawCount(), 493);
    EXPECT_TRUE(Backups().empty()); // a file the program wrote is replaced without a backup

    History again;
    EXPECT_EQ(LoadStoredEntries(again, dir).message, "");
    ExpectSameHistory(again, h);
}

TEST_F(StoreDir, BadStoredDataIsRefusedAndTheFileLeftAsItIs)
{
    const std::string jan4 = "1997-01-04 1 12 16 25 29 43";
    const std::string jan8 = "1997-01-08 7 14 22 37 45 18";
    struct Case {
        const char* what;
        std::string bytes;
        int draw_count;   // after loading
        int applied;
        int refused;
        std::vector<std::string> message; // pieces the message holds; none: no message
    };
    const Case cases[] = {
        {"good file", jan4 + "\n" + jan8 + "\n", 493, 2, 0, {}},
        {"empty file", "", 491, 0, 0, {}},
        {"blank lines and notes", "\n# mine\n   \n" + jan4 + "\n", 492, 1, 0, {}},
        {"CRLF line ends", jan4 + "\r\n" + jan8 + "\r\n", 493, 2, 0, {}},
        {"no end on the last line", jan4 + "\n" + jan8, 493, 2, 0, {}},
        {"new drawings out of order but without a gap", jan8 + "\n" + jan4 + "\n", 493, 2, 0, {}},
        {"a date that does not exist", jan4 + "\n1997-02-30 1 2 3 4 5 6\n", 492, 1, 1,
         {"line 2: \"1997-02-30 1 2 3 4 5 6\"", "bad date"}},
        {"not a drawing day", "1997-01-05 1 2 3 4 5 6\n", 491, 0, 1, {"line 1", "not a Wednesday or Saturday"}},
        {"before Day One", "1992-04-18 1 2 3 4 5 6\n", 491, 0, 1, {"line 1", "before the first drawing"}},
        {"a number out of range", "1997-01-04 1 12 16 25 29 46\n", 491, 0, 1, {"line 1", "46 outside 1..45"}},
        {"a zero", "1997-01-01 0 12 16 25 29 46\n", 491, 0, 1, {"line 1", "outside 1..45"}},
        {"a repeated regular number", "1997-01-04 1 12 12 25 29 43\n", 491, 0, 1, {"line 1", "12 repeated"}},
        {"truncated in the date", jan4 + "\n1997-01-0", 492, 1, 1, {"line 2: \"1997-01-0\""}},
        {"truncated in the numbers", jan4 + "\n1997-01-08 7 14 22", 492, 1, 1, {"line 2", "found 4 fields"}},
        {"binary garbage", std::string("\x01\xff\xfe garbage\0here", 16) + "\n" + jan4 + "\n", 492, 1, 1,
         {"line 1: \"\\x01\\xFF\\xFE garbage\\x00here\""}},
        {"a gap before a new drawing", jan8 + "\n", 491, 0, 1, {"line 1", "missing, from 1997-01-04 on"}},
        {"several refused: the first is named", "x\n" + jan4 + "\ny\n1997-13-01 1 2 3 4 5 6\n", 492, 1, 3,
         {"line 1: \"x\"", "3 lines were refused in all", "the 1 entry it could read"}},
        {"a change of a built-in drawing and garbage", "1997-01-01 1 2 3 4 5 7\nzzz\n", 491, 1, 1, {"line 2: \"zzz\""}},
        {"a byte-order mark, as some editors write one", "\xEF\xBB\xBF" + jan4 + "\n" + jan8 + "\n", 493, 2, 0, {}},
        {"a date given twice alike: one drawing", jan4 + "\n" + jan4 + "\n", 492, 1, 0, {}},
        {"a date given twice with other numbers: the later line is used", jan4 + "\n1997-01-04 2 12 16 25 29 43\n", 492, 1, 1,
         {"line 1: \"" + jan4 + "\"", "is given again on line 2 with other numbers", "the 1 entry it could read"}},
        {"a field of 2 KB is quoted short", "1997-01-04 1 12 16 25 29 " + std::string(2048, '4') + "\n", 491, 0, 1,
         {"line 1: \"1997-01-04 1 12 16 25 29 4444", "...\" (", "'" + std::string(40, '4') + "...' is not a number"}},
        {"a field of 3 MB is quoted short", "1997-01-04 " + std::string(3 * 1024 * 1024, 'x') + "\n", 491, 0, 1,
         {"line 1: \"1997-01-04 xxxx", "expected a date and 6 numbers, found 2 fields"}},
        {"a date of 3 MB is quoted short", std::string(3 * 1024 * 1024, '1') + " 1 2 3 4 5 6\n", 491, 0, 1,
         {"line 1", "bad date '" + std::string(40, '1') + "...' (expected YYYY-MM-DD)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(file, c.bytes);
        History h;
        auto report = LoadStoredEntries(h, dir);
        EXPECT_EQ(h.DrawCount(), c.draw_count);
        EXPECT_EQ(report.applied, c.applied);
        EXPECT_EQ(report.refused, c.refused);
        if (c.message.empty()) {
            EXPECT_EQ(report.message, "");
        } else {
            EXPECT_NE(report.message.find(file.string()), std::string::npos) << report.message;
            EXPECT_EQ(report.message.find('\n'), std::string::npos) << "one paragraph for the message box";
            EXPECT_LT(report.message.size(), 400u) << "every quoted text is cut short";
            for (const auto& piece : c.message)
                EXPECT_NE(report.message.find(piece), std::string::npos) << report.message << "\nlacks: " << piece;
        }
        EXPECT_EQ(ReadBytes(file), c.bytes); // byte for byte
        EXPECT_EQ(Names(), std::set<std::string> {"draws.txt"});
    }
}

TEST_F(StoreDir, WhatARefusedLineKeepsAndWhatItDoesNot)
{
    // A changed built-in drawing before the bad line still counts; the bad line does not.
    WriteBytes(file, "1997-01-01 1 2 3 4 5 7\n1997-01-04 1 12 16 25 29 99\n");
    History h;
    LoadStoredEntries(h, dir);
    EXPECT_EQ(h.Archive()[490], R(1, 2, 3, 4, 5, 7));
    EXPECT_EQ(h.DrawCount(), 491);
}

TEST_F(StoreDir, AStoreThatCannotBeReadIsKept)
{
    struct Case {
        const char* what;
        void (*make)(const fs::path& file);
        const char* reason;
    };
    const Case cases[] = {
        {"a directory in its place", [](const fs::path& f) { fs::create_directory(f); }, "it is a directory"},
        {"a FIFO in its place (must not hang)", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         "not a regular file"},
        {"far too large", [](const fs::path& f) { WriteBytes(f, ""); fs::resize_file(f, 17 * 1024 * 1024); }, "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove_all(file, ec);
        c.make(file);
        const auto status_before = fs::status(file).type();
        const auto size_before = fs::is_regular_file(file) ? fs::file_size(file) : 0;

        History h;
        auto report = LoadStoredEntries(h, dir);
        EXPECT_EQ(h.DrawCount(), 491);
        EXPECT_NE(report.message.find("could not be read"), std::string::npos) << report.message;
        EXPECT_NE(report.message.find(file.string()), std::string::npos);
        EXPECT_NE(report.message.find(c.reason), std::string::npos) << report.message;

        // Nor is it replaced by a commit: the entry fails and the history stays.
        auto saved = CommitEntry(h, dir, 491, R(1, 12, 16, 25, 29, 43));
        EXPECT_EQ(saved.status, SaveResult::Status::Failed);
        EXPECT_NE(saved.error.find(c.reason), std::string::npos) << saved.error;
        EXPECT_EQ(h.DrawCount(), 491);
        EXPECT_EQ(fs::status(file).type(), status_before);
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(fs::file_size(file), size_before);
        }
        EXPECT_EQ(Names(), std::set<std::string> {"draws.txt"});
    }
}

TEST_F(StoreDir, ACommitOverRefusedLinesKeepsABackupAndTheirText)
{
    const std::string old = "1997-01-01 1 2 3 4 5 7\nxyz garbage\n1997-01-04 1 12 16 25 29 99\n";
    WriteBytes(file, old);
    History h;
    ASSERT_FALSE(LoadStoredEntries(h, dir).message.empty());

    auto saved = CommitEntry(h, dir, 491, R(1, 12, 16, 25, 29, 43));
    ASSERT_TRUE(saved.ok()) << saved.error;
    auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(saved.backup, backups[0]);
    EXPECT_EQ(ReadBytes(backups[0]), old);

    const std::string now = ReadBytes(file);
    EXPECT_NE(now.find("xyz garbage"), std::string::npos) << now;
    EXPECT_NE(now.find("1997-01-04 1 12 16 25 29 99"), std::string::npos) << now;
    EXPECT_NE(now.find("1997-01-01 1 2 3 4 5 7\n"), std::string::npos) << now;
    EXPECT_NE(now.find("1997-01-04 1 12 16 25 29 43\n"), std::string::npos) << now;

    // The refused lines are kept as notes, so the next start has nothing to complain about
    // and gives the same history as this run.
    History again;
    auto report = LoadStoredEntries(again, dir);
    EXPECT_EQ(report.message, "");
    ExpectSameHistory(again, h);

    // The store is regular now: the next commit keeps no further backup.
    ASSERT_TRUE(CommitEntry(h, dir, 492, R(7, 14, 22, 37, 45, 18)).ok());
    EXPECT_EQ(Backups().size(), 1u);
}

TEST_F(StoreDir, AnEntryThatFillsAGapBringsInTheDrawingsThatWaitedForIt)
{
    WriteBytes(file, "1997-01-08 7 14 22 37 45 18\n");
    History h;
    EXPECT_EQ(LoadStoredEntries(h, dir).refused, 1);
    ASSERT_EQ(h.DrawCount(), 491);

    ASSERT_TRUE(CommitEntry(h, dir, 491, R(1, 12, 16, 25, 29, 43)).ok());
    EXPECT_EQ(h.DrawCount(), 493);
    EXPECT_EQ(h.Archive()[492], R(7, 14, 22, 37, 45, 18));
    History again;
    EXPECT_EQ(LoadStoredEntries(again, dir).message, "");
    ExpectSameHistory(again, h);
}

TEST_F(StoreDir, AFailedWriteReportsAndLeavesTheHistory)
{
    // Tests run as root, so permissions stop nothing: use a directory that cannot exist.
    const fs::path plain = dir / "plain-file";
    WriteBytes(plain, "not a directory\n");
    struct Case {
        const char* what;
        fs::path data_dir;
        int index;
    };
    const Case cases[] = {
        {"parent is a regular file", plain / "zemplor", 491},
        {"deeper below a regular file", plain / "a" / "b", 300},
        {"a device instead of a directory", "/dev/null/zemplor", 490},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        History h;
        const History before;
        auto saved = CommitEntry(h, c.data_dir, c.index, R(1, 12, 16, 25, 29, 43));
        EXPECT_FALSE(saved.ok());
        EXPECT_EQ(saved.status, SaveResult::Status::Failed);
        EXPECT_NE(saved.error.find((c.data_dir / "draws.txt").string()), std::string::npos) << saved.error;
        EXPECT_NE(saved.error.find("Not a directory"), std::string::npos) << saved.error;
        ExpectSameHistory(h, before);
    }
    EXPECT_EQ(ReadBytes(plain), "not a directory\n");
}

TEST_F(StoreDir, AWriteThatRunsOutOfSpaceLeavesTheOldFile)
{
    // A file size limit makes write() fail part way, as a full disk does.
    const std::string old = "1997-01-04 1 12 16 25 29 43\n";
    WriteBytes(file, old);
    History h;
    LoadStoredEntries(h, dir);
    const History before = h;

    rlimit saved_limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
    auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_limit;
    small.rlim_cur = 40; // less than the two lines of the new store
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    auto saved = CommitEntry(h, dir, 492, R(7, 14, 22, 37, 45, 18));
    ::setrlimit(RLIMIT_FSIZE, &saved_limit);
    std::signal(SIGXFSZ, saved_handler);

    EXPECT_EQ(saved.status, SaveResult::Status::Failed);
    EXPECT_NE(saved.error.find("File too large"), std::string::npos) << saved.error;
    ExpectSameHistory(h, before);
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(Names(), std::set<std::string> {"draws.txt"}); // the temporary file is gone
}

TEST_F(StoreDir, AKillDuringASaveLeavesTheOldOrTheNewFile)
{
    const std::string clean = "1997-01-04 1 12 16 25 29 43\n";
    const std::string irregular = "1997-01-04 1 12 16 25 29 43\nbad line\n";
    const auto entry = R(7, 14, 22, 37, 45, 18);
    struct Case {
        const char* what;
        const std::string& old;
        WriteStage stop;
        bool new_file; // which one the store holds afterwards
    };
    const Case cases[] = {
        {"temp written", clean, WriteStage::TempWritten, false},
        {"replaced, directory not synced", clean, WriteStage::Replaced, true},
        {"temp written, irregular", irregular, WriteStage::TempWritten, false},
        {"backup kept", irregular, WriteStage::BackupKept, false},
        {"replaced, irregular", irregular, WriteStage::Replaced, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove(e.path());
        WriteBytes(file, c.old);

        StoreFile old = ReadStoreFile(file, History());
        auto lines = old.lines;
        lines.push_back(StoredLine::MakeDrawing(ParsedDraw {492, CivilDateOfDraw(492), entry}));
        lines = NormalizedStore(std::move(lines));
        const std::string next = FormatStoreText(lines);

        std::vector<WriteStage> seen;
        WriteOptions options;
        options.keep_backup = NeedsBackup(old);
        options.on_stage = [&](WriteStage stage) {
            seen.push_back(stage);
            if (stage == WriteStage::TempWritten) {
                // The whole new text is on disk before the store is touched.
                EXPECT_EQ(ReadBytes(file), c.old);
                int temps = 0;
                for (const auto& e : fs::directory_iterator(dir))
                    if (e.path().filename().string().starts_with("draws.txt.tmp-")) {
                        ++temps;
                        EXPECT_EQ(ReadBytes(e.path()), next);
                    }
                EXPECT_EQ(temps, 1);
            }
            return stage != c.stop;
        };
        auto result = WriteStoreFile(file, lines, options);
        EXPECT_TRUE(result.stopped);
        EXPECT_EQ(seen.back(), c.stop);
        EXPECT_EQ(ReadBytes(file), c.new_file ? next : c.old);

        // The next start reads the store it finds and ignores what the kill left beside it.
        History h;
        auto report = LoadStoredEntries(h, dir);
        EXPECT_EQ(h.DrawCount(), c.new_file ? 493 : 492);
        EXPECT_EQ(report.refused, c.new_file || &c.old == &clean ? 0 : 1);
        // And the next commit works over the leftovers.
        EXPECT_TRUE(CommitEntry(h, dir, 492, entry).ok());
        EXPECT_EQ(ReadBytes(file), next);
    }
    // The stages come in this order when nothing stops them.
    WriteBytes(file, irregular);
    std::vector<WriteStage> seen;
    WriteOptions options;
    options.keep_backup = true;
    options.on_stage = [&](WriteStage s) { seen.push_back(s); return true; };
    ASSERT_TRUE(WriteStoreFile(file, std::string_view("x\n"), options).ok);
    EXPECT_EQ(seen, (std::vector {WriteStage::TempWritten, WriteStage::BackupKept, WriteStage::Replaced}));
}

TEST_F(StoreDir, AReplacedStoreKeepsItsLinkAndPermissions)
{
    const fs::path elsewhere = dir / "synced";
    fs::create_directory(elsewhere);
    WriteBytes(elsewhere / "mine.txt", "1997-01-04 1 12 16 25 29 43\n");
    fs::permissions(elsewhere / "mine.txt", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(elsewhere / "mine.txt", file);

    History h;
    LoadStoredEntries(h, dir);
    ASSERT_TRUE(CommitEntry(h, dir, 492, R(7, 14, 22, 37, 45, 18)).ok());
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(ReadBytes(elsewhere / "mine.txt"), "1997-01-04 1 12 16 25 29 43\n1997-01-08 7 14 22 37 45 18\n");
    EXPECT_EQ(fs::status(elsewhere / "mine.txt").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Names(), (std::set<std::string> {"draws.txt", "synced"}));
}

TEST_F(StoreDir, WithoutADataDirectoryEntriesLastForTheRun)
{
    History h;
    EXPECT_EQ(LoadStoredEntries(h, fs::path {}).message, "");
    ASSERT_TRUE(CommitEntry(h, fs::path {}, 491, R(1, 12, 16, 25, 29, 43)).ok());
    EXPECT_EQ(h.DrawCount(), 492);
    EXPECT_TRUE(Names().empty());
}

TEST_F(StoreDir, ACommitThatDoesNotFitIsRefused)
{
    History h;
    const History before;
    struct Case {
        int index;
        DrawRecord record;
    };
    const Case cases[] = {
        {492, R(1, 2, 3, 4, 5, 6)},  // would leave a gap
        {-1, R(1, 2, 3, 4, 5, 6)},
        {491, R(1, 2, 3, 4, 5, 0)},  // incomplete
        {491, R(1, 1, 3, 4, 5, 6)},  // repeated regular number
    };
    for (const auto& c : cases) {
        auto saved = CommitEntry(h, dir, c.index, c.record);
        EXPECT_EQ(saved.status, SaveResult::Status::Failed) << c.index;
        ExpectSameHistory(h, before);
    }
    EXPECT_TRUE(Names().empty());
}

TEST(EntryStoreText, NormalizedStore)
{
    auto lines = ParseStoreText("1997-01-08 7 14 22 37 45 18\n"
                                "# note\n"
                                "1997-01-04 1 12 16 25 29 43\n"
                                "junk\n"
                                "1997-01-08  8 14 22 37 45 18\n", History());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3].kind, StoredLine::Kind::Unreadable);
    EXPECT_EQ(lines[3].number, 4);
    // The earlier line of 1997-01-08 is not dropped: it is kept as a note, as a refused line is.
    EXPECT_EQ(lines[0].kind, StoredLine::Kind::Unreadable);
    EXPECT_EQ(FormatStoreText(NormalizedStore(lines)),
              "# refused (the drawing of 1997-01-08 is given again on line 5 with other numbers): 1997-01-08 7 14 22 37 45 18\n"
              "# note\n"
              "# refused (expected a date and 6 numbers, found 1 fields): junk\n"
              "1997-01-04 1 12 16 25 29 43\n"
              "1997-01-08 8 14 22 37 45 18\n");
}

TEST(EntryStoreText, ApplyingToASmallHistory)
{
    std::vector<DrawRecord> draws(209, R(1, 2, 3, 4, 5, 6));
    History h {ArchiveTable(draws)};
    const std::string d209 = FormatIsoDate(CivilDateOfDraw(209));
    const std::string d211 = FormatIsoDate(CivilDateOfDraw(211));
    auto lines = ParseStoreText("1992-04-22 9 8 7 6 5 4\n# n\n" + d209 + " 1 2 3 4 5 9\n" + d211 + " 1 2 3 4 5 9\n", History());
    auto report = ApplyStoredLines(h, lines);
    EXPECT_EQ(report.applied, 2);
    EXPECT_EQ(report.refused, 1);
    EXPECT_EQ(h.Archive()[0], R(9, 8, 7, 6, 5, 4));
    EXPECT_EQ(h.DrawCount(), 210);
    EXPECT_FALSE(lines[2].Refused());
    EXPECT_TRUE(lines[3].Refused()); // drawing 210 is missing
    EXPECT_NE(lines[3].reason.find(FormatIsoDate(CivilDateOfDraw(210))), std::string::npos) << lines[3].reason;
}

TEST(EntryDataDir, FromTheEnvironment)
{
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/u", "/x/data/zemplor"},
        {nullptr, "/home/u", "/home/u/.local/share/zemplor"},
        {"", "/home/u", "/home/u/.local/share/zemplor"},
        {"relative/data", "/home/u", "/home/u/.local/share/zemplor"},
        {"/x/data", nullptr, "/x/data/zemplor"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {nullptr, "relative-home", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataDirFrom(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");

    const char* saved = std::getenv("XDG_DATA_HOME");
    std::string keep = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/tmp/zemplor-xdg-test", 1);
    EXPECT_EQ(DefaultDataDir(), fs::path("/tmp/zemplor-xdg-test/zemplor"));
    if (saved)
        ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST(EntryStoreTemps, AWriteClearsTempFilesOfKilledWritersButNotFreshOnes)
{
    auto dir = std::filesystem::temp_directory_path() / ("zemplor-temps-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto old_temp = dir / "draws.txt.tmp-AAAAAA";
    auto fresh_temp = dir / "draws.txt.tmp-BBBBBB";
    std::ofstream(old_temp) << "1997-01-04 1 2";
    std::ofstream(fresh_temp) << "1997-01-04 1 2";
    std::filesystem::last_write_time(old_temp, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

    auto result = zemplor::WriteStoreFile(dir / "draws.txt", std::string_view("1997-01-04 1 2 3 4 5 6\n"), {});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(std::filesystem::exists(old_temp));
    EXPECT_TRUE(std::filesystem::exists(fresh_temp));
    std::filesystem::remove_all(dir);
}

TEST_F(StoreDir, ARepeatedDateIsKeptAsANoteAtTheNextSave)
{
    // An editor left two lines for January 4; the later one is used, the earlier one is not lost.
    const std::string old = "1997-01-04 1 12 16 25 29 43\n1997-01-04 2 12 16 25 29 43\n";
    WriteBytes(file, old);
    History h;
    auto report = LoadStoredEntries(h, dir);
    EXPECT_EQ(report.refused, 1);
    EXPECT_EQ(h.Archive()[491], R(2, 12, 16, 25, 29, 43));

    auto saved = CommitEntry(h, dir, 492, R(7, 14, 22, 37, 45, 18));
    ASSERT_TRUE(saved.ok()) << saved.error;
    EXPECT_EQ(ReadBytes(file), "# refused (the drawing of 1997-01-04 is given again on line 2 with other numbers): "
                               "1997-01-04 1 12 16 25 29 43\n"
                               "1997-01-04 2 12 16 25 29 43\n"
                               "1997-01-08 7 14 22 37 45 18\n");
    ASSERT_EQ(Backups().size(), 1u);
    EXPECT_EQ(ReadBytes(Backups()[0]), old);
    History again;
    EXPECT_EQ(LoadStoredEntries(again, dir).message, "");
    ExpectSameHistory(again, h);
}

TEST_F(StoreDir, ASaveThatBringsInMoreThanTheEntrySaysSo)
{
    const std::string jan8 = "1997-01-08 7 14 22 37 45 18\n";
    const std::string jan11 = "1997-01-11 2 18 26 29 42 7\n";
    const auto jan4 = R(1, 12, 16, 25, 29, 43);
    struct Case {
        const char* what;
        std::string at_start; // the store when the program started
        std::string meanwhile; // the store when the entry is saved (written by another program)
        int index;             // the entry: a drawing of 1997-01-04 or a change of 1996-05-29
        int draw_count;        // after the save
        std::vector<std::string> notice; // pieces; none: no notice
    };
    const Case cases[] = {
        {"nothing else", "", "", 491, 492, {}},
        {"drawings that waited for the entry", jan8 + jan11, jan8 + jan11, 491, 494,
         {"2 new drawings, from 1997-01-08 to 1997-01-11"}},
        {"one that waited", jan8, jan8, 491, 493, {"1 new drawing, of 1997-01-08"}},
        {"an import while the program ran", "", "1997-01-04 9 8 7 6 5 4\n" + jan8 + jan11, 491, 494,
         {"2 new drawings, from 1997-01-08 to 1997-01-11", "imported while the program ran"}},
        {"an import of a change while the program ran", "", "1996-05-29 5 10 20 30 40 1\n", 491, 492,
         {"1 changed earlier drawing"}},
        {"a change of an old drawing, new drawings imported meanwhile", "", "1997-01-04 9 8 7 6 5 4\n", 428, 492,
         {"1 new drawing, of 1997-01-04"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove(e.path());
        WriteBytes(file, c.at_start);
        History h;
        LoadStoredEntries(h, dir);
        WriteBytes(file, c.meanwhile);

        auto saved = CommitEntry(h, dir, c.index, jan4);
        ASSERT_TRUE(saved.ok()) << saved.error;
        EXPECT_EQ(h.DrawCount(), c.draw_count);
        EXPECT_EQ(h.Archive()[c.index], jan4); // the entry wins over the other program's line of its date
        if (c.notice.empty()) {
            EXPECT_EQ(saved.notice, "");
        }
        for (const auto& piece : c.notice)
            EXPECT_NE(saved.notice.find(piece), std::string::npos) << saved.notice << "\nlacks: " << piece;
        // The history is what the next start reads.
        History again;
        LoadStoredEntries(again, dir);
        ExpectSameHistory(again, h);
    }
}

TEST_F(StoreDir, TheStoreHoldsAsManyDrawingsAsItsReaderTakes)
{
    // The reader and the writer share one limit: the last drawing the reader takes is the last
    // one a save may add.
    EXPECT_TRUE(std::holds_alternative<ParsedDraw>(ParseDrawLine(FormatDrawLine(MaxStoredDrawIndex, R(1, 2, 3, 4, 5, 6)))));
    EXPECT_TRUE(std::holds_alternative<DrawLineError>(ParseDrawLine(FormatDrawLine(MaxStoredDrawIndex + 1, R(1, 2, 3, 4, 5, 6)))));

    History h {ArchiveTable(std::vector<DrawRecord>(std::size_t(MaxStoredDrawIndex), R(1, 2, 3, 4, 5, 6)))};
    ASSERT_TRUE(CommitEntry(h, dir, MaxStoredDrawIndex, R(7, 14, 22, 37, 45, 18)).ok());
    EXPECT_EQ(h.DrawCount(), MaxStoredDrawIndex + 1);
    const std::string stored = ReadBytes(file);

    // Full: one more is refused with a message that says why, and nothing is written.
    auto saved = CommitEntry(h, dir, MaxStoredDrawIndex + 1, R(1, 12, 16, 25, 29, 43));
    EXPECT_EQ(saved.status, SaveResult::Status::Failed);
    EXPECT_NE(saved.error.find("the history is full: it holds 32001 drawings"), std::string::npos) << saved.error;
    EXPECT_EQ(h.DrawCount(), MaxStoredDrawIndex + 1);
    EXPECT_EQ(ReadBytes(file), stored);
    // The last one can still be changed, and the next start reads everything saved.
    ASSERT_TRUE(CommitEntry(h, dir, MaxStoredDrawIndex, R(8, 14, 22, 37, 45, 18)).ok());
    History again {ArchiveTable(std::vector<DrawRecord>(std::size_t(MaxStoredDrawIndex), R(1, 2, 3, 4, 5, 6)))};
    auto report = LoadStoredEntries(again, dir);
    EXPECT_EQ(report.message, "");
    EXPECT_EQ(again.DrawCount(), MaxStoredDrawIndex + 1);
    EXPECT_EQ(again.Archive()[MaxStoredDrawIndex], R(8, 14, 22, 37, 45, 18));
}

TEST_F(StoreDir, ADanglingLinkAsTheStoreIsWrittenAtItsTarget)
{
    struct Case {
        const char* what;
        fs::path target;     // the link's text
        fs::path written;    // where the store ends up
    };
    const Case cases[] = {
        {"absolute", dir / "synced" / "mine.txt", dir / "synced" / "mine.txt"},
        {"relative to the link", "synced/mine.txt", dir / "synced" / "mine.txt"},
        {"a link to a link", "second-link", dir / "synced" / "mine.txt"},
        {"into a folder not there yet", "elsewhere/new/mine.txt", dir / "elsewhere" / "new" / "mine.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::create_directory(dir / "synced");
        fs::create_symlink("synced/mine.txt", dir / "second-link");
        fs::create_symlink(c.target, file);

        History h;
        ASSERT_TRUE(CommitEntry(h, dir, 491, R(1, 12, 16, 25, 29, 43)).ok());
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(fs::read_symlink(file), c.target);
        EXPECT_EQ(ReadBytes(c.written), "1997-01-04 1 12 16 25 29 43\n");
        History again;
        EXPECT_EQ(LoadStoredEntries(again, dir).applied, 1);
    }
}

TEST_F(StoreDir, ASaveWaitsForTheLockAndGivesUpWithoutWriting)
{
    WriteBytes(file, "1997-01-04 1 12 16 25 29 43\n");
    History h;
    LoadStoredEntries(h, dir);
    const History before = h;
    {
        StoreLock other(dir); // another writer at work
        ASSERT_TRUE(other.held()) << other.error();
        StoreLock second(dir, std::chrono::milliseconds(50));
        EXPECT_FALSE(second.held());
        auto saved = CommitEntry(h, dir, 492, R(7, 14, 22, 37, 45, 18), std::chrono::milliseconds(100));
        EXPECT_EQ(saved.status, SaveResult::Status::Failed);
        EXPECT_NE(saved.error.find("is writing the stored entries"), std::string::npos) << saved.error;
        EXPECT_NE(saved.error.find("nothing was changed"), std::string::npos) << saved.error;
        ExpectSameHistory(h, before);
        EXPECT_EQ(ReadBytes(file), "1997-01-04 1 12 16 25 29 43\n");
    }
    // Once it is done, the save goes through; the lock leaves nothing in the directory.
    ASSERT_TRUE(CommitEntry(h, dir, 492, R(7, 14, 22, 37, 45, 18)).ok());
    EXPECT_EQ(Names(), std::set<std::string> {"draws.txt"});
}
