// Every game keeps its own store, read and written with its own numbers and draw days: the
// program's saves, its start, and zemplor-data's check, import and export.
#include "DataCommandRun.h"
#include "GameFixture.h"
#include "TempDir.h"
#include "screens/Program.h"
#include "store/EntryStore.h"
#include "store/GameCatalog.h"
#include "store/ImportPlan.h"
#include "tools/DataCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace zemplor;
using zemplor::fixture::Data;
using zemplor::fixture::TempDir;

namespace {

// An id the catalog does not know fails the test with the id in the message, and a default History
// comes back, so the caller goes on with the default game instead of following a null pointer.
History HistoryOf(const char* id)
{
    const CatalogGame* game = FindGame(id);
    EXPECT_NE(game, nullptr) << id;
    return game ? GameHistory(*game) : History();
}

DrawRecord R(int a, int b, int c, int d, int e, int bonus)
{
    // Braces do not allow narrowing from int, so every value is cast. The cast keeps just the low
    // eight bits: 256 would become 0, so callers must stay within 0..255. The bonus is the sixth
    // and last value.
    return DrawRecord {{std::uint8_t(a), std::uint8_t(b), std::uint8_t(c), std::uint8_t(d), std::uint8_t(e), std::uint8_t(bonus)}};
}

std::string LastLine(const std::string& text)
{
    // Each line read replaces the one before. A newline at the end of the text adds no empty last
    // line, so "a\nb\n" gives "b"; an empty text gives an empty string.
    std::string last;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        last = line;
    return last;
}

} // namespace

// Mega Millions since 2025 ends on Friday 2026-08-07: its next drawings are Tuesday 2026-08-11
// and Friday 2026-08-14.
TEST(GameStore, AnEntryOfAnotherGameIsSavedOnItsNextDrawDayAndReadAtTheNextStart)
{
    TempDir data;
    const std::filesystem::path dir = GameStoreDir(data.path(), HistoryOf("megamillions-2025").game());
    History h = HistoryOf("megamillions-2025");
    // Drawings are numbered from 0, so the count is also the index of the first drawing not yet in
    // the history.
    const int next = h.DrawCount();
    const DrawRecord entry = R(5, 61, 66, 69, 70, 24); // the top of both ranges
    // No date is passed. The index stands for the day, and the game's schedule turns it into
    // 2026-08-11 in the line written.
    auto saved = CommitEntry(h, dir, next, entry);
    ASSERT_TRUE(saved.ok()) << saved.error;
    EXPECT_EQ(TempDir::Read(data / "games/megamillions-2025/draws.txt"), "2026-08-11 5 61 66 69 70 24\n");
    EXPECT_FALSE(std::filesystem::exists(data / "draws.txt")) << "the default game's store is not touched";

    // This second history starts without the entry just saved, as at a new start. Its count of
    // next + 1 can therefore come only from the file.
    History again = HistoryOf("megamillions-2025");
    auto load = LoadStoredEntries(again, dir);
    EXPECT_EQ(load.message, "");
    ASSERT_EQ(again.DrawCount(), next + 1);
    EXPECT_EQ(again.Archive()[next], entry);
    EXPECT_EQ(again.DateOf(next), (CivilDate {2026, 8, 11}));
    // This index is one past the last drawing, so its date comes from the schedule: the Friday
    // after Tuesday the 11th.
    EXPECT_EQ(again.DateOf(next + 1), (CivilDate {2026, 8, 14}));

    // A number beyond the game's ranges is refused, and so is one the default game allows at a
    // place this game does not.
    auto refused = CommitEntry(again, dir, next + 1, R(1, 2, 3, 4, 5, 25));
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error.find("Mega Ball 25 outside 1..24"), std::string::npos) << refused.error;
    // The refused entry leaves the file with the same single line as before.
    EXPECT_EQ(TempDir::Read(data / "games/megamillions-2025/draws.txt"), "2026-08-11 5 61 66 69 70 24\n");
}

TEST(GameStore, AStoredLineOffTheGamesDaysIsRefusedAtStartAndKept)
{
    TempDir data;
    const History base = HistoryOf("powerball-2015"); // ends on Wednesday 2026-08-05
    const std::filesystem::path dir = GameStoreDir(data.path(), base.game());
    // The first line is on a Saturday and uses the top of both ranges, 69 and 26. The second has
    // good numbers but falls on a Tuesday, so the day alone can refuse it.
    data.Write("games/powerball-2015/draws.txt", "2026-08-08 1 2 3 4 69 26\n2026-08-11 1 2 3 4 5 6\n");
    History h = base;
    auto load = LoadStoredEntries(h, dir);
    // The line before the refused one still counts: one bad line does not undo the good ones read
    // ahead of it.
    EXPECT_EQ(h.DrawCount(), base.DrawCount() + 1) << "Saturday the 8th is a drawing of Powerball";
    EXPECT_NE(load.message.find("not a Monday, Wednesday or Saturday"), std::string::npos) << load.message;
}

TEST(GameStore, ZemplorDataWorksOnTheGameItIsGiven)
{
    TempDir data;
    const std::string dir = data.path().string();
    // A Tuesday and the Friday after it, the next two drawings of this game, so the import follows
    // its history without a gap.
    const std::string file = data.Write("next.txt", "2026-08-11 1 12 23 34 70 24\n2026-08-14 2 13 24 35 69 1\n").string();

    // The same file is checked first and then imported, so the import also shows that a check does
    // not stand in its way.
    auto check = Data({"--data-dir", dir, "--game", "megamillions-2025", "check", file});
    EXPECT_EQ(check.code, ExitOk) << check.err;
    EXPECT_NE(check.out.find("would import 2 drawings"), std::string::npos) << check.out;

    auto import = Data({"--data-dir", dir, "--game", "megamillions-2025", "import", file});
    ASSERT_EQ(import.code, ExitOk) << import.err;
    EXPECT_EQ(TempDir::Read(data / "games/megamillions-2025/draws.txt"), "2026-08-11 1 12 23 34 70 24\n2026-08-14 2 13 24 35 69 1\n");

    // An export holds the game's whole history and not just the imported drawings, so the
    // comparison is limited to the last line.
    auto exported = Data({"--data-dir", dir, "--game", "megamillions-2025", "export", "--format", "txt"});
    ASSERT_EQ(exported.code, ExitOk) << exported.err;
    EXPECT_EQ(LastLine(exported.out), "2026-08-14 2 13 24 35 69 1");
    auto csv = Data({"--data-dir", dir, "--game", "megamillions-2025", "export"});
    // The first column counts drawings from 0. From 2025-04-08 to 2026-08-11 is 490 days, or 70
    // weeks of two drawings, which makes that Tuesday number 140 and the Friday after it 141.
    EXPECT_EQ(LastLine(csv.out), "141,2026-08-14,2,13,24,35,69,1");

    // The default game has seen none of it.
    auto builtin = Data({"--data-dir", dir, "export", "--format", "txt"});
    // Without --game the command works on the default game, whose own last drawing is still the
    // last line.
    EXPECT_EQ(LastLine(builtin.out), "1997-01-01 6 13 17 19 42 44");
}

TEST(GameStore, ZemplorDataRefusesADrawingTheGameCannotHaveAndWritesNothing)
{
    struct Case {
        const char* what;
        const char* game;
        const char* line;
        const char* reason;
    };
    // Each row breaks one rule and keeps the others, so the reason cannot come from a different
    // check. 2025-04-04, for example, is a Friday and its numbers are in range, but it lies before
    // the first drawing. In the 1992 game the 46 is in the bonus place, and the message calls it
    // plainly a number.
    const Case cases[] = {
        {"Mega Millions numbers into Powerball", "powerball-2015", "2026-08-08 10 16 50 60 70 17",
         "regular number 70 outside 1..69"},
        {"a Tuesday into Powerball", "powerball-2015", "2026-08-11 1 2 3 4 5 6", "date 2026-08-11 is not a Monday, Wednesday or Saturday"},
        {"a Powerball bonus into Mega Millions", "megamillions-2025", "2026-08-11 1 2 3 4 5 26", "Mega Ball 26 outside 1..24"},
        {"a Saturday into Mega Millions", "megamillions-2025", "2026-08-08 1 2 3 4 5 6", "date 2026-08-08 is not a Tuesday or Friday"},
        {"before the game's first drawing", "megamillions-2025", "2025-04-04 1 2 3 4 5 6",
         "date 2025-04-04 is before the first drawing (2025-04-08)"},
        {"a drawing of the 1992 game", "powerball-1992", "1997-01-04 1 2 3 4 5 46", "number 46 outside 1..45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a directory of its own, so the checks at its end that no store exists
        // cannot be upset by another case.
        TempDir data;
        const std::string file = data.Write("in.txt", std::string(c.line) + "\n").string();
        // Both commands must refuse the line with the same code and the same reason, so that a
        // check foretells what an import will do.
        for (const char* command : {"check", "import"}) {
            auto run = Data({"--data-dir", data.path().string(), "--game", c.game, command, file});
            EXPECT_EQ(run.code, ExitRefused) << command;
            // The message starts with the path of the input file and the line number, counted from
            // 1.
            EXPECT_NE(run.err.find(file + ":1: " + c.reason), std::string::npos) << command << ": " << run.err;
        }
        EXPECT_FALSE(std::filesystem::exists(data / "draws.txt"));
        // Not even the empty directory for the game's store may be left behind by a refused
        // import.
        EXPECT_FALSE(std::filesystem::exists(data / "games"));
    }
}

TEST(GameStore, AnUnknownGameIsWrongUsage)
{
    TempDir data;
    auto run = Data({"--data-dir", data.path().string(), "--game", "no-such-game", "export"});
    // A wrong game name is a fault of the command line, and its exit code differs from the one for
    // refused data.
    EXPECT_EQ(run.code, ExitUsage);
    EXPECT_NE(run.err.find("no game 'no-such-game'"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

namespace {

// A user's game whose definition is changed: 5 of 1..50 and a bonus of 1..20 on Wednesdays and
// Saturdays, then the regular numbers cut to 1..45.
Game WideGame() { return zemplor::testing::MakeGame(50, 20, DrawSchedule({{{2020, 1, 1}, WednesdaySaturday}}), {2020, 1, 1}); }
Game NarrowGame() { return zemplor::testing::MakeGame(45, 20, DrawSchedule({{{2020, 1, 1}, WednesdaySaturday}}), {2020, 1, 1}); }

} // namespace

// The made-up history's ten drawings end on Saturday 2020-02-01; the store adds four after it.
TEST(GameStore, LinesAChangedDefinitionRefusesComeBackWhenItIsPutBack)
{
    // The dates are the four draw days after 2020-02-01, so these lines are drawings 10 to 13.
    // Just the second has a number the narrow game does not allow.
    const std::string store = "2020-02-05 1 2 3 4 5 6\n"
                              "2020-02-08 1 2 3 4 48 7\n" // beyond 1..45
                              "2020-02-12 1 2 3 4 5 8\n"
                              "2020-02-15 1 2 3 4 5 9\n";
    struct Case {
        const char* what;
        bool by_import; // the rewrite: an import by zemplor-data's route, else the program's save
    };
    for (const Case& c : {Case {"a save", false}, Case {"an import", true}}) {
        SCOPED_TRACE(c.what);
        TempDir data;
        const std::filesystem::path file = data.Write("draws.txt", store);

        History narrow = zemplor::testing::MakeHistory(NarrowGame(), 10);
        auto load = LoadStoredEntries(narrow, data.path());
        // Ten drawings of its own and the first stored line make 11. The two lines after the
        // refused one are good in themselves, but without drawing 11 they would leave a gap, so
        // they are refused too.
        EXPECT_EQ(narrow.DrawCount(), 11);
        EXPECT_EQ(load.refused, 3) << "the line out of range and the two after it";
        EXPECT_NE(load.message.find("regular number 48 outside 1..45"), std::string::npos) << load.message;

        // The change goes to drawing 3, of 2020-01-11, which lies before all the stored ones. The
        // rewrite must put its line at the top and carry the refused lines along.
        const DrawRecord change = R(6, 7, 8, 9, 10, 11);
        if (c.by_import) {
            // The file is read against a new history of ten drawings, since narrow already holds a
            // drawing from this store.
            StoreFile read = ReadStoreFile(file, zemplor::testing::MakeHistory(NarrowGame(), 10));
            // One parsed line is built by hand in place of an input file.
            std::vector<HistoryLine> lines(1);
            lines[0].kind = HistoryLine::Kind::Drawing;
            lines[0].number = 1;
            lines[0].draw = ParsedDraw {3, narrow.DateOf(3), change};
            // The plan is made from a copy, so read keeps the lines as they came from the file;
            // WriteImport is given both.
            auto stored = read.lines;
            ApplyStoredLines(narrow, stored);
            ImportPlan plan = PlanImport(narrow, lines, stored);
            ASSERT_TRUE(plan.ok());
            ASSERT_TRUE(WriteImport(file, read, plan).ok);
        } else {
            auto saved = CommitEntry(narrow, data.path(), 3, change);
            // A save can come back with a question as well as an error, so a failure prints both.
            ASSERT_TRUE(saved.ok()) << saved.error << saved.question;
        }
        // Every stored line is there as it was, the change beside them.
        EXPECT_EQ(TempDir::Read(file), FormatDrawLine(narrow.DateOf(3), change) + "\n" + store);

        // The definition put back: every drawing is read again.
        History wide = zemplor::testing::MakeHistory(WideGame(), 10);
        auto again = LoadStoredEntries(wide, data.path());
        EXPECT_EQ(again.message, "");
        // Ten drawings and four stored ones. The change at index 3 replaces a drawing and adds
        // none.
        ASSERT_EQ(wide.DrawCount(), 14);
        // Index 11 is 2020-02-08, the line with 48 that the narrow game refused.
        EXPECT_EQ(wide.Archive()[11], R(1, 2, 3, 4, 48, 7));
        EXPECT_EQ(wide.Archive()[3], change);
    }
}

TEST(GameStore, OnlyLinesTheGamesRangesOrDaysRefuseAreKeptAsTheyAre)
{
    const History h = zemplor::testing::MakeHistory(NarrowGame(), 10);
    struct Case {
        const char* what;
        const char* line;
        StoredLine::Kind kind;
    };
    // A line is Unfit when it reads well but the game's ranges, days or first date refuse it, so
    // another definition could accept it. A line that is faulty under the rules of reading itself
    // is Unreadable, and that wins when both are true: 46 together with an x is Unreadable. A zero
    // counts as out of range. 2019-12-28 is a Saturday, so it fails by its date and not its
    // weekday.
    const Case cases[] = {
        {"a regular number beyond the range", "2020-02-05 1 2 3 4 46 6", StoredLine::Kind::Unfit},
        {"a bonus beyond the range", "2020-02-05 1 2 3 4 5 21", StoredLine::Kind::Unfit},
        {"a zero", "2020-02-05 0 2 3 4 5 6", StoredLine::Kind::Unfit},
        {"not a draw day", "2020-02-06 1 2 3 4 5 6", StoredLine::Kind::Unfit},
        {"before the first drawing", "2019-12-28 1 2 3 4 5 6", StoredLine::Kind::Unfit},
        {"a good line", "2020-02-05 1 2 3 4 5 6", StoredLine::Kind::Drawing},
        {"not a number", "2020-02-05 1 2 3 4 x 6", StoredLine::Kind::Unreadable},
        {"beyond the range, and not a number", "2020-02-05 46 2 3 4 x 6", StoredLine::Kind::Unreadable},
        {"not a draw day, and not a number", "2020-02-06 1 2 3 x 5 6", StoredLine::Kind::Unreadable},
        {"a repeated number", "2020-02-05 1 2 3 4 4 6", StoredLine::Kind::Unreadable},
        {"a date that does not exist", "2020-02-30 1 2 3 4 5 6", StoredLine::Kind::Unreadable},
        {"too few numbers", "2020-02-05 1 2 3 4 5", StoredLine::Kind::Unreadable},
        {"too far ahead", "2399-01-06 1 2 3 4 5 6", StoredLine::Kind::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto lines = ParseStoreText(std::string(c.line) + "\n", h);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].kind, c.kind) << lines[0].reason;
        // What a rewrite makes of it: the line itself, or a note.
        const std::string written = FormatStoreText(NormalizedStore(lines));
        // An Unfit line must come back letter for letter, or a definition put back later could not
        // read it again. An Unreadable one becomes a note.
        if (c.kind == StoredLine::Kind::Unreadable) {
            EXPECT_TRUE(written.starts_with("# refused (")) << written;
        } else if (c.kind == StoredLine::Kind::Unfit) {
            EXPECT_EQ(written, std::string(c.line) + "\n");
        }
    }
}

TEST(GameStore, AFullStoreOfAnotherGameIsReadWhole)
{
    // Powerball since 2015 brought to the most drawings a store can hold, its lines rising or
    // falling.
    const History base = HistoryOf("powerball-2015");
    // The two lists grow together: entry i of each belongs to drawing base.DrawCount() + i.
    std::vector<std::string> lines;
    std::vector<CivilDate> dates;
    CivilDate date = base.DateOf(base.DrawCount());
    // The last index is included, so the store is filled right up to its limit.
    for (int k = base.DrawCount(); k <= MaxStoredDrawIndex; ++k) {
        // The first four numbers reach at most 63, so they never meet the 69 and all five differ.
        // Drawing 20000 gives 21 22 23 24 69 and bonus 7, since 20000 % 60 is 20 and 20000 % 26 is
        // 6.
        lines.push_back(FormatDrawLine(date, R(k % 60 + 1, k % 60 + 2, k % 60 + 3, k % 60 + 4, 69, k % 26 + 1)));
        dates.push_back(date);
        // After the loop, date is the draw day following the last stored one; the check at the end
        // of the test relies on that.
        date = base.game().schedule.NextAfter(date);
    }
    for (bool falling : {false, true}) {
        SCOPED_TRACE(falling ? "falling" : "rising");
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += lines[falling ? lines.size() - 1 - i : i] + "\n";
        TempDir data;
        data.Write("draws.txt", text);
        History h = base;
        auto report = LoadStoredEntries(h, data.path());
        EXPECT_EQ(report.message, "");
        EXPECT_EQ(report.applied, int(lines.size()));
        ASSERT_EQ(h.DrawCount(), MaxStoredDrawIndex + 1);
        // The first two stored drawings, one far inside and the last. An index here must not be
        // below base.DrawCount(), for the subtraction would then point outside dates.
        for (int k : {base.DrawCount(), base.DrawCount() + 1, 20000, MaxStoredDrawIndex}) {
            EXPECT_EQ(h.DateOf(k), dates[std::size_t(k - base.DrawCount())]) << k;
            EXPECT_EQ(h.Archive()[k], R(k % 60 + 1, k % 60 + 2, k % 60 + 3, k % 60 + 4, 69, k % 26 + 1)) << k;
        }
        // One more day on, and the line is beyond what a store holds.
        EXPECT_TRUE(std::holds_alternative<DrawLineError>(h.ReadLine(FormatDrawLine(date, R(1, 2, 3, 4, 5, 6)))));
    }
}

TEST(GameStore, ANewGameWhoseStoreWasEmptiedMeanwhileSavesNoGap)
{
    // A game of one's own without drawings of its own: all of them come from its store, which is
    // emptied while the program runs.
    TempDir data;
    const History none = zemplor::testing::MakeHistory(NarrowGame(), 0);
    data.Write("draws.txt", "2020-01-01 1 2 3 4 5 6\n2020-01-04 1 2 3 4 5 7\n");
    History h = none;
    // The history now shows drawings 0 and 1, and both exist only in the file.
    ASSERT_EQ(LoadStoredEntries(h, data.path()).applied, 2);
    // The file changes behind the history's back: h still holds its two drawings.
    data.Write("draws.txt", "");

    // For h drawing 2 is the next one, but the file no longer has 0 and 1 before it. The save must
    // go by what the file holds now, and so it fails.
    auto gap = CommitEntry(h, data.path(), 2, R(1, 2, 3, 4, 5, 8));
    EXPECT_EQ(gap.status, SaveResult::Status::Failed);
    EXPECT_NE(gap.error.find("the stored entries now hold no drawing, before drawings this program showed"), std::string::npos)
        << gap.error;
    EXPECT_NE(gap.error.find("would leave a gap from 2020-01-01 on"), std::string::npos) << gap.error;
    EXPECT_EQ(TempDir::Read(data / "draws.txt"), "");

    // Its first drawing entered again is saved, and is all the history then.
    auto first = CommitEntry(h, data.path(), 0, R(1, 2, 3, 4, 5, 9));
    ASSERT_TRUE(first.ok()) << first.error;
    // The count falls from 2 to 1, because after the save the history follows the file and drops
    // the drawing it no longer has.
    EXPECT_EQ(h.DrawCount(), 1);
    EXPECT_NE(first.notice.find("without 1 drawing the program showed, of 2020-01-04"), std::string::npos) << first.notice;
    EXPECT_EQ(TempDir::Read(data / "draws.txt"), "2020-01-01 1 2 3 4 5 9\n");
}
