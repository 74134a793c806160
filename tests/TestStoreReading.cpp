// Reading store lines: a line as the program writes it is read by a short way, any other by the
// general one; both must give the same drawing, the same refusal and the same line quoted.

#include "TempDir.h"
#include "store/EntryStore.h"
#include "store/MessageText.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

using namespace zemplor;

namespace {

using fixture::TempDir;

const std::string Jan4 = "1997-01-04 1 12 16 25 29 43"; // the drawing after the built-in ones

} // namespace

TEST(StoreLineReading, EveryFormOfAGoodLineGivesTheSameDrawing)
{
    // The line exactly as written is the baseline that the other forms are compared with.
    const auto written = ParseDrawLine(Jan4);
    ASSERT_TRUE(std::holds_alternative<ParsedDraw>(written));
    const ParsedDraw& want = std::get<ParsedDraw>(written);
    // The built-in drawings have the indices 0 to 490, so the next one is 491.
    EXPECT_EQ(want.index, 491);
    // These differ from the written line only in blanks, a carriage return or leading zeros, so
    // the values stay the same: 043 is still 43.
    const char* forms[] = {
        "1997-01-04  1 12 16 25 29 43",
        "1997-01-04\t1\t12\t16\t25\t29\t43",
        " 1997-01-04 1 12 16 25 29 43",
        "1997-01-04 1 12 16 25 29 43 ",
        "1997-01-04 1 12 16 25 29 43\r",
        "1997-01-04 01 12 16 25 29 043",
    };
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        auto parsed = ParseDrawLine(form);
        // The streamed part is evaluated only when the assertion fails, and then the variant holds
        // the error, so std::get does not throw.
        ASSERT_TRUE(std::holds_alternative<ParsedDraw>(parsed)) << std::get<DrawLineError>(parsed).reason;
        EXPECT_EQ(std::get<ParsedDraw>(parsed).index, want.index);
        EXPECT_EQ(std::get<ParsedDraw>(parsed).date, want.date);
        EXPECT_EQ(std::get<ParsedDraw>(parsed).record, want.record);
    }
}

TEST(StoreLineReading, ALineInTheWrittenFormThatIsRefusedGivesTheGeneralReason)
{
    struct Case {
        const char* line;
        const char* reason;
    };
    // Each line has a single fault, so the reason can't depend on which check comes first.
    // 1992-04-18 and 2999-01-05 are both Saturdays, which leaves only their distance in time to
    // refuse them. The field counts include the date: a good line has 7 fields, so one number too
    // few gives 6 and one too many gives 8.
    const Case cases[] = {
        {"1997-01-04 1 12 16 25 29 46", "number 46 outside 1..45"},
        {"1997-01-04 1 12 16 25 29 100", "number 100 outside 1..45"},
        {"1997-01-04 1 12 16 25 29 -4", "number -4 outside 1..45"},
        {"1997-01-04 1 12 12 25 29 43", "regular number 12 repeated"},
        {"1997-01-04 1 12 16 25 29 4x", "'4x' is not a number"},
        {"1997-01-04 1 12 16 25 29", "expected a date and 6 numbers, found 6 fields"},
        {"1997-01-04 1 12 16 25 29 43 7", "expected a date and 6 numbers, found 8 fields"},
        {"1997-1-04 1 12 16 25 29 43", "bad date '1997-1-04' (expected YYYY-MM-DD)"},
        {"1997-02-30 1 12 16 25 29 43", "bad date '1997-02-30'"},
        {"1992-04-18 1 12 16 25 29 43", "date 1992-04-18 is before the first drawing (1992-04-22)"},
        {"1997-01-05 1 12 16 25 29 43", "date 1997-01-05 is not a Wednesday or Saturday"},
        {"2999-01-05 1 12 16 25 29 43", "date 2999-01-05 is too far in the future"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto parsed = ParseDrawLine(c.line);
        ASSERT_TRUE(std::holds_alternative<DrawLineError>(parsed));
        EXPECT_EQ(std::get<DrawLineError>(parsed).reason, c.reason);
    }
}

TEST(StoreLineReading, ARefusedLineIsQuotedAsTheFileHasIt)
{
    // The tab shows whether the message quotes the file's own text or a line formatted anew.
    const std::string gap = "1997-01-15\t1 2 3 4 5 6"; // good, but 1997-01-08 and -11 are missing
    struct Case {
        const char* what;
        std::string bytes;
        int draw_count;
        int refused;
        std::string quoted; // the first refused line, with its number
    };
    const Case cases[] = {
        {"a gap after a mark, notes and CRLF ends", "\xEF\xBB\xBF# mine\r\n" + Jan4 + "\r\n\r\n" + gap + "\r\njunk", 492, 2,
         "line 4: \"" + QuotedText(gap, 60) + "\""},
        {"a refused line among good ones", Jan4 + "\n \t\n1997-01-08 7 14 22 37 45 99\n1997-01-08 7 14 22 37 45 18\n", 493, 1,
         "line 3: \"1997-01-08 7 14 22 37 45 99\""},
        {"the last line, without its end, missing a drawing", Jan4 + "\n1997-01-11 7 14 22 37 45 18", 492, 1,
         "line 2: \"1997-01-11 7 14 22 37 45 18\""},
        {"a repeated date, the earlier line in other blanks", " " + Jan4 + "\n1997-01-04\t2 12 16 25 29 43\n", 492, 1,
         "line 1: \" " + Jan4 + "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so no store is left over from the one before.
        TempDir dir;
        dir.Write("draws.txt", c.bytes);
        History history;
        auto report = LoadStoredEntries(history, dir.path());
        EXPECT_EQ(history.DrawCount(), c.draw_count);
        EXPECT_EQ(report.refused, c.refused);
        EXPECT_NE(report.message.find(c.quoted), std::string::npos) << report.message;
    }
}

TEST(StoreLineReading, AnEarlierLineOfARepeatedDateKeepsItsTextAsANote)
{
    const std::string earlier = "1997-01-04\t1 12  16 25 29 43";
    auto lines = ParseStoreText("\xEF\xBB\xBF\r\n" + earlier + "\r\n1997-01-08 7 14 22 37 45 18\r\n" + Jan4 + "\r\n", History());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 2);
    EXPECT_EQ(lines[0].kind, StoredLine::Kind::Drawing) << "the same numbers: one drawing";
    // Now the numbers differ, so the later line is the drawing and the earlier one is refused.
    lines = ParseStoreText(earlier + "\n1997-01-04 2 12 16 25 29 43\n", History());
    ASSERT_EQ(lines.size(), 2u);
    // The note keeps the tab and the double blank of the earlier line, so what the user typed is
    // not lost. The leading # makes it a note to the next reading, which won't refuse it again.
    EXPECT_EQ(FormatStoreText(NormalizedStore(lines)),
              "# refused (the drawing of 1997-01-04 is given again on line 2 with other numbers): " + earlier + "\n"
              "1997-01-04 2 12 16 25 29 43\n");
}
