// A user's own games: definition files read with the JSON library, every bad field named, and
// the catalog of all games built from the built-in ones and the user's folder.
#include "TempDir.h"

#include "history/BuiltinGames.h"
#include "history/DrawLineFormat.h"
#include "history/NumberKind.h"
#include "store/GameCatalog.h"
#include "store/GameDefinition.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>

using namespace zemplor;
using fixture::TempDir;

namespace {

// Lotto America as a user would write it: 5 of 1-52 and a Star Ball of 1-10.
const std::string kLottoAmerica = R"({
  "id": "lotto-america",
  "name": "Lotto America",
  "bonus_name": "Star Ball",
  "regular_max": 52,
  "bonus_max": 10,
  "first_draw": "2017-11-15",
  "schedule": ["Mon", "Wed", "Sat"]
})";

// The definition above with one field replaced ("" removes it).
std::string With(const std::string& field, const std::string& value)
{
    // The edits below work on whole lines, so they need kLottoAmerica to keep one field to a line,
    // each ending in a newline. The value is pasted in as raw JSON: a text needs its own quotes,
    // and a value may carry further fields after it.
    std::string text = kLottoAmerica;
    // Searching for the quoted key with its colon keeps "name" from matching inside "bonus_name".
    // A field that is not there leaves the text as it was.
    auto at = text.find("\"" + field + "\":");
    if (at == std::string::npos)
        return text;
    auto end = text.find('\n', at);
    if (value.empty()) {
        // Drop the line; the comma before it when it was the last.
        text.erase(at, end - at + 1);
        // The two blanks before the field stay behind, so once the last line is gone the closing
        // brace stands exactly at `at`. Without "schedule", the comma after "2017-11-15" would
        // then come right before the brace, which is not JSON, so it goes too.
        if (text.find("}", at) == at) {
            auto comma = text.rfind(',', at);
            text.erase(comma, 1);
        }
        return text;
    }
    // The newline itself is kept, so the character before it tells whether a comma followed the
    // old value and has to be written again.
    bool last = text[end - 1] != ',';
    text.replace(at, end - at, "\"" + field + "\": " + value + (last ? "" : ","));
    return text;
}

// The definition text with one more field at its end.
std::string Adding(std::string text, const std::string& field_and_value)
{
    // Inserting before the newline of the closing brace puts the comma straight after the last
    // value. The brace must stand at the start of its line. The key may already exist in the text,
    // which is how the "given twice" case is made.
    text.insert(text.rfind("\n}"), ",\n  " + field_and_value);
    return text;
}

// The text with the first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // Here `from` has to occur: otherwise find gives npos and replace throws std::out_of_range, so
    // a misspelt search text fails the test instead of passing on unchanged text.
    return text.replace(text.find(from), from.size(), to);
}

// The reference points into `r`, so callers keep the parse result in a variable for as long as
// they use the game.
const Game& Parsed(const GameDefinitionResult& r)
{
    // Static, so that the reference returned after a failed parse stays valid. ADD_FAILURE records
    // the failure with its message and lets the test go on, where an ASSERT macro would not
    // compile in a function that returns a value.
    static const Game none;
    if (auto* e = std::get_if<GameDefinitionError>(&r)) {
        ADD_FAILURE() << e->Message();
        return none;
    }
    return std::get<GameDefinition>(r).game;
}

} // namespace

TEST(GameDefinition, AGoodDefinitionGivesTheGame)
{
    // The definition comes in as text. The path beside it serves to begin error messages and to
    // find a relative history file.
    auto r = ParseGameDefinition(kLottoAmerica, "/home/u/.config/zemplor/games/lotto.json");
    const Game& g = Parsed(r);
    EXPECT_EQ(g.id, "lotto-america");
    EXPECT_EQ(g.name, "Lotto America");
    EXPECT_EQ(g.bonus_name, "Star Ball");
    EXPECT_EQ(g.NumberCount(Regular), 52);
    EXPECT_EQ(g.NumberCount(PowerBall), 10);
    // The parentheses keep the preprocessor from splitting the braces at their commas into more
    // macro arguments.
    EXPECT_EQ(g.first_draw, (CivilDate {2017, 11, 15}));
    EXPECT_FALSE(g.computed_dates);
    // A plain list of weekdays becomes a single step that starts on first_draw. Weekdays are bits
    // counted from Sunday as 0, so Monday, Wednesday and Saturday are bits 1, 3 and 6: 2 + 8 + 64
    // = 74.
    EXPECT_EQ(g.schedule, DrawSchedule({{{2017, 11, 15}, WeekdaySet((1 << 1) | (1 << 3) | (1 << 6))}}));
    EXPECT_TRUE(std::get<GameDefinition>(r).history.empty());
}

TEST(GameDefinition, ScheduleStepsAndAHistoryBesideTheDefinition)
{
    // "schedule" is the last field, so With adds no comma and the replacement can end with a
    // "history" field of its own. The weekdays mix full names, short names and cases, and "Sat"
    // comes twice.
    auto r = ParseGameDefinition(With("schedule", R"([{"weekdays": ["wednesday", "SAT"]},
        {"from": "2021-08-23", "weekdays": ["Mon", "Wed", "Sat", "Sat"]}],
  "history": "lotto.txt")"),
                                 "/cfg/games/lotto.json");
    const Game& g = Parsed(r);
    const WeekdaySet wed_sat = (1 << 3) | (1 << 6);
    // The first step has no "from" and takes its date from first_draw. The repeated "Sat" sets its
    // bit just once, so the second step holds Wednesday, Saturday and Monday: 72 + 2 = 74.
    EXPECT_EQ(g.schedule, DrawSchedule({{{2017, 11, 15}, wed_sat}, {{2021, 8, 23}, WeekdaySet(wed_sat | (1 << 1))}}));
    // A relative history path is taken from the folder of the definition, not from the working
    // directory.
    EXPECT_EQ(std::get<GameDefinition>(r).history, std::filesystem::path("/cfg/games/lotto.txt"));
    auto absolute = ParseGameDefinition(With("schedule", R"(["Wed"], "history": "/data/lotto.txt")"), "/cfg/games/lotto.json");
    EXPECT_EQ(std::get<GameDefinition>(absolute).history, std::filesystem::path("/data/lotto.txt"));
}

TEST(GameDefinition, EveryBadFieldIsNamedInOneMessage)
{
    struct Case {
        std::string text;
        std::string message; // after "FILE: "
    };
    const Case cases[] = {
        {"{ \"id\": \"x\", ", "not valid JSON: parse error at line 1, column 14"},
        {"[1, 2]", "must hold one object { ... } of the fields of a game"},
        {"", "not valid JSON: "},
        {With("id", ""), "field 'id': missing"},
        {With("id", "\"Lotto America\""), "field 'id': 'Lotto America' may hold only lower-case letters, digits and '-'"},
        {With("id", "\"../../etc\""), "field 'id': '../../etc' may hold only lower-case letters, digits and '-'"},
        {With("id", "\"-lotto\""), "field 'id': must begin with a letter or a digit"},
        {With("id", "7"), "field 'id': must be a text in quotes"},
        {With("id", "\"\""), "field 'id': must not be empty"},
        {With("name", ""), "field 'name': missing"},
        {With("name", "\"Lotto \\u00c4merica\""), "field 'name': may hold only printable ASCII characters"},
        {With("name", "\"" + std::string(31, 'L') + "\""), "field 'name': must be at most 30 characters long"},
        {With("bonus_name", "null"), "field 'bonus_name': must be a text in quotes"},
        {With("regular_max", "71"), "field 'regular_max': must be a whole number from 5 to 70, not 71"},
        {With("regular_max", "4"), "field 'regular_max': must be a whole number from 5 to 70, not 4"},
        {With("regular_max", "52.5"), "field 'regular_max': must be a whole number from 5 to 70"},
        {With("regular_max", "\"52\""), "field 'regular_max': must be a whole number from 5 to 70"},
        {With("regular_max", "18446744073709551615"), "field 'regular_max': must be a whole number from 5 to 70, not 18446744073709551615"},
        {With("bonus_max", "53"), "field 'bonus_max': must be a whole number from 1 to 52, not 53"},
        {With("bonus_max", "0"), "field 'bonus_max': must be a whole number from 1 to 52, not 0"},
        {With("first_draw", "\"2017-11-31\""), "field 'first_draw': '2017-11-31' is not a date YYYY-MM-DD"},
        {With("first_draw", "\"15.11.2017\""), "field 'first_draw': '15.11.2017' is not a date YYYY-MM-DD"},
        {With("first_draw", "\"2017-11-14\""), "field 'first_draw': 2017-11-14 is a Tuesday, not a Monday, Wednesday or Saturday"},
        {With("schedule", ""), "field 'schedule': missing"},
        {With("schedule", "[]"), "field 'schedule': must be a list of weekdays, or of steps"},
        {With("schedule", "\"Wed\""), "field 'schedule': must be a list of weekdays, or of steps"},
        {With("schedule", "[\"Mon\", \"Wendsday\"]"), "field 'schedule[1]': must be a weekday: Mon, Tue, Wed, Thu, Fri, Sat or Sun"},
        {With("schedule", "[{\"weekdays\": []}]"), "field 'schedule[0].weekdays': must be a list of weekdays"},
        {With("schedule", "[{\"from\": \"2017-11-18\", \"weekdays\": [\"Wed\"]}]"),
         "field 'schedule[0].from': the first step starts on first_draw (2017-11-15)"},
        {With("schedule", "[{\"weekdays\": [\"Wed\"]}, {\"weekdays\": [\"Sat\"]}]"), "field 'schedule[1].from': missing"},
        {With("schedule", "[{\"weekdays\": [\"Wed\"]}, {\"from\": \"2017-11-01\", \"weekdays\": [\"Sat\"]}]"),
         "field 'schedule[1].from': must come after the step before (2017-11-15)"},
        {With("schedule", "[{\"weekdays\": [\"Wed\"]}, {\"from\": \"2018-01-01\"}]"), "field 'schedule[1].weekdays': missing"},
        {With("schedule", "[{\"weekdays\": [\"Wed\"], \"days\": 2}]"), "field 'schedule[0].days': unknown field"},
        {With("schedule", "[{\"weekdays\": [\"Wed\"]}, \"Sat\"]"), "field 'schedule[1]': must be a step"},
        {With("schedule", "[\"Wed\"], \"history\": 12"), "field 'history': must be a text in quotes"},
        {With("schedule", "[\"Wed\"], \"bonus_nmae\": \"Star\""), "field 'bonus_nmae': unknown field"},
        // A name a screen would show as nothing.
        {With("name", "\"   \""), "field 'name': must hold more than blanks"},
        {With("bonus_name", "\" \""), "field 'bonus_name': must hold more than blanks"},
        // A field given twice is as wrong as a misspelt one, at any depth.
        {Adding(kLottoAmerica, "\"regular_max\": 45"), "field 'regular_max': given twice"},
        {With("schedule", "[{\"weekdays\": [\"Wed\"]}, {\"from\": \"2018-01-03\", \"from\": \"2018-01-06\", \"weekdays\": [\"Sat\"]}]"),
         "field 'schedule[1].from': given twice"},
        // Deep nesting costs no more than its text.
        {With("schedule", std::string(30000, '[') + std::string(30000, ']')), "field 'schedule[0]': must be a step"},
        // A number the library cannot hold leaves out this definition only, with its one line.
        {With("regular_max", "1e999"), "not valid JSON: number overflow parsing '1e999'"},
        {With("bonus_max", "-1e999"), "not valid JSON: number overflow parsing '-1e999'"},
        // What the file holds is quoted escaped and cut, the library's own text too.
        {With("id", "\xff"), "not valid JSON: parse error at line 2, column 9: syntax error while parsing value - invalid literal; last read: '\"id\": \\xFF'"},
        {With("id", "\"" + std::string(50000, 'a') + "\x01\""),
         "not valid JSON: parse error at line 2, column 50010: syntax error while parsing value - invalid string: control character U+0001 "
         "(SOH) must be escaped to \\u0001; last read: '\"" + std::string(39, 'a') + "...'"},
        {With("first_draw", "\"2017-11-15\\u0007\""), "field 'first_draw': '2017-11-15\\x07' is not a date YYYY-MM-DD"},
        {With("first_draw", "\"" + std::string(5000, '9') + "\""), "field 'first_draw': '" + std::string(40, '9') + "...' is not a date YYYY-MM-DD"},
        {Adding(kLottoAmerica, "\"bonus\\u001b[31m\": 1"), "field 'bonus\\x1B[31m': unknown field"},
        {Adding(kLottoAmerica, "\"" + std::string(3000, 'k') + "\": 1"), "field '" + std::string(40, 'k') + "...': unknown field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = ParseGameDefinition(c.text, "/cfg/games/lotto.json");
        ASSERT_TRUE(std::holds_alternative<GameDefinitionError>(r));
        const std::string message = std::get<GameDefinitionError>(r).Message();
        // The message has to begin with the expected text but may go on after it. That is why the
        // empty definition can expect no more than "not valid JSON: ".
        EXPECT_EQ(message.find("/cfg/games/lotto.json: " + c.message), 0u) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
        // The bound holds for the inputs of thousands of characters as well, because quoted text
        // is cut after 40 characters.
        EXPECT_LT(message.size(), 400u) << message;
    }
}

TEST(GameDefinition, EverySlotOfTheHistoryCanBeWrittenAndReadBack)
{
    // A daily game: its 32,001st drawing falls 32,000 days after the first.
    auto daily_from = [](const std::string& first) {
        // With seven weekdays there is a drawing each day, so the date of a drawing is first_draw
        // plus its index in days. The replaced date occurs once in the text, as first_draw.
        return Replaced(With("schedule", R"(["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"])"), "2017-11-15", first);
    };
    // The latest start that fits: 32,000 days after 9912-05-21 is 9999-12-31, the last date that
    // YYYY-MM-DD can write. One day later, the last slot would need a year of five digits.
    const auto fits = ParseGameDefinition(daily_from("9912-05-21"), "/cfg/games/lotto.json");
    EXPECT_EQ(Parsed(fits).first_draw, (CivilDate {9912, 5, 21}));

    for (const char* late : {"9912-05-22", "9999-12-31"}) {
        SCOPED_TRACE(late);
        auto r = ParseGameDefinition(daily_from(late), "/cfg/games/lotto.json");
        ASSERT_TRUE(std::holds_alternative<GameDefinitionError>(r));
        EXPECT_EQ(std::get<GameDefinitionError>(r).Message(),
                  "/cfg/games/lotto.json: field 'first_draw': " + std::string(late)
                      + " is too late: the 32001 drawings a history can hold would run past 9999-12-31");
    }
}

TEST(GameCatalog, BuiltinGamesComeFirstThenTheUsersInFileOrder)
{
    TempDir dir;
    // Written in the opposite order of their names, so the order checked below must come from
    // sorting by file name and not from the order of creation.
    dir.Write("b-lotto.json", kLottoAmerica);
    dir.Write("a-lucky.json", With("id", "\"lucky-for-life\""));
    // A file without the .json ending is passed over: it gives neither a game nor a problem.
    dir.Write("notes.txt", "not a definition");
    auto catalog = GameCatalog::Load(dir.path());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(catalog.Problems().empty()) << catalog.Problems().front();
    const auto& games = catalog.Games();
    // An ASSERT, because the lines below index the list by this size.
    ASSERT_EQ(games.size(), BuiltinGames().size() + 2);
    for (std::size_t i = 0; i < BuiltinGames().size(); ++i) {
        EXPECT_EQ(games[i].game, *BuiltinGames()[i].game);
        EXPECT_TRUE(games[i].builtin);
        EXPECT_EQ(games[i].DrawCount(), int(BuiltinGames()[i].draws.size()));
    }
    EXPECT_EQ(games[games.size() - 2].game.id, "lucky-for-life");
    EXPECT_EQ(games.back().game.id, "lotto-america");
    EXPECT_FALSE(games.back().builtin);
    EXPECT_EQ(games.back().definition, dir / "b-lotto.json");
    EXPECT_EQ(games.back().DrawCount(), 0);
    EXPECT_EQ(games.back().LastDate(), std::nullopt);
    // Find gives a pointer to the entry inside Games(), not to a copy, so the addresses can be
    // compared. It is good for as long as the catalog is.
    EXPECT_EQ(catalog.Find("lotto-america"), &games.back());
    EXPECT_EQ(catalog.Find("powerball-2015")->DrawCount(), 1390);
    EXPECT_EQ(catalog.Find("nope"), nullptr);
    // The default game's dates follow from its index.
    EXPECT_EQ(catalog.Find(DefaultGameId)->LastDate(), (CivilDate {1997, 1, 1}));
    EXPECT_EQ(catalog.Find("megamillions-2025")->LastDate(), (CivilDate {2026, 8, 7}));
}

TEST(GameCatalog, ABadDefinitionIsLeftOutAndNothingElseIsAffected)
{
    // The digits in front of the names fix the order in which files are read, and with it the
    // order of the problems. They also decide which of two definitions with the same id stays:
    // 1-good.json comes before 4-same-id.json.
    TempDir dir;
    dir.Write("1-good.json", kLottoAmerica);
    dir.Write("2-bad.json", With("bonus_max", "99"));
    dir.Write("3-builtin-id.json", With("id", "\"powerball-2015\""));
    dir.Write("4-same-id.json", kLottoAmerica);
    dir.Write("5-history.json", Adding(With("id", "\"lotto-history\""), "\"history\": \"h.txt\""));
    // The second drawing holds 53, one above regular_max. One bad line leaves out the whole game,
    // and the drawing before it is not kept.
    dir.Write("h.txt", "2017-11-15 1 2 3 4 5 6\n2017-11-18 1 2 3 4 53 6\n");
    dir.Write("6-no-history.json", Adding(With("id", "\"lotto-gone\""), "\"history\": \"gone.txt\""));
    std::filesystem::create_directories(dir / "7-folder.json");
    // "52," occurs once in the text, as the value of regular_max, so that field becomes the number
    // that cannot be held.
    dir.Write("8-huge-number.json", Replaced(With("id", "\"lotto-huge\""), "52,", "1e999,"));
    auto catalog = GameCatalog::Load(dir.path());
    const auto& problems = catalog.Problems();
    // Eight entries end in .json and one of them is good. h.txt is reported through the definition
    // that names it, not as an entry of its own.
    ASSERT_EQ(problems.size(), 7u);
    EXPECT_EQ(problems[0], (dir / "2-bad.json").string() + ": field 'bonus_max': must be a whole number from 1 to 52, not 99");
    EXPECT_EQ(problems[1], (dir / "3-builtin-id.json").string() + ": field 'id': 'powerball-2015' is already the id of a built-in game");
    EXPECT_EQ(problems[2], (dir / "4-same-id.json").string() + ": field 'id': 'lotto-america' is already the id of another definition");
    // An error inside the history names that file and its line first, with the definition in
    // brackets. When the history cannot be opened, as in the next check, the message begins with
    // the definition and its field.
    EXPECT_EQ(problems[3], (dir / "h.txt").string() + ":2: regular number 53 outside 1..52 (the history of " + (dir / "5-history.json").string() + ")");
    EXPECT_EQ(problems[4], (dir / "6-no-history.json").string() + ": field 'history': cannot read " + (dir / "gone.txt").string()
                               + " (there is no such file)");
    EXPECT_EQ(problems[5], (dir / "7-folder.json").string() + ": is not a file that can be read");
    EXPECT_EQ(problems[6], (dir / "8-huge-number.json").string() + ": not valid JSON: number overflow parsing '1e999'");
    EXPECT_EQ(catalog.Games().size(), BuiltinGames().size() + 1);
    EXPECT_NE(catalog.Find("lotto-america"), nullptr);
    // The definition that claimed a built-in id has not replaced or changed the built-in game.
    EXPECT_EQ(catalog.Find("powerball-2015")->game, *FindBuiltinGame("powerball-2015")->game);
}

TEST(GameCatalog, AUsersGameBringsItsHistoryFile)
{
    TempDir dir;
    dir.Write("games/lotto.json", With("schedule", R"(["Mon", "Wed", "Sat"], "history": "../lotto-america.txt")"));
    // The comment line and the blank line are skipped, so five lines give three drawings. The
    // first one uses 52 and 10, the highest numbers allowed, to show that both limits are
    // included.
    dir.Write("lotto-america.txt", "# the first three drawings\n2017-11-15 1 2 3 4 52 10\n2017-11-18 5 6 7 8 9 1\n\n2017-11-20 10 20 30 40 50 5\n");
    auto catalog = GameCatalog::Load(dir / "games");
    ASSERT_TRUE(catalog.Problems().empty()) << catalog.Problems().front();
    const CatalogGame* g = catalog.Find("lotto-america");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->DrawCount(), 3);
    EXPECT_EQ(g->draws[2], (DrawRecord {{10, 20, 30, 40, 50, 5}}));
    EXPECT_EQ(g->dates, (std::vector<CivilDate> {{2017, 11, 15}, {2017, 11, 18}, {2017, 11, 20}}));
    EXPECT_EQ(g->LastDate(), (CivilDate {2017, 11, 20}));
    EXPECT_EQ(g->Archive().DrawCount(), 3);
}

TEST(GameCatalog, AHistoryFileIsReadAsTheStoreIs)
{
    // Lotto America's drawings from its first one on, Mondays, Wednesdays and Saturdays.
    auto drawings = [](int count) {
        // Kept in a variable because Parsed returns a reference into it; a temporary would be gone
        // before `g` is used.
        const auto parsed = ParseGameDefinition(kLottoAmerica, "x.json");
        const Game& g = Parsed(parsed);
        std::string text;
        CivilDate d = g.first_draw;
        for (int i = 0; i < count; ++i, d = g.schedule.NextAfter(d))
            text += FormatIsoDate(d) + " 1 2 3 4 5 6\n";
        return text;
    };
    struct Case {
        const char* what;
        // Returns void, which ASSERT_EQ needs in the FIFO case. A failure there leaves the lambda,
        // not the test around it.
        std::function<void(const std::filesystem::path&)> make; // makes the history file
        int drawings;                                            // -1: refused
        std::string problem;                                     // after "HISTORY"
    };
    // The inner lambda holds its own copy of the bytes, since the argument is gone by the time the
    // case runs. Binary mode writes them unchanged.
    auto bytes = [](std::string b) { return [b](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary) << b; }; };
    const Case cases[] = {
        {"a byte-order mark at its start", bytes("\xEF\xBB\xBF" + drawings(2)), 2, ""},
        {"as many drawings as a history holds", bytes(drawings(32001)), 32001, ""},
        {"one drawing more", bytes(drawings(32002)), -1, ":32002: a history holds at most 32001 drawings; this is one more"},
        {"a FIFO (must not hang)", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, -1,
         " (it is not a regular file)"},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }, -1, " (it is a directory)"},
        {"larger than any store",
         [](const std::filesystem::path& f) {
             std::ofstream(f) << "";
             // Sets the size without writing the contents: 17 << 20 is 17 * 1,048,576 = 17,825,792
             // bytes, the number in the message.
             std::filesystem::resize_file(f, 17u << 20);
         },
         -1, " (it is too large (17825792 bytes) to be a store of drawings)"},
        {"control bytes in a field", bytes("2017-11-15 1 2 3 4 5\x01\x1b 6\n"), -1, ":1: '5\\x01\\x1B' is not a number"},
        {"a field of 50,000 characters", bytes("2017-11-15 1 2 3 4 " + std::string(50000, 'x') + " 6\n"), -1,
         ":1: '" + std::string(40, 'x') + "...' is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, as the cases put a file, a FIFO or a directory under the
        // same name.
        TempDir dir;
        const auto history = dir / "lotto.txt";
        c.make(history);
        const auto definition = dir.Write("games/lotto.json", Adding(kLottoAmerica, "\"history\": \"../lotto.txt\""));
        auto catalog = GameCatalog::Load(dir / "games");
        const CatalogGame* g = catalog.Find("lotto-america");
        if (c.drawings >= 0) {
            ASSERT_TRUE(catalog.Problems().empty()) << catalog.Problems().front();
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->DrawCount(), c.drawings);
            EXPECT_EQ(g->dates.front(), (CivilDate {2017, 11, 15}));
            continue;
        }
        // A refused history takes its game out of the catalog, with exactly one problem to explain
        // it.
        EXPECT_EQ(g, nullptr);
        ASSERT_EQ(catalog.Problems().size(), 1u);
        const std::string& problem = catalog.Problems()[0];
        // A leading colon marks a file that was read and found wrong at a line, so the problem
        // begins with the history's path. Otherwise the file was refused before its lines were
        // read, and the problem begins with the definition. The path keeps its "games/.." as
        // joined.
        if (c.problem.starts_with(":"))
            EXPECT_EQ(problem, (dir / "games/../lotto.txt").string() + c.problem + " (the history of " + definition.string() + ")");
        else
            EXPECT_EQ(problem, definition.string() + ": field 'history': cannot read " + (dir / "games/../lotto.txt").string() + c.problem);
    }
}

TEST(GameCatalog, AFileNameIsQuotedEscaped)
{
    TempDir dir;
    // The name holds an escape byte followed by "[2J", which a terminal takes as the order to
    // clear the screen. The problem must show it as the four characters \x1B.
    dir.Write("bad\x1b[2J.json", With("bonus_max", "99"));
    auto catalog = GameCatalog::Load(dir.path());
    ASSERT_EQ(catalog.Problems().size(), 1u);
    EXPECT_EQ(catalog.Problems()[0], dir.path().string() + "/bad\\x1B[2J.json: field 'bonus_max': must be a whole number from 1 to 52, not 99");
}

TEST(GameCatalog, WhereDefinitionsAndEntriesAreKept)
{
    // The first argument is the configuration folder and the second the home folder. An absolute
    // configuration folder is used; a relative, empty or null one falls back to .config under
    // home. If home is not absolute either, the result is an empty path.
    EXPECT_EQ(UserGamesDirFrom("/x/config", "/home/u"), std::filesystem::path("/x/config/zemplor/games"));
    EXPECT_EQ(UserGamesDirFrom("relative", "/home/u"), std::filesystem::path("/home/u/.config/zemplor/games"));
    EXPECT_EQ(UserGamesDirFrom("", "/home/u"), std::filesystem::path("/home/u/.config/zemplor/games"));
    EXPECT_EQ(UserGamesDirFrom(nullptr, nullptr), std::filesystem::path());
    EXPECT_EQ(UserGamesDirFrom(nullptr, "home"), std::filesystem::path());
    // A folder that does not exist is the ordinary state of a user without own games, so it is not
    // a problem.
    EXPECT_TRUE(GameCatalog::Load("/nonexistent/zemplor/games").Problems().empty());

    // The default game keeps its entries directly in the data folder, while another game gets
    // games/ and its id below it.
    EXPECT_EQ(GameStoreDir("/d/zemplor", DefaultGame()), std::filesystem::path("/d/zemplor"));
    EXPECT_EQ(GameStoreDir("/d/zemplor", *FindBuiltinGame("megamillions-2025")->game),
              std::filesystem::path("/d/zemplor/games/megamillions-2025"));
    // Without a data folder the result stays empty, rather than becoming a relative path under the
    // working directory.
    EXPECT_EQ(GameStoreDir("", *FindBuiltinGame("megamillions-2025")->game), std::filesystem::path());
}

TEST(GameCatalog, ListLinesNameRangesDrawingsAndTheLastDate)
{
    auto catalog = GameCatalog::Builtin();
    EXPECT_EQ(GameListLine(*catalog.Find("powerball-1992")),
              "powerball-1992       Powerball        5 of 1-45 + PowerBall 1-45       491 drawings  last 1997-01-01");
    EXPECT_EQ(GameListLine(*catalog.Find("megamillions-2025")),
              "megamillions-2025    Mega Millions    5 of 1-70 + Mega Ball 1-24       140 drawings  last 2026-08-07");
    // Filled by hand with nothing but the game, so it has no drawings: the line shows a count of 0
    // and "none yet" in place of a last date.
    CatalogGame fresh;
    fresh.game = std::get<GameDefinition>(ParseGameDefinition(kLottoAmerica, "x.json")).game;
    EXPECT_EQ(GameListLine(fresh), "lotto-america        Lotto America    5 of 1-52 + Star Ball 1-10         0 drawings  none yet");
}

TEST(GameCatalog, ListLinesKeepTheirColumnsWithLongNames)
{
    TempDir dir;
    // The name has 30 characters, the longest a definition may have. Both it and the id of 40 are
    // wider than the usual columns, so the other lines must move along with them.
    dir.Write("long.json", Replaced(With("id", "\"" + std::string(40, 'l') + "\""), "Lotto America", std::string(30, 'N')));
    dir.Write("short.json", With("bonus_name", "\"" + std::string(20, 'B') + "\""));
    auto catalog = GameCatalog::Load(dir.path());
    ASSERT_TRUE(catalog.Problems().empty()) << catalog.Problems().front();
    // The lines are made from histories, one for each game in catalog order, so line i belongs to
    // game i.
    std::vector<History> histories;
    for (const auto& g : catalog.Games())
        histories.push_back(GameHistory(g));
    const auto lines = GameListLines(histories);
    ASSERT_EQ(lines.size(), catalog.Games().size());
    // Where each column starts on the default game's line; every other line has it there too.
    auto columns = [](const std::string& line) {
        // The name starts at the first character after the blanks that follow the id, as an id
        // holds no blanks. The second position lies a fixed distance before " of 1-", which is
        // enough for comparing lines. A line has either "  last " or "  none yet"; the search for
        // the other gives npos, the largest value, so min picks the one that is there.
        return std::vector<std::size_t> {line.find_first_not_of(' ', line.find(' ')), line.find(" of 1-") - 2,
                                         std::min(line.find("  last "), line.find("  none yet"))};
    };
    const auto expected = columns(lines.front());
    for (const auto& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(columns(line), expected);
    }
    // The built-in games alone keep the usual widths.
    histories.resize(BuiltinGames().size());
    // The built-in games stand first, so cutting the list keeps just them. The widths follow the
    // lines in the list: with the long entries gone, each line is the same as GameListLine gives
    // for that game alone.
    const auto builtin = GameListLines(histories);
    for (std::size_t i = 0; i < builtin.size(); ++i)
        EXPECT_EQ(builtin[i], GameListLine(catalog.Games()[i]));
}
