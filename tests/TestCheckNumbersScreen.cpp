// The Check My Numbers screen: every number of the grid takes a click, its texts stay in their
// halves apart from each other for every game, and the kept tickets outlast the screen.
#include "GridScreensTexts.h" // before GameShape.h: its GameFixture.h, whose zemplor::testing would hide gtest's there
#include "DrawnTicket.h"
#include "GameShape.h"
#include "TempDir.h"
#include "analyses/Palette.h"
#include "history/DrawNumbers.h"
#include "screens/CheckNumbersScreen.h"
#include "store/GameCatalog.h"
#include "store/TicketStore.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace zemplor;

namespace {

using zemplor::testing::DrawnTicket;
using zemplor::testing::GameOfShape;

std::vector<Game> Shapes()
{
    std::vector<Game> games;
    const GameCatalog catalog = GameCatalog::Builtin();
    for (const CatalogGame& g : catalog.Games())
        games.push_back(g.game);
    games.push_back(GameOfShape("two stars", 5, 50, 2, 1, 12, false));
    games.push_back(GameOfShape("same drum", 6, 59, 1, 1, 59, true));
    games.push_back(GameOfShape("digit from 0", 6, 49, 1, 0, 9, false));
    games.push_back(GameOfShape("seven and three", 7, 47, 3, 1, 47, true));
    return games;
}

gfx::Point Centre(const gfx::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST(CheckNumbersScreen, EveryNumberOfTheGridTakesItsClick)
{
    for (const Game& g : Shapes()) {
        SCOPED_TRACE(g.id);
        const TicketGrid tg = TicketGridFor(g);
        std::vector<gfx::Rect> cells;
        for (int cell = 1; cell <= tg.Cells(); ++cell) {
            const EntryCellPlaces c = tg.grid.PlacesOf(cell);
            EXPECT_TRUE(CheckNumbersPickArea.contains(c.cell)) << cell;
            for (const gfx::Rect& other : cells)
                EXPECT_FALSE(other.intersects(c.cell)) << cell;
            cells.push_back(c.cell);
            const int v = tg.ValueOf(cell);
            const gfx::Point p = Centre(c.cell);
            ASSERT_EQ(tg.ValueAt(p.x, p.y), v);
            // Left: a regular number on and off again; right: a bonus number of its range.
            Ticket pick;
            EXPECT_EQ(ApplyTicketClick(pick, g, v, MouseButton::Left), v >= 1 && v <= g.regular_max) << v;
            EXPECT_EQ(pick.regular == std::vector<int> {v}, v >= 1 && v <= g.regular_max) << v;
            ApplyTicketClick(pick, g, v, MouseButton::Left);
            EXPECT_TRUE(pick.regular.empty());
            const bool bonus = !g.bonus_same_drum && v >= g.bonus_min && v <= g.bonus_max;
            EXPECT_EQ(ApplyTicketClick(pick, g, v, MouseButton::Right), bonus) << v;
            EXPECT_EQ(pick.bonus == std::vector<int> {v}, bonus) << v;
        }
        // The 0 of a digit drum has a cell of its own.
        EXPECT_EQ(tg.zero_cell, g.bonus_min == 0);
    }
}

// Through the screen's own mouse step, on every built-in game: a click anywhere on a cell's
// inside reaches its number, a click between the cells or beside the grid reaches none.
TEST(CheckNumbersScreen, TheMouseStepReachesEveryCellOfEveryBuiltinGame)
{
    const GameCatalog catalog = GameCatalog::Builtin();
    for (const CatalogGame& cg : catalog.Games()) {
        SCOPED_TRACE(cg.game.id);
        Program program;
        program.history = GameHistory(cg);
        CheckNumbersOpen(program);
        const Game& g = program.history.game();
        const TicketGrid tg = TicketGridFor(g);
        for (int cell = 1; cell <= tg.Cells(); ++cell) {
            const EntryCellPlaces c = tg.grid.PlacesOf(cell);
            const int v = tg.ValueOf(cell);
            for (gfx::Point p : {Centre(c.cell), gfx::Point {c.frame.left + 2, c.frame.top + 2}, gfx::Point {c.frame.right - 2, c.frame.bottom - 2}}) {
                program.state.TicketPick = Ticket {};
                // The cell of a bonus digit 0 is no regular number.
                const bool regular = v >= 1 && v <= g.regular_max;
                EXPECT_EQ(CheckNumbersMouse(program, p, MouseButton::Left), regular ? MouseRepaintsChart : MouseDoesNothing) << v;
                EXPECT_EQ(program.state.TicketPick.regular, regular ? std::vector<int> {v} : std::vector<int> {})
                    << v << " at " << p.x << ", " << p.y;
                // A ticket of a game whose bonus numbers come from the regular drum holds none.
                const bool bonus = g.HasBonus() && !g.bonus_same_drum && v >= g.bonus_min && v <= g.bonus_max;
                EXPECT_EQ(CheckNumbersMouse(program, p, MouseButton::Right), bonus ? MouseRepaintsChart : MouseDoesNothing) << v;
                EXPECT_EQ(program.state.TicketPick.bonus == std::vector<int> {v}, bonus) << v;
            }
        }
        program.state.TicketPick = Ticket {};
        for (gfx::Point p : {gfx::Point {10, 200}, gfx::Point {500, 200}, gfx::Point {200, 360}})
            EXPECT_EQ(CheckNumbersMouse(program, p, MouseButton::Left), MouseDoesNothing) << p.x << ", " << p.y;
        EXPECT_TRUE(program.state.TicketPick.regular.empty());
    }
}

TEST(CheckNumbersScreen, APickHoldsTheLinesNumbersAndNoMore)
{
    const Game pb = FindGame("powerball-2015")->game;
    Ticket pick;
    for (int v : {9, 3, 27, 14, 60})
        EXPECT_TRUE(ApplyTicketClick(pick, pb, v, MouseButton::Left));
    EXPECT_FALSE(ApplyTicketClick(pick, pb, 61, MouseButton::Left)); // a sixth is refused
    EXPECT_EQ(pick.regular, (std::vector<int> {3, 9, 14, 27, 60}));
    EXPECT_TRUE(ApplyTicketClick(pick, pb, 7, MouseButton::Right));
    EXPECT_TRUE(ApplyTicketClick(pick, pb, 26, MouseButton::Right)); // one bonus number: replaced
    EXPECT_FALSE(ApplyTicketClick(pick, pb, 27, MouseButton::Right)); // above 1-26
    EXPECT_EQ(pick.bonus, (std::vector<int> {26}));
    const Game stars = GameOfShape("two stars", 5, 50, 2, 1, 12, false);
    Ticket two;
    for (int v : {12, 3})
        EXPECT_TRUE(ApplyTicketClick(two, stars, v, MouseButton::Right));
    EXPECT_FALSE(ApplyTicketClick(two, stars, 5, MouseButton::Right));
    EXPECT_EQ(two.bonus, (std::vector<int> {3, 12}));
    EXPECT_TRUE(ApplyTicketClick(two, stars, 3, MouseButton::Right)); // off again
    EXPECT_EQ(two.bonus, (std::vector<int> {12}));
}

gfx::Framebuffer PaintLogged(Program& program, TextLog& log)
{
    gfx::Framebuffer fb(638, 440, palette::LightGrey);
    gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
    CheckNumbersPaintWithTexts(dc, program, &log);
    return fb;
}

TEST(CheckNumbersScreen, TextsStayInTheirHalvesApartForEveryGame)
{
    fixture::TempDir dir;
    const GameCatalog catalog = GameCatalog::Builtin();
    std::vector<std::pair<std::string, History>> histories;
    for (const CatalogGame& cg : catalog.Games())
        histories.push_back({cg.game.id, GameHistory(cg)});
    // And games that bring no drawing, or three.
    histories.push_back({"no drawing", zemplor::testing::MakeHistory(zemplor::testing::ThreeDrawsAWeekGame(), 0)});
    histories.push_back({"three drawings", zemplor::testing::MakeHistory(zemplor::testing::SeventyNumberGame(), 3)});
    for (const auto& [name, history] : histories) {
        Program program;
        program.history = history;
        program.DataDir = dir / name;
        CheckNumbersOpen(program);
        const Game& g = program.history.game();
        // Two kept tickets, the first a real drawing, and a pick half done.
        const ArchiveTable& a = program.history.Archive();
        program.state.Tickets = {a.DrawCount() > 0 ? DrawnTicket(a[program.history.LatestDraw()], g) : Ticket {{1, 2, 3, 4, 5}, {1}},
                                 Ticket {{g.regular_max - 4, g.regular_max - 3, g.regular_max - 2, g.regular_max - 1, g.regular_max}, {g.bonus_max}}};
        program.state.TicketPick.regular = {g.regular_max - 2, g.regular_max - 1, g.regular_max};
        for (int period : {6, 1, 5, 7}) {
            SCOPED_TRACE(name + " period " + std::to_string(period));
            program.state.TimePeriod = period;
            TextLog log;
            const gfx::Framebuffer fb = PaintLogged(program, log);
            std::vector<fixture::PlacedText> texts;
            for (const WrittenText& t : log)
                texts.push_back({t.cell.left, t.cell.top, t.text, t.color,
                                 t.cell.left < CheckNumbersResultArea.left ? CheckNumbersPickArea : CheckNumbersResultArea});
            EXPECT_TRUE(fixture::TextsFit(fb, texts));
            EXPECT_GT(texts.size(), 20u);
        }
    }
}

TEST(CheckNumbersScreen, KeptTicketsAreWrittenSteppedThroughAndReadAtTheNextOpening)
{
    fixture::TempDir dir;
    Program program;
    program.history = GameHistory(*FindGame("powerball-2015"));
    program.DataDir = dir.path();
    // A line the screen cannot use stays in the file until the next write keeps it as a backup.
    dir.Write("tickets.txt", "4 8 19 27 34 + 10\nnot a ticket\n");
    CheckNumbersOpen(program);
    auto& state = program.state;
    ASSERT_EQ(state.Tickets.size(), 1u);
    EXPECT_TRUE(state.TicketFileHasOthers);
    bool handled = false;
    // An incomplete pick is not kept.
    state.TicketPick = {{1, 2, 3, 4}, {5}};
    EXPECT_EQ(CheckNumbersCommand(program, 1030, handled), "");
    EXPECT_TRUE(handled);
    EXPECT_EQ(state.Tickets.size(), 1u);
    for (int i = 0; i < 12; ++i) {
        state.TicketPick = {{1, 2, 3, 4, 5 + i}, {1}};
        EXPECT_EQ(CheckNumbersCommand(program, 1030, handled), "");
    }
    EXPECT_EQ(int(state.Tickets.size()), MostKeptTickets); // ten at most
    EXPECT_EQ(state.TicketShown, MostKeptTickets - 1);
    state.TicketPick = {{1, 2, 3, 4, 5}, {1}};
    EXPECT_EQ(CheckNumbersCommand(program, 1030, handled), "");
    EXPECT_EQ(int(state.Tickets.size()), MostKeptTickets);
    EXPECT_EQ(ReadKeptTickets(dir.path()).lines.size(), std::size_t(MostKeptTickets));
    bool backup = false;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        backup = backup || e.path().filename().string().starts_with("tickets.txt.bak-");
    EXPECT_TRUE(backup);

    EXPECT_EQ(CheckNumbersCommand(program, 1033, handled), "");
    EXPECT_EQ(state.TicketShown, 0); // round to the first
    EXPECT_EQ(CheckNumbersCommand(program, 1032, handled), "");
    EXPECT_EQ(state.TicketShown, MostKeptTickets - 1);
    // Dropping puts the ticket back on the grid.
    const Ticket last = state.Tickets.back();
    EXPECT_EQ(CheckNumbersCommand(program, 1031, handled), "");
    EXPECT_EQ(state.TicketPick, last);
    EXPECT_EQ(int(state.Tickets.size()), MostKeptTickets - 1);

    Program again;
    again.history = program.history;
    again.DataDir = dir.path();
    CheckNumbersOpen(again);
    EXPECT_EQ(again.state.Tickets, state.Tickets);
    EXPECT_FALSE(again.state.TicketFileHasOthers);

    // The years: from the first to the last year of the history, never crossing.
    EXPECT_EQ(again.state.TicketFromYear, 2015);
    EXPECT_EQ(again.state.TicketToYear, 2026);
    for (int i = 0; i < 20; ++i)
        CheckNumbersCommand(again, 1042, handled);
    EXPECT_EQ(again.state.TimePeriod, 7);
    EXPECT_EQ(again.state.TicketFromYear, 2026);
    CheckNumbersCommand(again, 1043, handled);
    EXPECT_EQ(again.state.TicketToYear, 2025);
    EXPECT_EQ(again.state.TicketFromYear, 2025);
    CheckNumbersCommand(again, 1234, handled);
    EXPECT_FALSE(handled);
}

TEST(CheckNumbersScreen, ToolsItemOpensItAndExitReturns)
{
    fixture::TempDir dir;
    const std::string command = std::string(ZEMPLOR_SHOT) + " --data-dir " + dir.path().string()
        + " --game megamillions-2025 'command 1202' state 'click 60 60' 'rclick 60 60' 'command 120' 'key Return' 'button 1013' state";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << out;
    EXPECT_NE(out.find("\"screenState\": 15"), std::string::npos) << out;
    EXPECT_NE(out.find("\"front\": \"Check My Numbers\""), std::string::npos) << out;
    EXPECT_NE(out.rfind("\"screenState\": 0"), std::string::npos) << out;
}

} // namespace
