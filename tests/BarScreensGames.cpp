// The bar-chart screens (Frequency Analyzer, Regression Analyzer, Conjunction Analyzer, 'OVERDUE'
// Chart, Frequency Chart, Trend Graph) for games of other ranges, schedules and history lengths:
// every text apart from the others and inside the screen, a bar and a label for every number of
// the kind in its own column, a click on a number's bar or label picking that number, and the
// figures equal to counts made here straight from the drawings.

#include "AnalysisFixture.h"
#include "BarScreensTextCheck.h"
#include "DailyGame.h"
// After the gtest helpers, whose `testing` it would hide.
#include "GameFixture.h"
#include "analyses/BarLayout.h"
#include "analyses/ConjunctionAnalysis.h"
#include "analyses/FrequencyAnalysis.h"
#include "analyses/FrequencyChartAnalysis.h"
#include "analyses/GameTexts.h"
#include "analyses/OverdueAnalysis.h"
#include "analyses/RegressionAnalysis.h"
#include "analyses/TrendGraphAnalysis.h"
#include "history/PeriodTable.h"
#include "history/TextPadding.h"
#include "platform/font/BitmapFont.h"
#include "screens/ConjunctionAnalyzerScreen.h"
#include "screens/FrequencyAnalyzerScreen.h"
#include "screens/FrequencyChartScreen.h"
#include "screens/OverdueChartScreen.h"
#include "screens/RegressionAnalyzerScreen.h"
#include "screens/TrendGraphScreen.h"
#include "platform/ui/PushButton.h"
#include "shell/Driver.h"
#include "store/GameCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace zemplor;
using namespace zemplor::fixture;
namespace games = zemplor::testing;

namespace {

// What a game's figures are counted from here: its drawings and their dates as the data file
// lists them (or as the test made them up), not as the program's tables hold them.
struct Drawings {
    std::vector<DrawRecord> draws;
    std::vector<CivilDate> dates;
};

struct GameCase {
    std::string name;
    History history;
    Drawings drawings;
};

// Drawings of the game's shape, from a fixed seed, on the game's schedule from its first
// drawing: k different regular numbers, then m different bonus numbers (never one of the
// regular ones when they come from the same drum), each kept as its place in its range.
GameCase RandomGame(std::string name, const Game& game, int count, unsigned long seed = 12345)
{
    auto next = [&seed](int m) {
        seed = seed * 6364136223846793005UL + 1442695040888963407UL;
        return int((seed >> 33) % unsigned(m)) + 1;
    };
    Drawings d;
    CivilDate date = game.first_draw;
    const int k_count = game.regular_count;
    const int places = game.bonus_max - game.bonus_min + 1;
    for (int k = 0; k < count; ++k) {
        DrawRecord r;
        for (int got = 0; got < k_count;) {
            const int v = next(game.regular_max);
            if (std::find(r.n.begin(), r.n.begin() + got, v) == r.n.begin() + got)
                r.n[std::size_t(got++)] = std::uint8_t(v);
        }
        for (int got = 0; got < game.bonus_count;) {
            const int v = next(places);
            const auto taken_from = game.bonus_same_drum ? r.n.begin() : r.n.begin() + k_count;
            if (std::find(taken_from, r.n.begin() + k_count + got, v) == r.n.begin() + k_count + got)
                r.n[std::size_t(k_count + got++)] = std::uint8_t(v);
        }
        d.draws.push_back(r);
        d.dates.push_back(date);
        date = game.schedule.NextAfter(date);
    }
    return {std::move(name), History(game, ArchiveTable(d.draws), d.dates), d};
}

// A user's game drawn every day, read from its definition and history files: more drawings in
// two years (728) than the charts have pixels.
GameCase DailyGameCase(int count)
{
    fixture::TempDir dir;
    const GameCatalog catalog = fixture::DailyGameCatalog(dir, count);
    const CatalogGame& game = *catalog.Find(fixture::DailyGameId);
    return {"daily, " + std::to_string(count) + " drawings", GameHistory(game), {game.draws, game.dates}};
}

// The narrowest game: all five regular numbers in every drawing, a bonus of 1 only.
Game FiveNumberGame()
{
    return games::MakeGame(5, 1, DrawSchedule({{{2020, 1, 1}, WednesdaySaturday}}), {2020, 1, 1});
}

// A bonus name of the 20 characters a game's definition may give it, of the widest letters.
Game LongNamedGame()
{
    Game game = games::SeventyNumberGame();
    game.bonus_name = "WWWWWWWWWW MMMMMMMMM";
    return game;
}

// A game of another shape made up here: k of 1..R and m bonus numbers of low..B (B = 0: of the
// same drum).
Game ShapedGame(int k, int regular_max, int m, int low, int bonus_max)
{
    Game game = games::MakeGame(regular_max, bonus_max == 0 ? regular_max : bonus_max,
                                DrawSchedule({{{2020, 1, 1}, WednesdaySaturday}}), {2020, 1, 1});
    game.regular_count = k;
    game.bonus_count = m;
    game.bonus_min = low;
    game.bonus_same_drum = bonus_max == 0;
    game.bonus_name = m == 0 ? "Bonus" : bonus_max == 0 ? "Bonus Ball" : "Lucky Stars";
    return game;
}

// "YYYY-MM-DD r1 .. rk b1 .. bm" lines; each bonus number kept as its place in the game's range.
Drawings ReadDrawings(const std::string& path, const Game& game, int most = 1 << 30)
{
    std::ifstream in(std::string(ZEMPLOR_SOURCE_DIR) + "/" + path);
    EXPECT_TRUE(in) << path;
    Drawings d;
    std::string line;
    while (int(d.draws.size()) < most && std::getline(in, line)) {
        CivilDate date;
        std::vector<int> n;
        std::istringstream fields(line);
        char dash = 0;
        fields >> date.year >> dash >> date.month >> dash >> date.day;
        for (int v; fields >> v;)
            n.push_back(v);
        if (int(n.size()) != game.regular_count + game.bonus_count)
            continue;
        DrawRecord r;
        for (std::size_t p = 0; p < n.size(); ++p)
            r.n[p] = std::uint8_t(int(p) < game.regular_count ? n[p] : n[p] - game.bonus_min + 1);
        d.draws.push_back(r);
        d.dates.push_back(date);
    }
    return d;
}

// Every built-in game with the program's own history of it, and the drawings of its data file.
std::vector<GameCase> BuiltinGameCases()
{
    std::vector<GameCase> out;
    const GameCatalog catalog = GameCatalog::Builtin();
    for (const CatalogGame& g : catalog.Games()) {
        const std::string file = g.game.id == DefaultGameId ? "data/draws-1992-1997.txt" : "data/games/" + g.game.id + ".txt";
        out.push_back({g.game.id, GameHistory(g), ReadDrawings(file, g.game)});
    }
    return out;
}

const std::vector<GameCase>& Games()
{
    static const std::vector<GameCase> games = [] {
        std::vector<GameCase> g = BuiltinGameCases();
        Drawings first = ReadDrawings("data/draws-1992-1997.txt", DefaultGame(), 3);
        g.push_back({"1992, 3 drawings", History(ArchiveTable(first.draws)), first});
        g.push_back(RandomGame("70 numbers", games::SeventyNumberGame(), 400));
        g.push_back(RandomGame("3 a week", games::ThreeDrawsAWeekGame(), 1000));
        g.push_back(RandomGame("5 numbers, bonus of 1", FiveNumberGame(), 120));
        for (int n : {0, 1, 2, 3})
            g.push_back(RandomGame("70 numbers, " + std::to_string(n) + " drawings", games::SeventyNumberGame(), n));
        g.push_back(RandomGame("3 a week, 3 drawings", games::ThreeDrawsAWeekGame(), 3));
        g.push_back(RandomGame("the longest bonus name", LongNamedGame(), 250));
        g.push_back(DailyGameCase(800));
        g.push_back(DailyGameCase(3));
        g.push_back(RandomGame("6 of 49 + a bonus ball of the same drum", ShapedGame(6, 49, 1, 1, 0), 300));
        g.push_back(RandomGame("5 of 50 + 2 of 12", ShapedGame(5, 50, 2, 1, 12), 300));
        g.push_back(RandomGame("7 of 47 + 3 of the same drum", ShapedGame(7, 47, 3, 1, 0), 300));
        g.push_back(RandomGame("7 of 50, no bonus", ShapedGame(7, 50, 0, 1, 50), 300));
        g.push_back(RandomGame("6 of 49 + a digit 0..9", ShapedGame(6, 49, 1, 0, 9), 300));
        g.push_back(RandomGame("7 of 47 + 3 of the same drum, 2 drawings", ShapedGame(7, 47, 3, 1, 0), 2));
        return g;
    }();
    return games;
}

// The weekday of a date of the Gregorian calendar (Sakamoto's method), 0 Sunday.
int DayOfWeek(CivilDate d)
{
    static constexpr int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int y = d.month < 3 ? d.year - 1 : d.year;
    return (y + y / 4 - y / 100 + y / 400 + t[d.month - 1] + d.day) % 7;
}

// Counts made here from the drawings alone.

constexpr int PeriodWeeks[] = {0, 104, 52, 26, 13, 6};

int DrawsPerWeek(const History& h) { return h.game().schedule.CurrentDrawsPerWeek(); }

// The drawings of period p: its weeks of the current schedule, at most the drawings there are.
int PeriodLength(const History& h, int p) { return std::min(PeriodWeeks[p] * DrawsPerWeek(h), h.DrawCount()); }

// Whether a drawing holds place n of a kind: the regular numbers are positions 1..k of the
// record, the bonus ones k + 1..k + m, each as its place in its range.
bool Holds(const Game& game, const DrawRecord& r, int kind, int n)
{
    const int first = kind == PowerBall ? game.regular_count + 1 : 1;
    const int count = kind == PowerBall ? game.bonus_count : game.regular_count;
    for (int p = first; p < first + count; ++p)
        if (r(p) == n)
            return true;
    return false;
}

// The numbers of a kind a drawing has, and how many there are of it.
int PerDraw(const Game& game, int kind) { return kind == PowerBall ? game.bonus_count : game.regular_count; }
int Places(const Game& game, int kind) { return kind == PowerBall ? game.bonus_max - game.bonus_min + 1 : game.regular_max; }

// How many of the drawings first..last hold n, for n = 0..numbers.
std::vector<int> Counts(const GameCase& g, int first, int last, int kind)
{
    const int numbers = Places(g.history.game(), kind);
    std::vector<int> counts(std::size_t(numbers) + 1, 0);
    for (int k = std::max(first, 0); k <= last; ++k)
        for (int n = 1; n <= numbers; ++n)
            counts[std::size_t(n)] += Holds(g.history.game(), g.drawings.draws[std::size_t(k)], kind, n);
    return counts;
}

// The lowest number of a kind: the label of its first column.
int FirstNumber(const GameCase& g, int kind) { return kind == PowerBall ? g.history.game().bonus_min : 1; }

std::string DrawsText(int draws) { return std::to_string(draws) + (draws == 1 ? " Draw" : " Draws"); }

ProgramState StateFor(int screen_state, int kind, int period, int tested, int cursor)
{
    ProgramState s;
    s.ScreenState = screen_state;
    s.NumberKind = kind;
    s.TimePeriod = period;
    s.TestedNumber = tested;
    s.DrawCursor = cursor;
    return s;
}

using PaintWithTexts = void (*)(gfx::DeviceContext&, Program&, TextLog*);

gfx::Framebuffer RenderWithTexts(PaintWithTexts paint, Program& program, TextLog& log)
{
    gfx::Framebuffer fb(638, 440, palette::LightGrey);
    gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
    paint(dc, program, &log);
    return fb;
}

// Every text where it stands, unless a line of the chart may cross it.
void ExpectTextsShown(const gfx::Framebuffer& fb, const TextLog& log)
{
    for (const WrittenText& t : log)
        EXPECT_TRUE(ShownWhole(fb, t, palette::LightGrey));
}

// The labels and bars of the numbers 1..columns.count: each number's label (two digits, one
// under the other) and bar in its own column inside x 45..629, and no bar beyond them.
void ExpectNumberColumns(const gfx::Framebuffer& fb, const TextLog& log, const AreaDivision& columns, gfx::Color bar,
    int without = 0, int first_number = 1)
{
    ASSERT_GE(columns.step, LabelWidth + 1) << "the labels of " << columns.count << " numbers would touch";
    int bar_pixels = 0;
    for (int x = 41; x < 634; ++x)
        bar_pixels += fb.pixel(x, BarBase) == bar;
    const int bars = columns.count - (without >= 1 && without <= columns.count ? 1 : 0);
    EXPECT_EQ(bar_pixels, 3 * bars);
    for (int n = 1; n <= columns.count; ++n) {
        SCOPED_TRACE(::testing::Message() << "number " << n);
        const gfx::Rect column {columns.At(n), 0, columns.At(n) + columns.step, 440};
        EXPECT_GE(column.left, NumberAreaLeft);
        EXPECT_LE(column.right, NumberAreaLeft + NumberAreaWidth);
        const int x = BarX(columns, n);
        EXPECT_TRUE(column.contains(gfx::Point {x - 1, BarBase}) && column.contains(gfx::Point {x + 1, BarBase}));
        if (n != without) {
            EXPECT_EQ(fb.pixel(x, BarBase), bar);
        }
        const std::string label = NumberText(n + first_number - 1, 2);
        for (int i = 0; i < 2; ++i) {
            const int y = i == 0 ? LabelTop : LabelSecondTop;
            auto it = std::find_if(log.begin(), log.end(), [&](const WrittenText& t) { return t.cell.left == LabelX(columns, n) && t.cell.top == y; });
            ASSERT_NE(it, log.end()) << "no label character at y " << y;
            EXPECT_EQ(it->text, label.substr(std::size_t(i), 1));
            EXPECT_TRUE(column.contains(it->cell)) << it->cell;
        }
    }
}

} // namespace

TEST(BarScreensGames, FrequencyAnalyzer)
{
    const ScreenType& type = FrequencyAnalyzerType();
    for (const GameCase& g : Games()) {
        for (int kind : {Regular, PowerBall}) {
            for (int period = 1; period <= 5; ++period) {
                SCOPED_TRACE(::testing::Message() << g.name << ", kind " << kind << ", period " << period);
                Program program = ProgramWith(g.history);
                program.state = StateFor(FrequencyAnalyzerScreen, kind, period, 1, 0);
                TextLog log;
                gfx::Framebuffer fb = RenderWithTexts(frequency_analyzer::PaintWithTexts, program, log);
                EXPECT_TRUE(TextsApartAndInside(log, BoxInside, ButtonRects(type)));
                ExpectTextsShown(fb, log);
                ExpectNumberColumns(fb, log, NumberColumns(g.history.NumberCount(kind)), palette::Purple, 0, FirstNumber(g, kind));

                const int draws = PeriodLength(g.history, period);
                FrequencyAnalysis a = AnalyzeFrequency(g.history.TwoYear(), period, kind);
                std::vector<int> counts = Counts(g, g.history.DrawCount() - draws, g.history.DrawCount() - 1, kind);
                EXPECT_EQ(std::vector<int>(a.counts.begin() + 1, a.counts.begin() + int(counts.size())),
                    std::vector<int>(counts.begin() + 1, counts.end()));
                EXPECT_EQ(PeriodTitle(period, g.history.TwoYear()),
                    std::string(PeriodTable::MenuText(period)) + " - " + DrawsText(draws));
            }
        }
    }
}

// The count axis of another game labels no value so near the lowest count that the two labels
// touch: with bonus counts 53 and 92 (8 pixels a count, every third labelled), 54 would stand
// 8 pixels above 53. Its tick stays, unlabelled.
TEST(BarScreensGames, FrequencyAxisLabelsNeverTouch)
{
    const Game game = games::MakeGame(10, 2, DrawSchedule({{{2020, 1, 1}, WednesdaySaturday}}), {2020, 1, 1});
    std::vector<DrawRecord> draws;
    std::vector<CivilDate> dates;
    CivilDate date = game.first_draw;
    for (int k = 0; k < 145; ++k) {
        draws.push_back(DrawRecord {{1, 2, 3, 4, 5, std::uint8_t(k < 53 ? 1 : 2)}});
        dates.push_back(date);
        date = game.schedule.NextAfter(date);
    }
    Program program = ProgramWith(History(game, ArchiveTable(draws), dates));
    program.state = StateFor(FrequencyAnalyzerScreen, PowerBall, 1, 1, 0);

    const FrequencyAnalysis a = AnalyzeFrequency(program.history.TwoYear(), 1, PowerBall, true);
    ASSERT_EQ(a.lowest, 53);
    ASSERT_EQ(a.scale, 8);
    ASSERT_EQ(a.step, 3);
    ASSERT_FALSE(a.ticks.empty());
    EXPECT_EQ(a.ticks[0], (CountAxisTick {8, 54, false}));
    EXPECT_TRUE(a.ticks[3].labelled); // 57, 32 pixels up
    // The default game keeps the labels its axis always had.
    EXPECT_TRUE(AnalyzeFrequency(program.history.TwoYear(), 1, PowerBall, false).ticks[0].labelled);

    TextLog log;
    RenderWithTexts(frequency_analyzer::PaintWithTexts, program, log);
    EXPECT_TRUE(TextsApartAndInside(log, BoxInside, ButtonRects(FrequencyAnalyzerType())));
    std::vector<gfx::Rect> labels;
    for (const WrittenText& t : log)
        if (t.cell.left == 8)
            labels.push_back(t.cell);
    ASSERT_GE(labels.size(), 2u);
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(labels[i].intersects(labels[j])) << labels[i] << " and " << labels[j];
}

TEST(BarScreensGames, ConjunctionAnalyzer)
{
    const ScreenType& type = ConjunctionAnalyzerType();
    std::set<int> clicked;
    for (const GameCase& g : Games()) {
        const int numbers = g.history.NumberCount(Regular);
        const AreaDivision columns = NumberColumns(numbers);
        for (int period = 1; period <= 5; ++period) {
            for (int tested : {1, (numbers + 1) / 2, numbers}) {
                SCOPED_TRACE(::testing::Message() << g.name << ", period " << period << ", number " << tested);
                Program program = ProgramWith(g.history);
                type.open(program);
                program.state.TimePeriod = period;
                program.state.TestedNumber = tested;
                TextLog log;
                gfx::Framebuffer fb = RenderWithTexts(conjunction_analyzer::PaintWithTexts, program, log);
                EXPECT_TRUE(TextsApartAndInside(log, BoxInside, ButtonRects(type)));
                ExpectTextsShown(fb, log);
                ExpectNumberColumns(fb, log, columns, palette::Navy, tested);

                // With the tested number counted over the drawings that hold it.
                const int draws = PeriodLength(g.history, period);
                std::vector<int> counts(std::size_t(numbers) + 1, 0);
                int drawn = 0;
                for (int k = g.history.DrawCount() - draws; k < g.history.DrawCount(); ++k) {
                    if (!Holds(g.history.game(), g.drawings.draws[std::size_t(k)], Regular, tested))
                        continue;
                    ++drawn;
                    for (int n = 1; n <= numbers; ++n)
                        counts[std::size_t(n)] += n != tested && Holds(g.history.game(), g.drawings.draws[std::size_t(k)], Regular, n);
                }
                ConjunctionAnalysis a = AnalyzeConjunction(g.history.TwoYear(), period, tested);
                EXPECT_EQ(a.drawn, drawn);
                EXPECT_EQ(std::vector<int>(a.counts.begin() + 1, a.counts.begin() + numbers + 1),
                    std::vector<int>(counts.begin() + 1, counts.end()));
            }
        }
        // A click on a number's bar or its label tests that number, and so does any x of its
        // column; once for each size of the regular numbers.
        if (!clicked.insert(numbers).second)
            continue;
        SCOPED_TRACE(g.name);
        Program program = ProgramWith(g.history);
        for (int n = 1; n <= numbers; ++n) {
            for (gfx::Point at : {gfx::Point {BarX(columns, n), BarBase - 1}, gfx::Point {LabelX(columns, n) + 3, LabelSecondTop + 7}}) {
                type.open(program);
                program.state.TestedNumber = n == 1 ? 2 : 1;
                ASSERT_EQ(type.mouse(program, at, MouseButton::Left), MouseRepaintsChart) << at;
                Render(type.paint, program);
                EXPECT_EQ(program.state.TestedNumber, n) << "click at " << at;
            }
            for (int x = columns.At(n); x < columns.At(n) + columns.step; ++x)
                EXPECT_EQ(NumberUnderClick(x, numbers), n) << x;
        }
        // Beside the columns a click takes the nearest number, never one off the chart.
        EXPECT_EQ(NumberUnderClick(NumberAreaLeft, numbers), 1);
        EXPECT_EQ(NumberUnderClick(NumberAreaLeft + NumberAreaWidth - 1, numbers), numbers);
    }
}

TEST(BarScreensGames, OverdueChart)
{
    const ScreenType& type = OverdueChartType();
    for (const GameCase& g : Games()) {
        for (int kind : {Regular, PowerBall}) {
            SCOPED_TRACE(::testing::Message() << g.name << ", kind " << kind);
            Program program = ProgramWith(g.history);
            type.open(program);
            program.state.NumberKind = kind;
            TextLog log;
            gfx::Framebuffer fb = RenderWithTexts(overdue_chart::PaintWithTexts, program, log);
            EXPECT_TRUE(TextsApartAndInside(log, BoxInside, ButtonRects(type)));
            ExpectTextsShown(fb, log);
            ExpectNumberColumns(fb, log, NumberColumns(g.history.NumberCount(kind)), palette::Maroon, 0, FirstNumber(g, kind));

            // Segment s holds the drawings of period s that period s + 1 does not; its counts per
            // week of period s against the expected share, weighed by s.
            const int numbers = g.history.NumberCount(kind);
            const double expected = double(PerDraw(g.history.game(), kind)) / numbers;
            std::vector<double> scores(std::size_t(numbers) + 1, 0.0);
            for (int s = 1; s <= 5; ++s) {
                const int from = g.history.DrawCount() - PeriodLength(g.history, s);
                const int to = s < 5 ? g.history.DrawCount() - PeriodLength(g.history, s + 1) : g.history.DrawCount();
                const double weeks = double(PeriodLength(g.history, s)) / DrawsPerWeek(g.history);
                if (weeks == 0)
                    continue;
                std::vector<int> counts = Counts(g, from, to - 1, kind);
                for (int n = 1; n <= numbers; ++n)
                    scores[std::size_t(n)] -= (counts[std::size_t(n)] / weeks - expected) * s;
            }
            OverdueAnalysis a = AnalyzeOverdue(g.history.TwoYear(), kind);
            for (int n = 1; n <= numbers; ++n) {
                EXPECT_NEAR(a.raw_scores[std::size_t(n)], scores[std::size_t(n)], 1e-9) << n;
                EXPECT_GE(a.heights[std::size_t(n)], 0);
                EXPECT_LE(a.heights[std::size_t(n)], 331);
            }
        }
    }
}

TEST(BarScreensGames, RegressionAnalyzer)
{
    const ScreenType& type = RegressionAnalyzerType();
    for (const GameCase& g : Games()) {
        for (int kind : {Regular, PowerBall}) {
            const int numbers = g.history.NumberCount(kind);
            for (int tested : {1, (numbers + 1) / 2, numbers}) {
                SCOPED_TRACE(::testing::Message() << g.name << ", kind " << kind << ", number " << tested);
                Program program = ProgramWith(g.history);
                type.open(program);
                program.state.NumberKind = kind;
                program.state.TestedNumber = tested;
                TextLog log;
                RenderWithTexts(regression_analyzer::PaintWithTexts, program, log);
                EXPECT_TRUE(TextsApartAndInside(log, BoxInside, ButtonRects(type)));

                RegressionAnalysis a = AnalyzeRegression(g.history.TwoYear(), tested, kind);
                EXPECT_EQ(a.expected_text, ExpectedShareText(PerDraw(g.history.game(), kind), numbers));
                const int draws = g.history.TwoYear().Draws();
                // One place on the time axis per drawing of the two years, 7..630, apart from
                // the next; more drawings than pixels share them, in order, none left out.
                for (int i = 1; i <= draws; ++i) {
                    const int x = DrawingX(a.columns, i);
                    EXPECT_GE(x - DrawingPenWidth(a.columns) + 1, 7);
                    EXPECT_LE(x, 630);
                    if (i > 1 && draws <= 624) {
                        EXPECT_GE(x - DrawingX(a.columns, i - 1), DrawingPenWidth(a.columns) + 1);
                    } else if (i > 1) {
                        EXPECT_GE(x - DrawingX(a.columns, i - 1), 0);
                        EXPECT_LE(x - DrawingX(a.columns, i - 1), 1);
                    }
                    EXPECT_EQ(a.drawn[std::size_t(i)], Holds(g.history.game(), g.drawings.draws[std::size_t(g.history.DrawCount() - draws + i - 1)], kind, tested));
                }
                if (draws > 624) {
                    EXPECT_EQ(DrawingX(a.columns, 1), 7);
                    EXPECT_EQ(DrawingX(a.columns, draws), 630);
                }
                for (int p = 1; p <= 5; ++p) {
                    const RegressionPeriod& s = a.periods[std::size_t(p - 1)];
                    const int length = PeriodLength(g.history, p);
                    ASSERT_EQ(s.draws, length);
                    std::vector<int> counts = Counts(g, g.history.DrawCount() - length, g.history.DrawCount() - 1, kind);
                    if (length == 0) {
                        EXPECT_EQ(s.frequency_text, "--.--%");
                        EXPECT_FALSE(s.has_line);
                        continue;
                    }
                    const int count = tested <= numbers ? counts[std::size_t(tested)] : 0;
                    EXPECT_DOUBLE_EQ(s.mean_y, double(count) / length);
                    EXPECT_TRUE(std::isfinite(s.slope) && std::isfinite(s.factor));
                    EXPECT_EQ(s.has_line, length >= 2);
                    EXPECT_EQ(s.correlation.has_value(), count > 0 && count < length);
                    EXPECT_EQ(s.line_x0, DrawingX(a.columns, draws - length + 1));
                }
            }
        }
    }
}

// A short history of another game gives figures longer than the default game's fields: two
// drawings give a slope of 1 and a correlation of 1, one number in every drawing 100 %. Each
// shows whole, apart from the texts beside it.
TEST(BarScreensGames, RegressionFiguresOfShortHistoriesShowWhole)
{
    struct Case {
        const char* name;
        std::vector<int> with_7; // which drawings hold regular number 7, oldest first
        const char* factor;
        const char* correlation;
        const char* square;
        const char* frequency;
    };
    const Case cases[] = {
        {"drawn in the latest of two", {0, 1}, "1000.00", "  1.0000", "{100.000%}", "50.00%"},
        {"drawn in the older of two", {1, 0}, "-1000.00", " -1.0000", "{100.000%}", "50.00%"},
        {"drawn in all of three", {1, 1, 1}, "   0.00", "  --.---", "{--.---%}", "100.00%"},
        {"drawn in the first of three", {1, 0, 0}, "-500.00", " -0.8660", "{75.000%}", "33.33%"},
    };
    const ScreenType& type = RegressionAnalyzerType();
    const Game game = games::SeventyNumberGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DrawRecord> draws;
        std::vector<CivilDate> dates;
        CivilDate date = game.first_draw;
        for (int held : c.with_7) {
            draws.push_back(DrawRecord {{std::uint8_t(held ? 7 : 8), 9, 10, 11, 12, 1}});
            dates.push_back(date);
            date = game.schedule.NextAfter(date);
        }
        Program program = ProgramWith(History(game, ArchiveTable(draws), dates));
        type.open(program);
        program.state.TestedNumber = 7;
        TextLog log;
        RenderWithTexts(regression_analyzer::PaintWithTexts, program, log);
        EXPECT_TRUE(TextsApartAndInside(log, BoxInside, ButtonRects(type)));
        // Every period holds the whole history.
        for (int p = 1; p <= 5; ++p) {
            const int y = 15 * p + 3;
            auto at = [&](int x) {
                for (const WrittenText& t : log)
                    if (t.cell.left == x && t.cell.top == y)
                        return t.text;
                return std::string("(none)");
            };
            EXPECT_EQ(at(205), c.factor) << p;
            EXPECT_EQ(at(310), c.correlation) << p;
            EXPECT_EQ(at(370), c.square) << p;
            EXPECT_EQ(at(510), c.frequency) << p;
        }
    }
}

TEST(BarScreensGames, FrequencyChart)
{
    const ScreenType& type = FrequencyChartType();
    for (const GameCase& g : Games()) {
        const int latest = std::max(g.history.LatestDraw(), 0);
        for (int kind : {Regular, PowerBall}) {
            for (int cursor : {0, latest / 2, latest}) {
                SCOPED_TRACE(::testing::Message() << g.name << ", kind " << kind << ", up to " << cursor);
                Program program = ProgramWith(g.history);
                program.state = StateFor(FrequencyChartScreen, kind, 0, 1, cursor);
                TextLog log;
                gfx::Framebuffer fb = RenderWithTexts(FrequencyChartPaintWithTexts, program, log);
                EXPECT_TRUE(TextsApartAndInside(log, BoxInside, ButtonRects(type)));
                ExpectTextsShown(fb, log);
                ExpectNumberColumns(fb, log, NumberColumns(g.history.NumberCount(kind)), palette::Purple, 0, FirstNumber(g, kind));

                FrequencyChartAnalysis chart = AnalyzeFrequencyChart(g.history, program.state);
                std::vector<int> counts = Counts(g, 0, std::min(cursor, g.history.DrawCount() - 1), kind);
                EXPECT_EQ(std::vector<int>(chart.counts.begin() + 1, chart.counts.begin() + int(counts.size())),
                    std::vector<int>(counts.begin() + 1, counts.end()));
                const int shown = std::min(cursor + 1, g.history.DrawCount());
                EXPECT_NE(chart.to_text.find("(" + DrawsText(shown) + ")"), std::string::npos) << chart.to_text;
                if (!g.drawings.dates.empty()) {
                    static constexpr const char* weekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
                    EXPECT_EQ(chart.from_text.substr(0, chart.from_text.find(' ')), weekdays[DayOfWeek(g.drawings.dates[0])]);
                    EXPECT_EQ(chart.from_text.substr(chart.from_text.size() - 4), std::to_string(g.drawings.dates[0].year));
                }
            }
        }
    }
}

TEST(BarScreensGames, TrendGraph)
{
    const ScreenType& type = TrendGraphType();
    for (const GameCase& g : Games()) {
        const int latest = std::max(g.history.LatestDraw(), 0);
        for (int kind : {Regular, PowerBall}) {
            const int numbers = g.history.NumberCount(kind);
            for (int tested : {1, numbers}) {
                for (int start : {0, latest / 2, latest}) {
                    SCOPED_TRACE(::testing::Message() << g.name << ", kind " << kind << ", number " << tested << ", from " << start);
                    Program program = ProgramWith(g.history);
                    program.state = StateFor(TrendGraphScreen, kind, 0, tested, start);
                    TextLog log;
                    RenderWithTexts(TrendGraphPaintWithTexts, program, log);
                    EXPECT_TRUE(TextsApartAndInside(log, BoxInside, ButtonRects(type)));

                    // A number drawn as often as chance gives it stays level: k of R (or B) a drawing.
                    TrendGraphAnalysis graph = AnalyzeTrendGraph(g.history, program.state);
                    const double share = double(PerDraw(g.history.game(), kind)) / numbers;
                    EXPECT_NEAR(share * graph.up + (1 - share) * graph.down, 0.0, 1e-9);
                    double y = 220;
                    std::vector<gfx::Point> points;
                    for (int k = start; k < g.history.DrawCount() && k < start + 600; ++k) {
                        y += Holds(g.history.game(), g.drawings.draws[std::size_t(k)], kind, tested) ? graph.up : graph.down;
                        points.push_back({8 + k - start, int(y)});
                    }
                    EXPECT_EQ(graph.points, points);
                }
            }
        }
    }
}

// Where the 1992 game's texts name the PowerBall, another game names its own bonus number, padded
// as the 1992 headings are.
TEST(BarScreensGames, TextsNameTheBonusNumber)
{
    Game mega = games::SeventyNumberGame();
    mega.bonus_name = "Mega Ball";
    const Game& pb = DefaultGame();
    const gfx::BitmapFont& font = gfx::BitmapFont::system();

    EXPECT_EQ(KindHeading(Regular, pb), "  Regular Numbers  ");
    EXPECT_EQ(KindHeading(PowerBall, pb), "PowerBall Numbers");
    EXPECT_EQ(KindHeading(PowerBall, mega), "Mega Ball Numbers");
    Game bonus = mega;
    bonus.bonus_name = "Bonus";
    // Written at the same place, each heading covers the ink of the other.
    const Game long_named = LongNamedGame();
    for (const Game* game : std::vector<const Game*> {&pb, &mega, &bonus, &long_named}) {
        SCOPED_TRACE(game->bonus_name);
        const std::string regular = KindHeading(Regular, *game);
        const std::string ball = KindHeading(PowerBall, *game);
        EXPECT_GE(font.text_width(regular), InkWidth(ball));
        EXPECT_GE(font.text_width(ball), InkWidth(regular));
        // Beside the Frequency Analyzer's period title at x 450.
        EXPECT_LE(254 + font.text_width(ball), 446);
    }
    // The screens of every kind write the same heading for a name that fits.
    EXPECT_EQ(KindHeading(PowerBall, bonus), NumbersHeading(bonus, PowerBall));
    EXPECT_EQ(KindHeading(Regular, bonus), NumbersHeading(bonus, Regular));

    EXPECT_EQ(BonusText("PowerBall Numbers", pb), "PowerBall Numbers");
    EXPECT_EQ(BonusText("PowerB ##", pb), "PowerB ##");
    EXPECT_EQ(BonusText("PowerBall ## Excluded", mega), "Mega Ball ## Excluded");
    EXPECT_EQ(BonusText("PowerB ##", mega), "Mega B ##");
    EXPECT_EQ(BonusText("PowerB ##", bonus), "Bonus ##");
    EXPECT_EQ(BonusText("Regular ##", mega), "Regular ##");

    // A name too long for its place is cut, the words it can keep first.
    Game lucky = mega;
    lucky.bonus_name = "Extra Lucky Star Bal";
    const int room = font.text_width("Extra Lucky S ## Excluded");
    EXPECT_EQ(BonusText("PowerBall ## Excluded", lucky, room), "Extra Lucky S ## Excluded");
    EXPECT_EQ(BonusText("PowerBall ## Excluded", lucky, room - 1), "Extra Lucky ## Excluded");
    EXPECT_EQ(BonusText("PowerBall ## Excluded", lucky, font.text_width("Extra Lucky Star Bal ## Excluded")),
        "Extra Lucky Star Bal ## Excluded");
    EXPECT_EQ(BonusText("PowerB ##", lucky), "Extra L ##");

    EXPECT_EQ(ExpectedShareText(5, 45), "{11.11%}");
    EXPECT_EQ(ExpectedShareText(1, 45), "{2.222%}");
    EXPECT_EQ(ExpectedShareText(5, 70), "{7.143%}");
    EXPECT_EQ(ExpectedShareText(1, 1), "{100.0%}");

    // The Frequency Chart's heading stays centred where the regular one stands.
    History history = RandomGame("mega", mega, 30).history;
    ProgramState state = StateFor(FrequencyChartScreen, PowerBall, 0, 1, 29);
    FrequencyChartAnalysis chart = AnalyzeFrequencyChart(history, state);
    EXPECT_EQ(chart.heading, "Number of Times Mega Ball Numbers Drawn");
    const int centre2 = 2 * chart.heading_x + font.text_width(chart.heading);
    EXPECT_TRUE(centre2 == 2 * 182 + font.text_width("Number of Times Regular Numbers Drawn")
        || centre2 == 2 * 182 + font.text_width("Number of Times Regular Numbers Drawn") - 1);
}

// The buttons of the bar screens name the game's bonus number, and their texts fit inside them.
TEST(BarScreensGames, ButtonsNameTheBonusNumber)
{
    struct Case {
        const char* opener;
        const char* proceed; // the second-level screens open from their calendar
    };
    const Case screens[] = {{"1000", nullptr}, {"1001", nullptr}, {"1003", nullptr}, {"1004", "1020"}, {"1007", "1020"}};
    Game mega = games::SeventyNumberGame();
    mega.bonus_name = "Mega Ball";
    for (const Game& game : {mega, LongNamedGame()}) {
        for (const Case& c : screens) {
            SCOPED_TRACE(::testing::Message() << game.bonus_name << ", button " << c.opener);
            Driver driver(Driver::Options {36000, std::filesystem::path {}});
            driver.program().history = RandomGame("buttons", game, 40).history;
            std::ostringstream out;
            ASSERT_EQ(driver.Step({"button", c.opener}, out), "");
            if (c.proceed) {
                ASSERT_EQ(driver.Step({"button", c.proceed}, out), "");
            }
            int named = 0;
            for (const auto& control : driver.Front()->controls()) {
                auto* button = dynamic_cast<const ui::PushButton*>(control.get());
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->text().find("PowerB"), std::string::npos) << button->text();
                EXPECT_LE(gfx::BitmapFont::system().text_width(button->text()), button->rect().width() - 12) << button->text();
                named += button->text().rfind(game.bonus_name.substr(0, 4), 0) == 0;
            }
            EXPECT_EQ(named, 1);
        }
    }
}

// Whatever sets the tested number keeps it one of the kind shown: with the Mega Ball numbers (1 to
// 24) shown, no way of picking a number reaches above 24, however many regular numbers the
// screen offers; a number within the range is picked as before.
TEST(BarScreensGames, TestedNumberStaysWithinTheKindShown)
{
    const GameCatalog catalog = GameCatalog::Builtin();
    const CatalogGame& game = *catalog.Find("megamillions-2025");
    const AreaDivision columns = NumberColumns(game.game.regular_max);
    const auto click = [&](int n) {
        return std::vector<std::string> {"click", std::to_string(BarX(columns, n)), std::to_string(BarBase - 1)};
    };
    using Steps = std::vector<std::vector<std::string>>;
    struct Case {
        const char* what;
        Steps steps; // on the screen opened by `opener`, after the bonus kind was chosen
        const char* opener;
        int tested;  // the tested number after the steps, from 1
    };
    const Case cases[] = {
        {"a click on the Conjunction Analyzer's 68", {click(68)}, "1002", 1},
        {"a click on its 25, the first above the range", {click(25)}, "1002", 1},
        {"a click on its 24", {click(24)}, "1002", 24},
        {"a click on its 68 after one on its 20", {click(20), click(68)}, "1002", 20},
        {"the greyed menu item 68", {{"command", "668"}}, "1001", 1},
        {"Number DN from 1", {{"button", "1015"}}, "1001", 24},
        {"Number UP from 24", {{"command", "624"}, {"button", "1016"}}, "1001", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Driver driver(Driver::Options {36000, std::filesystem::path {}});
        driver.program().history = GameHistory(game);
        std::ostringstream out;
        for (const Steps::value_type& step : Steps {{"button", "1000"}, {"button", "1012"}, {"button", "1013"}, {"button", c.opener}})
            ASSERT_EQ(driver.Step(step, out), "");
        for (const auto& step : c.steps)
            ASSERT_EQ(driver.Step(step, out), "");
        EXPECT_EQ(driver.program().state.NumberKind, PowerBall);
        EXPECT_EQ(driver.program().state.TestedNumber, c.tested);
        // And the Regression Analyzer shows it so.
        ASSERT_EQ(driver.Step({"button", "1013"}, out), "");
        ASSERT_EQ(driver.Step({"button", "1001"}, out), "");
        EXPECT_EQ(driver.program().state.TestedNumber, c.tested);
    }
}

// A bonus of digits 0..9 is kept by its place 1..10: the texts that name the tested number write
// the digit, and a regular number stays itself.
TEST(BarScreensGames, TestedNumberOfADigitBonusIsWrittenAsTheDigit)
{
    const GameCatalog catalog = GameCatalog::Builtin();
    const History history = GameHistory(*catalog.Find("lotto6aus49-2013"));
    ASSERT_EQ(history.game().bonus_min, 0);
    struct Case {
        const char* screen;
        PaintWithTexts paint;
        int screen_state;
        gfx::Point at; // where the tested number is written
        int kind;
        int tested; // its place
        const char* text;
    };
    const Case cases[] = {
        {"Regression Analyzer", regression_analyzer::PaintWithTexts, RegressionAnalyzerScreen, {610, 3}, PowerBall, 1, " 0"},
        {"Regression Analyzer", regression_analyzer::PaintWithTexts, RegressionAnalyzerScreen, {610, 3}, PowerBall, 10, " 9"},
        {"Regression Analyzer", regression_analyzer::PaintWithTexts, RegressionAnalyzerScreen, {610, 3}, Regular, 1, " 1"},
        {"Regression Analyzer", regression_analyzer::PaintWithTexts, RegressionAnalyzerScreen, {610, 3}, Regular, 49, "49"},
        {"Trend Graph", TrendGraphPaintWithTexts, TrendGraphScreen, {610, 5}, PowerBall, 1, " 0"},
        {"Trend Graph", TrendGraphPaintWithTexts, TrendGraphScreen, {610, 5}, PowerBall, 10, " 9"},
        {"Trend Graph", TrendGraphPaintWithTexts, TrendGraphScreen, {610, 5}, Regular, 10, "10"},
        // The Conjunction Analyzer tests a regular number, whichever kind the other screens show.
        {"Conjunction Analyzer", conjunction_analyzer::PaintWithTexts, ConjunctionAnalyzerScreen, {480, 5}, PowerBall, 1, " 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen << ", kind " << c.kind << ", place " << c.tested);
        Program program = ProgramWith(history);
        program.state = StateFor(c.screen_state, c.kind, 1, c.tested, 0);
        TextLog log;
        RenderWithTexts(c.paint, program, log);
        const auto it = std::find_if(log.begin(), log.end(), [&](const WrittenText& t) {
            return t.cell.left == c.at.x && t.cell.top == c.at.y;
        });
        ASSERT_NE(it, log.end());
        EXPECT_EQ(it->text, c.text);
    }
}
