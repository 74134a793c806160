#include "AnalysisFixture.h"
#include "TextProbe.h"
#include "analyses/Palette.h"
#include "analyses/PatternsAnalysis.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Png.h"
#include "screens/FrequencyChartScreen.h"
#include "screens/PatternsScreen.h"
#include "screens/SkippingHabitScreen.h"

#include <gtest/gtest.h>

#include <optional>

using namespace zemplor;

namespace {

struct PatternsFixture {
    Program program;
    gfx::Framebuffer fb {638, 440, palette::LightGrey};

    PatternsFixture() { PatternsType().open(program); }
    void Paint()
    {
        gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
        PatternsType().paint(dc, program);
    }
    void Update()
    {
        gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
        PatternsType().update(dc, program);
    }
    // What the window does with a mouse hook's answer: an internal command goes to the update.
    void Click(int x, int y, MouseButton button = MouseButton::Left)
    {
        if (PatternsType().mouse(program, {x, y}, button) == CM_PATTERNS_UPDATE)
            Update();
    }
};

gfx::Framebuffer FreshPaint(int kind, int tested)
{
    PatternsFixture s;
    s.program.state.NumberKind = kind;
    s.program.state.TestedNumber = tested;
    s.Paint();
    return s.fb;
}

// The parts CM_PATTERNS_UPDATE may change: heading, indicated number, grid.
bool InChangingPart(int x, int y)
{
    const gfx::Rect heading = gfx::Rect::from_size(254, 5, 118, 14);
    const gfx::Rect indicated = gfx::Rect::from_size(604, 5, 18, 14);
    const gfx::Rect grid {PatternsColumnX(1), 25, PatternsColumnX(208) + 1, 339};
    const gfx::Point p {x, y};
    return heading.contains(p) || indicated.contains(p) || grid.contains(p);
}

int CountDifferencesOutsideChangingPart(const gfx::Framebuffer& a, const gfx::Framebuffer& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!InChangingPart(x, y) && a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

} // namespace

TEST(Patterns, ClickRowsAtTheGridEdges)
{
    struct Case {
        int y;
        std::optional<int> number;
    };
    const Case cases[] = {
        {23, std::nullopt}, {24, 1}, {25, 1}, {30, 1}, {31, 2}, {32, 2},
        {331, 44}, {332, 45}, {338, 45}, {339, std::nullopt}, {0, std::nullopt}, {439, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PatternsNumberAtY(c.y), c.number) << "y " << c.y;

    // Each mark's rows and the pixel row just above it belong to the mark's number.
    for (int v = 1; v <= 45; ++v) {
        const gfx::Rect box = PatternsMarkBox(1, v);
        for (int y = box.top - 1; y < box.bottom - 1; ++y)
            EXPECT_EQ(PatternsNumberAtY(y), v) << "y " << y;
    }
}

TEST(Patterns, ClickSelectsTheRowsNumberWhateverTheX)
{
    struct Case {
        int x, y;
        int tested; // after the click; 7 = unchanged
    };
    const Case cases[] = {
        {0, 24, 1}, {637, 24, 1}, {3, 338, 45}, {634, 338, 45}, {300, 31, 2},
        {300, 23, 7}, {300, 339, 7}, {0, 5, 7}, {300, 400, 7},
    };
    for (const Case& c : cases) {
        PatternsFixture s;
        s.program.state.TestedNumber = 7;
        s.Click(c.x, c.y);
        EXPECT_EQ(s.program.state.TestedNumber, c.tested) << "click (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(s.program.state.PatternsClickY, -1);
    }
}

TEST(Patterns, MouseHookLeavesTheSelectionToTheUpdate)
{
    Program p;
    PatternsType().open(p);
    p.state.TestedNumber = 7;
    EXPECT_EQ(PatternsType().mouse(p, {100, 100}, MouseButton::Left), CM_PATTERNS_UPDATE);
    EXPECT_EQ(p.state.PatternsClickY, 100);
    EXPECT_EQ(p.state.TestedNumber, 7); // applied only by CM_PATTERNS_UPDATE

    Program q;
    PatternsType().open(q);
    EXPECT_EQ(PatternsType().mouse(q, {100, 339}, MouseButton::Left), MouseDoesNothing);
    EXPECT_EQ(PatternsType().mouse(q, {100, 100}, MouseButton::Right), MouseDoesNothing);
    EXPECT_EQ(q.state.PatternsClickY, -1);
}

TEST(Patterns, OpenSetsItsState)
{
    Program p;
    p.state.PatternsClickY = 50;
    p.state.TimePeriod = 6;
    PatternsType().open(p);
    EXPECT_EQ(p.state.ScreenState, 6);
    EXPECT_EQ(p.state.TimePeriod, 1);
    EXPECT_EQ(p.state.PatternsClickY, -1);

    const ScreenType& screen_type = PatternsType();
    EXPECT_EQ(screen_type.caption, "Patterns");
    EXPECT_EQ(screen_type.menu, "menu6");
    EXPECT_EQ(screen_type.update_command, CM_PATTERNS_UPDATE);
    ASSERT_EQ(screen_type.buttons.size(), 3U);
    EXPECT_EQ(screen_type.buttons[0].id, 1011);
    EXPECT_EQ(screen_type.buttons[1].text, "PowerBall Numbers");
    EXPECT_EQ(screen_type.buttons[2].x, 423);
    EXPECT_EQ(screen_type.buttons[2].width, 209);
}

TEST(Patterns, MarksOfTheShownKind)
{
    const History h;
    const auto shown = [](const PatternsAnalysis& a, int r) {
        int n = 0;
        for (const PatternsMark& m : a.marks)
            if (m.row == r && m.color != palette::LightGrey)
                ++n;
        return n;
    };
    const PatternsAnalysis pb = AnalysePatterns(h, PowerBall, 1);
    const PatternsAnalysis reg = AnalysePatterns(h, Regular, 1);
    for (int r = 1; r <= 208; ++r) {
        EXPECT_EQ(shown(pb, r), 1) << "row " << r;
        EXPECT_EQ(shown(reg, r), 5) << "row " << r;
    }
    EXPECT_EQ(pb.heading, "PowerBall Numbers");
    EXPECT_EQ(reg.heading, "  Regular Numbers  ");

    // The tested number's marks are red, all others black.
    for (const PatternsMark& m : reg.marks) {
        if (m.color != palette::LightGrey) {
            EXPECT_EQ(m.color, m.number == 1 ? palette::Red : palette::Black);
        }
    }
}

TEST(Patterns, IndicatedNumberTakesThreeCharacters)
{
    const History h;
    struct Case {
        int tested;
        const char* text;
    };
    for (const Case& c : {Case {1, " 1 "}, Case {9, " 9 "}, Case {10, "10 "}, Case {45, "45 "}})
        EXPECT_EQ(AnalysePatterns(h, Regular, c.tested).indicated, c.text);
}

TEST(Patterns, PaintPixels)
{
    PatternsFixture s;
    s.program.state.NumberKind = Regular;
    s.program.state.TestedNumber = s.program.history.TwoYear()(208, 1);
    s.Paint();
    gfx::write_png(s.fb, "/tmp/patterns.png");

    // Frame: 3 pixels around (1, 1)-(636, 438), violet.
    EXPECT_EQ(s.fb.pixel(0, 200), palette::Violet);
    EXPECT_EQ(s.fb.pixel(636, 438), palette::Violet);
    EXPECT_EQ(s.fb.pixel(300, 2), palette::Violet);
    EXPECT_EQ(s.fb.pixel(300, 4), palette::LightGrey);
    // Time axis ticks: y 345 to 350 (the end point is not drawn), 3 pixels apart.
    EXPECT_EQ(s.fb.pixel(8, 345), palette::Maroon);
    EXPECT_EQ(s.fb.pixel(629, 350), palette::Maroon);
    EXPECT_EQ(s.fb.pixel(629, 351), palette::LightGrey);
    EXPECT_EQ(s.fb.pixel(9, 347), palette::LightGrey);
    // The latest drawing's first number: a red mark 6 pixels tall in the last column.
    const int v = s.program.state.TestedNumber;
    EXPECT_EQ(s.fb.pixel(629, 7 * v + 18), palette::Red);
    EXPECT_EQ(s.fb.pixel(629, 7 * v + 23), palette::Red);
    EXPECT_EQ(s.fb.pixel(629, 7 * v + 24), palette::LightGrey);
    EXPECT_EQ(s.fb.pixel(630, 7 * v + 20), palette::LightGrey);
    // A black mark: the latest drawing's second number.
    EXPECT_EQ(s.fb.pixel(629, 7 * s.program.history.TwoYear()(208, 2) + 20), palette::Black);

    // Texts in their colours: somewhere in their cells.
    const auto has = [&](gfx::Rect r, gfx::Color c) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (s.fb.pixel(x, y) == c)
                    return true;
        return false;
    };
    EXPECT_TRUE(has(gfx::Rect::from_size(7, 364, 110, 14), palette::Navy));
    EXPECT_TRUE(has(gfx::Rect::from_size(569, 364, 58, 14), palette::Navy));
    EXPECT_TRUE(has(gfx::Rect::from_size(270, 364, 100, 14), palette::Blue));
    EXPECT_TRUE(has(gfx::Rect::from_size(480, 5, 108, 14), palette::Maroon));
    EXPECT_TRUE(has(gfx::Rect::from_size(254, 5, 118, 14), palette::Blue));
    EXPECT_TRUE(has(gfx::Rect::from_size(604, 5, 18, 14), palette::Blue));
}

TEST(Patterns, KindSwitchWithoutRepaintLeavesNoMarksBehind)
{
    struct Case {
        int from, to;
    };
    for (const Case& c : {Case {Regular, PowerBall}, Case {PowerBall, Regular}}) {
        PatternsFixture s;
        s.program.state.NumberKind = c.from;
        s.program.state.TestedNumber = 12;
        s.Paint();
        const gfx::Framebuffer before = s.fb;
        s.program.state.NumberKind = c.to;
        s.Update();
        EXPECT_TRUE(s.fb == FreshPaint(c.to, 12)) << "switch to kind " << c.to;
        EXPECT_EQ(CountDifferencesOutsideChangingPart(before, s.fb), 0);
    }
}

TEST(Patterns, ClickRedrawEqualsAFreshPaint)
{
    // 10 then 9: the three characters of " 9 " cover "10 " completely.
    PatternsFixture s;
    s.program.state.TestedNumber = 1;
    s.Paint();
    s.Click(200, PatternsMarkBox(1, 10).top);
    EXPECT_EQ(s.program.state.TestedNumber, 10);
    EXPECT_TRUE(s.fb == FreshPaint(Regular, 10));
    const gfx::Framebuffer before = s.fb;
    s.Click(200, PatternsMarkBox(1, 9).top);
    EXPECT_EQ(s.program.state.TestedNumber, 9);
    EXPECT_TRUE(s.fb == FreshPaint(Regular, 9));
    EXPECT_EQ(CountDifferencesOutsideChangingPart(before, s.fb), 0);
}

TEST(Patterns, PowerBallEqualToARegularNumberKeepsTheRegularMark)
{
    PatternsFixture s;
    const TwoYearTable& t = s.program.history.TwoYear();
    int row = 0;
    for (int r = 1; r <= 208 && row == 0; ++r)
        for (int c = 1; c <= 5; ++c)
            if (t(r, c) == t(r, 6))
                row = r;
    ASSERT_NE(row, 0) << "the built-in history has such drawings in its last two years";
    const int v = t(row, 6);
    s.program.state.TestedNumber = v == 1 ? 2 : 1;
    s.program.state.NumberKind = PowerBall;
    s.Paint();
    s.program.state.NumberKind = Regular;
    s.Update();
    EXPECT_EQ(s.fb.pixel(PatternsColumnX(row), 7 * v + 20), palette::Black);
}

TEST(Patterns, TextsAtTheirPlaces)
{
    for (int kind : {Regular, PowerBall}) {
        SCOPED_TRACE(kind);
        const gfx::Framebuffer fb = FreshPaint(kind, 7);
        using fixture::ShowsText;
        EXPECT_TRUE(ShowsText(fb, 7, 364, "<-Two Years Back", palette::Navy));
        EXPECT_TRUE(ShowsText(fb, 569, 364, "Present->", palette::Navy));
        EXPECT_TRUE(ShowsText(fb, 270, 364, "Two Year Draws", palette::Blue));
        EXPECT_TRUE(ShowsText(fb, 480, 5, "Indicated Number:", palette::Maroon));
        EXPECT_TRUE(ShowsText(fb, 254, 5, kind == PowerBall ? "PowerBall Numbers" : "  Regular Numbers  ", palette::Blue));
        EXPECT_TRUE(ShowsText(fb, 604, 5, " 7 ", palette::Blue));
    }
}

// The charts that keep their analysis between repaints: after a drawing changes, the same
// program paints what a fresh one paints, never the kept picture.
TEST(KeptCharts, APaintAfterADrawingChangesShowsTheChange)
{
    struct Case {
        const char* name;
        void (*paint)(gfx::DeviceContext&, Program&);
        int kind;
    };
    const Case cases[] = {
        {"Patterns, regular", PatternsPaint, Regular},
        {"Patterns, bonus", PatternsPaint, PowerBall},
        {"Frequency Chart, regular", FrequencyChartPaint, Regular},
        {"Frequency Chart, bonus", FrequencyChartPaint, PowerBall},
        {"Skipping Habit Table, regular", SkippingHabitPaint, Regular},
        {"Skipping Habit Table, bonus", SkippingHabitPaint, PowerBall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto program_at = [&](bool changed) {
            Program program;
            program.state.NumberKind = c.kind;
            program.state.TestedNumber = 7;
            program.state.TimePeriod = 1;
            program.state.DrawCursor = program.history.DrawCount() - 1;
            if (changed)
                program.history.Store(program.history.DrawCount() - 3, DrawRecord {{7, 8, 9, 10, 11, 7}});
            return program;
        };
        Program kept = program_at(false);
        const gfx::Framebuffer before = fixture::Render(c.paint, kept);
        kept.history.Store(kept.history.DrawCount() - 3, DrawRecord {{7, 8, 9, 10, 11, 7}});
        Program fresh = program_at(true);
        const gfx::Framebuffer expected = fixture::Render(c.paint, fresh);
        ASSERT_NE(before, expected); // the change shows at all
        EXPECT_EQ(fixture::Render(c.paint, kept), expected);
    }
}
