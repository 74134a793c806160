/*
 * Tests the file-backed store of entered drawings in real directories. LoadStoredEntries applies
 * the lines of draws.txt on top of the built-in History and reports what it refused; CommitEntry
 * checks an entry against the store as it is now, rewrites the file and updates the History. Many
 * tests write bytes, load, commit, then load a second History and compare the two. The built-in
 * history holds 491 drawings, so index 490 is 1997-01-01 and the next entry is index 491,
 * 1997-01-04. Others cover parsing, normalized text, the data directory and leftover temporary
 * files.
 */
#include "screens/Program.h"
#include "store/DataDir.h"
#include "store/EntryStore.h"
#include "store/StoreLock.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The casts are needed because brace initialization rejects narrowing from int. They do not check
// the game's range, so a test can build a record that CommitEntry must refuse, such as one with a
// 0.
DrawRecord R(int a, int b, int c, int d, int e, int pb)
{
    return DrawRecord {{std::uint8_t(a), std::uint8_t(b), std::uint8_t(c), std::uint8_t(d), std::uint8_t(e), std::uint8_t(pb)}};
}

// A save whose rewrite of the store the user agrees to when asked: the question must name
// `asked` (when given), and the save is made again with it agreed.
SaveResult CommitAgreed(History& h, const fs::path& dir, int index, const DrawRecord& record, const std::string& asked = {})
{
    // Consent is tied to the wording: the second call hands the exact question back as the agreed
    // text. A save that fails or goes through at once is returned as it is, and `asked` is not
    // checked then.
    SaveResult first = CommitEntry(h, dir, index, record);
    if (first.status != SaveResult::Status::NeedsConsent)
        return first;
    // An empty `asked` is found at position 0, so callers that expect no special wording pass.
    EXPECT_NE(first.question.find(asked), std::string::npos) << first.question << "\nlacks: " << asked;
    return CommitEntry(h, dir, index, record, StoreLock::DefaultWait, first.question);
}

// A fresh directory per test, removed afterwards.
class StoreDir : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the real name over the six X's, so the pattern has to be a writable
        // string. If it fails, the ASSERT leaves SetUp before dir and file are set.
        std::string pattern = (fs::temp_directory_path() / "zemplor-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "draws.txt";
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Binary mode keeps carriage returns and line ends as stored. A file that cannot be opened
    // gives an empty string, just like an empty file, so use Names() to tell whether a file
    // exists.
    static std::string ReadBytes(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Opening for output truncates, so old content is replaced and not added to. The stream closes
    // on return, which puts the bytes in the file before the next load.
    static void WriteBytes(const fs::path& p, const std::string& bytes)
    {
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }
    // Lists the directory itself without going into subdirectories. Comparing the whole set also
    // catches a temporary, lock or backup file that a test did not expect.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.insert(e.path().filename().string());
        return names;
    }
    // The order of a directory listing is unspecified, so element 0 means something only once the
    // size is known to be 1.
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
    // Row 209 is the row for the next drawing, so the count stops at 208. For the PowerBall the
    // inner loop runs once, at position 6; otherwise it covers positions 1 to 5.
    for (int r = 1; r <= 208; ++r)
        for (int p = powerball ? 6 : 1; p <= (powerball ? 6 : 5); ++p)
            n += h.TwoYear()(r, p) == v;
    return n;
}

std::string Repeated(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The counts are compared first because the loop indexes both archives up to a's count. The window
// is compared too, row 209 included, so a right archive with a window that was not moved still
// fails. A failed ASSERT ends just this helper, and the calling test goes on.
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
    // IndexOfRow(209) turns the empty last row into the archive index of the next drawing, here
    // 491.
    auto saved = CommitEntry(h, dir, h.IndexOfRow(209), jan4);
    ASSERT_TRUE(saved.ok()) << saved.error;

    EXPECT_EQ(h.DrawCount(), 492);
    EXPECT_EQ(h.LatestDraw(), 491);
    EXPECT_EQ(h.Archive()[491], jan4);
    EXPECT_EQ(h.TwoYear().Row(208), jan4);
    EXPECT_TRUE(h.TwoYear().Row(209).IsEmpty());
    // Rows 1 to 208 show the latest 208 drawings: with the newest at 491, row 1 is 491 - 207 =
    // 284.
    EXPECT_EQ(h.TwoYear().Row(1), h.Archive()[284]); // the window moved by one
    EXPECT_EQ(h.IndexOfRow(209), 492);
    EXPECT_EQ(ReadBytes(file), "1997-01-04 1 12 16 25 29 43\n");
    // There was no store before this save, so there is nothing to back up.
    EXPECT_TRUE(Backups().empty());

    // A fresh History loaded from the same directory plays the part of the next program start.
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
    // Rows 1 to 207 are unchanged, so the totals move by exactly one: the old row took part in the
    // counts of 6 and PowerBall 44, the new one takes part in those of 1 and PowerBall 7.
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
    // Index 300 is an existing drawing, so this changes a built-in one and adds nothing to the
    // count, while 491 and 492 add two: 491 + 2 = 493. Its line comes first in the file because
    // lines are ordered by date and not by the time of saving.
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
        // A quoted field is cut at 40 characters: thirteen times "29," makes 39, and the next 2
        // fills the 40 before the dots. Unprintable bytes are shown as \x escapes. The binary case
        // gives its length, 16, because a plain C string would end at the zero byte.
        std::vector<std::string> message; // pieces the message holds; none: no message
    };
    // A line for 1997-01-01 is applied but leaves 491 drawings, while one for 1997-01-04 makes
    // 492. A refused line does not stop the lines after it. A new drawing needs the one before it,
    // which may stand further down in the file: jan8 alone is refused, jan8 followed by jan4 is
    // not.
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
        {"a field of 3 MB of comma-joined pieces is quoted short", "1997-01-04 1 12 16 25 29 " + Repeated("29,", 1024 * 1024) + "\n",
         491, 0, 1, {"line 1", "'" + Repeated("29,", 13) + "2...' is not a number"}},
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
            // This holds for the lines of 3 MB too, so the length of the message does not follow
            // the length of the line.
            EXPECT_LT(report.message.size(), 400u) << "every quoted text is cut short";
            for (const auto& piece : c.message)
                EXPECT_NE(report.message.find(piece), std::string::npos) << report.message << "\nlacks: " << piece;
        }
        EXPECT_EQ(ReadBytes(file), c.bytes); // byte for byte
        // Loading leaves no lock, temporary or backup file beside the store, even when it refuses
        // lines.
        EXPECT_EQ(Names(), std::set<std::string> {"draws.txt"});
    }
}

TEST_F(StoreDir, WhatARefusedLineKeepsAndWhatItDoesNot)
{
    // A changed built-in drawing before the bad line still counts; the bad line does not.
    WriteBytes(file, "1997-01-01 1 2 3 4 5 7\n1997-01-04 1 12 16 25 29 99\n");
    History h;
    LoadStoredEntries(h, dir);
    // 1997-01-01 is index 490, a drawing the history already has, so applying its line does not
    // raise the count.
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
    // Opening a FIFO for reading blocks until a writer comes, so a loader that simply opened the
    // path would hang here. resize_file gives the third file its 17 MiB without the test writing
    // that much. ASSERT_EQ needs a function returning void, which these lambdas are.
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
        // file_size fails on a directory or a FIFO, so a size is taken for regular files and is 0
        // otherwise.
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
    // One line applies, one cannot be parsed, and one parses but holds 99, outside 1..45. On a
    // rewrite the second becomes a note, which needs consent; the third is written back unchanged
    // and needs none.
    const std::string old = "1997-01-01 1 2 3 4 5 7\nxyz garbage\n1997-01-04 1 12 16 25 29 99\n";
    WriteBytes(file, old);
    History h;
    ASSERT_FALSE(LoadStoredEntries(h, dir).message.empty());

    // The garbage line is to become a note: the save asks first and writes nothing until agreed.
    auto asked = CommitEntry(h, dir, 491, R(1, 12, 16, 25, 29, 43));
    ASSERT_EQ(asked.status, SaveResult::Status::NeedsConsent) << asked.error;
    EXPECT_NE(asked.question.find("line 2 \"xyz garbage\" becomes a note"), std::string::npos) << asked.question;
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(h.DrawCount(), 491);
    auto saved = CommitEntry(h, dir, 491, R(1, 12, 16, 25, 29, 43), StoreLock::DefaultWait, asked.question);
    ASSERT_TRUE(saved.ok()) << saved.error;
    auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(saved.backup, backups[0]);
    EXPECT_EQ(ReadBytes(backups[0]), old);

    const std::string now = ReadBytes(file);
    EXPECT_NE(now.find("xyz garbage"), std::string::npos) << now;
    EXPECT_NE(now.find("\n1997-01-04 1 12 16 25 29 99\n"), std::string::npos) << "a number out of the game's range stays as it is:\n" << now;
    EXPECT_NE(now.find("1997-01-01 1 2 3 4 5 7\n"), std::string::npos) << now;
    // The file now holds two lines for 1997-01-04. The one with 99 does not count as a repeat of
    // the date, so neither takes the other's place.
    EXPECT_NE(now.find("1997-01-04 1 12 16 25 29 43\n"), std::string::npos) << now;

    // The garbage is a note now; the line the game's range refuses is refused again, alone, and
    // the next start gives the same history as this run.
    History again;
    auto report = LoadStoredEntries(again, dir);
    EXPECT_EQ(report.refused, 1);
    EXPECT_NE(report.message.find("\"1997-01-04 1 12 16 25 29 99\" (number 99 outside 1..45)"), std::string::npos) << report.message;
    ExpectSameHistory(again, h);

    // The store is regular now: the next commit keeps no further backup.
    ASSERT_TRUE(CommitEntry(h, dir, 492, R(7, 14, 22, 37, 45, 18)).ok());
    // The line with 99 is still refused at each load, yet it calls for no backup, because a
    // rewrite puts it back as it was and no text is lost.
    EXPECT_EQ(Backups().size(), 1u);
}

TEST_F(StoreDir, AnEntryThatFillsAGapBringsInTheDrawingsThatWaitedForIt)
{
    WriteBytes(file, "1997-01-08 7 14 22 37 45 18\n");
    History h;
    // 1997-01-08 is index 492 and cannot be applied without 491, but its line stays in the file.
    // The commit below looks at the stored lines again together with the entry, which lets it in:
    // 491 + 2 = 493.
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
    // Index 491 would add a drawing, 300 and 490 would change one, so both kinds of update are
    // shown to wait for the file. The paths lead through something that is not a directory, so the
    // system reports ENOTDIR, whose text is looked for below.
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
    // The regular file standing in the way must not be removed or overwritten to make room for the
    // directory.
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
    // A write beyond RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the
    // signal ignored before the limit is set, write() fails with EFBIG instead, the "File too
    // large" expected below.
    auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_limit;
    // A line takes 28 bytes with its line end, so the new store needs 56 and cannot be finished
    // within 40. The hard limit stays as it was, which lets the process raise the soft one again.
    small.rlim_cur = 40; // less than the two lines of the new store
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    auto saved = CommitEntry(h, dir, 492, R(7, 14, 22, 37, 45, 18));
    ::setrlimit(RLIMIT_FSIZE, &saved_limit);
    // Limit and handler belong to the whole process, so both are put back before the checks; a
    // failing check may itself write output to a file.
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
        // A reference and not a copy, so that the address tells clean from irregular further down.
        const std::string& old;
        WriteStage stop;
        bool new_file; // which one the store holds afterwards
    };
    // Before the Replaced stage the store holds the whole old text and from then on the whole new
    // one, so no stop leaves a mix of both. BackupKept is a stop for the irregular file alone, as
    // the clean one gets no backup.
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

        // Builds by hand the text a commit of the entry would write: the old lines plus the new
        // drawing, in normal form. `lines` is a copy, so NeedsBackup below still judges the file
        // as it was read.
        StoreFile old = ReadStoreFile(file, History());
        auto lines = old.lines;
        lines.push_back(StoredLine::MakeDrawing(ParsedDraw {492, CivilDateOfDraw(492), entry}));
        lines = NormalizedStore(std::move(lines));
        const std::string next = FormatStoreText(lines);

        std::vector<WriteStage> seen;
        WriteOptions options;
        options.keep_backup = NeedsBackup(old);
        // Returning false ends the write at that stage, in place of a real kill, and the result
        // then has `stopped` set.
        options.on_stage = [&](WriteStage stage) {
            seen.push_back(stage);
            if (stage == WriteStage::TempWritten) {
                // The whole new text is on disk before the store is touched.
                EXPECT_EQ(ReadBytes(file), c.old);
                // The directory was emptied at the start of the case, so a single temporary file,
                // the one of this write, is expected.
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
        // The stop is the last stage seen, so the write did not go on after the callback returned
        // false.
        EXPECT_EQ(seen.back(), c.stop);
        EXPECT_EQ(ReadBytes(file), c.new_file ? next : c.old);

        // The next start reads the store it finds and ignores what the kill left beside it.
        History h;
        auto report = LoadStoredEntries(h, dir);
        // 1997-01-04 is in both texts and makes 492; the entry of 1997-01-08 makes 493. The bad
        // line is refused just when the irregular old text survived, since in the new text it is a
        // note.
        EXPECT_EQ(h.DrawCount(), c.new_file ? 493 : 492);
        EXPECT_EQ(report.refused, c.new_file || &c.old == &clean ? 0 : 1);
        // And the next commit works over the leftovers.
        EXPECT_TRUE(CommitAgreed(h, dir, 492, entry).ok());
        // After a stop at Replaced the entry is already in the store. Saving the same numbers
        // again is accepted and gives the same text.
        EXPECT_EQ(ReadBytes(file), next);
    }
    // The stages come in this order when nothing stops them.
    WriteBytes(file, irregular);
    std::vector<WriteStage> seen;
    WriteOptions options;
    options.keep_backup = true;
    options.on_stage = [&](WriteStage s) { seen.push_back(s); return true; };
    // This overload takes finished text, so "x" is written without being parsed as a drawing.
    ASSERT_TRUE(WriteStoreFile(file, std::string_view("x\n"), options).ok);
    EXPECT_EQ(seen, (std::vector {WriteStage::TempWritten, WriteStage::BackupKept, WriteStage::Replaced}));
}

TEST_F(StoreDir, AReplacedStoreKeepsItsLinkAndPermissions)
{
    const fs::path elsewhere = dir / "synced";
    fs::create_directory(elsewhere);
    WriteBytes(elsewhere / "mine.txt", "1997-01-04 1 12 16 25 29 43\n");
    fs::permissions(elsewhere / "mine.txt", fs::perms::owner_read | fs::perms::owner_write);
    // Renaming a new file over the link itself would make draws.txt a plain file and leave
    // mine.txt with the old entries, so the writer has to follow the link first.
    fs::create_symlink(elsewhere / "mine.txt", file);

    History h;
    LoadStoredEntries(h, dir);
    ASSERT_TRUE(CommitEntry(h, dir, 492, R(7, 14, 22, 37, 45, 18)).ok());
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(ReadBytes(elsewhere / "mine.txt"), "1997-01-04 1 12 16 25 29 43\n1997-01-08 7 14 22 37 45 18\n");
    // The text that takes the store's place is first written to a separate temporary file, so the
    // owner-only mode has to be carried over from the old file.
    EXPECT_EQ(fs::status(elsewhere / "mine.txt").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Names(), (std::set<std::string> {"draws.txt", "synced"}));
}

TEST_F(StoreDir, WithoutADataDirectoryEntriesLastForTheRun)
{
    History h;
    // An empty path means that there is no data directory. Loading then stays silent, and a commit
    // updates the History and reports success without writing a file.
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
    // With 491 drawings held, the next index is 491: 492 would skip it, and -1 is not an index. A
    // 0 marks a position without a number, and the five regular numbers have to differ.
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
    // The refusal comes before the first write, so not even an empty store is created.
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
    // 209 drawings fill the indices 0 to 208, so 209 can be added while 211 has to wait for 210.
    // The line of 1992-04-22 changes index 0, which counts as applied but adds no drawing: 209 + 1
    // = 210.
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
    // ApplyStoredLines marks refusals, with the reason, in the vector passed to it. The note is
    // lines[1], so the two new drawings are at 2 and 3.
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
    // An absolute XDG_DATA_HOME comes first. When it is unset, empty or relative, HOME is used,
    // and it has to be absolute too. If neither will do, the path is empty, which
    // LoadStoredEntries and CommitEntry take as no data directory.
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
    // setenv may invalidate the text getenv pointed to, so the value is copied first. Afterwards
    // the pointer just tells whether the variable was set, since an unset one has to be removed
    // again and not left empty.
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
    // The process id keeps runs at the same time apart, and a directory left by an earlier process
    // with the same id is cleared first.
    auto dir = std::filesystem::temp_directory_path() / ("zemplor-temps-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto old_temp = dir / "draws.txt.tmp-AAAAAA";
    auto fresh_temp = dir / "draws.txt.tmp-BBBBBB";
    std::ofstream(old_temp) << "1997-01-04 1 2";
    std::ofstream(fresh_temp) << "1997-01-04 1 2";
    // Both temporary files hold the same cut-off text, so age alone separates them. An hour-old
    // one is taken for the remains of a killed writer, while a fresh one may belong to a writer
    // still at work.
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
    // 1997-01-04 is index 491, and of its two lines the one further down gives the numbers.
    EXPECT_EQ(h.Archive()[491], R(2, 12, 16, 25, 29, 43));

    auto saved = CommitAgreed(h, dir, 492, R(7, 14, 22, 37, 45, 18), "line 1 \"1997-01-04 1 12 16 25 29 43\" becomes a note");
    ASSERT_TRUE(saved.ok()) << saved.error;
    // The earlier line lives on inside a note together with the reason. Notes are passed over when
    // loading, so the next start has nothing to report.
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
    // Also the entry for index 428 in the last case, where these become the new numbers of
    // 1996-05-29.
    const auto jan4 = R(1, 12, 16, 25, 29, 43);
    struct Case {
        const char* what;
        std::string at_start; // the store when the program started
        std::string meanwhile; // the store when the entry is saved (written by another program)
        int index;             // the entry: a drawing of 1997-01-04 or a change of 1996-05-29
        int draw_count;        // after the save
        std::vector<std::string> notice; // pieces; none: no notice
    };
    // The notice counts what came in besides the entry itself. When the import holds the entry's
    // own drawing with the same numbers, there is no conflict: 491 + 3 = 494 drawings, of which 2
    // are reported. A change of index 428 adds nothing, so the last case reaches 492 through the
    // imported drawing alone.
    const Case cases[] = {
        {"nothing else", "", "", 491, 492, {}},
        {"drawings that waited for the entry", jan8 + jan11, jan8 + jan11, 491, 494,
         {"2 new drawings, from 1997-01-08 to 1997-01-11"}},
        {"one that waited", jan8, jan8, 491, 493, {"1 new drawing, of 1997-01-08"}},
        {"an import while the program ran, of the entry's drawing too", "", "1997-01-04 1 12 16 25 29 43\n" + jan8 + jan11, 491, 494,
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
        // The file changes after h was loaded, so CommitEntry has to read the store again at the
        // save; working from h alone would lose these lines.
        WriteBytes(file, c.meanwhile);

        auto saved = CommitEntry(h, dir, c.index, jan4);
        ASSERT_TRUE(saved.ok()) << saved.error;
        EXPECT_EQ(h.DrawCount(), c.draw_count);
        EXPECT_EQ(h.Archive()[c.index], jan4);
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
    // Indices count from 0, so a largest index of 32000 goes with the 32001 drawings named in the
    // message below.
    EXPECT_TRUE(std::holds_alternative<DrawLineError>(ParseDrawLine(FormatDrawLine(MaxStoredDrawIndex + 1, R(1, 2, 3, 4, 5, 6)))));

    // Filling in all but the last drawing lets one commit reach the limit. The filler is not
    // written to the store, so `again` below has to start from the same history, or the stored
    // line would be refused for the gap before it.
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
    // A relative link text counts from the link's own folder and not from the working directory,
    // and a link to a link is followed to the end. In the last case the target's folders are
    // missing and the save has to create them.
    const Case cases[] = {
        {"absolute", dir / "synced" / "mine.txt", dir / "synced" / "mine.txt"},
        {"relative to the link", "synced/mine.txt", dir / "synced" / "mine.txt"},
        {"a link to a link", "second-link", dir / "synced" / "mine.txt"},
        {"into a folder not there yet", "elsewhere/new/mine.txt", dir / "elsewhere" / "new" / "mine.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // create_symlink throws if the name is taken, so what the previous case left must go
        // first. The directory is made again under the same name, which TearDown removes.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::create_directory(dir / "synced");
        fs::create_symlink("synced/mine.txt", dir / "second-link");
        fs::create_symlink(c.target, file);

        History h;
        ASSERT_TRUE(CommitEntry(h, dir, 491, R(1, 12, 16, 25, 29, 43)).ok());
        EXPECT_TRUE(fs::is_symlink(file));
        // The same link text as before shows that the save wrote through the link and did not put
        // a new one in its place.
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
        // Held until the end of the inner block, where its destructor frees the lock for the last
        // save.
        StoreLock other(dir); // another writer at work
        ASSERT_TRUE(other.held()) << other.error();
        // Two StoreLock objects exclude each other even within one process, so the test needs no
        // second process. This one gives up after its 50 ms.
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

TEST_F(StoreDir, ASaveNeverReplacesADrawingWrittenMeanwhileByAnotherProgram)
{
    const std::string jan4 = "1997-01-04 1 12 16 25 29 43\n";
    const auto entry = R(7, 14, 22, 37, 45, 18);
    // `auto` copies the record, which is needed because the temporary History is gone after this
    // statement.
    const auto builtin428 = History().Archive()[428];
    struct Case {
        const char* what;
        std::string at_start;  // the store when the program started
        std::string meanwhile; // the store when the entry is saved
        int index;             // the drawing entered
        bool saved;
        std::vector<std::string> error; // pieces of the refusal
    };
    // A save is refused when the stored drawing at that index differs both from the one loaded at
    // the start and from the entry. If it equals the loaded one, the user is changing what was
    // shown; if it equals the entry, nothing gets lost. Other indices do not matter: importing
    // 1997-01-04 does not stop a change of index 428.
    const Case cases[] = {
        {"a new drawing imported meanwhile with other numbers", "", jan4, 491, false,
         {"the stored entries now hold another drawing of 1997-01-04, 1 12 16 25 29 43", "the entry is 7 14 22 37 45 18",
          "\"Exit without Saving\" keeps the stored drawing", "nothing was changed"}},
        {"a change of an old drawing imported meanwhile", "", "1996-05-29 5 10 20 30 40 1\n", 428, false,
         {"another drawing of 1996-05-29, 5 10 20 30 40 1"}},
        {"a stored drawing changed meanwhile", jan4, "1997-01-04 2 12 16 25 29 43\n", 491, false,
         {"another drawing of 1997-01-04, 2 12 16 25 29 43"}},
        {"imported meanwhile with the entry's own numbers", "", "1997-01-04 7 14 22 37 45 18\n", 491, true, {}},
        {"the stored drawing the program showed is changed", jan4, jan4, 491, true, {}},
        {"an old drawing changed, others imported meanwhile", "", jan4, 428, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove(e.path());
        WriteBytes(file, c.at_start);
        History h;
        LoadStoredEntries(h, dir);
        const History before = h;
        WriteBytes(file, c.meanwhile);

        auto result = CommitEntry(h, dir, c.index, entry);
        if (!c.saved) {
            EXPECT_EQ(result.status, SaveResult::Status::Failed);
            for (const auto& piece : c.error)
                EXPECT_NE(result.error.find(piece), std::string::npos) << result.error << "\nlacks: " << piece;
            EXPECT_EQ(ReadBytes(file), c.meanwhile) << "nothing is written";
            // A refused save does not take over the newer store either; h stays as it was loaded.
            ExpectSameHistory(h, before);
            EXPECT_TRUE(Backups().empty());
            continue;
        }
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(h.Archive()[c.index], entry);
        History again;
        EXPECT_EQ(LoadStoredEntries(again, dir).message, "");
        ExpectSameHistory(again, h);
        // Unless this case entered index 428 itself, the built-in numbers must still be there
        // after the reload.
        EXPECT_EQ(again.Archive()[428], c.index == 428 ? entry : builtin428);
    }
}

TEST_F(StoreDir, ASaveAfterTheStoreLostDrawingsIsCheckedAgainstTheStore)
{
    // The program started with three new drawings; then a backup holding one was put back.
    const std::string jan4 = "1997-01-04 1 12 16 25 29 43\n";
    const std::string jan8 = "1997-01-08 7 14 22 37 45 18\n";
    const std::string jan11 = "1997-01-11 2 18 26 29 42 7\n";
    const auto entry = R(3, 9, 27, 33, 41, 5);
    struct Case {
        const char* what;
        int index;
        bool saved;
        int draw_count;                  // after
        std::vector<std::string> pieces; // of the refusal, or of the notice
    };
    // The store now ends at index 491, while the program shows drawings up to 493. Saving 494 or
    // 493 would leave 492 missing, so both are refused and the 494 drawings stay. Index 492 fits
    // and gives 493 drawings, without the old 1997-01-11. Changing index 300 gives 492, without
    // 1997-01-08 and 1997-01-11.
    const Case cases[] = {
        {"the next drawing of the history shown leaves a gap in the store", 494, false, 494,
         {"the stored entries now end on 1997-01-04", "the drawing of 1997-01-15 would leave a gap from 1997-01-08 on",
          "Start the program again"}},
        {"the last drawing shown, gone from the store, leaves a gap too", 493, false, 494, {"would leave a gap from 1997-01-08 on"}},
        {"the first drawing the store lost is entered again", 492, true, 493,
         {"without 1 drawing the program showed, of 1997-01-11"}},
        {"an old drawing is changed: the history is the store's", 300, true, 492,
         {"without 2 drawings the program showed, from 1997-01-08 to 1997-01-11"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove(e.path());
        WriteBytes(file, jan4 + jan8 + jan11);
        History h;
        ASSERT_EQ(LoadStoredEntries(h, dir).applied, 3);
        const History before = h;
        WriteBytes(file, jan4);

        auto result = CommitEntry(h, dir, c.index, entry);
        // After a successful save h follows the store and not what was shown before, so the count
        // can go down as well as up.
        EXPECT_EQ(h.DrawCount(), c.draw_count);
        if (!c.saved) {
            EXPECT_EQ(result.status, SaveResult::Status::Failed);
            for (const auto& piece : c.pieces)
                EXPECT_NE(result.error.find(piece), std::string::npos) << result.error << "\nlacks: " << piece;
            EXPECT_EQ(ReadBytes(file), jan4);
            ExpectSameHistory(h, before);
            continue;
        }
        ASSERT_TRUE(result.ok()) << result.error;
        for (const auto& piece : c.pieces)
            EXPECT_NE(result.notice.find(piece), std::string::npos) << result.notice << "\nlacks: " << piece;
        // Whatever a save reports done, the next start takes whole.
        History again;
        auto report = LoadStoredEntries(again, dir);
        EXPECT_EQ(report.message, "");
        ExpectSameHistory(again, h);
        EXPECT_EQ(again.Archive()[c.index], entry);
    }
}

TEST_F(StoreDir, ARewriteThatChangesLinesIsAgreedToFirst)
{
    const std::string good = "1997-01-04 1 12 16 25 29 43\n";
    const auto entry = R(7, 14, 22, 37, 45, 18);
    struct Case {
        const char* what;
        std::string bytes;
        std::string asked; // a piece of the question; empty: no question
    };
    // A question comes up when the text of a line would be altered or dropped; moving a line or
    // keeping a note does not count. The line of 1997-01-08 in the last case has a doubled blank
    // too, but the entry is for that date and replaces it anyway.
    const Case cases[] = {
        {"a file the program wrote", good, ""},
        {"lines out of order are moved, not changed", good + "1996-05-29 5 10 20 30 40 1\n", ""},
        {"a note stays", "# mine\n" + good, ""},
        {"garbage becomes a note", good + "zz top\n", "line 2 \"zz top\" becomes a note, \"# refused (expected a date"},
        {"other blanks", "1997-01-04  1 12 16 25 29 43\n", "line 1 \"1997-01-04  1 12 16 25 29 43\" is written as \"1997-01-04 1 12 16 25 29 43\""},
        {"a repeat is dropped", good + good, "line 1 \"1997-01-04 1 12 16 25 29 43\" is dropped"},
        {"several: the first is named", "x\ny\n" + good, "line 1 \"x\" becomes a note, \"# refused (expected a date and 6 numbers...\", and 1 more line changes"},
        {"the line of the entry's own date is replaced, not asked about", "1997-01-08  1 2 3 4 5 6\n" + good, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove(e.path());
        WriteBytes(file, c.bytes);
        History h;
        LoadStoredEntries(h, dir);
        const History before = h;

        auto first = CommitEntry(h, dir, 492, entry);
        if (c.asked.empty()) {
            EXPECT_TRUE(first.ok()) << first.error << first.question;
            continue;
        }
        ASSERT_EQ(first.status, SaveResult::Status::NeedsConsent) << first.error;
        EXPECT_NE(first.question.find(c.asked), std::string::npos) << first.question << "\nlacks: " << c.asked;
        EXPECT_NE(first.question.find(file.string()), std::string::npos) << first.question;
        EXPECT_EQ(ReadBytes(file), c.bytes);
        ExpectSameHistory(h, before);
        // Another question agreed to, or the file changed since the question: asked again.
        auto stale = CommitEntry(h, dir, 492, entry, StoreLock::DefaultWait, first.question + " ");
        // One added blank is enough to make the agreement void. The text is compared as a whole,
        // so consent to one question does not carry over to another.
        EXPECT_EQ(stale.status, SaveResult::Status::NeedsConsent);
        EXPECT_EQ(ReadBytes(file), c.bytes);
        // Agreed: saved, the old file kept.
        auto saved = CommitEntry(h, dir, 492, entry, StoreLock::DefaultWait, first.question);
        ASSERT_TRUE(saved.ok()) << saved.error;
        // The unanswered call and the one with the wrong text left no backup, so the one found
        // here comes from the agreed save.
        ASSERT_EQ(Backups().size(), 1u);
        EXPECT_EQ(ReadBytes(Backups()[0]), c.bytes);
        EXPECT_EQ(h.Archive()[492], entry);
    }
}

TEST_F(StoreDir, ALineEndingInCarriageReturnsKeepsThemAtEveryRewrite)
{
    struct Case {
        const char* what;
        std::string bytes;
        int refused;       // at start
        int refused_after; // at the start after a save (garbage is a note then)
    };
    // A line end takes at most one carriage return with it; further ones stay with a refused line.
    // A line of just blanks and carriage returns is empty and is skipped, not refused. The line
    // with 99 is refused after a save as well, because it is written back and not made into a
    // note.
    const Case cases[] = {
        {"garbage ending in CR CR LF", "garbage\r\r\n1997-01-04 1 12 16 25 29 43\n", 1, 0},
        {"garbage ending in three CRs", "zz\r\r\r\n1997-01-04 1 12 16 25 29 43\n", 1, 0},
        {"a line the game's range refuses, ending in CR CR LF", "1997-01-04 1 12 16 25 29 43\n1997-01-08 7 14 22 37 45 99\r\r\n", 1, 1},
        {"blanks and a CR: skipped", "   \r\r\n1997-01-04 1 12 16 25 29 43\n", 0, 0},
        {"a CR alone: skipped", "\r\r\n1997-01-04 1 12 16 25 29 43\n", 0, 0},
        {"blanks, a tab and CRs: skipped", " \t \r\r\r\n1997-01-04 1 12 16 25 29 43\n", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir))
            fs::remove(e.path());
        WriteBytes(file, c.bytes);
        History h;
        auto report = LoadStoredEntries(h, dir);
        EXPECT_EQ(report.refused, c.refused) << report.message;
        ASSERT_EQ(h.DrawCount(), 492);

        ASSERT_TRUE(CommitAgreed(h, dir, 300, R(1, 2, 3, 4, 5, 6)).ok());
        const std::string after_first = ReadBytes(file);
        // The first save may or may not have made a backup; its number is the mark that the
        // following saves must not pass.
        const std::size_t backups = Backups().size();
        // Saves that change nothing but the entry rewrite the file alike, and keep no more backups.
        for (int round = 0; round < 3; ++round) {
            // Round 0 saves the same numbers again, and rounds 1 and 2 set the PowerBall to 7 and
            // 8. A rewrite that altered the kept line a little each time would show up as one more
            // backup or in the comparison after the loop.
            ASSERT_TRUE(CommitAgreed(h, dir, 300, R(1, 2, 3, 4, 5, 6 + round)).ok());
            EXPECT_EQ(Backups().size(), backups) << "round " << round;
        }
        std::string expected = after_first;
        const std::string changed = FormatDrawLine(300, R(1, 2, 3, 4, 5, 6));
        // The entry's line is the one place where the file may differ from the first save, so its
        // 6 is exchanged for the 8 of the last round before comparing.
        expected.replace(expected.find(changed), changed.size(), FormatDrawLine(300, R(1, 2, 3, 4, 5, 8)));
        EXPECT_EQ(ReadBytes(file), expected);
        // Every carriage return of a kept line is still there.
        if (c.refused > 0) {
            const std::string& bytes = c.bytes;
            // In the cases with a refused line, the carriage returns all belong to that line, so
            // the totals before and after can be compared directly. The skipped blank lines are
            // left out because their carriage returns need not survive.
            const std::size_t crs = std::size_t(std::count(bytes.begin(), bytes.end(), '\r'));
            EXPECT_EQ(std::size_t(std::count(expected.begin(), expected.end(), '\r')), crs) << expected;
        }
        History again;
        EXPECT_EQ(LoadStoredEntries(again, dir).refused, c.refused_after);
        ExpectSameHistory(again, h);
    }
}
