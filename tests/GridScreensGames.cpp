// Patterns, Skipping Habit, Random Generator, Enter New Data, the calendars and the Number to Test
// menu over games of other ranges, schedules and history lengths: every number has its row, cell
// and menu item, a click on it reaches it, the texts fit, and the figures are the game's.
#include "GridScreensTexts.h" // before GameFixture.h, whose zemplor::testing would hide gtest's there
#include "AnalysisFixture.h"
#include "DailyGame.h"
#include "GameFixture.h"
#include "analyses/Palette.h"
#include "analyses/PatternsAnalysis.h"
#include "analyses/SkippingHabitAnalysis.h"
#include "history/CalendarTables.h"
#include "history/DrawDate.h"
#include "history/DrawNumbers.h"
#include "history/TextPadding.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/PushButton.h"
#include "resources/Menus.h"
#include "screens/CalendarUpdate.h"
#include "screens/EnterNewDataScreen.h"
#include "screens/EntryEdit.h"
#include "screens/GenerateRandomSet.h"
#include "screens/PatternsScreen.h"
#include "screens/RandomGeneratorLayout.h"
#include "screens/RandomGeneratorScreen.h"
#include "screens/SelectDateScreen.h"
#include "screens/SkippingHabitScreen.h"
#include "shell/CommandTable.h"
#include "shell/Driver.h"
#include "store/GameCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace zemplor;
using fixture::PlacedText;
using fixture::TextsFit;

namespace {

struct GameCase {
    std::string name;
    History history;
};

constexpr WeekdaySet kWednesdaySaturday = WednesdaySaturday;

// Every shape the screens must take: the widest range, three draws a week, short histories down
// to none, the smallest game, and ranges between 45 and 70 (other cell sizes of the entry grid).
std::vector<GameCase> Games()
{
    using namespace zemplor::testing;
    std::vector<GameCase> games;
    games.push_back({"default", History()});
    games.push_back({"70 + 25", MakeHistory(SeventyNumberGame(), 700)});
    games.push_back({"69 + 26, three a week", MakeHistory(ThreeDrawsAWeekGame(), 1300)});
    games.push_back({"three drawings", MakeHistory(SeventyNumberGame(), 3)});
    games.push_back({"no drawing", MakeHistory(ThreeDrawsAWeekGame(), 0)});
    games.push_back({"5 + 1, one drawing", MakeHistory(MakeGame(5, 1, DrawSchedule({{{2020, 1, 4}, 1 << 6}}), {2020, 1, 4}), 1)});
    games.push_back({"53 + 42", MakeHistory(MakeGame(53, 42, DrawSchedule({{{2002, 10, 9}, kWednesdaySaturday}}), {2002, 10, 9}), 400)});
    games.push_back({"59 + 35", MakeHistory(MakeGame(59, 35, DrawSchedule({{{2012, 1, 18}, kWednesdaySaturday}}), {2012, 1, 18}), 150)});
    games.push_back({"20 + 20, one a week", MakeHistory(MakeGame(20, 20, DrawSchedule({{{2019, 3, 1}, 1 << 5}}), {2019, 3, 1}), 60)});
    // A user's game drawn every day: more drawings in two years (728) than the grid has pixels.
    {
        fixture::TempDir dir;
        const GameCatalog catalog = fixture::DailyGameCatalog(dir, 800);
        games.push_back({"daily, 800 drawings", GameHistory(*catalog.Find(fixture::DailyGameId))});
    }
    // Other shapes: six or seven numbers, two or three bonus numbers, none, a bonus from 0.
    const DrawSchedule wed_sat({{{2020, 1, 1}, kWednesdaySaturday}});
    games.push_back({"6 of 49 + bonus ball", MakeHistory(MakeShapedGame(6, 49, 1, 1, 0, wed_sat, {2020, 1, 1}), 300)});
    games.push_back({"5 of 50 + 2 of 12", MakeHistory(MakeShapedGame(5, 50, 2, 1, 12, wed_sat, {2020, 1, 1}), 300)});
    games.push_back({"7 of 47 + 3 of the same drum", MakeHistory(MakeShapedGame(7, 47, 3, 1, 0, wed_sat, {2020, 1, 1}), 300)});
    games.push_back({"7 of 50, no bonus", MakeHistory(MakeShapedGame(7, 50, 0, 1, 50, wed_sat, {2020, 1, 1}), 300)});
    games.push_back({"6 of 49 + 0..9", MakeHistory(MakeShapedGame(6, 49, 1, 0, 9, wed_sat, {2020, 1, 1}), 300)});
    games.push_back({"6 of 49 + 0..9, no drawing", MakeHistory(MakeShapedGame(6, 49, 1, 0, 9, wed_sat, {2020, 1, 1}), 0)});
    // And every game that ships with the program.
    const GameCatalog catalog = GameCatalog::Builtin();
    for (const CatalogGame& g : catalog.Games())
        if (g.game.id != DefaultGameId)
            games.push_back({g.game.id, GameHistory(g)});
    return games;
}

// Inside the 3-pixel frame every screen draws at (1, 1)-(636, 438).
constexpr gfx::Rect kInsideFrame {3, 3, 635, 437};

gfx::Framebuffer Paint(const ScreenType& type, Program& program)
{
    gfx::Framebuffer fb(638, 440, palette::LightGrey);
    gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
    type.paint(dc, program);
    return fb;
}

void Update(const ScreenType& type, Program& program, gfx::Framebuffer& fb)
{
    gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
    type.update(dc, program);
}

// --- figures computed here, from the drawings and the calendar alone -------------------------

// The drawings a week of the game's latest schedule.
int DrawsPerWeek(const Game& game) { return std::popcount(unsigned(game.schedule.Steps().back().weekdays)); }

std::chrono::year_month_day Ymd(const CivilDate& d)
{
    return std::chrono::year_month_day {std::chrono::year {d.year}, std::chrono::month {unsigned(d.month)},
        std::chrono::day {unsigned(d.day)}};
}

std::string WeekdayName(const CivilDate& d)
{
    static const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return names[std::chrono::weekday {std::chrono::sys_days {Ymd(d)}}.c_encoding()];
}

// The day of the drawing after the history's last one: the next day of the latest schedule.
CivilDate NextDrawDay(const History& h)
{
    if (h.DrawCount() == 0)
        return h.game().first_draw;
    std::chrono::sys_days day {Ymd(h.DateOf(h.DrawCount() - 1))};
    const WeekdaySet days = h.game().schedule.Steps().back().weekdays;
    do
        day += std::chrono::days {1};
    while (!(days & (1 << std::chrono::weekday {day}.c_encoding())));
    const std::chrono::year_month_day ymd {day};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

// The record's positions of a kind: 1..k the regular numbers, k + 1..k + m the bonus ones.
int FirstPosition(const Game& game, int kind) { return kind == PowerBall ? game.regular_count + 1 : 1; }
int LastPosition(const Game& game, int kind) { return kind == PowerBall ? game.NumbersPerDrawing() : game.regular_count; }

bool Holds(const Game& game, const DrawRecord& d, int kind, int n)
{
    for (int p = FirstPosition(game, kind); p <= LastPosition(game, kind); ++p)
        if (d(p) == n)
            return true;
    return false;
}

// The skips of number n: between two drawings of it, the gaps that end in the last `period`
// drawings; and the drawings after its latest one.
SkipGaps Skips(const Game& game, const ArchiveTable& a, int kind, int n, int period)
{
    SkipGaps gaps {};
    std::vector<int> at;
    for (int i = 0; i < a.DrawCount(); ++i)
        if (Holds(game, a[i], kind, n))
            at.push_back(i);
    for (std::size_t j = 0; j < at.size(); ++j) {
        const int gap = j == 0 ? at[j] : at[j] - at[j - 1] - 1;
        if (at[j] >= a.DrawCount() - period)
            ++gaps[std::size_t(std::min(gap, 99))];
    }
    const int since = at.empty() ? a.DrawCount() : a.DrawCount() - at.back() - 1;
    if (since > 0)
        ++gaps[std::size_t(std::min(since, 99))];
    return gaps;
}

// --- Patterns --------------------------------------------------------------------------------

TEST(GridScreensGames, PatternsHasARowForEveryNumberAndAColumnForEveryDrawing)
{
    for (const GameCase& g : Games()) {
        SCOPED_TRACE(g.name);
        const History& h = g.history;
        const int draws = h.TwoYear().Draws();
        EXPECT_EQ(draws, std::min(h.DrawCount(), 104 * DrawsPerWeek(h.game())));
        for (int kind : {Regular, PowerBall}) {
            SCOPED_TRACE(kind);
            const PatternsGrid grid = PatternsGridFor(h, kind);
            const int count = h.NumberCount(kind);
            // Columns: inside the grid, left to right, never two on one pixel while there are
            // pixels enough; more drawings share them, the oldest at 8 and the latest at 631.
            for (int r = 1; r <= draws; ++r) {
                EXPECT_GE(grid.ColumnX(r), 8);
                EXPECT_LT(grid.ColumnX(r), 632);
                if (r > 1 && draws <= 624) {
                    EXPECT_GT(grid.ColumnX(r), grid.ColumnX(r - 1));
                } else if (r > 1) {
                    EXPECT_GE(grid.ColumnX(r), grid.ColumnX(r - 1));
                    EXPECT_LE(grid.ColumnX(r), grid.ColumnX(r - 1) + 1);
                }
            }
            if (draws > 624) {
                EXPECT_EQ(grid.ColumnX(1), 8);
                EXPECT_EQ(grid.ColumnX(draws), 631);
            }
            // Rows: every mark inside y 24..338, below the one before it.
            for (int v = 1; v <= count; ++v) {
                const gfx::Rect box = grid.MarkBox(std::max(draws, 1), v);
                EXPECT_GE(box.top - 1, PatternsClickTop) << v;
                EXPECT_LE(box.bottom - 1, PatternsClickBottom) << v;
                EXPECT_GT(box.bottom, box.top) << v;
                if (v > 1) {
                    EXPECT_GE(box.top - 1, grid.MarkBox(1, v - 1).bottom) << v;
                }
            }
        }
    }
}

TEST(GridScreensGames, PatternsClickOnANumbersRowTestsIt)
{
    for (const GameCase& g : Games()) {
        SCOPED_TRACE(g.name);
        for (int kind : {Regular, PowerBall}) {
            SCOPED_TRACE(kind);
            Program program = fixture::ProgramWith(g.history);
            PatternsType().open(program);
            program.state.NumberKind = kind;
            // The clicks go through the real update; a one-pixel surface keeps its drawing cheap.
            gfx::Framebuffer fb(1, 1, palette::LightGrey);
            const PatternsGrid grid = PatternsGridFor(program.history, kind);
            const int count = program.history.NumberCount(kind);
            for (int v = count; v >= 1; --v) {
                const gfx::Rect box = grid.MarkBox(1, v);
                // The pixel row above the mark belongs to it, and so does its last one.
                for (int y : {box.top - 1, box.bottom - 1}) {
                    program.state.TestedNumber = v == 1 ? 2 : 1;
                    ASSERT_EQ(PatternsType().mouse(program, {300, y}, MouseButton::Left), CM_PATTERNS_UPDATE) << v;
                    Update(PatternsType(), program, fb);
                    EXPECT_EQ(program.state.TestedNumber, v) << "y " << y;
                }
            }
            // Above the first row and below the last nothing is picked.
            EXPECT_EQ(PatternsType().mouse(program, {300, grid.MarkBox(1, 1).top - 2}, MouseButton::Left), MouseDoesNothing);
            EXPECT_EQ(PatternsType().mouse(program, {300, grid.MarkBox(1, count).bottom}, MouseButton::Left), MouseDoesNothing);
        }
    }
}

TEST(GridScreensGames, PatternsMarksTheLatestDrawingAndItsTextsFit)
{
    for (const GameCase& g : Games()) {
        SCOPED_TRACE(g.name);
        for (int kind : {Regular, PowerBall}) {
            SCOPED_TRACE(kind);
            Program program = fixture::ProgramWith(g.history);
            PatternsType().open(program);
            program.state.NumberKind = kind;
            const History& h = program.history;
            const int first_p = FirstPosition(h.game(), kind), last_p = LastPosition(h.game(), kind);
            if (h.DrawCount() > 0 && first_p <= last_p)
                program.state.TestedNumber = h.Archive()[h.DrawCount() - 1](first_p);
            const gfx::Framebuffer fb = Paint(PatternsType(), program);
            const PatternsAnalysis a = AnalysePatterns(h, kind, program.state.TestedNumber);
            // A history shorter than two years says where it really starts.
            const bool two_years = h.DrawCount() >= 104 * DrawsPerWeek(h.game());
            EXPECT_TRUE(TextsFit(fb, {
                                         {7, 364, two_years ? "<-Two Years Back" : "<-Day One", palette::Navy, kInsideFrame},
                                         {569, 364, "Present->", palette::Navy, kInsideFrame},
                                         {270, 364, two_years ? "Two Year Draws" : "Draws since Day One", palette::Blue, kInsideFrame},
                                         {480, 5, "Indicated Number:", palette::Maroon, kInsideFrame},
                                         {254, 5, a.heading, palette::Blue, kInsideFrame},
                                         {604, 5, a.indicated, palette::Blue, kInsideFrame},
                                     }));
            EXPECT_NE(a.heading.find(kind == Regular ? "Regular" : h.game().bonus_name), std::string::npos);
            if (h.DrawCount() == 0)
                continue;
            // The latest drawing's numbers of the kind stand in the last column, the tested one red.
            const PatternsGrid grid = PatternsGridFor(h, kind);
            const int r = h.TwoYear().Draws();
            const DrawRecord& latest = h.Archive()[h.DrawCount() - 1];
            for (int p = first_p; p <= last_p; ++p) {
                const int v = latest(p);
                const gfx::Rect box = grid.MarkBox(r, v);
                EXPECT_EQ(fb.pixel(box.left, box.top), p == first_p ? palette::Red : palette::Black) << v;
                EXPECT_EQ(fb.pixel(box.left, box.bottom - 1), fb.pixel(box.left, box.top)) << v;
            }
        }
    }
}

TEST(GridScreensGames, PatternsKindSwitchLeavesWhatAFreshPaintShows)
{
    // The kinds' rows differ when their ranges do: the update wipes the other kind's marks at its
    // own places.
    for (const GameCase& g : Games()) {
        SCOPED_TRACE(g.name);
        for (int to : {PowerBall, Regular}) {
            Program program = fixture::ProgramWith(g.history);
            PatternsType().open(program);
            program.state.NumberKind = to == PowerBall ? Regular : PowerBall;
            program.state.TestedNumber = 1;
            gfx::Framebuffer fb = Paint(PatternsType(), program);
            program.state.NumberKind = to;
            Update(PatternsType(), program, fb);
            EXPECT_TRUE(fb == Paint(PatternsType(), program)) << "to kind " << to;
        }
    }
}

// --- Skipping Habit Table ---------------------------------------------------------------------

TEST(GridScreensGames, SkippingHabitCountsTheGamesGapsOverItsPeriods)
{
    const int weeks[] = {0, 104, 52, 26, 13, 6};
    for (const GameCase& g : Games()) {
        SCOPED_TRACE(g.name);
        const History& h = g.history;
        for (int kind : {Regular, PowerBall}) {
            for (int p = 1; p <= 6; ++p) {
                const int period = p == 6 ? h.DrawCount() : std::min(weeks[p] * DrawsPerWeek(h.game()), h.DrawCount());
                for (int n : {1, 2, h.NumberCount(kind)}) {
                    Selection s;
                    s.NumberKind = kind;
                    s.TestedNumber = n;
                    s.TimePeriod = p;
                    EXPECT_EQ(AnalyseSkippingHabit(h, s).gaps, Skips(h.game(), h.Archive(), kind, n, period))
                        << "kind " << kind << " number " << n << " period " << p;
                }
            }
        }
    }
}

TEST(GridScreensGames, SkippingHabitLabelsNameTheRealCountsAndCoverEachOther)
{
    const int weeks[] = {0, 104, 52, 26, 13, 6};
    for (const GameCase& g : Games()) {
        SCOPED_TRACE(g.name);
        const History& h = g.history;
        const std::array<std::string, 7> labels = SkipPeriodLabels(h);
        for (int p = 1; p <= 5; ++p) {
            const int draws = std::min(weeks[p] * DrawsPerWeek(h.game()), h.DrawCount());
            EXPECT_NE(labels[std::size_t(p)].find(" - " + std::to_string(draws) + (draws == 1 ? " Draw" : " Draws")),
                std::string::npos)
                << labels[std::size_t(p)];
        }
        const CivilDate first = h.DateOf(0);
        EXPECT_NE(labels[6].find(std::string(MonthNames[std::size_t(first.month)]) + ' ' + std::to_string(first.day) + ", "
                      + std::to_string(first.year)),
            std::string::npos)
            << labels[6];

        // Through the periods and back, each update shows what a fresh paint of the same state shows.
        Program program = fixture::ProgramWith(h);
        SkippingHabitType().open(program);
        gfx::Framebuffer fb = Paint(SkippingHabitType(), program);
        for (int p : {6, 1, 2, 6, 3, 4, 6, 5, 1}) {
            program.state.TimePeriod = p;
            Update(SkippingHabitType(), program, fb);
            EXPECT_TRUE(fb == Paint(SkippingHabitType(), program)) << "period " << p;
        }
    }
}

TEST(GridScreensGames, SkippingHabitTextsFit)
{
    for (const GameCase& g : Games()) {
        SCOPED_TRACE(g.name);
        for (int kind : {Regular, PowerBall}) {
            for (int p = 1; p <= 6; ++p) {
                Program program = fixture::ProgramWith(g.history);
                SkippingHabitType().open(program);
                program.state.NumberKind = kind;
                program.state.TestedNumber = program.history.NumberCount(kind);
                program.state.TimePeriod = p;
                const gfx::Framebuffer fb = Paint(SkippingHabitType(), program);
                const SkippingHabitAnalysis a = AnalyseSkippingHabit(program.history, program.state);
                std::vector<PlacedText> texts {
                    {500, 7, "Tested Number:", palette::Navy, kInsideFrame},
                    {610, 7, a.tested_text, palette::Blue, kInsideFrame},
                    {254, 372, a.heading, palette::Blue, kInsideFrame},
                    {240, 7, a.period_label, palette::Blue, kInsideFrame},
                };
                if (p == 6)
                    texts.push_back({200, 7, std::to_string(program.history.DrawCount()), palette::Maroon, kInsideFrame});
                for (int c = 0; c < SkipCounters; ++c) {
                    const std::string& cell = a.cell_texts[std::size_t(c)];
                    const SkipCell at = SkipCellAt(c / 10, c % 10);
                    if (!cell.empty())
                        texts.push_back({at.text.x, at.text.y, cell, palette::Purple, at.clear});
                }
                EXPECT_TRUE(TextsFit(fb, texts)) << "kind " << kind << " period " << p;
            }
        }
    }
}

// --- Random Numbers Generator -----------------------------------------------------------------

TEST(GridScreensGames, RandomSetsAreKDifferentNumbersOfTheWholeRange)
{
    for (const GameCase& g : Games()) {
        SCOPED_TRACE(g.name);
        Program program = fixture::ProgramWith(g.history);
        const int r = program.history.game().regular_max;
        const int k_count = program.history.game().regular_count;
        std::set<int> seen;
        for (long clock = 0; clock < 400; ++clock) {
            program.TimeOfDay = [clock] { return clock * 100; };
            GenerateRandomSet(program);
            const auto& drawn = program.state.RandomSet;
            const std::set<int> set(drawn.begin(), drawn.begin() + k_count);
            EXPECT_EQ(int(set.size()), k_count);
            EXPECT_GE(*set.begin(), 1);
            EXPECT_LE(*set.rbegin(), r);
            for (std::size_t i = std::size_t(k_count); i < drawn.size(); ++i)
                EXPECT_EQ(drawn[i], 0);
            seen.insert(set.begin(), set.end());
        }
        EXPECT_EQ(int(seen.size()), r);

        // The largest numbers stand inside their boxes, the boxes of one row apart, all inside
        // the frame.
        program.state.RandomSet = {};
        for (int k = 0; k < k_count; ++k)
            program.state.RandomSet[std::size_t(k)] = std::uint8_t(r - k_count + 1 + k);
        const gfx::Framebuffer fb = Paint(RandomGeneratorType(), program);
        for (int k = 0; k < k_count; ++k) {
            const RandomBox box = RandomBoxAt(k, k_count);
            EXPECT_GE(box.left, 3);
            EXPECT_LE(box.right, 635);
            if (k >= 2) {
                EXPECT_GT(box.left, RandomBoxAt(k - 2, k_count).right + 2);
            }
            const int n = r - k_count + 1 + k;
            const std::vector<gfx::Rect> cells = NumberCells(k, n, k_count);
            ASSERT_FALSE(cells.empty());
            for (const gfx::Rect& cell : cells) {
                EXPECT_TRUE(gfx::Rect(box.left + 3, box.top + 3, box.right - 2, box.bottom - 2).contains(cell)) << n;
                EXPECT_EQ(fb.pixel(cell.left, cell.top), box.digit);
            }
        }
    }
}

// --- Enter New Data ---------------------------------------------------------------------------

// The entry screen of the game on the slot of the next drawing, which opens empty.
Program EntryOnTheNextDrawing(const History& h)
{
    Program program = fixture::ProgramWith(h);
    OpenEntrySelect(program);
    for (int k = 0; k < 2; ++k)
        MoveDrawCursor(program, 1024); // past the end: the slot of the next drawing
    program.state.ScreenState = EntrySelectScreen;
    EnterNewDataOpen(program);
    return program;
}

TEST(GridScreensGames, EntryGridHasACellForEveryRegularNumber)
{
    for (const GameCase& g : Games()) {
        SCOPED_TRACE(g.name);
        if (!g.history.game().IsFivePlusOne())
            continue; // the other shapes' screen: EntryOfEveryShape below
        const int r = g.history.game().regular_max;
        const EntryGrid grid = EntryGridFor(r);
        std::vector<gfx::Rect> cells, frames;
        for (int v = 1; v <= r; ++v) {
            SCOPED_TRACE(v);
            const EntryCellPlaces c = grid.PlacesOf(v);
            EXPECT_TRUE(EntryGridArea.contains(c.cell));
            // The frames (3-pixel pens) touch no other and stay below the message, left of the
            // buttons; the label inside its frame, the marks between them, the PowerBall one inside
            // the regular one.
            const gfx::Rect frame_outside {c.frame.left - 1, c.frame.top - 1, c.frame.right + 2, c.frame.bottom + 2};
            const gfx::Rect frame_inside {c.frame.left + 2, c.frame.top + 2, c.frame.right - 1, c.frame.bottom - 1};
            EXPECT_TRUE((gfx::Rect {3, 130, 350, 437}).contains(frame_outside));
            const gfx::Rect label = gfx::Rect::from_size(c.label.x, c.label.y, 14, 14);
            EXPECT_TRUE(frame_inside.contains(label));
            const int rp = c.regular_pen, bp = c.bonus_pen;
            const gfx::Rect regular_outside {c.regular_mark.left - rp / 2, c.regular_mark.top - rp / 2,
                c.regular_mark.right - rp / 2 + rp, c.regular_mark.bottom - rp / 2 + rp};
            const gfx::Rect regular_inside {c.regular_mark.left - rp / 2 + rp, c.regular_mark.top - rp / 2 + rp,
                c.regular_mark.right - rp / 2, c.regular_mark.bottom - rp / 2};
            const gfx::Rect bonus_outside {c.bonus_mark.left - bp / 2, c.bonus_mark.top - bp / 2,
                c.bonus_mark.right - bp / 2 + bp, c.bonus_mark.bottom - bp / 2 + bp};
            const gfx::Rect bonus_inside {c.bonus_mark.left - bp / 2 + bp, c.bonus_mark.top - bp / 2 + bp,
                c.bonus_mark.right - bp / 2, c.bonus_mark.bottom - bp / 2};
            EXPECT_TRUE(frame_inside.contains(regular_outside));
            EXPECT_TRUE(regular_inside.contains(bonus_outside));
            // The digits (rows 2..10 of the label's cell) show inside the PowerBall mark.
            EXPECT_TRUE(bonus_inside.contains(gfx::Rect {label.left, label.top + 2, label.right, label.top + 11}));
            // A press anywhere on the frame's inside that the band takes reaches the number.
            for (gfx::Point p : {gfx::Point {frame_inside.left, frame_inside.top},
                     gfx::Point {frame_inside.right - 1, frame_inside.bottom - 1},
                     gfx::Point {(c.cell.left + c.cell.right) / 2, (c.cell.top + c.cell.bottom) / 2}}) {
                EXPECT_TRUE(InEntryBand(p.x, p.y)) << p.x << ", " << p.y;
                EXPECT_EQ(grid.HitAt(p.x, p.y), v) << p.x << ", " << p.y;
            }
            for (const gfx::Rect& other : cells)
                EXPECT_FALSE(other.intersects(c.cell));
            for (const gfx::Rect& other : frames)
                EXPECT_FALSE(other.intersects(frame_outside));
            cells.push_back(c.cell);
            frames.push_back(frame_outside);
        }
        // As large as today's cells when the numbers fit seven by seven, never much smaller.
        EXPECT_LE(grid.cell_width, EntryCellWidth);
        EXPECT_LE(grid.cell_height, EntryCellHeight);
        EXPECT_GE(grid.cell_width, 30);
        EXPECT_GE(grid.cell_height, 30);
        if (r <= 49) {
            EXPECT_EQ(grid.cell_width, EntryCellWidth);
            EXPECT_EQ(grid.cell_height, EntryCellHeight);
        }
        EXPECT_EQ(grid.HitAt(grid.PlacesOf(r).cell.left, grid.PlacesOf(r).cell.bottom), std::nullopt);
    }
}

TEST(GridScreensGames, EntryClicksPickRegularNumbersAndBonusNumbersOfTheRange)
{
    for (const GameCase& g : Games()) {
        SCOPED_TRACE(g.name);
        if (!g.history.game().IsFivePlusOne())
            continue; // the other shapes' screen: EntryOfEveryShape below
        Program program = EntryOnTheNextDrawing(g.history);
        ASSERT_EQ(program.state.EntryBuffer, (EntryNumbers {}));
        gfx::Framebuffer fb = Paint(EnterNewDataType(), program);
        const Game& game = program.history.game();
        const EntryGrid grid = EntryGridFor(game.regular_max);
        const auto click = [&](int v, MouseButton button) {
            const gfx::Rect cell = grid.PlacesOf(v).cell;
            ASSERT_EQ(EnterNewDataMouse(program, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}, button), CM_ENTRY_CLICK);
            Update(EnterNewDataType(), program, fb);
        };
        for (int v = 1; v <= game.regular_max; ++v) {
            click(v, MouseButton::Left);
            EXPECT_EQ(program.state.EntryBuffer[4], v) << "picked";
            click(v, MouseButton::Left);
            EXPECT_EQ(program.state.EntryBuffer[4], 0) << "dropped";
            click(v, MouseButton::Right);
            EXPECT_EQ(program.state.EntryBuffer[5], std::min(v, game.bonus_max)) << "a bonus number of the range only";
        }
        // Five regular numbers and the bonus: complete, and marked where a fresh paint marks them.
        for (int v = game.regular_max - 4; v <= game.regular_max; ++v)
            click(v, MouseButton::Left);
        EXPECT_TRUE(program.state.EntryValid);
        EXPECT_TRUE(fb == Paint(EnterNewDataType(), program));
        for (int v = game.regular_max - 4; v <= game.regular_max; ++v) {
            const EntryCellPlaces c = grid.PlacesOf(v);
            EXPECT_EQ(fb.pixel(c.regular_mark.left, (c.regular_mark.top + c.regular_mark.bottom) / 2), palette::Red) << v;
        }
        const EntryCellPlaces b = grid.PlacesOf(game.bonus_max);
        EXPECT_EQ(fb.pixel(b.bonus_mark.left, (b.bonus_mark.top + b.bonus_mark.bottom) / 2), palette::Magenta);
    }
}

TEST(GridScreensGames, AnEntryOnTheNextSlotBecomesTheGamesNextDrawing)
{
    for (const GameCase& g : Games()) {
        SCOPED_TRACE(g.name);
        Program program = EntryOnTheNextDrawing(g.history);
        const Game& game = program.history.game();
        const int before = program.history.DrawCount();
        const CivilDate day = NextDrawDay(program.history);
        // The regular numbers 1..k, then the top places of the bonus range.
        const int k = game.regular_count, m = game.bonus_count, places = game.NumberCount(PowerBall);
        program.state.EntryBuffer = {};
        for (int i = 0; i < k; ++i)
            program.state.EntryBuffer[std::size_t(i)] = std::uint8_t(i + 1);
        for (int j = 0; j < m; ++j)
            program.state.EntryBuffer[std::size_t(k + j)] = std::uint8_t(places - m + 1 + j);
        program.state.EntryValid = true;
        program.state.ScreenState = EnterNewDataScreen;
        ASSERT_TRUE(SaveEntry(program).ok());
        EXPECT_EQ(program.history.DrawCount(), before + 1);
        EXPECT_EQ(program.history.DateOf(before), day);
        if (m > 0) {
            EXPECT_EQ(program.history.Archive()[before](k + m), places);
        }
        // The calendar stays on it, now the latest drawing of the two years.
        EXPECT_EQ(program.state.EntryRow, program.history.TwoYear().Draws());
        EXPECT_EQ(program.state.DrawCursor, before);
    }
}

TEST(GridScreensGames, EnterNewDataTextsFit)
{
    const gfx::Rect right_box {358, 260, 628, 343}; // inside the magenta box (355, 257)-(630, 345)
    for (const GameCase& g : Games()) {
        SCOPED_TRACE(g.name);
        if (!g.history.game().IsFivePlusOne())
            continue; // the other shapes' screen: EntryOfEveryShape below
        Program program = EntryOnTheNextDrawing(g.history);
        const gfx::Framebuffer fb = Paint(EnterNewDataType(), program);
        const Game& game = program.history.game();
        const CivilDate next = NextDrawDay(program.history);
        const std::string date = DrawDateText(program.history.DateOf(program.state.DrawCursor));
        EXPECT_EQ(date.substr(0, date.find(' ')), WeekdayName(next));
        EXPECT_EQ(program.state.DrawCursor, program.history.DrawCount());
        EXPECT_EQ(program.history.DateOf(program.state.DrawCursor), next);
        std::vector<PlacedText> texts {
            {41, 7, "Enter New Data for:", palette::Navy, kInsideFrame},
            {80, 33, date, palette::Yellow, kInsideFrame},
            {65, 114, "Data is INVALID and CAN'T be Saved", palette::Red, kInsideFrame},
        };
        for (int i = 0; i < 3; ++i) {
            const std::string line = RightButtonLine(game, i);
            if (i > 0) {
                EXPECT_NE(line.find(game.bonus_name), std::string::npos) << line;
            }
            texts.push_back({369, 273 + 20 * i, line, palette::Navy, right_box});
        }
        const EntryGrid grid = EntryGridFor(game.regular_max);
        for (int v = 1; v <= game.regular_max; ++v) {
            const EntryCellPlaces c = grid.PlacesOf(v);
            texts.push_back({c.label.x, c.label.y, NumberText(v, 2), palette::Navy,
                {c.frame.left + 2, c.frame.top + 2, c.frame.right - 1, c.frame.bottom - 1}});
        }
        EXPECT_TRUE(TextsFit(fb, texts));
    }
}

// Every other shape: the grid of the regular numbers and, for a bonus range of its own other than
// the regular one, the bonus row under it; every cell inside its area, apart from the others and
// reached by a click; the numbers picked as the shape allows, marked, shown in their boxes and
// saved as the drawing.
TEST(GridScreensGames, EntryOfEveryShape)
{
    const gfx::Rect right_box {358, 260, 628, 343};
    for (const GameCase& g : Games()) {
        const Game& game = g.history.game();
        if (game.IsFivePlusOne())
            continue;
        SCOPED_TRACE(g.name);
        const int k = game.regular_count, m = game.bonus_count;
        const EntryLayout layout = EntryLayoutFor(game);
        const bool own_row = m > 0 && !game.bonus_same_drum && (game.bonus_min != 1 || game.bonus_max != game.regular_max);
        ASSERT_EQ(layout.bonus.has_value(), own_row);

        // The cells: inside their areas, none on another, each reached at its middle.
        std::vector<gfx::Rect> cells;
        auto check_cells = [&](const EntryGrid& grid, const gfx::Rect& area, int count) {
            ASSERT_EQ(grid.count, count);
            for (int v = 1; v <= count; ++v) {
                const EntryCellPlaces c = grid.PlacesOf(v);
                EXPECT_TRUE(area.contains(c.cell)) << v;
                const gfx::Point mid {(c.cell.left + c.cell.right) / 2, (c.cell.top + c.cell.bottom) / 2};
                EXPECT_TRUE(InEntryBand(mid.x, mid.y)) << v;
                EXPECT_EQ(grid.HitAt(mid.x, mid.y), v);
                for (const gfx::Rect& other : cells)
                    EXPECT_FALSE(other.intersects(c.cell)) << v;
                cells.push_back(c.cell);
            }
        };
        check_cells(layout.grid, own_row ? EntryGridAboveBonus : EntryGridArea, game.regular_max);
        if (own_row)
            check_cells(*layout.bonus, EntryBonusArea, game.bonus_max - game.bonus_min + 1);
        // The boxes of the numbers: one row over the grid, apart, left of the buttons.
        for (int i = 0; i < k + m; ++i) {
            const gfx::Rect box = EntryBoxOf(game, i);
            EXPECT_GE(box.left, 38);
            EXPECT_LE(box.right, 330);
            if (i > 0) {
                EXPECT_GT(box.left, EntryBoxOf(game, i - 1).right + 1);
            }
        }

        Program program = EntryOnTheNextDrawing(g.history);
        gfx::Framebuffer fb = Paint(EnterNewDataType(), program);
        auto click = [&](const EntryGrid& grid, int v, MouseButton button) {
            const gfx::Rect cell = grid.PlacesOf(v).cell;
            ASSERT_EQ(EnterNewDataMouse(program, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}, button), CM_ENTRY_CLICK);
            Update(EnterNewDataType(), program, fb);
        };
        const EntryNumbers& entry = program.state.EntryBuffer;
        // The regular numbers: the top k of the range, picked from the highest down; sorted.
        for (int v = game.regular_max; v > game.regular_max - k; --v)
            click(layout.grid, v, MouseButton::Left);
        click(layout.grid, 1, MouseButton::Left); // one more than k: refused
        for (int i = 0; i < k; ++i)
            EXPECT_EQ(entry[std::size_t(i)], game.regular_max - k + 1 + i) << i;
        EXPECT_EQ(program.state.EntryValid, m == 0);
        // The bonus numbers: from their own row, or from the grid where none is a regular one.
        const EntryGrid& bonus_grid = own_row ? *layout.bonus : layout.grid;
        if (m == 0) {
            const EntryNumbers before = entry;
            click(layout.grid, 1, MouseButton::Right);
            EXPECT_EQ(entry, before) << "no bonus to pick";
        }
        if (game.bonus_same_drum) {
            click(layout.grid, game.regular_max, MouseButton::Right); // a picked regular number
            EXPECT_EQ(entry[std::size_t(k)], 0);
        }
        for (int j = 0; j < m; ++j)
            click(bonus_grid, j + 1, MouseButton::Right);
        if (game.bonus_same_drum && m > 0) {
            click(layout.grid, 1, MouseButton::Left); // a picked bonus number is no regular one
            EXPECT_EQ(entry[0], game.regular_max - k + 1);
        }
        for (int j = 0; j < m; ++j)
            EXPECT_EQ(entry[std::size_t(k + j)], j + 1) << j;
        for (std::size_t i = std::size_t(k + m); i < entry.size(); ++i)
            EXPECT_EQ(entry[i], 0);
        EXPECT_TRUE(program.state.EntryValid);
        EXPECT_TRUE(fb == Paint(EnterNewDataType(), program));
        for (int i = 0; i < k; ++i) {
            const EntryCellPlaces c = layout.grid.PlacesOf(entry[std::size_t(i)]);
            EXPECT_EQ(fb.pixel(c.regular_mark.left, (c.regular_mark.top + c.regular_mark.bottom) / 2), palette::Red) << i;
        }
        for (int j = 0; j < m; ++j) {
            const EntryCellPlaces c = bonus_grid.PlacesOf(j + 1);
            EXPECT_EQ(fb.pixel(c.bonus_mark.left, (c.bonus_mark.top + c.bonus_mark.bottom) / 2), palette::Magenta) << j;
        }

        // Every text where it stands and inside its place: the boxes' numbers, the cells' labels
        // (a range from 0 labelled from 0), the instructions.
        std::vector<PlacedText> texts {
            {41, 7, "Enter New Data for:", palette::Navy, kInsideFrame},
            {62, 114, "    Data is VALID and CAN be Saved   ", palette::Blue, kInsideFrame},
        };
        for (int i = 0; i < k + m; ++i) {
            const std::string text = EntryBoxText(game, i, entry[std::size_t(i)]);
            const gfx::Point at = EntryBoxTextAt(game, i, text);
            const gfx::Rect box = EntryBoxOf(game, i);
            texts.push_back({at.x, at.y, text, i < k ? palette::Blue : palette::Yellow,
                {box.left + 2, box.top + 2, box.right - 1, box.bottom - 1}});
        }
        auto labels = [&](const EntryGrid& grid, int first, gfx::Color color) {
            for (int v = 1; v <= grid.count; ++v) {
                const EntryCellPlaces c = grid.PlacesOf(v);
                const std::string label = NumberText(v + first - 1, 2);
                const gfx::Point at = EntryCellLabelAt(grid, v, label);
                texts.push_back({at.x, at.y, label, color, {c.frame.left + 2, c.frame.top + 2, c.frame.right - 1, c.frame.bottom - 1}});
            }
        };
        labels(layout.grid, 1, palette::Navy);
        if (own_row)
            labels(*layout.bonus, game.bonus_min, palette::Purple);
        for (int i = 0; i < 3; ++i)
            texts.push_back({369, 273 + 20 * i, RightButtonLine(game, i), m > 0 ? palette::Navy : palette::Grey, right_box});
        // The marks cover the insides of the cells' frames: the texts outside the grid are checked
        // with the numbers picked, the cells' labels on the empty screen.
        Program fresh = EntryOnTheNextDrawing(g.history);
        fresh.state.EntryBuffer = entry;
        fresh.state.EntryValid = true;
        const gfx::Framebuffer shown = Paint(EnterNewDataType(), fresh);
        std::vector<PlacedText> unmarked;
        for (const PlacedText& t : texts) {
            bool marked = false;
            for (const gfx::Rect& cell : cells)
                marked = marked || (cell.contains(gfx::Point {t.x, t.y}) && t.y > 130);
            if (!marked)
                unmarked.push_back(t);
        }
        EXPECT_TRUE(TextsFit(shown, unmarked));
        Program empty = EntryOnTheNextDrawing(g.history);
        std::vector<PlacedText> cell_labels;
        for (const PlacedText& t : texts)
            if (t.y > 130 && t.y < 420 && t.x < 340)
                cell_labels.push_back(t);
        EXPECT_TRUE(TextsFit(Paint(EnterNewDataType(), empty), cell_labels));

        // Saved, the drawing has those numbers by value.
        const int before = program.history.DrawCount();
        program.state.ScreenState = EnterNewDataScreen;
        ASSERT_TRUE(SaveEntry(program).ok());
        const DrawRecord& saved = program.history.Archive()[before];
        const NumberList regular = RegularNumbers(saved, game), bonus = BonusNumbers(saved, game);
        ASSERT_EQ(regular.size, k);
        for (int i = 0; i < k; ++i)
            EXPECT_EQ(regular[i], game.regular_max - k + 1 + i);
        ASSERT_EQ(bonus.size, m);
        for (int j = 0; j < m; ++j)
            EXPECT_EQ(bonus[j], game.bonus_min + j);
    }
}

// --- the calendars ----------------------------------------------------------------------------

TEST(GridScreensGames, DataEntryCalendarMovesOverTheTwoYearsAndTheNextDrawing)
{
    for (const GameCase& g : Games()) {
        SCOPED_TRACE(g.name);
        Program program = fixture::ProgramWith(g.history);
        const History& h = program.history;
        OpenEntrySelect(program);
        const int latest = std::max(h.DrawCount() - 1, 0);
        EXPECT_EQ(program.state.DrawCursor, h.DrawCount() == 0 ? 0 : latest);
        // Forward to the end: the slot of the next drawing on the next day of the schedule.
        for (int k = 0; k < 3; ++k)
            MoveDrawCursor(program, 1022);
        EXPECT_EQ(program.state.DrawCursor, h.DrawCount());
        const CalendarView next = CalendarViewOf(program);
        const CivilDate day = NextDrawDay(h);
        EXPECT_NE(next.date_line.find(WeekdayName(day) + ' ' + std::string(MonthNames[std::size_t(day.month)])), std::string::npos)
            << next.date_line;
        EXPECT_EQ(next.numbers, (std::array<int, 10> {}));
        // Back to the first row of the two years: as far back as the table reaches.
        for (int k = 0; k < h.TwoYear().Draws() / 8 + 2; ++k)
            MoveDrawCursor(program, 1023);
        EXPECT_EQ(program.state.EntryRow, 1);
        EXPECT_EQ(program.state.DrawCursor, h.DrawCount() - h.TwoYear().Draws());
        if (h.DrawCount() > 0) {
            const CalendarView first = CalendarViewOf(program);
            const DrawRecord& d = h.Archive()[program.state.DrawCursor];
            for (int p = 1; p <= 10; ++p)
                EXPECT_EQ(first.numbers[std::size_t(p - 1)], p <= h.game().NumbersPerDrawing() ? d(p) : 0);
            EXPECT_NE(first.date_line.find(WeekdayName(h.DateOf(program.state.DrawCursor))), std::string::npos);
        }
        MoveDrawCursor(program, 1026);
        EXPECT_EQ(program.state.DrawCursor, h.DrawCount() == 0 ? 0 : latest);
    }
}

TEST(GridScreensGames, CalendarsOfAnyHistoryStayOnItsDrawingsAndTheirTextsFit)
{
    const gfx::Rect right_half {316, 8, 630, 432}; // inside the magenta outline (313, 5)-(632, 434)
    for (const GameCase& g : Games()) {
        SCOPED_TRACE(g.name);
        for (const ScreenType* type : {&FrequencyChartSelectType(), &EntrySelectType(), &TrendGraphSelectType()}) {
            SCOPED_TRACE(type->caption);
            Program program = fixture::ProgramWith(g.history);
            type->open(program);
            const int commands[] = {1026, 1022, 1024, 401, 402, 403, 404, 1021, 1023, 301, 302, 303, 304, 1025, 1022};
            for (int command : commands) {
                MoveDrawCursor(program, command);
                EXPECT_GE(program.state.DrawCursor, 0) << command;
                EXPECT_LE(program.state.DrawCursor, program.history.DrawCount()) << command;
            }
            const gfx::Framebuffer fb = Paint(*type, program);
            const CalendarHeading heading = CalendarHeadingOf(program.history.game());
            EXPECT_NE(heading.text.find("'" + program.history.game().name + "'"), std::string::npos);
            const CalendarView view = CalendarViewOf(program);
            EXPECT_TRUE(TextsFit(fb, {
                                         {heading.x, 60, heading.text, palette::Navy, right_half},
                                         {320, 96, view.date_line, palette::Yellow, right_half},
                                     }));
        }
    }
}

// --- the Number to Test menu, Number DN/UP and the kind ---------------------------------------

// The commands of a menu's "Number to Test" pop-up in order, with whether each is enabled; item
// 601 is labelled first_number.
std::vector<std::pair<int, bool>> NumberItems(const ui::Menu& menu, int* cascades = nullptr, int first_number = 1)
{
    std::vector<std::pair<int, bool>> out;
    for (const ui::MenuPopup& popup : menu.popups()) {
        if (popup.title != resources::NumberToTestTitle)
            continue;
        if (cascades)
            *cascades = int(popup.items.size());
        for (const ui::MenuItem& cascade : popup.items) {
            EXPECT_LE(cascade.submenu.size(), 7U);
            bool any = false;
            for (const ui::MenuItem& item : cascade.submenu) {
                out.emplace_back(item.command, item.enabled);
                any = any || item.enabled;
                // The item and its cascade's title name its number.
                const std::string label = std::to_string(item.command - 601 + first_number);
                EXPECT_NE(cascade.text.find(label), std::string::npos) << cascade.text;
                EXPECT_EQ(item.text.substr(item.text.find_first_not_of(' ')), label);
            }
            EXPECT_EQ(cascade.enabled, any) << cascade.text;
        }
    }
    return out;
}

TEST(GridScreensGames, NumberToTestHoldsTheGamesNumbersAndGreysThoseAboveTheBonusRange)
{
    for (const GameCase& g : Games()) {
        SCOPED_TRACE(g.name);
        Program program = fixture::ProgramWith(g.history);
        const Game& game = program.history.game();
        for (std::string_view name : {"menu2", "menu9", "menu_2"}) {
            for (int kind : {Regular, PowerBall}) {
                SCOPED_TRACE(::testing::Message() << name << " kind " << kind);
                program.state.NumberKind = kind;
                ui::Menu menu(*resources::FindMenu(name));
                FitMenuToGame(menu, program);
                int cascades = 0;
                const auto items = NumberItems(menu, &cascades, PlaceNumber(1, game, kind));
                EXPECT_EQ(cascades, (game.regular_max + 6) / 7);
                EXPECT_LE(cascades, 10);
                ASSERT_EQ(int(items.size()), game.regular_max);
                for (int n = 1; n <= game.regular_max; ++n) {
                    EXPECT_EQ(items[std::size_t(n - 1)].first, 600 + n);
                    EXPECT_EQ(items[std::size_t(n - 1)].second, kind == Regular || n <= game.NumberCount(PowerBall)) << n;
                }
            }
        }
    }
}

TEST(GridScreensGames, NumberToTestOfFortyFiveIsTheMenuResource)
{
    const ui::Menu resource(*resources::FindMenu("menu2"));
    const std::vector<ui::MenuItem> made = resources::NumberToTestItems(45);
    const std::vector<ui::MenuItem>& items = resource.popups()[0].items;
    ASSERT_EQ(made.size(), items.size());
    for (std::size_t c = 0; c < items.size(); ++c) {
        EXPECT_EQ(made[c].text, items[c].text);
        ASSERT_EQ(made[c].submenu.size(), items[c].submenu.size());
        for (std::size_t i = 0; i < items[c].submenu.size(); ++i) {
            EXPECT_EQ(made[c].submenu[i].command, items[c].submenu[i].command);
            EXPECT_EQ(made[c].submenu[i].text, items[c].submenu[i].text);
        }
    }
}

TEST(GridScreensGames, MenuTextsThatNameThePowerBallNameTheGamesBonus)
{
    static constexpr ui::MenuItemTemplate inner[] = {{702, "PowerBall Numbers"}};
    static constexpr ui::PopupTemplate cascade {"PowerBall", inner};
    static constexpr ui::MenuItemTemplate items[] = {{701, "Regular Numbers"}, {0, "PowerBall", &cascade}};
    static constexpr ui::PopupTemplate popups[] = {{"PowerBall Kind", items}};
    const ui::MenuTemplate tmpl {"test", popups};
    Game game = zemplor::testing::SeventyNumberGame();
    game.bonus_name = "Mega Ball";
    const Program program = fixture::ProgramWith(zemplor::testing::MakeHistory(game, 10));
    ui::Menu menu(tmpl);
    FitMenuToGame(menu, program);
    EXPECT_EQ(menu.popups()[0].title, "Mega Ball Kind");
    EXPECT_EQ(menu.popups()[0].items[0].text, "Regular Numbers");
    EXPECT_EQ(menu.popups()[0].items[1].text, "Mega Ball");
    EXPECT_EQ(menu.popups()[0].items[1].submenu[0].text, "Mega Ball Numbers");
}

// A bonus of digits 0..9 is kept by its place 1..10: each text that names a number of the kind
// shown writes the digit; the regular numbers keep theirs.
TEST(GridScreensGames, ADigitBonusIsWrittenAsTheDigit)
{
    const GameCatalog catalog = GameCatalog::Builtin();
    Program program = fixture::ProgramWith(GameHistory(*catalog.Find("lotto6aus49-2013")));
    const Game& game = program.history.game();
    ASSERT_EQ(game.bonus_min, 0);
    struct Case {
        const char* what;
        int kind;
        int place;
        std::string (*text)(Program&);
        const char* expected;
    };
    const auto patterns = [](Program& p) { return AnalysePatterns(p.history, p.state.NumberKind, p.state.TestedNumber).indicated; };
    const auto skipping = [](Program& p) { return AnalyseSkippingHabit(p.history, p.state).tested_text; };
    const auto entry_box = [](Program& p) { return EntryBoxText(p.history.game(), p.history.game().regular_count, p.state.TestedNumber); };
    const auto regular_box = [](Program& p) { return EntryBoxText(p.history.game(), 0, p.state.TestedNumber); };
    const Case cases[] = {
        {"Patterns' indicated number", PowerBall, 1, patterns, " 0 "},
        {"Patterns' indicated number", PowerBall, 10, patterns, " 9 "},
        {"Patterns' indicated number", Regular, 1, patterns, " 1 "},
        {"Skipping Habit's tested number", PowerBall, 1, skipping, " 0  "},
        {"Skipping Habit's tested number", PowerBall, 10, skipping, " 9  "},
        {"Skipping Habit's tested number", Regular, 10, skipping, "10  "},
        {"Enter New Data's bonus box", PowerBall, 1, entry_box, " 0"},
        {"Enter New Data's bonus box", PowerBall, 10, entry_box, " 9"},
        {"Enter New Data's regular box", PowerBall, 1, regular_box, " 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.what << ", kind " << c.kind << ", place " << c.place);
        program.state.NumberKind = c.kind;
        program.state.TestedNumber = c.place;
        EXPECT_EQ(c.text(program), c.expected);
    }

    // The Number to Test items follow the kind shown, there and back: 601 is the digit 0, then 1.
    for (std::string_view name : {"menu2", "menu9", "menu_2"}) {
        SCOPED_TRACE(name);
        program.state.NumberKind = Regular;
        ui::Menu menu(*resources::FindMenu(name));
        FitMenuToGame(menu, program);
        for (int kind : {PowerBall, Regular}) {
            program.state.NumberKind = kind;
            GreyNumbersOutsideKind(menu, program);
            const std::vector<ui::MenuItem>* items = nullptr;
            for (const ui::MenuPopup& popup : menu.popups())
                if (popup.title == resources::NumberToTestTitle)
                    items = &popup.items;
            ASSERT_NE(items, nullptr);
            const std::vector<ui::MenuItem>& first = items->front().submenu;
            const std::vector<ui::MenuItem>& second = (*items)[1].submenu;
            EXPECT_EQ(first.front().command, 601);
            EXPECT_EQ(first.front().text, kind == PowerBall ? "0" : "1");
            EXPECT_EQ(items->front().text.substr(0, 4), kind == PowerBall ? "   0" : "   1");
            EXPECT_EQ(second[2].text, kind == PowerBall ? "  9" : "10");
            EXPECT_EQ(second[2].enabled, true);
            EXPECT_EQ(second[3].enabled, kind == Regular);
        }
    }
}

TEST(GridScreensGames, TheTestedNumberWrapsAndClampsOverTheKindsRange)
{
    for (const GameCase& g : Games()) {
        SCOPED_TRACE(g.name);
        Driver driver(Driver::Options {36000, std::filesystem::path {}});
        driver.program().history = g.history;
        const Game& game = driver.program().history.game();
        // The bonus kind's numbers by their places in its range (a range from 0 has one more).
        const int r = game.regular_max, b = game.NumberCount(PowerBall);
        ProgramState& state = driver.program().state;
        const auto run = [&](const std::string& verb, int id) {
            std::ostringstream out;
            ASSERT_EQ(driver.Step({verb, std::to_string(id)}, out), "");
        };
        run("button", 1008); // the Skipping Habit Table: Number to Test, DN, UP and both kinds
        auto* screen = driver.Front();
        ASSERT_NE(screen, nullptr);
        const auto* bonus_button = dynamic_cast<const ui::PushButton*>(screen->control(1012));
        ASSERT_NE(bonus_button, nullptr);
        EXPECT_EQ(bonus_button->text(), game.bonus_name + " Numbers");

        run("command", 600 + r);
        EXPECT_EQ(state.TestedNumber, r);
        run("command", 600 + r + 1); // not an item of this game
        EXPECT_EQ(state.TestedNumber, r);
        run("button", 1016);
        EXPECT_EQ(state.TestedNumber, 1);
        run("button", 1015);
        EXPECT_EQ(state.TestedNumber, r);

        EXPECT_EQ(bonus_button->enabled(), game.HasBonus());
        if (!game.HasBonus()) {
            // No bonus kind: the greyed button's command changes nothing.
            run("command", 1012);
            EXPECT_EQ(state.NumberKind, Regular);
            EXPECT_EQ(state.TestedNumber, r);
            continue;
        }
        run("button", 1012); // the bonus kind: the tested number comes into its range
        EXPECT_EQ(state.NumberKind, PowerBall);
        EXPECT_EQ(state.TestedNumber, std::min(r, b));
        EXPECT_EQ(screen->menu()->is_enabled(600 + r), r <= b);
        if (b > 1) {
            run("command", 600 + b - 1);
            EXPECT_EQ(state.TestedNumber, b - 1);
        }
        run("command", 600 + r); // greyed while the bonus kind is shown, unless it is in range
        EXPECT_EQ(state.TestedNumber, r <= b ? r : std::max(b - 1, 1));
        run("command", 600 + b);
        run("button", 1016);
        EXPECT_EQ(state.TestedNumber, 1);
        run("button", 1015);
        EXPECT_EQ(state.TestedNumber, b);

        run("button", 1011); // back to the regular kind: the number stays, every item is enabled
        EXPECT_EQ(state.TestedNumber, b);
        EXPECT_EQ(screen->menu()->is_enabled(600 + r), true);
    }
}

// --- the built-in games, from their data files ----------------------------------------------

struct FileDrawing {
    CivilDate date;
    DrawRecord draw;
};

// data/games/ID.txt read here: one drawing a line, "YYYY-MM-DD r1 .. rk b1 .. bm", each bonus
// number kept as its place in the game's range (as the record keeps it).
std::vector<FileDrawing> ReadDataFile(const Game& game)
{
    std::vector<FileDrawing> out;
    std::ifstream in(std::string(ZEMPLOR_SOURCE_DIR) + "/data/games/" + game.id + ".txt");
    EXPECT_TRUE(in.good()) << game.id;
    for (std::string line; std::getline(in, line);) {
        FileDrawing d;
        std::istringstream fields(line);
        char dash = 0;
        fields >> d.date.year >> dash >> d.date.month >> dash >> d.date.day;
        std::vector<int> n;
        for (int v; fields >> v;)
            n.push_back(v);
        if (int(n.size()) != game.NumbersPerDrawing())
            continue;
        for (std::size_t i = 0; i < n.size(); ++i)
            d.draw.n[i] = std::uint8_t(int(i) < game.regular_count ? n[i] : n[i] - game.bonus_min + 1);
        out.push_back(d);
    }
    return out;
}

TEST(GridScreensGames, BuiltinGamesShowTheFiguresOfTheirDataFiles)
{
    const int weeks[] = {0, 104, 52, 26, 13, 6};
    int files = 0;
    const GameCatalog catalog = GameCatalog::Builtin();
    for (const CatalogGame& g : catalog.Games()) {
        if (g.game.id == DefaultGameId)
            continue;
        SCOPED_TRACE(g.game.id);
        ++files;
        const std::vector<FileDrawing> file = ReadDataFile(g.game);
        ASSERT_GT(file.size(), 3U);
        const int count = int(file.size());
        // The draw days of today: those of the file's last week.
        const std::chrono::sys_days last {Ymd(file.back().date)};
        int per_week = 0;
        WeekdaySet days = 0;
        for (const FileDrawing& d : file)
            if (std::chrono::sys_days {Ymd(d.date)} > last - std::chrono::days {7}) {
                ++per_week;
                days = WeekdaySet(days | (1 << std::chrono::weekday {std::chrono::sys_days {Ymd(d.date)}}.c_encoding()));
            }
        std::chrono::sys_days next = last + std::chrono::days {1};
        while (!(days & (1 << std::chrono::weekday {next}.c_encoding())))
            next += std::chrono::days {1};
        const std::chrono::year_month_day next_ymd {next};
        const CivilDate next_day {int(next_ymd.year()), int(unsigned(next_ymd.month())), int(unsigned(next_ymd.day()))};

        Program program = fixture::ProgramWith(GameHistory(g));
        const History& h = program.history;
        ASSERT_EQ(h.DrawCount(), count);

        // Skipping Habit: the gaps of a few numbers of each kind over every period, and the labels.
        std::vector<DrawRecord> draws;
        for (const FileDrawing& d : file)
            draws.push_back(d.draw);
        const ArchiveTable archive(draws);
        for (int kind : {Regular, PowerBall}) {
            const int top = g.game.NumberCount(kind);
            for (int p = 1; p <= 6; ++p) {
                const int period = p == 6 ? count : std::min(weeks[p] * per_week, count);
                for (int n : {1, top / 2, top}) {
                    Selection sel;
                    sel.NumberKind = kind;
                    sel.TestedNumber = n;
                    sel.TimePeriod = p;
                    EXPECT_EQ(AnalyseSkippingHabit(h, sel).gaps, Skips(g.game, archive, kind, n, period))
                        << "kind " << kind << " number " << n << " period " << p;
                }
                if (p <= 5) {
                    EXPECT_NE(SkipPeriodLabels(h)[std::size_t(p)].find(" - " + std::to_string(period) + " Draws"), std::string::npos);
                }
            }
        }
        const CivilDate first = file.front().date;
        EXPECT_NE(SkipPeriodLabels(h)[6].find(std::string(MonthNames[std::size_t(first.month)]) + ' ' + std::to_string(first.day)
                      + ", " + std::to_string(first.year)),
            std::string::npos);

        // Patterns: two years of the schedule of today, the latest drawing in the last column.
        const int two_years = std::min(104 * per_week, count);
        EXPECT_EQ(h.TwoYear().Draws(), two_years);
        for (int kind : {Regular, PowerBall}) {
            PatternsType().open(program);
            program.state.NumberKind = kind;
            const int first_p = FirstPosition(g.game, kind), last_p = LastPosition(g.game, kind);
            program.state.TestedNumber = file.back().draw(first_p);
            const gfx::Framebuffer fb = Paint(PatternsType(), program);
            const PatternsGrid grid = PatternsGridFor(h, kind);
            for (int p = first_p; p <= last_p; ++p) {
                const gfx::Rect box = grid.MarkBox(two_years, file.back().draw(p));
                EXPECT_EQ(fb.pixel(box.left, box.top), p == first_p ? palette::Red : palette::Black);
            }
            if (first_p > last_p)
                continue;
            // The oldest drawing of the two years in the first column.
            const DrawRecord& oldest = file[std::size_t(count - two_years)].draw;
            const gfx::Rect box = grid.MarkBox(1, oldest(kind == Regular ? 3 : first_p));
            EXPECT_NE(fb.pixel(box.left, box.top), palette::LightGrey);
        }

        // The data-entry calendar: from the first drawing of the two years to the next one's day.
        OpenEntrySelect(program);
        for (int k = 0; k < h.TwoYear().Draws() / 8 + 2; ++k)
            MoveDrawCursor(program, 1023);
        CalendarView view = CalendarViewOf(program);
        const FileDrawing& oldest = file[std::size_t(count - two_years)];
        for (int p = 1; p <= g.game.NumbersPerDrawing(); ++p)
            EXPECT_EQ(view.numbers[std::size_t(p - 1)], oldest.draw(p));
        EXPECT_NE(view.date_line.find(WeekdayName(oldest.date) + ' ' + std::string(MonthNames[std::size_t(oldest.date.month)])
                      + ' ' + DayText(oldest.date.day) + ", " + std::to_string(oldest.date.year)),
            std::string::npos)
            << view.date_line;
        for (int k = 0; k < 60; ++k)
            MoveDrawCursor(program, 1024);
        view = CalendarViewOf(program);
        EXPECT_EQ(program.state.DrawCursor, count);
        EXPECT_EQ(h.DateOf(count), next_day);
        EXPECT_NE(view.date_line.find(WeekdayName(next_day) + ' ' + std::string(MonthNames[std::size_t(next_day.month)])),
            std::string::npos)
            << view.date_line;
    }
    EXPECT_EQ(files, 23);
}

} // namespace
