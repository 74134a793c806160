// The store as the start reads it: good drawings kept compact, the rest as full lines. It must
// replay exactly as the full list of lines that a save and zemplor-data work on.
#include "GameFixture.h"
#include "TempDir.h"
#include "store/EntryStore.h"
#include "store/MessageText.h"
#include "store/StoreLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

using namespace zemplor;
using zemplor::testing::MakeHistory;
using zemplor::testing::MakeShapedGame;
using zemplor::testing::TuesdayFriday;

namespace {

const std::string Jan4 = "1997-01-04 1 12 16 25 29 43"; // the drawing after the built-in ones
const std::string Jan8 = "1997-01-08 7 14 22 37 45 18";
const std::string Jan11 = "1997-01-11 3 9 27 31 40 2";

// 6 of 1..40 and a seventh number from the same drum, Tuesdays and Fridays.
Game SameDrumGame() { return MakeShapedGame(6, 40, 1, 1, 0, DrawSchedule({{{2020, 1, 3}, TuesdayFriday}}), {2020, 1, 3}); }
// 4 of 1..30 and two bonus digits 0..9 from a drum of their own.
Game DigitBonusGame() { return MakeShapedGame(4, 30, 2, 0, 9, DrawSchedule({{{2020, 1, 3}, TuesdayFriday}}), {2020, 1, 3}); }

// Line `number` of a file's text (1-based) without its line end and the mark before the first.
std::string FileLine(std::string text, int number)
{
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    std::size_t from = 0;
    for (int n = 1; n < number && from != std::string::npos; ++n)
        from = text.find('\n', from) == std::string::npos ? std::string::npos : text.find('\n', from) + 1;
    if (from == std::string::npos)
        return {};
    std::string line = text.substr(from, text.find('\n', from) - from);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

std::string WithTabs(std::string line)
{
    std::replace(line.begin(), line.end(), ' ', '\t');
    return line;
}

// The full list of lines replayed the way a save and zemplor-data do it: what the other readings
// must give.
struct FullReplay {
    History history;
    ApplyReport report;
    int first_number = 0; // the first refused line; 0: none
    std::string first_reason;
};

FullReplay ReplayFully(const std::string& text)
{
    FullReplay out;
    std::vector<StoredLine> lines = ParseStoreText(text, History());
    out.report = ApplyStoredLines(out.history, lines);
    for (const auto& line : lines)
        if (line.Refused() && (out.first_number == 0 || line.number < out.first_number)) {
            out.first_number = line.number;
            out.first_reason = line.reason;
        }
    return out;
}

void ExpectSameDrawings(const History& got, const History& want)
{
    ASSERT_EQ(got.DrawCount(), want.DrawCount());
    for (int k = 0; k < want.DrawCount(); ++k)
        ASSERT_EQ(got.Archive()[k], want.Archive()[k]) << "drawing " << k;
}

} // namespace

// The short way takes a line only as the program writes it (and then its date's index is found);
// the same fields between tabs go the general way. Both must take and refuse the same lines and give the same numbers.
TEST(StoreLines, TheWrittenLineReaderAgreesWithTheGeneralOneForEveryShape)
{
    struct Case {
        const char* what;
        Game game;
        std::string line;
        bool good;
    };
    const Case cases[] = {
        {"five and one", DefaultGame(), Jan4, true},
        {"the bonus equal to a regular number, of its own drum", DefaultGame(), "1997-01-04 1 12 16 25 29 12", true},
        {"a regular number repeated at the end", DefaultGame(), "1997-01-04 1 12 16 25 1 43", false},
        {"a two-digit number with a leading zero", DefaultGame(), "1997-01-04 01 12 16 25 29 43", true},
        {"a regular number 0", DefaultGame(), "1997-01-04 0 12 16 25 29 43", false},
        {"a bonus above its range", DefaultGame(), "1997-01-04 1 12 16 25 29 46", false},
        {"a Sunday", DefaultGame(), "1997-01-05 1 12 16 25 29 43", false},
        {"February 30", DefaultGame(), "1997-02-30 1 12 16 25 29 43", false},
        {"same drum, all different", SameDrumGame(), "2020-01-03 1 2 3 4 5 40 6", true},
        {"same drum, the seventh one of the six", SameDrumGame(), "2020-01-03 1 2 3 4 5 40 40", false},
        {"same drum, the seventh above the range", SameDrumGame(), "2020-01-03 1 2 3 4 5 6 41", false},
        {"digits, both 0", DigitBonusGame(), "2020-01-03 1 2 3 30 0 9", true},
        {"digits, one repeated", DigitBonusGame(), "2020-01-03 1 2 3 30 7 7", false},
        {"digits, the same as a regular number", DigitBonusGame(), "2020-01-03 1 2 3 30 1 2", true},
        {"digits, one of two figures", DigitBonusGame(), "2020-01-03 1 2 3 30 1 10", false},
        {"digits, a regular number above 30", DigitBonusGame(), "2020-01-03 1 2 3 31 1 2", false},
        {"digits, not a draw day", DigitBonusGame(), "2020-01-04 1 2 3 30 1 2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const History history = c.game.computed_dates ? History() : MakeHistory(c.game, 1);
        CivilDate date;
        DrawRecord record;
        // The default game's draw days are left to the index of the date.
        EXPECT_EQ(ReadWrittenDrawLine(c.line, c.game, date, record) && history.IndexOfDate(date), c.good);
        auto general = history.ReadLine(WithTabs(c.line));
        ASSERT_EQ(std::holds_alternative<ParsedDraw>(general), c.good);
        if (c.good) {
            EXPECT_EQ(std::get<ParsedDraw>(general).date, date);
            EXPECT_EQ(std::get<ParsedDraw>(general).record, record);
        }
    }
}

// The compact reading, replayed, and the replay at start straight from the text, against the full
// list of lines replayed the way a save and zemplor-data do it: the same drawings, counts and
// first refused line, quoted as the file has it.
TEST(StoreLines, TheCompactReadingReplaysAsTheFullOne)
{
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"in order", Jan4 + "\n" + Jan8 + "\n" + Jan11 + "\n"},
        {"out of order", Jan11 + "\n" + Jan4 + "\n" + Jan8 + "\n"},
        {"a date twice with the same numbers", Jan4 + "\n" + Jan8 + "\n" + Jan4 + "\n"},
        {"a date twice with other numbers", Jan4 + "\n" + Jan8 + "\n1997-01-04 2 12 16 25 29 43\n"},
        {"a gap, then lines that would follow it", Jan4 + "\n" + Jan11 + "\n1997-01-15 1 2 3 4 5 6\n"},
        {"a refused line before a gap", "junk\n" + Jan4 + "\n" + Jan11 + "\n"},
        {"a gap before a refused line", Jan4 + "\n" + Jan11 + "\njunk\n"},
        {"notes, blanks, CRLF and a mark", "\xEF\xBB\xBF# mine\r\n \t\r\n" + Jan4 + "\r\n\r\n" + Jan8 + "\r\n"},
        {"other blanks and the last line without its end", " " + Jan4 + "\n1997-01-08\t7 14 22 37 45 18"},
        {"an earlier drawing changed", "1996-12-28 1 2 3 4 5 6\n" + Jan4 + "\n"},
        {"nothing good", "# only a note\nnot a drawing\n1997-01-05 1 2 3 4 5 6\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FullReplay want = ReplayFully(c.text);

        History compact;
        FirstRefusedLine first;
        const ApplyReport got = ApplyStoreLines(compact, ReadStoreLines(c.text, History()), &first);
        EXPECT_EQ(got.applied, want.report.applied);
        EXPECT_EQ(got.refused, want.report.refused);
        ExpectSameDrawings(compact, want.history);
        EXPECT_EQ(first.number, want.first_number);
        EXPECT_EQ(first.reason, want.first_reason);

        History at_start;
        const StoreReplay replay = ReplayStoreText(at_start, c.text);
        EXPECT_EQ(replay.report.applied, want.report.applied);
        EXPECT_EQ(replay.report.refused, want.report.refused);
        ExpectSameDrawings(at_start, want.history);
        EXPECT_EQ(replay.first.number, want.first_number);
        EXPECT_EQ(replay.first.reason, want.first_reason);
        EXPECT_EQ(replay.first_text, want.first_number ? FileLine(c.text, want.first_number) : "");
    }
}

// A game that keeps its dates gets each stored drawing's date, as the full replay gives it.
TEST(StoreLines, AGameThatKeepsItsDatesGetsTheStoredDates)
{
    const Game game = SameDrumGame();
    const History base = MakeHistory(game, 3); // 2020-01-03, -07, -10
    const std::string text = "2020-01-14 1 2 3 4 5 6 7\n2020-01-17 8 9 10 11 12 13 14\n2020-01-10 1 2 3 4 5 6 8\n";
    History full = base;
    std::vector<StoredLine> lines = ParseStoreText(text, base);
    ApplyStoredLines(full, lines);
    History compact = base;
    const ApplyReport got = ApplyStoreLines(compact, ReadStoreLines(text, base));
    EXPECT_EQ(got.applied, 3);
    ASSERT_EQ(compact.DrawCount(), 5);
    ASSERT_EQ(full.DrawCount(), 5);
    for (int k = 0; k <= compact.DrawCount(); ++k) {
        EXPECT_EQ(compact.DateOf(k), full.DateOf(k)) << "drawing " << k;
        if (k < compact.DrawCount()) {
            EXPECT_EQ(compact.Archive()[k], full.Archive()[k]) << "drawing " << k;
        }
    }
    EXPECT_EQ(compact.DateOf(4), (CivilDate {2020, 1, 17}));

    // Straight from the text: out of date order (read again as a whole), and in date order.
    for (const std::string& store : {text, std::string("2020-01-10 1 2 3 4 5 6 8\n2020-01-14 1 2 3 4 5 6 7\n2020-01-17 8 9 10 11 12 13 14\n")}) {
        History at_start = base;
        EXPECT_EQ(ReplayStoreText(at_start, store).report.applied, 3);
        ASSERT_EQ(at_start.DrawCount(), 5);
        for (int k = 0; k <= at_start.DrawCount(); ++k)
            EXPECT_EQ(at_start.DateOf(k), full.DateOf(k)) << "drawing " << k;
    }
}

// The start reads a store piece by piece: lines that cross from one piece to the next, refused
// lines, gaps and a date out of order far into a long store are read as the full replay reads
// the whole text, and the message quotes the first refused line as the file has it.
TEST(StoreLines, ALongStoreReadInPiecesAtStartReplaysAsTheWholeText)
{
    const History builtin;
    // Every drawing after the built-in ones up to `to`, one line each, with `end` as line end.
    auto drawings = [&](int from, int to, const std::string& end) {
        std::string text;
        for (int k = from; k < to; ++k) {
            DrawRecord r;
            for (int p = 0; p < 5; ++p)
                r.n[std::size_t(p)] = std::uint8_t((k * 7 + 9 * p) % 45 + 1);
            r.n[5] = std::uint8_t(k % 45 + 1);
            text += FormatDrawLine(k, r) + end;
        }
        return text;
    };
    const int first = builtin.DrawCount();
    const std::string long_line = "# " + std::string(200000, 'x') + "\n";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"many lines, in order", drawings(first, 9000, "\n")},
        {"CRLF ends and a mark", "\xEF\xBB\xBF" + drawings(first, 9000, "\r\n")},
        {"the last line without its end", drawings(first, 9000, "\n") + drawings(9000, 9001, "")},
        {"a refused line far in", drawings(first, 6000, "\n") + "1997-01-05 1 2 3 4 5 6\n" + drawings(6000, 9000, "\n")},
        {"a gap far in", drawings(first, 6000, "\n") + drawings(6001, 9000, "\n")},
        {"a date out of order far in", drawings(first, 8000, "\n") + drawings(700, 701, "\n") + drawings(8000, 9000, "\n")},
        {"a date given again far in, with other numbers", drawings(first, 8000, "\n") + "1997-01-04 1 2 3 4 5 6\n"},
        {"a line longer than a piece", drawings(first, 3000, "\n") + long_line + drawings(3000, 6000, "\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FullReplay want = ReplayFully(c.text);

        fixture::TempDir dir;
        dir.Write("draws.txt", c.text);
        History at_start;
        const LoadReport report = LoadStoredEntries(at_start, dir.path());
        EXPECT_EQ(report.applied, want.report.applied);
        EXPECT_EQ(report.refused, want.report.refused);
        ExpectSameDrawings(at_start, want.history);
        if (want.first_number) {
            const std::string quoted = "line " + std::to_string(want.first_number) + ": \""
                + QuotedText(FileLine(c.text, want.first_number), 60) + "\" (" + want.first_reason + ")";
            EXPECT_NE(report.message.find(quoted), std::string::npos) << report.message;
        } else {
            EXPECT_EQ(report.message, "");
        }
    }
}
