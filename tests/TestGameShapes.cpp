// Games of other shapes in the data layer: a line of k regular and m bonus numbers read, refused
// with its reason, and written back; a bonus digit 0 kept apart from "no number" through the store
// and the export; the lotteries' own result files imported by their headers; a definition of each
// shape read from its fields.
#include "GameFixture.h"
#include "TempDir.h"
#include "history/BuiltinGames.h"
#include "history/DrawLineFormat.h"
#include "history/DrawNumbers.h"
#include "history/NumberKind.h"
#include "store/EntryStore.h"
#include "store/GameCatalog.h"
#include "store/GameDefinition.h"
#include "store/HistoryExport.h"
#include "store/HistoryImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zemplor;
using zemplor::fixture::TempDir;

namespace {

// 2020-01-01 is a Wednesday, so the date used in the lines below is itself a draw day. This must
// stay above the games: globals of one file are initialised in the order they are defined, and
// Shape reads the schedule while building them.
const DrawSchedule kWedSat({{{2020, 1, 1}, WednesdaySaturday}});

// The shapes: k of 1..R, m bonus numbers of low..B (B = 0: of the same drum).
Game Shape(int k, int r, int m, int low, int b, const char* bonus_name)
{
    Game g = zemplor::testing::MakeShapedGame(k, r, m, low, b, kWedSat, {2020, 1, 1});
    // The name is part of what is tested: refusals quote it, as in "Lucky Stars 2 repeated", and
    // so does the short text of a shape.
    g.bonus_name = bonus_name;
    return g;
}

// With a bonus from the same drum, a bonus number may not repeat a regular one. The two shapes
// below with a drum of their own, the stars and the digit, have no such rule.
const Game kBonusBall = Shape(6, 49, 1, 1, 0, "Bonus Ball");
const Game kTwoStars = Shape(5, 50, 2, 1, 12, "Lucky Stars");
const Game kThreeSupps = Shape(7, 47, 3, 1, 0, "Supps");
const Game kNoBonus = Shape(7, 50, 0, 1, 50, "Bonus");
// The one shape here whose lowest bonus number is 0, which makes 0 a drawn value and not a gap.
const Game kDigit = Shape(6, 49, 1, 0, 9, "Superzahl");

// Plain vectors, so a comparison checks the count and the order of the numbers as well as their
// values.
struct Numbers {
    std::vector<int> regular;
    std::vector<int> bonus;
};

Numbers Of(const DrawRecord& r, const Game& g)
{
    // The game decides where the regular numbers end and the bonus numbers begin, so a record must
    // be split with the game it was made for.
    const NumberList a = RegularNumbers(r, g), b = BonusNumbers(r, g);
    return {{a.begin(), a.end()}, {b.begin(), b.end()}};
}

// Accepts any date as index 0, so the tests of number shapes need no history behind them.
int IndexFromFirst(const CivilDate&) { return 0; }

const GameCatalog& Builtins()
{
    // Built on the first call and kept until the program ends, so the games that tests look up in
    // it can be held by pointer.
    static const GameCatalog catalog = GameCatalog::Builtin();
    return catalog;
}

} // namespace

// An accepted line goes the whole way round: text to record, record to numbers, record back to
// text, and that text to an equal record. A refused line is checked for its exact reason.
TEST(GameShapes, ALineHoldsTheGamesNumbersOrSaysWhyNot)
{
    struct Case {
        const Game* game;
        const char* line;
        std::vector<int> regular; // empty: refused
        std::vector<int> bonus;
        const char* reason;
    };
    // The date counts as a field, so a line of a seven-number game has 8 fields: "found 7 fields"
    // is one number short and "found 9 fields" one too many. Runs of blanks, a tab and a trailing
    // space are accepted. Stars keep the order of the line, so 12 2 is not sorted to 2 12.
    const Case cases[] = {
        {&kBonusBall, "2020-01-01 3 11 12 14 41 43 13", {3, 11, 12, 14, 41, 43}, {13}, ""},
        {&kBonusBall, "2020-01-01  3 11 12 14 41 43\t13 ", {3, 11, 12, 14, 41, 43}, {13}, ""},
        {&kBonusBall, "2020-01-01 3 11 12 14 41 43 41", {}, {}, "Bonus Ball 41 is one of the regular numbers"},
        {&kBonusBall, "2020-01-01 3 11 12 14 41 43", {}, {}, "expected a date and 7 numbers, found 7 fields"},
        {&kBonusBall, "2020-01-01 3 11 12 14 41 50 13", {}, {}, "number 50 outside 1..49"},
        {&kTwoStars, "2020-01-01 6 23 27 40 41 2 12", {6, 23, 27, 40, 41}, {2, 12}, ""},
        {&kTwoStars, "2020-01-01 6 23 27 40 41 12 2", {6, 23, 27, 40, 41}, {12, 2}, ""},
        {&kTwoStars, "2020-01-01 6 23 27 40 41 2 2", {}, {}, "Lucky Stars 2 repeated"},
        {&kTwoStars, "2020-01-01 6 23 27 40 41 2 13", {}, {}, "Lucky Stars 13 outside 1..12"},
        {&kTwoStars, "2020-01-01 6 23 27 40 41 0 12", {}, {}, "Lucky Stars 0 outside 1..12"},
        {&kTwoStars, "2020-01-01 6 23 27 40 40 2 12", {}, {}, "regular number 40 repeated"},
        {&kTwoStars, "2020-01-01 6 23 27 40 41 2", {}, {}, "expected a date and 7 numbers, found 7 fields"},
        {&kTwoStars, "2020-01-01 6 23 27 40 41 2 12 1", {}, {}, "expected a date and 7 numbers, found 9 fields"},
        {&kThreeSupps, "2020-01-01 5 8 21 30 39 44 45 1 25 40", {5, 8, 21, 30, 39, 44, 45}, {1, 25, 40}, ""},
        {&kThreeSupps, "2020-01-01 5 8 21 30 39 44 45 1 25 44", {}, {}, "Supps 44 is one of the regular numbers"},
        {&kThreeSupps, "2020-01-01 5 8 21 30 39 44 45 1 25 25", {}, {}, "Supps 25 repeated"},
        {&kNoBonus, "2020-01-01 2 3 8 18 31 39 50", {2, 3, 8, 18, 31, 39, 50}, {}, ""},
        {&kNoBonus, "2020-01-01 2 3 8 18 31 39 50 33", {}, {}, "expected a date and 7 numbers, found 9 fields"},
        {&kDigit, "2020-01-01 5 7 11 21 22 48 0", {5, 7, 11, 21, 22, 48}, {0}, ""},
        {&kDigit, "2020-01-01 5 7 11 21 22 48 9", {5, 7, 11, 21, 22, 48}, {9}, ""},
        {&kDigit, "2020-01-01 5 7 11 21 22 48 10", {}, {}, "Superzahl 10 outside 0..9"},
        {&kDigit, "2020-01-01 5 7 11 21 22 48 -1", {}, {}, "Superzahl -1 outside 0..9"},
        {&kDigit, "2020-01-01 5 7 11 21 22 0 3", {}, {}, "regular number 0 outside 1..49"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const DrawLineResult result = ParseDrawLine(c.line, *c.game, IndexFromFirst);
        if (c.regular.empty()) {
            ASSERT_TRUE(std::holds_alternative<DrawLineError>(result));
            EXPECT_EQ(std::get<DrawLineError>(result).reason, c.reason);
            // What follows reads the parsed drawing, and std::get would throw on a result that
            // holds an error.
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<ParsedDraw>(result)) << std::get<DrawLineError>(result).reason;
        const ParsedDraw& draw = std::get<ParsedDraw>(result);
        const Numbers got = Of(draw.record, *c.game);
        EXPECT_EQ(got.regular, c.regular);
        EXPECT_EQ(got.bonus, c.bonus);
        EXPECT_FALSE(draw.record.IsEmpty());
        // The check on the record itself must agree with the parser: an empty string means no
        // fault.
        EXPECT_EQ(CheckDrawNumbers(draw.record, *c.game), "");
        // Written back as the program writes it, and read again to the same drawing.
        const std::string written = FormatDrawLine(draw.date, draw.record, *c.game);
        // Built from the expected numbers and not from the input line, since one input has extra
        // blanks and a tab that the written form does not keep.
        std::string expected = "2020-01-01";
        for (int v : c.regular)
            expected += ' ' + std::to_string(v);
        for (int v : c.bonus)
            expected += ' ' + std::to_string(v);
        EXPECT_EQ(written, expected);
        const DrawLineResult again = ParseDrawLine(written, *c.game, IndexFromFirst);
        ASSERT_TRUE(std::holds_alternative<ParsedDraw>(again));
        EXPECT_EQ(std::get<ParsedDraw>(again).record, draw.record);
    }
}

TEST(GameShapes, ABonusDigitZeroIsANumberAndAnEmptySlotIsNone)
{
    DrawRecord empty;
    EXPECT_NE(CheckDrawNumbers(empty, kDigit), "");
    // The second value in each list is how many of its numbers are in use: six regular and one
    // bonus.
    DrawRecord zero = MakeDrawRecord(NumberList {{1, 2, 3, 4, 5, 6}, 6}, NumberList {{0}, 1}, kDigit);
    EXPECT_EQ(CheckDrawNumbers(zero, kDigit), "");
    EXPECT_EQ(BonusNumbers(zero, kDigit)[0], 0);
    // If a drawn 0 were held as a raw 0, a drawing without its digit could not be told from one
    // with the digit 0.
    EXPECT_NE(zero, empty);
    // Without its bonus number the drawing is incomplete, whatever the digit would be.
    DrawRecord no_bonus = zero;
    // Slots 0 to 5 hold the regular numbers, so slot 6 is the bonus. A raw 0 there reads back as
    // -1, one below the lowest digit, and so falls outside 0..9.
    no_bonus.n[6] = 0;
    EXPECT_EQ(CheckDrawNumbers(no_bonus, kDigit), "Superzahl -1 outside 0..9");
}

TEST(GameShapes, TheStoreAndTheExportKeepEveryNumberOfTheShape)
{
    const BuiltinGame* builtin = FindBuiltinGame("lotto6aus49-2013");
    ASSERT_NE(builtin, nullptr);
    const CatalogGame* game = Builtins().Find("lotto6aus49-2013");
    ASSERT_NE(game, nullptr);
    History history = GameHistory(*game);
    // The index just past the built-in drawings, which is where a new entry goes.
    const int next = history.DrawCount();
    TempDir dir;
    // The digit 0 is the value most easily lost on the way through the file and the export.
    const DrawRecord entry = MakeDrawRecord(NumberList {{4, 9, 17, 23, 38, 49}, 6}, NumberList {{0}, 1}, history.game());
    // One call changes both sides, the history in memory and the file in the directory; the next
    // two checks look at one each.
    ASSERT_TRUE(CommitEntry(history, dir.path(), next, entry).ok());
    EXPECT_EQ(history.Archive()[next], entry);
    const std::string line = FormatIsoDate(history.DateOf(next)) + " 4 9 17 23 38 49 0";
    // The file holds just the entered drawing. The built-in ones are not copied into it, so it is
    // one line long.
    EXPECT_EQ(ReadStoreBytes(StoreFilePath(dir.path())).bytes, line + "\n");

    // Read again at the next start: the same drawing, the 0 a digit.
    History again = GameHistory(*game);
    // Reading the file and applying its lines are two steps: the history starts from the built-in
    // drawings and gains the entry with ApplyStoredLines.
    StoreFile store = ReadStoreFile(StoreFilePath(dir.path()), again);
    ASSERT_EQ(store.error, "");
    ApplyStoredLines(again, store.lines);
    ASSERT_EQ(again.DrawCount(), next + 1);
    EXPECT_EQ(again.Archive()[next], entry);

    const std::string text = ExportHistory(again, ExportFormat::Text);
    EXPECT_TRUE(text.ends_with(line + "\n"));
    const std::string csv = ExportHistory(again, ExportFormat::Csv);
    // The bonus column takes its heading from the game's bonus name in lower case, and the first
    // column is the index of the drawing counted from 0.
    EXPECT_TRUE(csv.starts_with("draw,date,n1,n2,n3,n4,n5,n6,superzahl\n"));
    EXPECT_TRUE(csv.ends_with(std::to_string(next) + "," + FormatIsoDate(history.DateOf(next)) + ",4,9,17,23,38,49,0\n"));

    // The export reads back through the importer as the same drawings.
    HistoryReadOptions options;
    // The options hold a pointer, so the history must outlive the calls that use them.
    options.history = &again;
    for (const std::string& exported : {text, csv}) {
        const std::vector<HistoryLine> lines = ParseHistoryText(exported, options);
        // Counted so that a drawing dropped without a refusal also fails the test. Lines that are
        // neither drawings nor refused, such as a heading, are passed over.
        int drawings = 0;
        for (const HistoryLine& l : lines) {
            ASSERT_NE(l.kind, HistoryLine::Kind::Refused) << l.text << ": " << l.reason;
            if (l.kind == HistoryLine::Kind::Drawing) {
                EXPECT_EQ(l.draw.record, again.Archive()[l.draw.index]) << l.text;
                ++drawings;
            }
        }
        EXPECT_EQ(drawings, again.DrawCount());
    }

    // A line of the five-plus-one shape is refused in this game's store, with its reason.
    dir.Write("draws.txt", line + "\n" + FormatIsoDate(history.DateOf(next + 1)) + " 1 2 3 4 5 6\n");
    History third = GameHistory(*game);
    StoreFile refused = ReadStoreFile(dir / "draws.txt", third);
    (void)ApplyStoredLines(third, refused.lines);
    // The good first line is still applied although the second is refused, so the count rises by
    // one and not by two.
    EXPECT_EQ(third.DrawCount(), next + 1);
    // The refused line stays in the list, where its reason can be read. Its date and six numbers
    // make 7 fields, and this game needs 8.
    ASSERT_EQ(refused.lines.size(), 2U);
    EXPECT_EQ(refused.lines[1].reason, "expected a date and 7 numbers, found 7 fields");
}

// The result files the lotteries' own websites give, as they give them: columns found by their
// header names, the columns that hold no drawn number left out, newest drawing first.
TEST(GameShapes, TheLotteriesResultFilesImportByTheirHeaders)
{
    struct Case {
        const char* game;
        const char* what;
        std::string text;
        std::vector<CivilDate> dates;      // as read, in the file's order
        std::vector<Numbers> drawings;
    };
    // Each text has something a reader could trip over: a comma inside quotes in the raffle
    // column, stars placed before the balls, other columns full of digits such as Spiel 77 and
    // Super 6, or headings like DRAW NUMBER beside NUMBER DRAWN 1. Dates come as 28-Aug-2026,
    // 25.08.2026, 30/06/2026 with the day first, and 2026-10-14, and the separators are commas or
    // semicolons.
    const std::vector<Case> cases {
        {"euromillions-2016", "the UK National Lottery's EuroMillions file",
            "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Lucky Star 1,Lucky Star 2,UK Millionaire Maker,DrawNumber\n"
            "28-Aug-2026,4,19,27,38,50,3,11,\"XKBD 40213\",1965\n"
            "25-Aug-2026,1,7,22,31,45,2,12,\"ZQLM 77120\",1964\n",
            {{2026, 8, 28}, {2026, 8, 25}},
            {{{4, 19, 27, 38, 50}, {3, 11}}, {{1, 7, 22, 31, 45}, {2, 12}}}},
        {"euromillions-2016", "the stars before the balls, semicolons",
            "Date;Star 1;Star 2;N1;N2;N3;N4;N5\n25.08.2026;2;12;1;7;22;31;45\n",
            {{2026, 8, 25}}, {{{1, 7, 22, 31, 45}, {2, 12}}}},
        {"uk-lotto-2015", "the UK National Lottery's Lotto file",
            "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set,Machine,Raffles,DrawNumber\n"
            "10-Jun-2026,5,13,27,38,44,59,21,7,Merlin,\"ABCD123456,EFGH654321\",3170\n",
            {{2026, 6, 10}}, {{{5, 13, 27, 38, 44, 59}, {21}}}},
        {"lotto649-1982", "a Canadian file with the product and its own draw numbers",
            "PRODUCT,DRAW NUMBER,SEQUENCE NUMBER,DRAW DATE,NUMBER DRAWN 1,NUMBER DRAWN 2,NUMBER DRAWN 3,NUMBER DRAWN 4,"
            "NUMBER DRAWN 5,NUMBER DRAWN 6,BONUS NUMBER\n"
            "649,4459,0,2026-10-14,3,9,18,27,33,46,12\n",
            {{2026, 10, 14}}, {{{3, 9, 18, 27, 33, 46}, {12}}}},
        {"lotto6aus49-2013", "a German file with Spiel 77 and Super 6",
            "Datum;Zahl 1;Zahl 2;Zahl 3;Zahl 4;Zahl 5;Zahl 6;Superzahl;Spiel 77;Super 6\n"
            "29.08.2026;2;14;19;33;40;47;0;4402175;118734\n26.08.2026;6;8;22;30;31;45;9;0813369;551023\n",
            {{2026, 8, 29}, {2026, 8, 26}}, {{{2, 14, 19, 33, 40, 47}, {0}}, {{6, 8, 22, 30, 31, 45}, {9}}}},
        {"oz-lotto-2022", "an Australian file with divisions",
            "Draw number,Draw date,Winning Number 1,Winning Number 2,Winning Number 3,Winning Number 4,Winning Number 5,"
            "Winning Number 6,Winning Number 7,Supplementary 1,Supplementary 2,Supplementary 3,Division 1 Winners,"
            "Division 1 Dividend\n"
            "1686,30/06/2026,1,5,17,22,36,41,47,9,12,30,0,0\n",
            {{2026, 6, 30}}, {{{1, 5, 17, 22, 36, 41, 47}, {9, 12, 30}}}},
        {"au-powerball-2018", "the Powerball column after the seven numbers",
            "Draw Date,WN1,WN2,WN3,WN4,WN5,WN6,WN7,Powerball\n2026-06-25,3,8,11,19,24,30,35,20\n",
            {{2026, 6, 25}}, {{{3, 8, 11, 19, 24, 30, 35}, {20}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CatalogGame* game = Builtins().Find(c.game);
        ASSERT_NE(game, nullptr);
        const History history = GameHistory(*game);
        HistoryReadOptions options;
        options.history = &history;
        std::vector<CivilDate> dates;
        std::vector<Numbers> drawings;
        for (const HistoryLine& line : ParseHistoryText(c.text, options)) {
            EXPECT_NE(line.kind, HistoryLine::Kind::Refused) << line.text << ": " << line.reason;
            // The heading line comes back as a line too, neither a drawing nor refused.
            if (line.kind != HistoryLine::Kind::Drawing)
                continue;
            dates.push_back(line.draw.date);
            drawings.push_back(Of(line.draw.record, history.game()));
            // The index follows from the date, not from the file's own draw number such as 1965.
            // The dereference needs each date in the table to be a draw day of its game.
            EXPECT_EQ(line.draw.index, *history.IndexOfDate(line.draw.date));
        }
        EXPECT_EQ(dates, c.dates);
        // Must stop the test on a difference, because the loop below reads both lists by the same
        // position.
        ASSERT_EQ(drawings.size(), c.drawings.size());
        for (std::size_t i = 0; i < drawings.size(); ++i) {
            EXPECT_EQ(drawings[i].regular, c.drawings[i].regular) << i;
            EXPECT_EQ(drawings[i].bonus, c.drawings[i].bonus) << i;
        }
    }
}

TEST(GameShapes, AFileOfAnotherShapeIsRefusedLineByLine)
{
    const History history = GameHistory(*Builtins().Find("euromillions-2016"));
    HistoryReadOptions options;
    options.history = &history;
    // There is no heading, so the count of numbers alone decides. The first line has 6 and the
    // second 8, where five regular numbers and two stars make 7.
    const auto lines = ParseHistoryText("2026-08-25 1 7 22 31 45 2\n2026-08-28 1 7 22 31 45 2 12 5\n", options);
    ASSERT_EQ(lines.size(), 2U);
    for (const HistoryLine& line : lines) {
        EXPECT_EQ(line.kind, HistoryLine::Kind::Refused);
        // Looks for this part alone, so the reason may say more around it.
        EXPECT_NE(line.reason.find("expected 7 numbers after the date (5 regular numbers and 2 Lucky Stars)"), std::string::npos)
            << line.reason;
    }
}

TEST(GameShapes, ADefinitionGivesEveryShapeAndRefusesAWrongOne)
{
    // Ends with a comma and leaves the object open. The fields of a case follow directly and the
    // closing brace is added at the call, so they must be a bare list with no comma at the end.
    const std::string head = R"({"id": "mine", "name": "Mine", "first_draw": "2020-01-01", "schedule": ["Wed", "Sat"], )";
    struct Case {
        std::string fields;
        // Compared for good definitions alone; the refused ones carry zeros here.
        int k, m, low, bonus_max;
        bool same;
        std::string fault; // "field: reason", empty for a good definition
    };
    // The good cases also show what may be left out: the first gives no counts and gets 5 regular
    // and 1 bonus number from 1. A bonus of the same drum takes its highest number from
    // regular_max, 59 in the third. Limits depend on other fields: 7 regular and 1 bonus number of
    // one drum need 8 different numbers, so a regular_max of 7 is refused, and 3 bonus numbers
    // need a bonus_max of at least 3.
    const Case cases[] = {
        {R"("bonus_name": "Star Ball", "regular_max": 52, "bonus_max": 10)", 5, 1, 1, 10, false, ""},
        {R"("bonus_name": "Lucky Stars", "regular_max": 50, "bonus_max": 12, "bonus_count": 2)", 5, 2, 1, 12, false, ""},
        {R"("bonus_name": "Bonus Ball", "regular_max": 59, "regular_count": 6, "bonus_same_drum": true)", 6, 1, 1, 59, true, ""},
        {R"("bonus_name": "Supps", "regular_max": 47, "regular_count": 7, "bonus_count": 3, "bonus_same_drum": true,
            "bonus_max": 47)", 7, 3, 1, 47, true, ""},
        {R"("regular_max": 50, "regular_count": 7, "bonus_count": 0)", 7, 0, 1, 50, false, ""},
        {R"("bonus_name": "Superzahl", "regular_max": 49, "regular_count": 6, "bonus_min": 0, "bonus_max": 9)", 6, 1, 0, 9, false,
            ""},
        {R"("bonus_name": "B", "regular_max": 49, "regular_count": 8, "bonus_max": 9)", 0, 0, 0, 0, false,
            "regular_count: must be a whole number from 5 to 7, not 8"},
        {R"("bonus_name": "B", "regular_max": 49, "bonus_count": 4, "bonus_max": 9)", 0, 0, 0, 0, false,
            "bonus_count: must be a whole number from 0 to 3, not 4"},
        {R"("bonus_name": "B", "regular_max": 49, "bonus_min": 2, "bonus_max": 9)", 0, 0, 0, 0, false,
            "bonus_min: must be a whole number from 0 to 1, not 2"},
        {R"("bonus_name": "B", "regular_max": 49, "bonus_same_drum": true, "bonus_max": 9)", 0, 0, 0, 0, false,
            "bonus_max: a bonus number of the same drum is of 1..49: leave bonus_max out or make it regular_max"},
        {R"("bonus_name": "B", "regular_max": 49, "bonus_same_drum": true, "bonus_min": 0)", 0, 0, 0, 0, false,
            "bonus_min: belongs to a bonus of a drum of its own (bonus_same_drum is true)"},
        {R"("bonus_name": "B", "regular_max": 49, "bonus_same_drum": "yes")", 0, 0, 0, 0, false,
            "bonus_same_drum: must be true or false"},
        {R"("regular_max": 50, "bonus_count": 0, "bonus_max": 10)", 0, 0, 0, 0, false,
            "bonus_max: belongs to a game with bonus numbers (bonus_count is 0)"},
        {R"("bonus_name": "B", "regular_max": 7, "regular_count": 7, "bonus_count": 1, "bonus_same_drum": true)", 0, 0, 0, 0, false,
            "regular_max: must leave room for 8 different numbers"},
        {R"("bonus_name": "B", "regular_max": 50, "bonus_count": 3, "bonus_max": 2)", 0, 0, 0, 0, false,
            "bonus_max: must be a whole number from 3 to 50, not 2"},
        {R"("bonus_name": "B", "regular_max": 50, "bonus_count": 2)", 0, 0, 0, 0, false, "bonus_max: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const GameDefinitionResult result = ParseGameDefinition(head + c.fields + "}", "mine.json");
        if (!c.fault.empty()) {
            ASSERT_TRUE(std::holds_alternative<GameDefinitionError>(result));
            const auto& e = std::get<GameDefinitionError>(result);
            // Field and reason are joined, so a right reason given for the wrong field fails as
            // well.
            EXPECT_EQ(e.field + ": " + e.reason, c.fault);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<GameDefinition>(result)) << std::get<GameDefinitionError>(result).Message();
        const Game& g = std::get<GameDefinition>(result).game;
        EXPECT_EQ(g.regular_count, c.k);
        EXPECT_EQ(g.bonus_count, c.m);
        EXPECT_EQ(g.bonus_min, c.low);
        EXPECT_EQ(g.bonus_max, c.bonus_max);
        EXPECT_EQ(g.bonus_same_drum, c.same);
        // A definition that was accepted must also pass the separate check of its shape.
        EXPECT_EQ(ShapeFault(g), "");
    }
}

TEST(GameShapes, EachShapeIsNamedInAFewWords)
{
    // A bonus from its own drum shows its range and one from the same drum does not, since the
    // regular range already covers it. The count appears when there is more than one, as in "2
    // Lucky Stars 1-12", and without bonus numbers the part after the plus is gone.
    const std::pair<const Game*, const char*> cases[] = {
        {&DefaultGame(), "5 of 1-45 + PowerBall 1-45"},
        {&kBonusBall, "6 of 1-49 + Bonus Ball"},
        {&kTwoStars, "5 of 1-50 + 2 Lucky Stars 1-12"},
        {&kThreeSupps, "7 of 1-47 + 3 Supps"},
        {&kNoBonus, "7 of 1-50"},
        {&kDigit, "6 of 1-49 + Superzahl 0-9"},
    };
    for (const auto& [game, text] : cases)
        EXPECT_EQ(ShapeText(*game), text);
    // A built-in game goes through the same wording as the shapes made up here.
    EXPECT_EQ(ShapeText(*FindBuiltinGame("uk-lotto-2015")->game), "6 of 1-59 + Bonus Ball");
}
