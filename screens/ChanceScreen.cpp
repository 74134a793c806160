/*
 * Shows whether the counts of one kind of number over one period fit a fair drawing. Open puts
 * kind and period into the program state; the paint asks chance_reports for the matching report
 * and lays it out from top to bottom: heading, bars with the band, five verdicts, scorecard. The
 * statistics arrive finished in the report, so the code here deals with scale, places, wording and
 * colours. ChanceScreenType ties the functions to the window.
 */
#include "screens/ChanceScreen.h"

#include "analyses/AreaDivision.h"
#include "analyses/GameTexts.h"
#include "analyses/Palette.h"
#include "chance/ChancePeriod.h"
#include "chance/ChanceReport.h"
#include "chance/ChanceTexts.h"
#include "history/NumberKind.h"
#include "history/PeriodTable.h"
#include "platform/font/BitmapFont.h"
#include "screens/Primitives.h"

#include <algorithm>
#include <array>
#include <string>

namespace zemplor {

namespace chance_screen {

namespace {

using gfx::PenStyle;
using gfx::Rect;

constexpr std::array<ButtonLayout, 3> kButtons {{
    {1011, "Regular Numbers", 7, 395, 208, 40},
    {1012, "PowerBall Numbers", 215, 395, 208, 40},
    {1013, "Exit", 423, 395, 209, 40},
}};

constexpr int LineHeight = 16;
// Five verdict lines of 16 pixels from 224 end at 304, which leaves room above the scorecard's
// rule at 318.
constexpr int TextsTop = 224;
constexpr int TableTop = 322;

ChanceKind KindOf(const ProgramState& state) { return state.NumberKind == PowerBall ? ChanceKind::Bonus : ChanceKind::RegularNumbers; }

std::string Heading(const ChanceReport& r, const Game& game)
{
    const std::string kind = r.kind == ChanceKind::Bonus ? BonusText("PowerBall Numbers", game) : "Regular Numbers";
    const std::string period = r.period == WholeHistory ? "Since Day One" : std::string(PeriodTable::MenuText(r.period));
    return kind + " - " + period + " - " + std::to_string(r.draws) + (r.draws == 1 ? " Draw" : " Draws");
}

void DrawBars(TextWriter& out, const ChanceReport& r)
{
    gfx::DeviceContext& dc = out.dc();
    const Rect f = ChartFrame;
    DrawLine(dc, f.left, f.bottom, f.right, f.bottom, PenStyle::Solid, 2, palette::DarkGreen);
    DrawLine(dc, f.left, f.top, f.left, f.bottom, PenStyle::Solid, 2, palette::DarkGreen);
    const NumberStandOut& t = r.numbers;
    // An untested report ends the chart with the axes and a message, before a scale and a band are
    // worked out from its counts.
    if (!t.tested) {
        out.Write(f.left + 20, f.top + 60, r.drum.Empty() ? "The game draws no such numbers" : "No drawings in this period", palette::Maroon);
        return;
    }
    // The scale starts from the upper band line, so that line stays inside the chart even above
    // the tallest bar, and from at least 1, as y_of divides by it.
    int highest = std::max(t.adjusted_high, 1);
    for (const NumberCount& c : t.numbers)
        highest = std::max(highest, c.count);
    // The highest value ends 8 pixels below the frame's top. With 168 pixels for a highest of 20,
    // a count of 10 gives 200 - int(84.5) = 116; the 0.5 rounds to the nearest pixel.
    const int span = f.bottom - f.top - 8;
    auto y_of = [&](double count) { return f.bottom - int(count * span / highest + 0.5); };

    const AreaDivision columns = DivideArea(f.left + 4, f.right - f.left - 6, r.drum.numbers);
    const int bar = std::max(columns.step - 3, 1);
    for (std::size_t i = 0; i < t.numbers.size(); ++i) {
        const NumberCount& c = t.numbers[i];
        const int x = columns.At(int(i) + 1) + (columns.step - bar) / 2;
        const int top = y_of(c.count);
        // A count of 0 has its top on the axis and would give a rectangle without height.
        if (top < f.bottom)
            dc.fill_rect(Rect {x, top, x + bar, f.bottom}, c.stands_out ? palette::Red : palette::Blue);
        // Every number below its bar where two digits fit, else the first and every fifth.
        if (columns.step >= 17 || c.number == r.drum.lowest || c.number % 5 == 0) {
            const std::string label = std::to_string(c.number);
            const int width = gfx::BitmapFont::system().text_width(label);
            out.Write(columns.At(int(i) + 1) + (columns.step - width) / 2, f.bottom + 3, label, c.stands_out ? palette::Red : palette::Navy);
        }
    }
    // The band a fair drawing keeps every number in, at the adjusted level, and the expected count.
    const int low = y_of(t.adjusted_low), high = y_of(t.adjusted_high), mean = y_of(t.expected);
    DrawLine(dc, f.left + 2, high, f.right, high, PenStyle::Dotted, 1, palette::Magenta);
    DrawLine(dc, f.left + 2, low, f.right, low, PenStyle::Dotted, 1, palette::Magenta);
    DrawLine(dc, f.left + 2, mean, f.right, mean, PenStyle::Solid, 1, palette::DarkGreen);
    out.Write(4, high - 7, std::to_string(t.adjusted_high), palette::Magenta);
    // y grows downwards, so low lies below high; closer than 14 pixels the two figures would run
    // into each other, and the lower one is left out.
    if (low - high >= 14)
        out.Write(4, low - 7, std::to_string(t.adjusted_low), palette::Magenta);
}

} // namespace

void Open(Program& program)
{
    program.state.ScreenState = ChanceScreen;
    program.state.TimePeriod = 1;
    program.state.NumberKind = Regular;
}

void Paint(gfx::DeviceContext& dc, Program& program) { PaintWithTexts(dc, program, nullptr); }

void PaintWithTexts(gfx::DeviceContext& dc, Program& program, TextLog* log)
{
    const ProgramState& state = program.state;
    const Game& game = program.history.game();
    // The clamp keeps the period asked for within 1..WholeHistory, whatever the state holds.
    const ChanceReport& r = program.chance_reports.For(program.history, KindOf(state), std::clamp(state.TimePeriod, 1, WholeHistory));
    TextWriter out(dc, log);

    dc.set_bk_color(palette::LightGrey);
    DrawBox(dc, 1, 1, 637, 439, 3, palette::Navy);
    out.Write(10, 5, Heading(r, game), palette::Blue);
    out.Write(420, 5, "Band: a fair drawing", palette::Magenta);
    DrawBars(out, r);

    struct Line {
        const char* label;
        std::string text;
    };
    const std::array<Line, 5> lines {{
        {"Even?", EvennessVerdict(r.evenness)},
        {"Stand out?", StandOutVerdict(r.numbers)},
        {"Overdue?", GapVerdict(r.gaps, r.drum)},
        {"Trend?", TrendVerdict(r.trends)},
        {"Order?", DependenceVerdict(r.dependence)},
    }};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int y = TextsTop + int(i) * LineHeight;
        out.Write(10, y, lines[i].label, palette::Maroon);
        out.Write(92, y, lines[i].text, palette::Black);
    }

    const Scorecard& s = r.scorecard;
    DrawLine(dc, 8, TableTop - 4, 630, TableTop - 4, PenStyle::Solid, 1, palette::DarkGreen);
    out.Write(10, TableTop, ScorecardHeading(s), palette::Purple);
    // Without a scorecard the heading above still stands, but no rules follow it.
    if (!s.available)
        return;
    for (std::size_t i = 0; i < s.rules.size(); ++i) {
        // Rules fill two columns row by row: rule 0 at (10, 338), rule 1 at (322, 338), rule 2 at
        // (10, 354).
        const int x = i % 2 == 0 ? 10 : 322;
        const int y = TableTop + LineHeight * (1 + int(i) / 2);
        const RuleScore& rule = s.rules[i];
        out.Write(x, y, std::string(PickRuleName(rule.rule)), palette::Navy);
        // 1.96 is the two-sided 5 percent point of the standard normal distribution, so red marks
        // a score at least that far out in either direction.
        out.Write(x + 82, y, RuleScoreText(rule), std::abs(rule.z) >= 1.96 ? palette::Red : palette::Black);
    }
}

} // namespace chance_screen

const ScreenType& ChanceScreenType()
{
    static const ScreenType screen_type {
        .screen_state = ChanceScreen,
        .caption = "Is It Chance?",
        .menu = "menuC",
        .buttons = chance_screen::kButtons,
        .open = chance_screen::Open,
        .paint = chance_screen::Paint,
    };
    return screen_type;
}

} // namespace zemplor
