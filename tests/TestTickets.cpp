// Ticket checks: prize tables as data of the games, the exact odds of every tier, lines of ticket
// files, and the hits, cost and winnings of tickets against the drawings, counted again apart
// from the program (tests/tickets/independent_count.py, with SciPy's hypergeometric law).
#include "DataCommandRun.h"
#include "DrawnTicket.h"
#include "GameShape.h"
#include "TempDir.h"
#include "history/DrawLineFormat.h"
#include "history/DrawNumbers.h"
#include "history/PrizeTable.h"
#include "store/GameCatalog.h"
#include "store/GameDefinition.h"
#include "store/TicketStore.h"
#include "tickets/MatchOdds.h"
#include "tickets/Ticket.h"
#include "tickets/TicketCheck.h"
#include "tickets/TicketTexts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

using namespace zemplor;

namespace {

using zemplor::testing::DrawnTicket;
using zemplor::testing::GameOfShape;

// The formats whose tables ship before their histories do, with their shapes.
std::vector<Game> FormatsWithoutBuiltinHistory()
{
    // The arguments after the id are the count of regular numbers, their maximum, the count of
    // bonus numbers, their minimum and maximum, and whether the bonus comes from the regular drum.
    // So 6, 49, 1, 0, 9, false is six of 1-49 and one digit 0-9 from a drum of its own. Where the
    // flag is true, the bonus range repeats the regular one.
    return {
        GameOfShape("euromillions-2016", 5, 50, 2, 1, 12, false),
        GameOfShape("eurojackpot-2012", 5, 50, 2, 1, 8, false),
        GameOfShape("eurojackpot-2014", 5, 50, 2, 1, 10, false),
        GameOfShape("eurojackpot-2022", 5, 50, 2, 1, 12, false),
        GameOfShape("uk-lotto-2015", 6, 59, 1, 1, 59, true),
        GameOfShape("lotto649-1982", 6, 49, 1, 1, 49, true),
        GameOfShape("lottomax-2009", 7, 49, 1, 1, 49, true),
        GameOfShape("lottomax-2019", 7, 50, 1, 1, 50, true),
        GameOfShape("lotto6aus49-2013", 6, 49, 1, 0, 9, false),
        GameOfShape("au-powerball-2018", 7, 35, 1, 1, 20, false),
        GameOfShape("oz-lotto-2005", 7, 45, 2, 1, 45, true),
        GameOfShape("oz-lotto-2022", 7, 47, 3, 1, 47, true),
        GameOfShape("lotto-america-2017", 5, 52, 1, 1, 10, false),
        GameOfShape("lucky-for-life", 5, 48, 1, 1, 18, false),
        GameOfShape("cash4life-2014", 5, 60, 1, 1, 4, false),
    };
}

// Every game whose prize tables ship: the built-in ones as they are built in, the others by shape.
std::vector<Game> GamesWithPrizes()
{
    // The catalog's games go in first, so that a format which has since got a built-in history is
    // taken from the catalog and its shape from the list is skipped by the id check below.
    std::vector<Game> games;
    const GameCatalog catalog = GameCatalog::Builtin();
    for (const CatalogGame& g : catalog.Games())
        if (!g.game.prizes.empty())
            games.push_back(g.game);
    for (Game g : FormatsWithoutBuiltinHistory())
        if (std::none_of(games.begin(), games.end(), [&](const Game& b) { return b.id == g.id; })) {
            // The loop holds a copy of the game, so the tables can be filled in here. A game made
            // by shape has to be given its tables explicitly, while those of the catalog already
            // carry them.
            g.prizes = BuiltinPrizeTables(g);
            games.push_back(g);
        }
    return games;
}

// Runs a shell command and returns what it wrote to standard output. If no shell can be started
// the result is empty; if the command fails, the expectation on its exit status reports it and the
// output read so far is still returned.
std::string Run(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    // fread gives 0 at the end of the output, which ends the loop. The buffer has no terminating
    // null, so the count has to go with it into append.
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << command;
    return out;
}

// Writes a ticket as the counting script takes it: regular numbers, a semicolon, then the bonus
// numbers, as in "4,8,19,27,34;10". The semicolon is there even without a bonus pick:
// "1,2,3,4,5,6;".
std::string TicketArgument(const Ticket& t)
{
    std::string s;
    for (int v : t.regular)
        s += (s.empty() ? "" : ",") + std::to_string(v);
    s += ";";
    for (std::size_t i = 0; i < t.bonus.size(); ++i)
        s += (i ? "," : "") + std::to_string(t.bonus[i]);
    return s;
}

// The independent count's lines for a game's history file and tickets.
std::vector<std::string> IndependentCount(const Game& g, const std::string& history_file, const std::vector<Ticket>& tickets,
                                          const std::string& from = "-", const std::string& to = "-")
{
    // The script takes its arguments by position: prize data, history file, game id, the shape in
    // six numbers, the two dates, then the tickets. The order here has to change together with the
    // script's. A date of "-" leaves that end open.
    std::string command = ZEMPLOR_PYTHON3 " " ZEMPLOR_SOURCE_DIR "/tests/tickets/independent_count.py " ZEMPLOR_SOURCE_DIR "/data/prizes.json "
        + history_file + " " + g.id + " " + std::to_string(g.regular_count) + " " + std::to_string(g.bonus_count) + " "
        + std::to_string(g.regular_max) + " " + std::to_string(g.bonus_min) + " " + std::to_string(g.bonus_max) + " "
        + (g.bonus_same_drum ? "1" : "0") + " " + from + " " + to;
    // The quotes are needed because the semicolon inside a ticket would otherwise end the shell
    // command.
    for (const Ticket& t : tickets)
        command += " '" + TicketArgument(t) + "'";
    std::istringstream in(Run(command));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A table without a starting date holds the default CivilDate. It is written as "-", which is how
// the script's lines of odds name such a table, so that both sides build the same key.
std::string FromText(const PrizeTable& t) { return t.from == CivilDate {} ? "-" : FormatIsoDate(t.from); }

// --- prize tables ------------------------------------------------------------------------------

TEST(PrizeTables, EveryFormatOfThePrizeDataReadsWithItsShape)
{
    // The check goes from the data file to the games: a format added to prizes.json without a
    // built-in game or a shape in FormatsWithoutBuiltinHistory fails here by its id. Without that,
    // the other checks would simply pass it over.
    const auto games = GamesWithPrizes();
    std::ifstream in(ZEMPLOR_SOURCE_DIR "/data/prizes.json");
    const auto data = nlohmann::json::parse(in);
    for (const auto& table : data.at("tables")) {
        const std::string id = table.at("game");
        auto it = std::find_if(games.begin(), games.end(), [&](const Game& g) { return g.id == id; });
        ASSERT_NE(it, games.end()) << id << " has a prize table but no game or shape here";
        EXPECT_FALSE(it->prizes.empty()) << id;
    }
    // The default game's format has none, and says so by having none.
    EXPECT_TRUE(FindGame(DefaultGameId)->game.prizes.empty());
}

TEST(PrizeTables, DatesAsMonthsAndTheTablesOfAGameInTurn)
{
    const Game g = GameOfShape("lotto649-1982", 6, 49, 1, 1, 49, true);
    const auto tables = BuiltinPrizeTables(g);
    // Two tables with a gap between them: the first covers 2013-09-01 and still 2022-09-10, no
    // table covers 2022-09-12, and the second is in force by 2026. A date before the first table
    // or inside the gap gives null, so callers must be ready for a drawing without a table.
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].from, (CivilDate {2013, 9, 1})); // "2013-09": from the month's first drawing
    EXPECT_EQ(PrizeTableOn(tables, {2013, 8, 31}), nullptr);
    EXPECT_EQ(PrizeTableOn(tables, {2013, 9, 4}), &tables[0]);
    EXPECT_EQ(PrizeTableOn(tables, {2022, 9, 10}), &tables[0]);
    EXPECT_EQ(PrizeTableOn(tables, {2022, 9, 12}), nullptr); // between the two
    EXPECT_EQ(PrizeTableOn(tables, {2026, 1, 3}), &tables[1]);
    const Game max = GameOfShape("lottomax-2019", 7, 50, 1, 1, 50, true);
    EXPECT_EQ(BuiltinPrizeTables(max)[0].selections, 3);
    // The price belongs to a whole play, and a play here is three lines, so one line costs 5 / 3.
    EXPECT_DOUBLE_EQ(BuiltinPrizeTables(max)[0].LinePrice(), 5.0 / 3);
}

TEST(PrizeTables, PublishedOddsOfTheTopTiers)
{
    struct Case {
        Game game;
        std::string match;
        double one_in;
    };
    // The large figures follow from counting: 5 of 69 can be chosen in 11,238,513 ways, times 26
    // bonus numbers gives 292,201,338; 5 of 70 in 12,103,014 ways, times 24, gives 290,472,336;
    // and 6 of 49 gives 13,983,816.
    const std::vector<Case> cases {
        {FindGame("powerball-2015")->game, "5+1", 292201338},
        {FindGame("megamillions-2025")->game, "5+1", 290472336},
        {GameOfShape("lotto649-1982", 6, 49, 1, 1, 49, true), "6", 13983816},
        // Smaller tiers, as the operators print them.
        {FindGame("powerball-2015")->game, "0+1", 38.32},
        {FindGame("powerball-2015")->game, "3+0", 579.76},
        {FindGame("megamillions-2025")->game, "0+1", 35.17},
    };
    for (const Case& c : cases) {
        // Catalog games bring their tables along, while the one made by shape reads them here. The
        // last table is the newest, as the tables stand in order of date.
        auto tables = c.game.prizes.empty() ? BuiltinPrizeTables(c.game) : c.game.prizes;
        const auto& tiers = tables.back().tiers;
        const auto p = TierProbabilities(c.game, tiers);
        auto it = std::find_if(tiers.begin(), tiers.end(), [&](const PrizeTier& t) { return t.match == c.match; });
        ASSERT_NE(it, tiers.end()) << c.game.id << " " << c.match;
        // TierProbabilities returns one chance per tier in the order of the tiers, so the position
        // of the tier is also that of its chance.
        const double one_in = 1 / p[std::size_t(it - tiers.begin())];
        // The small odds are given to two decimals, so they can be off by half of the last digit,
        // 0.005. The large ones are whole numbers and only need room for rounding in the division.
        EXPECT_NEAR(one_in, c.one_in, c.one_in > 1000 ? 0.01 : 0.005) << c.game.id << " " << c.match;
    }
    EXPECT_EQ(OneInText(1.0 / 292201338), "292,201,338");
}

// Every tier's chance and the expected value per line of every table, against SciPy.
TEST(PrizeTables, OddsAndExpectedValueOfEveryTableAgreeWithTheHypergeometricLaw)
{
    for (const Game& g : GamesWithPrizes()) {
        std::map<std::string, double> scipy;
        // With an empty history and no tickets there is nothing to count, and only the lines of
        // odds matter. Each holds the word "odds", the table's starting date, the match and the
        // chance.
        for (const std::string& line : IndependentCount(g, "/dev/null", {})) {
            std::istringstream in(line);
            std::string word, from, match;
            double p = 0;
            in >> word >> from >> match >> p;
            // The date is part of the key because a game can have several tables that name the
            // same match.
            if (word == "odds")
                scipy[from + " " + match] = p;
        }
        double sum_all = 0;
        for (const PrizeTable& table : g.prizes) {
            const auto p = TierProbabilities(g, table.tiers);
            double expected = 0;
            for (std::size_t i = 0; i < table.tiers.size(); ++i) {
                const std::string key = FromText(table) + " " + table.tiers[i].match;
                // Asked before the lookup, since operator[] on a missing key would quietly insert
                // a chance of 0.
                ASSERT_TRUE(scipy.contains(key)) << g.id << " " << key;
                // The relative part suits chances of very different size; the small fixed part
                // keeps the bound above zero for the rarest tiers.
                EXPECT_NEAR(p[i], scipy[key], 1e-12 + scipy[key] * 1e-9) << g.id << " " << key;
                const PrizeTier& t = table.tiers[i];
                // Only amounts known beforehand enter the expected value: a fixed prize with its
                // sum and a free play with the price of a whole play. Jackpots and the other kinds
                // add 0, so the result is the value of the set prizes and not of the whole game.
                expected += scipy[key] * (t.kind == PrizeKind::Fixed ? t.prize : t.kind == PrizeKind::FreePlay ? table.price : 0);
                sum_all += p[i];
            }
            EXPECT_NEAR(ExpectedPerLine(g, table).base, expected, 1e-9) << g.id;
        }
        // Catches a game whose tables are missing or hold no tiers, for which the loops above
        // would compare nothing and pass.
        EXPECT_GT(sum_all, 0) << g.id;
    }
}

TEST(PrizeTables, MatchProbabilitiesOfEveryShapeSumToOne)
{
    for (const Game& g : GamesWithPrizes()) {
        double sum = 0;
        // Goes through every pair of regular and bonus matches, including those that cannot
        // happen. Where the bonus comes from the regular drum, a six-number ticket cannot match
        // 6+1, and that pair has to come out as 0 for the sum to stay at 1.
        for (int r = 0; r <= g.regular_count; ++r)
            for (int b = 0; b <= g.bonus_count; ++b)
                sum += MatchProbability(g, r, b);
        EXPECT_NEAR(sum, 1, 1e-12) << g.id;
    }
}

TEST(PrizeTables, TheMeanMultiplierHasItsOddsMadeToSumToOne)
{
    const PrizeTable& t = FindGame("megamillions-2025")->game.prizes.back();
    // The rounded odds of the multipliers 2, 3, 4, 5 and 10 add up to about 1.00073 and not to 1.
    // Dividing by that sum turns them into proper weights and gives a mean of about 2.9993;
    // without the division it would be about 3.0015.
    const double w = 1 / 2.13 + 1 / 3.2 + 1 / 8.0 + 1 / 16.0 + 1 / 32.0;
    EXPECT_NEAR(t.MeanMultiplier(), (2 / 2.13 + 3 / 3.2 + 4 / 8.0 + 5 / 16.0 + 10 / 32.0) / w, 1e-12);
    const LineExpectation e = ExpectedPerLine(FindGame("megamillions-2025")->game, t);
    EXPECT_NEAR(e.multiplied, e.base * t.MeanMultiplier(), 1e-9); // every set prize is multiplied
}

// A user's definition carries prize tables; a bad one is a named fault of the file.
TEST(PrizeTables, ADefinitionsPrizesAndItsFaults)
{
    // The definition is left open after "prizes": each case supplies the value, and parse adds the
    // closing brace. The head gives no count of numbers, so the game gets 5 regular and 1 bonus,
    // which is why 5+1 is accepted below while 6+0 and 5+2 are faults.
    const std::string head = R"({"id": "mine", "name": "Mine", "bonus_name": "Star Ball", "regular_max": 52, "bonus_max": 10,
        "first_draw": "2017-11-15", "schedule": ["Wed", "Sat"], "prizes": )";
    auto parse = [&](const std::string& prizes) { return ParseGameDefinition(head + prizes + "}", "mine.json"); };

    auto good = parse(R"([{"from": "2017-11", "price": 3, "currency": "USD", "selections": 3,
        "tiers": [{"match": "5+1", "name": "Jackpot", "kind": "jackpot"}, {"match": "5", "name": "Five", "kind": "fixed", "prize": 20000},
                  {"match": "0+1", "name": "Star", "kind": "free-play"}]}])");
    // The message is built only when the assertion fails, so std::get never asks a good result for
    // its error, which would throw.
    ASSERT_TRUE(std::holds_alternative<GameDefinition>(good)) << std::get<GameDefinitionError>(good).Message();
    const Game& g = std::get<GameDefinition>(good).game;
    ASSERT_EQ(g.prizes.size(), 1u);
    EXPECT_EQ(g.prizes[0].from, (CivilDate {2017, 11, 1}));
    // A match without a plus sign means no condition on the bonus: "5" is read as 5 regular and 0
    // bonus.
    EXPECT_EQ(g.prizes[0].tiers[1].regular, 5);
    EXPECT_EQ(g.prizes[0].tiers[1].bonus, 0);
    EXPECT_EQ(g.prizes[0].tiers[2].kind, PrizeKind::FreePlay);

    struct Case {
        std::string prizes;
        std::string field;
    };
    // The start of a valid table, so that each case built on it has a single fault, in its tiers
    // or its dates. The cases put the opening bracket and brace in front and the tiers behind.
    const std::string table = R"("price": 1, "currency": "USD", "tiers": )";
    // The path counts tables and tiers from 0 and names the entry where the fault shows. Of two
    // tiers with the same match, "4" and "4+0", it is the second; of two tables that overlap in
    // time, it is the start of the later one. A fixed prize must have a sum and a jackpot must
    // not, and an unknown key such as "odds" is a fault as well.
    const std::vector<Case> faults {
        {R"({"price": 1})", "prizes"},
        {"[{" + table + R"([{"match": "6+0", "name": "Six", "kind": "jackpot"}]}])", "prizes[0].tiers[0].match"},
        {"[{" + table + R"([{"match": "5+2", "name": "X", "kind": "jackpot"}]}])", "prizes[0].tiers[0].match"},
        {"[{" + table + R"([{"match": "five", "name": "X", "kind": "jackpot"}]}])", "prizes[0].tiers[0].match"},
        {"[{" + table + R"([{"match": "4+0", "name": "X", "kind": "fixed"}]}])", "prizes[0].tiers[0].prize"},
        {"[{" + table + R"([{"match": "4+0", "name": "X", "kind": "jackpot", "prize": 5}]}])", "prizes[0].tiers[0].prize"},
        {"[{" + table + R"([{"match": "4+0", "name": "X", "kind": "lottery"}]}])", "prizes[0].tiers[0].kind"},
        {"[{" + table + R"([{"match": "4+0", "name": "X", "kind": "fixed", "prize": -1}]}])", "prizes[0].tiers[0].prize"},
        {"[{" + table + R"([{"match": "4+0", "name": "X", "kind": "fixed", "prize": 5, "odds": 3}]}])", "prizes[0].tiers[0].odds"},
        {"[{" + table + R"([{"match": "4", "name": "X", "kind": "jackpot"}, {"match": "4+0", "name": "Y", "kind": "jackpot"}]}])",
         "prizes[0].tiers[1].match"},
        {"[{" + table + R"([{"match": "4", "name": "X", "kind": "fixed", "prize": 5, "multiplied": true}]}])",
         "prizes[0].tiers[0].multiplied"},
        {R"([{"from": "2018-01-01", "until": "2017-12-31", )" + table + R"([{"match": "5", "name": "X", "kind": "jackpot"}]}])",
         "prizes[0].until"},
        {R"([{"from": "2018-13", )" + table + R"([{"match": "5", "name": "X", "kind": "jackpot"}]}])", "prizes[0].from"},
        {R"([{"until": "2019-01-01", )" + table + R"([{"match": "5", "name": "X", "kind": "jackpot"}]}, {"from": "2018-06-01", )"
             + table + R"([{"match": "5", "name": "X", "kind": "jackpot"}]}])",
         "prizes[1].from"},
        {R"([{"price": 1, "currency": "USD", "tiers": []}])", "prizes[0].tiers"},
        {R"([{"price": 0, "currency": "USD", "tiers": [{"match": "5", "name": "X", "kind": "jackpot"}]}])", "prizes[0].price"},
    };
    for (const Case& c : faults) {
        auto r = parse(c.prizes);
        ASSERT_TRUE(std::holds_alternative<GameDefinitionError>(r)) << c.prizes;
        EXPECT_EQ(std::get<GameDefinitionError>(r).field, c.field) << c.prizes << ": " << std::get<GameDefinitionError>(r).Message();
    }
}

// --- lines of a ticket file --------------------------------------------------------------------

TEST(TicketLines, TheLayoutsPeopleWriteAndTheLinesThatAreNoTicket)
{
    const Game pb = FindGame("powerball-2015")->game;
    using Kind = TicketLineRead::Kind;
    struct Case {
        std::string line;
        Kind kind;
        Ticket ticket;
        std::string reason;
    };
    // The regular numbers are kept in ascending order, so lines that give them in another order
    // still compare equal to this ticket. The bonus is told apart by its place at the end of the
    // line and not by its size.
    const Ticket jackpot {{4, 8, 19, 27, 34}, {10}};
    // A byte order mark at the start and a carriage return at the end are passed over. The mark is
    // a string literal of its own because the digit after it would otherwise be read as part of
    // the last hex escape. A line of words alone is a heading, but one odd word among numbers,
    // like "x6", is refused, so a typing error can't pass for a heading.
    const std::vector<Case> cases {
        {"4 8 19 27 34 10", Kind::TicketLine, jackpot, ""},
        {"34,27,19,8,4,10", Kind::TicketLine, jackpot, ""},
        {"4;8;19;27;34;10\r", Kind::TicketLine, jackpot, ""},
        {"4 8 19 27 34 | 10", Kind::TicketLine, jackpot, ""},
        {"4 8 19 27 34+10", Kind::TicketLine, jackpot, ""},
        {"4 8 19 27 34 PB 10", Kind::TicketLine, jackpot, ""},
        {"\xEF\xBB\xBF" "4\t8\t19\t27\t34\t10", Kind::TicketLine, jackpot, ""},
        {"n1,n2,n3,n4,n5,powerball", Kind::Heading, {}, ""},
        {"   ", Kind::Blank, {}, ""},
        {"# my numbers", Kind::Blank, {}, ""},
        {"4 4 19 27 34 10", Kind::Refused, {}, "4 is there twice among the regular numbers"},
        {"4 8 19 27 70 10", Kind::Refused, {}, "70 is not one of the regular numbers 1-69"},
        {"4 8 19 26 34 26", Kind::TicketLine, {{4, 8, 19, 26, 34}, {26}}, ""}, // a bonus may equal a regular number
        {"4 8 19 27 34 0", Kind::Refused, {}, "0 is not one of the bonus numbers 1-26"},
        {"4 8 19 27 34", Kind::Refused, {}, "has 5 numbers; a line of powerball-2015 has 6 (5 of 1-69 and 1 of 1-26)"},
        {"1 2 3 4 5 6 7", Kind::Refused, {}, "has 7 numbers; a line of powerball-2015 has 6 (5 of 1-69 and 1 of 1-26)"},
        {"1 2 3 4 | 5 6", Kind::Refused, {}, "has 4 numbers before the separator; a line of powerball-2015 has 5 regular numbers (5 of 1-69 and 1 of 1-26)"},
        {"1 2 3 4 5 x6", Kind::Refused, {}, "'x6' is not a number"},
    };
    for (const Case& c : cases) {
        const TicketLineRead r = ReadTicketLine(c.line, pb);
        EXPECT_EQ(r.kind, c.kind) << c.line;
        // Headings, blank lines and refused lines must leave the ticket empty, so no half-read
        // numbers reach a caller.
        EXPECT_EQ(r.ticket, c.ticket) << c.line;
        EXPECT_EQ(r.reason, c.reason) << c.line;
    }
    // A game of another shape: six numbers from the regular drum and no bonus pick.
    const Game six = GameOfShape("uk-lotto-2015", 6, 59, 1, 1, 59, true);
    // The shape has a bonus count of 1, but that ball is drawn from the regular drum and is not
    // picked by the player. A line therefore has six numbers, and the ticket's bonus list stays
    // empty.
    EXPECT_EQ(ReadTicketLine("26 27 46 47 52 58", six).ticket, (Ticket {{26, 27, 46, 47, 52, 58}, {}}));
    EXPECT_EQ(ReadTicketLine("4 8 19 27 34 10", six).kind, Kind::TicketLine);
    EXPECT_EQ(ReadTicketLine("4 8 19 27 34 10 11", six).reason, "has 7 numbers; a line of uk-lotto-2015 has 6 (6 of 1-59)");
    // A digit drum from 0.
    const Game super = GameOfShape("lotto6aus49-2013", 6, 49, 1, 0, 9, false);
    // 0 is a valid number when the bonus range starts there; for powerball-2015 above it is
    // refused.
    EXPECT_EQ(ReadTicketLine("1 2 3 4 5 6 0", super).ticket, (Ticket {{1, 2, 3, 4, 5, 6}, {0}}));
}

// --- matching ---------------------------------------------------------------------------------

TEST(TicketMatch, BestTierOncePerDrawingWithBonusConditions)
{
    // Makes a tier with only its match; prize and kind keep their default values.
    auto tier = [](std::string match, int r, int b) {
        PrizeTier t;
        t.match = std::move(match);
        t.regular = r;
        t.bonus = b;
        return t;
    };
    // UK Lotto's: "6", "5+1" (five and the bonus ball), "5", "4", "3", "2".
    const std::vector<PrizeTier> uk {tier("6", 6, 0), tier("5+1", 5, 1), tier("5", 5, 0), tier("4", 4, 0), tier("3", 3, 0), tier("2", 2, 0)};
    struct Case {
        LineMatch match;
        int best;
    };
    // The result is the position of the tier in the list, or -1 when no tier is met. A bonus match
    // that no tier asks for does no harm: 4 regular and 1 bonus falls to "4" at position 3. For 5
    // and 1 the tier "5+1" comes before "5", so the better prize counts and only that one.
    for (const Case& c : std::vector<Case> {{{6, 0}, 0}, {{5, 1}, 1}, {{5, 0}, 2}, {{4, 1}, 3}, {{2, 0}, 5}, {{1, 1}, -1}, {{0, 0}, -1}})
        EXPECT_EQ(BestTier(uk, c.match), c.best) << c.match.regular << "+" << c.match.bonus;
    // Oz Lotto's "5+1": five and one or more supplementary numbers.
    const std::vector<PrizeTier> oz {tier("5+1", 5, 1), tier("5", 5, 0)};
    EXPECT_EQ(BestTier(oz, {5, 2}), 0);
    // The chance of "5" as the best tier leaves out the lines that meet "5+1".
    const Game g = GameOfShape("uk-lotto-2015", 6, 59, 1, 1, 59, true);
    const auto p = TierProbabilities(g, uk);
    EXPECT_NEAR(p[2], MatchProbability(g, 5, 0), 1e-18);
    // No tier names 4+1, so a line with four numbers wins the same with or without the bonus ball,
    // and the chance of "4" is the sum of both.
    EXPECT_NEAR(p[3], MatchProbability(g, 4, 0) + MatchProbability(g, 4, 1), 1e-18);

    const Game pb = FindGame("powerball-2015")->game;
    // A drawing keeps its numbers in one row, the regular ones first and the bonus after them; the
    // game's shape tells MatchLine where the bonus begins. That is why the 4 drawn here among the
    // regular numbers doesn't answer a bonus pick of 4.
    const DrawRecord draw {{4, 8, 19, 27, 34, 10}};
    EXPECT_EQ(MatchLine(Ticket {{4, 8, 19, 27, 34}, {10}}, draw, pb).regular, 5);
    EXPECT_EQ(MatchLine(Ticket {{4, 8, 19, 27, 34}, {10}}, draw, pb).bonus, 1);
    EXPECT_EQ(MatchLine(Ticket {{1, 2, 3, 5, 6}, {4}}, draw, pb).bonus, 0); // the bonus meets the bonus drum only
}

// --- tickets against the drawings, counted twice ----------------------------------------------

std::string HitsText(const TicketReport& r, std::size_t ticket)
{
    // The map sorts by the text of the match, which gives an order that doesn't depend on the
    // rows: "4" before "4+1" before "5". The script's hits have to come in the same order, as the
    // two texts are compared whole.
    std::map<std::string, int> hits;
    for (const TierRow& row : r.rows)
        if (row.hits[ticket] > 0)
            hits[row.tier.match] = row.hits[ticket];
    std::string s;
    for (const auto& [m, n] : hits)
        s += (s.empty() ? "" : " ") + m + "=" + std::to_string(n);
    return s;
}

// Compares the report with the script's ticket lines, one per ticket in the order the tickets were
// given. Other lines, such as those with the odds, are skipped.
void ExpectSameCount(const History& h, const std::vector<Ticket>& tickets, const TicketReport& r, const std::vector<std::string>& lines)
{
    std::size_t n = 0;
    for (const std::string& line : lines) {
        if (!line.starts_with("ticket "))
            continue;
        // Stops before a surplus line could index past the end of the tickets.
        ASSERT_LT(n, tickets.size());
        std::istringstream in(line);
        std::string word, hits, part;
        int number = 0;
        in >> word >> number >> word;
        // The number of hits varies, so parts are collected up to the word "spent". A ticket that
        // hit nothing leaves the text empty, as HitsText does.
        while (in >> part && part != "spent")
            hits += (hits.empty() ? "" : " ") + part;
        // The rest of the line is pairs of a label and a value in fixed order: spent, won,
        // jackpots, expected, expected_multiplied. The labels are read into word and dropped.
        double spent = 0, won = 0, expected = 0, expected_multiplied = 0;
        int jackpots = 0;
        in >> spent >> word >> won >> word >> jackpots >> word >> expected >> word >> expected_multiplied;
        const TicketTotals& t = r.per_ticket[n];
        const std::string what = h.game().id + " ticket " + TicketText(tickets[n]);
        EXPECT_EQ(HitsText(r, n), hits) << what;
        EXPECT_NEAR(t.spent, spent, 1e-6) << what;
        EXPECT_NEAR(t.won, won, 1e-6) << what;
        EXPECT_EQ(t.jackpots, jackpots) << what;
        // The bound grows with the amount, as the expected value is summed over many drawings and
        // its rounding error grows along with it.
        EXPECT_NEAR(t.expected, expected, 1e-6 * (1 + expected)) << what;
        EXPECT_NEAR(t.expected_multiplied, expected_multiplied, 1e-6 * (1 + expected_multiplied)) << what;
        ++n;
    }
    // Too few lines must fail too; when the script breaks off, the loop may have compared nothing
    // at all.
    EXPECT_EQ(n, tickets.size()) << h.game().id;
}

TEST(TicketCheck, EveryBuiltinGameWithPrizesAgreesWithAnIndependentCount)
{
    int games = 0;
    const GameCatalog catalog = GameCatalog::Builtin();
    for (const CatalogGame& cg : catalog.Games()) {
        if (cg.game.prizes.empty())
            continue;
        ++games;
        const History h = GameHistory(cg);
        const Game& g = h.game();
        ASSERT_GT(h.DrawCount(), 2) << g.id;
        // From the first drawing a table covers (a game's first prize rules may come later than
        // its first drawing).
        const std::optional<CivilDate> from = g.prizes.front().from == CivilDate {} ? std::nullopt
                                                                                  : std::optional<CivilDate>(g.prizes.front().from);
        // An absent end leaves the span open on that side, so it runs to the latest drawing, which
        // the second ticket below relies on.
        const DrawSpan span = SpanOfDates(h, from, std::nullopt);
        // A real drawing (the jackpot), the latest one, and the lowest numbers.
        Ticket low;
        for (int v = 1; v <= g.regular_count; ++v)
            low.regular.push_back(v);
        // Where the bonus comes from the regular drum the player picks none, so the ticket gets no
        // bonus numbers. Otherwise they start at the lowest one of the range, which may be 0.
        for (int v = 0; v < (g.bonus_same_drum ? 0 : g.bonus_count); ++v)
            low.bonus.push_back(g.bonus_min + v);
        // The first ticket copies the drawing in the middle of the span and so must hit the
        // jackpot at least once, as is expected below.
        const std::vector<Ticket> tickets {DrawnTicket(h.Archive()[(span.first + span.last) / 2], g), DrawnTicket(h.Archive()[h.LatestDraw()], g), low};
        const TicketReport r = CheckTickets(h, tickets, span);
        ExpectSameCount(h, tickets, r,
                        IndependentCount(g, ZEMPLOR_SOURCE_DIR "/data/games/" + g.id + ".txt", tickets, from ? FormatIsoDate(*from) : "-"));
        EXPECT_EQ(r.per_ticket[0].plays, span.Draws());
        // Holds only while the tables of a game follow each other without a gap from the first
        // table on; a gap would leave drawings without a price.
        EXPECT_EQ(r.unpriced_draws, 0) << g.id;
        EXPECT_GE(r.per_ticket[0].jackpots, 1) << g.id;
    }
    // Without this the check would pass with nothing compared if the catalog had no game with
    // prizes.
    EXPECT_GT(games, 0);
}

TEST(TicketCheck, AJackpotTicketAndOneThatHitsNothingOverDates)
{
    const History h = GameHistory(*FindGame("powerball-2015"));
    const std::vector<Ticket> tickets {{{4, 8, 19, 27, 34}, {10}}, {{1, 2, 3, 5, 6}, {11}}};
    // January 2016, nine drawings: the jackpot of the 13th among them.
    const DrawSpan span = SpanOfDates(h, CivilDate {2016, 1, 1}, CivilDate {2016, 1, 31});
    ASSERT_EQ(span.Draws(), 9);
    EXPECT_EQ(h.DateOf(span.first), (CivilDate {2016, 1, 2}));
    const TicketReport r = CheckTickets(h, tickets, span);
    ASSERT_EQ(r.rows[0].tier.match, "5+1");
    EXPECT_EQ(r.rows[0].hits[0], 1);
    // latest holds, for each ticket, the numbers of drawings and not their dates, so the date
    // comes from the history.
    EXPECT_EQ(h.DateOf(r.rows[0].latest[0][0]), (CivilDate {2016, 1, 13}));
    EXPECT_EQ(r.BestRow(0), 0);
    EXPECT_EQ(r.per_ticket[0].jackpots, 1);
    // The jackpot has no set sum in the table. It is counted as a hit without a price and adds
    // nothing to the winnings.
    EXPECT_EQ(r.per_ticket[0].unpriced_hits, 1);
    // Nine drawings at 2 USD a line make 18, and the two tickets together 36.
    EXPECT_DOUBLE_EQ(r.per_ticket[0].spent, 18);
    // -1 stands for a ticket without any hit.
    EXPECT_EQ(r.BestRow(1), -1);
    EXPECT_DOUBLE_EQ(r.per_ticket[1].won, 0);
    EXPECT_DOUBLE_EQ(r.total.spent, 36);
    // The expected value depends on the number of plays and not on the numbers picked, so both
    // tickets add the same: two tickets times nine drawings times the value of a line.
    EXPECT_NEAR(r.total.expected, 2 * 9 * ExpectedPerLine(h.game(), h.game().prizes.back()).base, 1e-9);
}

// Drawings no table covers count hits and no money; a free play is worth the price of a play;
// a line of a play of three selections costs a third.
TEST(TicketCheck, FreePlaySelectionsAndDrawingsWithoutTable)
{
    // The drawings are a week apart from 2020-01-04 on, while the table begins on 2020-01-11. So
    // exactly the first of the seven drawings below is without a table.
    Game g = zemplor::testing::MakeGame(20, 5, DrawSchedule({{{2020, 1, 4}, 1 << 6}}), {2020, 1, 4});
    auto read = ReadPrizeTables(R"([{"from": "2020-01-11", "price": 6, "currency": "EUR", "selections": 3, "tiers": [
        {"match": "5+1", "name": "Jackpot", "kind": "jackpot"}, {"match": "5", "name": "Five", "kind": "annuity"},
        {"match": "4+1", "name": "Four", "kind": "fixed", "prize": 50}, {"match": "4", "name": "Four", "kind": "pari-mutuel"},
        {"match": "3", "name": "Free", "kind": "free-play"}]}])",
                                 g, "prizes");
    ASSERT_TRUE(std::holds_alternative<std::vector<PrizeTable>>(read)) << std::get<PrizeFault>(read).field;
    g.prizes = std::get<std::vector<PrizeTable>>(read);
    const std::vector<DrawRecord> draws {
        {{1, 2, 3, 4, 5, 1}},     // 2020-01-04: no table covers it
        {{1, 2, 3, 4, 5, 1}},     // jackpot
        {{1, 2, 3, 4, 9, 1}},     // 4+1: 50
        {{1, 2, 3, 4, 9, 2}},     // 4: shared
        {{1, 2, 3, 10, 11, 2}},   // 3: a free play, 6
        {{1, 2, 3, 4, 9, 2}},     // 4
        {{1, 2, 3, 4, 5, 2}},     // 5: annuity
    };
    std::vector<CivilDate> dates;
    CivilDate d {2020, 1, 4};
    // The dates come from the game's own schedule, one for each drawing, so that drawings and
    // dates stay in step when a drawing is added above.
    for (std::size_t i = 0; i < draws.size(); ++i, d = g.schedule.NextAfter(d))
        dates.push_back(d);
    const History h(g, ArchiveTable(draws), dates);
    const TicketReport r = CheckTickets(h, {Ticket {{1, 2, 3, 4, 5}, {1}}}, SpanOfPeriod(h, 6));
    const TicketTotals& t = r.per_ticket[0];
    EXPECT_EQ(r.unpriced_draws, 1);
    EXPECT_EQ(t.plays, 7);
    EXPECT_EQ(t.priced_plays, 6);
    // A play costs 6 for three lines, so a line costs 2, and the six drawings with a table make
    // 12. The first drawing costs nothing, though it does count as a play.
    EXPECT_DOUBLE_EQ(t.spent, 6 * 2.0);
    // The set prize of 50 and one free play, which counts with the full price of a play, 6, and
    // not with the 2 of a single line.
    EXPECT_DOUBLE_EQ(t.won, 50 + 6);
    // The ticket matches 5+1 in two drawings, but a jackpot counts only where a table says that
    // the match is one. The row's hits below show both.
    EXPECT_EQ(t.jackpots, 1);
    EXPECT_EQ(t.unpriced_hits, 1 + 2 + 1); // the jackpot, two shared, one annuity
    // The drawing without a table counts its hit in the jackpot's row, with no money.
    EXPECT_EQ(r.rows[0].hits[0], 2);
    EXPECT_EQ(HitsText(r, 0), "3=1 4=2 4+1=1 5=1 5+1=2");
    // The fair return counts the set prize and the free play only.
    const auto p = TierProbabilities(g, g.prizes[0].tiers);
    // Over the six drawings with a table only "4+1" at position 2, worth 50, and "3" at position
    // 4, worth 6, bring a known amount.
    EXPECT_NEAR(t.expected, 6 * (p[2] * 50 + p[4] * 6), 1e-12);
    // No drawing to check: the rows are the tiers in force now, with their odds.
    const TicketReport none = CheckTickets(h, {Ticket {{1, 2, 3, 4, 5}, {1}}}, DrawSpan {});
    // With an empty span no drawing could select a table, yet the rows must still be there so that
    // the odds can be shown before anything is checked.
    ASSERT_EQ(none.rows.size(), g.prizes[0].tiers.size());
    EXPECT_TRUE(none.rows[0].has_table);
    EXPECT_EQ(none.rows[2].probability, p[2]);
    EXPECT_EQ(none.per_ticket[0].plays, 0);
}

TEST(TicketCheck, AGameWithoutPrizeTablesCountsMatchClasses)
{
    // The default history is that of the default game, which has no prize tables.
    const History h;
    const TicketReport r = CheckTickets(h, {Ticket {{3, 17, 22, 35, 41}, {9}}}, SpanOfPeriod(h, 6));
    EXPECT_EQ(r.unpriced_draws, h.DrawCount());
    EXPECT_TRUE(r.currency.empty());
    // Five regular numbers give 0 to 5 matches and the bonus 0 or 1, which makes 12 classes. 0+0
    // is left out, as it is no hit.
    ASSERT_EQ(r.rows.size(), 11u); // 5+1 down to 0+1
    EXPECT_FALSE(r.rows[0].has_table);
    // Five of 45 numbers can be chosen in 1,221,759 ways, times 45 bonus numbers: one line in
    // 54,979,155.
    EXPECT_NEAR(1 / r.rows[0].probability, 1221759.0 * 45, 1e-3);
    int hits = 0;
    for (const TierRow& row : r.rows)
        hits += row.hits[0];
    int independent = 0; // every drawing that matched anything
    for (int k = 0; k < h.DrawCount(); ++k) {
        const LineMatch m = MatchLine(r.tickets[0], h.Archive()[k], h.game());
        // The comparison adds 1 or 0. Each drawing falls into exactly one class, so the hits of
        // all rows together must equal the number of drawings that matched anything.
        independent += (m.regular + m.bonus) > 0;
    }
    EXPECT_EQ(hits, independent);
    EXPECT_DOUBLE_EQ(r.total.spent, 0);
}

// --- the command line ------------------------------------------------------------------------

TEST(TicketsCommand, ChecksAFileAndRefusesLinesWithTheirNumbers)
{
    fixture::TempDir dir;
    // The data folder lies inside the temporary one, so the commands neither read nor change the
    // tickets and histories of the person who runs them.
    const std::string data = (dir / "data").string();
    // "-" reads the tickets from standard input, which is the second argument here. The text has a
    // heading, an empty line and two layouts of a ticket, and still counts as two tickets. A month
    // given to --from means its first day and given to --to its last, hence the drawings from
    // 2016-01-02 to 2016-01-30.
    const auto ok = fixture::Data({"--data-dir", data, "--game", "powerball-2015", "tickets", "-", "--from", "2016-01", "--to", "2016-01"},
                                  "white1,white2,white3,white4,white5,pb\n4,8,19,27,34,10\n\n1 2 3 5 6 | 11\n");
    EXPECT_EQ(ok.code, 0) << ok.err;
    EXPECT_NE(ok.out.find("powerball-2015: 2 tickets against 9 drawings, 2016-01-02 to 2016-01-30"), std::string::npos) << ok.out;
    EXPECT_NE(ok.out.find("  5+1    Jackpot       Jackpot          292,201,338       1  2016-01-13"), std::string::npos) << ok.out;
    EXPECT_NE(ok.out.find("plays 9, spent 18.00 USD, won 4.00 USD, jackpots 1"), std::string::npos) << ok.out;

    const auto json = fixture::Data({"--data-dir", data, "--game", "powerball-2015", "tickets", "-", "--format", "json", "--to", "2016-01-13"},
                                    "4 8 19 27 34 10\n");
    ASSERT_EQ(json.code, 0) << json.err;
    const auto j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["totals"]["jackpots"], 1);
    EXPECT_EQ(j["tickets"][0]["hits"][0]["latest"][0], "2016-01-13");
    // Multiplied by its "one in" figure the chance must give 1, which shows that the JSON carries
    // the full precision and not a rounded number.
    EXPECT_NEAR(j["tiers"][0]["probability"].get<double>() * 292201338, 1, 1e-12);

    const auto csv = fixture::Data({"--data-dir", data, "--game", "megamillions-2025", "tickets", "-", "--format", "csv"}, "1 2 3 4 5 6\n");
    ASSERT_EQ(csv.code, 0) << csv.err;
    // Mega Millions since 2025: base prizes, and the expected value with the mean multiplier on a line of its own.
    const auto mega = fixture::Data({"--data-dir", data, "--game", "megamillions-2025", "tickets", "-", "--to", "2025-04-08"}, "1 2 3 4 5 6\n");
    ASSERT_EQ(mega.code, 0) << mega.err;
    const History mm = GameHistory(*FindGame("megamillions-2025"));
    // The expected line is built with the program's own functions, so this checks that the report
    // shows both values and how it words them. The values themselves are checked against SciPy
    // above.
    const LineExpectation e = ExpectedPerLine(mm.game(), mm.game().prizes.back());
    char line[200];
    std::snprintf(line, sizeof line, "expected %s USD\n  expected with the mean multiplier (x%s): %s USD\n", AmountText(e.base).c_str(),
                  AmountText(mm.game().prizes.back().MeanMultiplier()).c_str(), AmountText(e.multiplied).c_str());
    EXPECT_NE(mega.out.find(line), std::string::npos) << mega.out;
    EXPECT_NE(mega.out.find("won and expected are at base prizes"), std::string::npos);
    EXPECT_TRUE(csv.out.starts_with("ticket,numbers,match,tier,prize,one_in,hits,latest,plays,spent,won,jackpots,expected,expected_multiplied\n"));
    // The CSV writes 290472336 without separators, as commas would split the field, while the text
    // report above shows 292,201,338.
    EXPECT_NE(csv.out.find("\n1,1 2 3 4 5 + 6,5+1,Jackpot,jackpot,290472336,0,"), std::string::npos) << csv.out;

    const auto bad = fixture::Data({"--data-dir", data, "--game", "powerball-2015", "tickets", "-"}, "4 8 19 27 34 10\n4 4 5 6 7 8\n\n1 2 3\n");
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "zemplor-data: (standard input):2: not a ticket of powerball-2015: 4 is there twice among the regular numbers\n"
                       "zemplor-data: (standard input):4: not a ticket of powerball-2015: has 3 numbers; a line of powerball-2015 has 6 (5 of 1-69 and 1 of 1-26)\n"
                       "zemplor-data: (standard input): 2 lines refused; nothing checked\n");

    struct Usage {
        std::vector<std::string> args;
        std::string says;
    };
    // Mistakes in the arguments end with code 2, unlike the 1 for bad input. A year alone, "2017",
    // is already refused as a date, before the two ends are compared.
    for (const Usage& u : std::vector<Usage> {
             {{"tickets"}, "tickets takes one FILE"},
             {{"tickets", "a", "b"}, "tickets takes one FILE"},
             {{"tickets", "-", "--from", "2016-13-01"}, "--from takes a date YYYY-MM-DD or a month YYYY-MM, not '2016-13-01'"},
             {{"tickets", "-", "--format", "txt"}, "--format of tickets takes text, csv or json, not 'txt'"},
             {{"tickets", "-", "--from", "2017", "--to", "2016-01"}, "--from takes a date"},
             {{"tickets", "-", "--from", "2017-01", "--to", "2016-01"}, "--to comes before --from"},
             {{"tickets", "-", "--dry-run"}, "unknown option of tickets '--dry-run'"},
         }) {
        auto args = u.args;
        // Goes in front because the options of the program come before the command's name; behind
        // it they would be read as options of tickets.
        args.insert(args.begin(), {"--data-dir", data});
        const auto r = fixture::Data(args, "");
        EXPECT_EQ(r.code, 2) << u.says;
        EXPECT_NE(r.err.find(u.says), std::string::npos) << r.err;
    }
    const auto help = fixture::Data({"tickets", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.starts_with("usage: zemplor-data [--data-dir DIR] [--game ID] tickets FILE|-")) << help.out;
    const auto unknown = fixture::Data({"--game", "no-such-game", "tickets", "-"}, "1 2 3 4 5 6\n");
    EXPECT_EQ(unknown.code, 2);
    const auto empty = fixture::Data({"--data-dir", data, "tickets", "-"}, "# nothing\n");
    // Comments alone are no error in a line, but a file without a single ticket is an error of the
    // input, hence code 1.
    EXPECT_EQ(empty.code, 1);
    EXPECT_EQ(empty.err, "zemplor-data: (standard input): no tickets in the file\n");
    // The default game has no prize table, and the report says so.
    const auto plain = fixture::Data({"--data-dir", data, "tickets", "-"}, "3 17 22 35 41 9\n");
    EXPECT_EQ(plain.code, 0);
    // 491 is the number of drawings in the default game's built-in history, as each of them lacks
    // a table. The figure has to change when that history grows.
    EXPECT_NE(plain.out.find("491 drawings have no prize table"), std::string::npos) << plain.out;
}

// --- kept tickets ----------------------------------------------------------------------------

TEST(TicketStore, KeptAtomicallyAndALineNotUsedIsKeptAsABackup)
{
    fixture::TempDir dir;
    // A folder that has no ticket file yet reads as an empty list.
    EXPECT_TRUE(ReadKeptTickets(dir.path()).lines.empty());
    // An empty string means success; otherwise the result is the message of what went wrong.
    ASSERT_EQ(WriteKeptTickets(dir.path(), {"4 8 19 27 34 + 10", "1 2 3 4 5 + 6"}, false), "");
    EXPECT_EQ(ReadKeptTickets(dir.path()).lines, (std::vector<std::string> {"4 8 19 27 34 + 10", "1 2 3 4 5 + 6"}));
    // The last argument asks for a backup of the old file before it is replaced. This write drops
    // the first ticket, which would otherwise be gone.
    ASSERT_EQ(WriteKeptTickets(dir.path(), {"1 2 3 4 5 + 6"}, true), "");
    int backups = 0;
    // The rest of the backup's name isn't fixed, so the folder is searched by the beginning.
    // Exactly one must be there, as the first write didn't ask for any.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().starts_with("tickets.txt.bak-")) {
            ++backups;
            EXPECT_NE(fixture::TempDir::Read(e.path()).find("4 8 19 27 34 + 10"), std::string::npos);
        }
    EXPECT_EQ(backups, 1);
    // A folder where the file should be cannot be written: the list stays as it was.
    fixture::TempDir blocked;
    std::filesystem::create_directories(blocked / "tickets.txt");
    EXPECT_NE(WriteKeptTickets(blocked.path(), {"1 2 3 4 5 + 6"}, false), "");
    // Reading reports the folder as an error too, so it can't be mistaken for an empty list.
    EXPECT_NE(ReadKeptTickets(blocked.path()).error, "");
}

} // namespace

#include "tickets/TicketReportCache.h"

namespace zemplor {
namespace {

// The screen's kept check is made afresh whenever what it shows could change: the tickets, the
// drawings checked, a drawing changed in place, a new drawing.
TEST(TicketReportCache, TheKeptCheckFollowsTicketsSpanAndHistory)
{
    // Not const, because the history is changed below while the same cache stays in use.
    History history = GameHistory(*FindGame("powerball-2015"));
    const Game& game = history.game();
    TicketReportCache cache;
    const DrawSpan all = SpanOfPeriod(history, 6);
    // Both tickets are copied from the drawings before anything is changed, so they keep the
    // original numbers when the history no longer does.
    const Ticket latest = testing::DrawnTicket(history.Archive()[history.LatestDraw()], game);
    const Ticket first = testing::DrawnTicket(history.Archive()[0], game);
    // Asks the one cache that the earlier calls have filled and compares it with a check made on
    // the spot. A result kept too long shows up as a difference, and the returned count states
    // what the change should lead to.
    auto jackpots = [&](const std::vector<Ticket>& tickets, DrawSpan span) {
        const TicketReport& kept = cache.For(history, tickets, span);
        const TicketReport fresh = CheckTickets(history, tickets, span);
        EXPECT_EQ(kept.total.plays, fresh.total.plays);
        EXPECT_EQ(kept.total.jackpots, fresh.total.jackpots);
        return kept.total.jackpots;
    };
    EXPECT_EQ(jackpots({latest}, all), 1);
    EXPECT_EQ(jackpots({latest, first}, all), 2);
    // The span starts at drawing 1 and leaves out drawing 0, the one the second ticket was copied
    // from, so its jackpot drops out and 2 becomes 1.
    EXPECT_EQ(jackpots({latest, first}, DrawSpan {1, history.LatestDraw()}), 1);
    // The latest drawing changed in place: the ticket that played it hits no jackpot any more.
    DrawRecord changed = history.Archive()[history.LatestDraw()];
    // Gives a number that differs from the old one in either case: 1, or 2 where it was 1 already.
    changed.n[0] = changed.n[0] == 1 ? 2 : 1;
    // Count and span of the drawings stay the same, so a cache that compared only those would miss
    // this change.
    history.Store(history.LatestDraw(), changed);
    EXPECT_EQ(jackpots({latest}, SpanOfPeriod(history, 6)), 0);
    // A new drawing of the ticket's numbers is checked too.
    history.Store(history.DrawCount(), history.Archive()[0]);
    // Storing at the position DrawCount appends a drawing. With a copy of drawing 0 at the end,
    // the first ticket has its numbers drawn twice.
    EXPECT_EQ(jackpots({first}, SpanOfPeriod(history, 6)), 2);
}

} // namespace
} // namespace zemplor
