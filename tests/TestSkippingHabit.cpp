/*
 * Checks the count of how many drawings a number sits out between appearances, the texts made from
 * those counts, and the screen that shows them. The counting tests call CountSkipGaps on the
 * built-in history or on a synthetic archive and compare the non-empty cells as a whole. The
 * screen tests open the screen type on a Program, paint into an in-memory framebuffer and read
 * pixels back. Opening resets the period, so a test that wants another one sets the state
 * afterwards, and an update is meaningful once a full paint has gone before it.
 */
#include "analyses/Palette.h"
#include "analyses/SkippingHabitAnalysis.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Png.h"
#include "screens/SkippingHabitScreen.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace zemplor;

namespace {

using Cells = std::map<int, int>; // counter -> count, the non-empty cells

// Comparing these maps checks the empty cells too: a stray count in an unlisted cell adds a key
// and the maps differ.
Cells NonEmpty(const SkipGaps& gaps)
{
    Cells out;
    for (int g = 0; g < SkipCounters; ++g)
        if (gaps[std::size_t(g)] != 0)
            out[g] = gaps[std::size_t(g)];
    return out;
}

// The five regular numbers come first and the PowerBall last. The casts would cut a value above
// 255.
DrawRecord R(int a, int b, int c, int d, int e, int pb)
{
    return DrawRecord {{std::uint8_t(a), std::uint8_t(b), std::uint8_t(c), std::uint8_t(d), std::uint8_t(e), std::uint8_t(pb)}};
}

// 300 drawings of 10..14 with PowerBall 20; number 7 is drawn at the given indices.
ArchiveTable Fixture(const std::vector<int>& sevens)
{
    // The 7 replaces the 12 in third place, so a changed drawing still has five regular numbers.
    // Indices must lie in 0 to 299, as the access below has no bounds check.
    std::vector<DrawRecord> draws(300, R(10, 11, 12, 13, 14, 20));
    for (int i : sevens)
        draws[std::size_t(i)] = R(10, 11, 7, 13, 14, 20);
    return ArchiveTable(draws);
}

struct SkipFixture {
    Program program;
    gfx::Framebuffer fb {638, 440, palette::LightGrey};

    // open() also sets TimePeriod to 1, so a state meant to be painted has to be assigned after
    // construction.
    SkipFixture() { SkippingHabitType().open(program); }
    void Paint()
    {
        gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
        SkippingHabitType().paint(dc, program);
    }
    void Update()
    {
        gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
        SkippingHabitType().update(dc, program);
    }
};

// Paints the given state on a new grey framebuffer, which gives the picture an incremental update
// must match.
gfx::Framebuffer FreshPaint(const ProgramState& state)
{
    SkipFixture s;
    // Replaces the whole state after the constructor's open(), which would otherwise have put the
    // period back to 1.
    s.program.state = state;
    s.Paint();
    return s.fb;
}

// The parts CM_SKIP_TABLE_UPDATE may change: the cells, tested number, heading and period line.
gfx::Framebuffer ChangingPartMask()
{
    // White marks pixels that may change; whatever stays black must not.
    gfx::Framebuffer mask(638, 440, gfx::colors::Black);
    for (int a = 0; a <= 9; ++a)
        for (int b = 0; b <= 9; ++b)
            mask.fill_rect(SkipCellAt(a, b).clear, gfx::colors::White);
    mask.fill_rect({610, 7, 636, 21}, gfx::colors::White);
    mask.fill_rect(gfx::Rect::from_size(254, 372, 118, 14), gfx::colors::White);
    // Begins at 200 because the maroon drawing count, shown for period 6, lies left of the period
    // label, in x 200 to 239.
    mask.fill_rect({200, 7, 420, 21}, gfx::colors::White);
    return mask;
}

// Counts differing pixels where the mask is black. Both framebuffers must have the mask's size,
// 638 by 440, since the loops take their bounds from the first alone.
int DifferencesOutsideChangingPart(const gfx::Framebuffer& a, const gfx::Framebuffer& b)
{
    // Built on the first call and kept, as the mask does not depend on the pictures compared.
    static const gfx::Framebuffer mask = ChangingPartMask();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (mask.pixel(x, y) == gfx::colors::Black && a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

// Right and bottom edges are exclusive: a rectangle from 200 to 240 covers x 200 to 239.
int CountColor(const gfx::Framebuffer& fb, const gfx::Rect& r, gfx::Color c)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (fb.pixel(x, y) == c)
                ++n;
    return n;
}

} // namespace

TEST(SkippingHabit, BuiltinHistoryGaps)
{
    const History h;
    struct Case {
        int kind, tested, period;
        Cells cells;
    };
    const Case cases[] = {
        {Regular, 1, 1, {{0, 2}, {1, 6}, {4, 4}, {5, 3}, {6, 1}, {7, 2}, {8, 2}, {9, 1}, {11, 3}, {16, 2}, {19, 2}}},
        // The public record: the PowerBall of May 29, 1996 is 11, not 1.
        {PowerBall, 1, 1, {{1, 1}, {4, 1}, {9, 1}, {10, 1}, {19, 1}, {23, 1}, {56, 1}, {83, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NonEmpty(CountSkipGaps(h.Archive(), c.kind, c.tested, c.period, 2)), c.cells)
            << "kind " << c.kind << ", number " << c.tested << ", period " << c.period;

    // The sum over all cells, 2+6+4+3+1+2+2+1+3+2+2, counts the gaps themselves and not the
    // drawings they span.
    int total = 0;
    for (int n : CountSkipGaps(h.Archive(), Regular, 1, 1, 2))
        total += n;
    EXPECT_EQ(total, 28);

    // Since Day One, number 2: six gaps of 0, one of them its drawing in the very first drawing.
    EXPECT_EQ(h.Archive()(0, 1), 2);
    // A number in the very first drawing has nothing before it, yet still counts as one gap of 0.
    EXPECT_EQ(CountSkipGaps(h.Archive(), Regular, 2, 6, 2)[0], 6);

    // The latest drawing holds 6 as a regular number: no gap for a current run, so the gaps that
    // close in the last six weeks are all there is.
    int six = 0;
    for (int n : CountSkipGaps(h.Archive(), Regular, 6, 5, 2))
        six += n;
    // Indices 479 to 490 are the last 12 of 491 drawings. Each appearance closes exactly one gap,
    // so appearances and gaps must be equal when no current run is added.
    int sixes_in_last_12 = 0;
    for (int i = 479; i <= 490; ++i)
        for (int p = 1; p <= 5; ++p)
            sixes_in_last_12 += h.Archive()(i, p) == 6 ? 1 : 0;
    EXPECT_EQ(six, sixes_in_last_12);

    // PowerBall 36 was last drawn at index 313: its run of 177 drawings goes to the cell of 99 and more.
    EXPECT_EQ(NonEmpty(CountSkipGaps(h.Archive(), PowerBall, 36, 5, 2)), (Cells {{99, 1}}));
}

TEST(SkippingHabit, GapRules)
{
    struct Case {
        const char* what;
        std::vector<int> sevens;
        int kind, tested, period;
        Cells cells;
    };
    // 300 drawings: period 1 covers indices 92..299, period 2 196..299, period 5 288..299.
    const std::vector<int> spread {0, 1, 50, 150, 200};
    // A gap is the number of drawings strictly between two appearances, and the index where it
    // closes decides whether the period includes it. For spread, the gaps close at 0 (0), 1 (0),
    // 50 (48), 150 (99) and 200 (49), and the run 201 to 299 adds another 99. Period 1 starts at
    // 92, which leaves 99, 49 and the run; period 2 starts at 196, which leaves 49 and the run.
    const Case cases[] = {
        {"since Day One: first drawing and a repeat are gaps of 0", spread, Regular, 7, 6, {{0, 2}, {48, 1}, {49, 1}, {99, 2}}},
        {"past 2 years: only gaps that close inside, plus the run", spread, Regular, 7, 1, {{49, 1}, {99, 2}}},
        {"a gap begun before the period counts in full", spread, Regular, 7, 2, {{49, 1}, {99, 1}}},
        {"only the current run in the last six weeks", spread, Regular, 7, 5, {{99, 1}}},
        {"latest drawing holds it: no run; 98 is its own cell", {200, 299}, Regular, 7, 5, {{98, 1}}},
        {"a run of 99 goes to the last cell", {200}, Regular, 7, 5, {{99, 1}}},
        {"a run of 98", {201}, Regular, 7, 5, {{98, 1}}},
        {"never drawn: one run of the whole archive", {}, Regular, 33, 1, {{99, 1}}},
        {"a PowerBall is no regular number", {}, Regular, 20, 6, {{99, 1}}},
        {"PowerBall in every drawing", {}, PowerBall, 20, 5, {{0, 12}}},
        {"a regular number is no PowerBall", spread, PowerBall, 7, 6, {{99, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NonEmpty(CountSkipGaps(Fixture(c.sevens), c.kind, c.tested, c.period, 2)), c.cells) << c.what;
}

TEST(SkippingHabit, AnAddedDrawingIsCounted)
{
    History h;
    // Walks forward and keeps the last index whose five regular numbers include 1; the PowerBall
    // in position 6 is left out.
    const int last1 = [&] {
        int last = -1;
        for (int i = 0; i < h.DrawCount(); ++i)
            for (int p = 1; p <= 5; ++p)
                if (h.Archive()(i, p) == 1)
                    last = i;
        return last;
    }();
    // Drawings since that appearance: with 491 drawings and a last index of 480, the run would be
    // 10.
    const int run = h.DrawCount() - (last1 + 1);
    // A run of 0 would mean there is no current run to lengthen.
    ASSERT_GT(run, 0);
    // Keeps run + 1 at 98 or less, so the longer run still has a cell of its own and does not fall
    // into the shared last one.
    ASSERT_LT(run, 98);
    const SkipGaps before = CountSkipGaps(h.Archive(), Regular, 1, 6, 2);

    // A drawing without 1: the current run is one longer.
    h.Store(h.DrawCount(), R(2, 3, 4, 5, 8, 9));
    SkipGaps after = CountSkipGaps(h.Archive(), Regular, 1, 6, 2);
    // The run moves from one cell to the next; it must not be counted in both.
    EXPECT_EQ(after[std::size_t(run)], before[std::size_t(run)] - 1);
    EXPECT_EQ(after[std::size_t(run + 1)], before[std::size_t(run + 1)] + 1);

    // Twelve drawings holding 1: the last six weeks now lie after the built-in history.
    for (int k = 0; k < 12; ++k)
        h.Store(h.DrawCount(), R(1, 3, 4, 5, 8, 9));
    // The first of the twelve closes the gap of run + 1, which counts in full although it began
    // before the period; the other eleven follow directly and give gaps of 0.
    EXPECT_EQ(NonEmpty(CountSkipGaps(h.Archive(), Regular, 1, 5, 2)), (Cells {{0, 11}, {run + 1, 1}}));

    ProgramState state;
    state.TimePeriod = 6;
    state.TestedNumber = 1;
    // 491 built-in drawings, plus one without 1, plus twelve with it.
    EXPECT_EQ(AnalyseSkippingHabit(h, state).draw_count_text, "504");
}

TEST(SkippingHabit, Texts)
{
    const History h;
    ProgramState state;
    // Indexed by TimePeriod, which starts at 1, so slot 0 is a filler. The padding spaces are part
    // of the expected text.
    const char* labels[] = {
        "",
        "  Past 2 Years - 208 Draws   ",
        "     Past Year - 104 Draws      ",
        "  Past 6 Months - 52 Draws   ",
        "  Past 3 Months - 26 Draws   ",
        "  Past 6 Weeks - 12 Draws    ",
        "  Draws since April 22, 1992",
    };
    for (int p = 1; p <= 6; ++p) {
        state.TimePeriod = p;
        const SkippingHabitAnalysis a = AnalyseSkippingHabit(h, state);
        EXPECT_EQ(a.period_label, labels[p]);
        // The count has a text of its own only for period 6; the other labels already name their
        // number of drawings.
        EXPECT_EQ(a.draw_count_text, p == 6 ? "491" : "");
    }

    state.TimePeriod = 1;
    state.NumberKind = Regular;
    state.TestedNumber = 7;
    SkippingHabitAnalysis a = AnalyseSkippingHabit(h, state);
    EXPECT_EQ(a.tested_text, " 7  ");
    EXPECT_EQ(a.heading, "  Regular Numbers  ");
    state.NumberKind = PowerBall;
    state.TestedNumber = 45;
    a = AnalyseSkippingHabit(h, state);
    EXPECT_EQ(a.tested_text, "45  ");
    EXPECT_EQ(a.heading, "PowerBall Numbers");

    // Empty cells stay empty; counts are three characters.
    state.TestedNumber = 1;
    // The kind is still PowerBall and the period 1, so this is the second case of
    // BuiltinHistoryGaps: one gap of 1 and none of 0.
    a = AnalyseSkippingHabit(h, state);
    EXPECT_EQ(a.cell_texts[1], "  1");
    EXPECT_EQ(a.cell_texts[0], "");
}

TEST(SkippingHabit, OpenAndType)
{
    Program p;
    // Set to something other than 1 so that the reset done by open() can be seen.
    p.state.TimePeriod = 6;
    SkippingHabitType().open(p);
    EXPECT_EQ(p.state.ScreenState, 9);
    EXPECT_EQ(p.state.TimePeriod, 1);
    const ScreenType& screen_type = SkippingHabitType();
    EXPECT_EQ(screen_type.caption, "Skipping Habit Table");
    EXPECT_EQ(screen_type.menu, "menu9");
    EXPECT_EQ(screen_type.update_command, CM_SKIP_TABLE_UPDATE);
    EXPECT_EQ(screen_type.mouse, nullptr);
    // Stops the test here on a wrong size, because the lines below index all five buttons.
    ASSERT_EQ(screen_type.buttons.size(), 5U);
    const int ids[] = {1011, 1012, 1015, 1016, 1013};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(screen_type.buttons[i].id, ids[i]);
    EXPECT_EQ(screen_type.buttons[4].x, 525);
    EXPECT_EQ(screen_type.buttons[4].width, 107);
}

TEST(SkippingHabit, PaintPixels)
{
    SkipFixture s;
    // The period stays at the 1 set by open(), so the cells to expect are those of the first case
    // in BuiltinHistoryGaps.
    s.program.state.TestedNumber = 1;
    s.Paint();
    gfx::write_png(s.fb, "/tmp/skipping-habit.png");

    EXPECT_EQ(s.fb.pixel(1, 200), palette::Red);   // frame
    EXPECT_EQ(s.fb.pixel(98, 200), palette::Red);  // the 5-pixel table border
    EXPECT_EQ(s.fb.pixel(100, 200), palette::Red);
    EXPECT_EQ(s.fb.pixel(300, 62), palette::Red);
    EXPECT_EQ(s.fb.pixel(179, 200), palette::Blue); // grid line between columns 0 and 1
    EXPECT_EQ(s.fb.pixel(300, 93), palette::Blue);  // grid line between rows 0 and 1
    EXPECT_EQ(s.fb.pixel(300, 97), palette::LightGrey);

    // Counts in purple where the table has them (gap 1: 6, gap 19: 2), none in empty cells (gap 2).
    const auto cell_rect = [](int g) { return SkipCellAt(g / 10, g % 10).clear; };
    EXPECT_GT(CountColor(s.fb, cell_rect(1), palette::Purple), 0);
    EXPECT_GT(CountColor(s.fb, cell_rect(19), palette::Purple), 0);
    EXPECT_EQ(CountColor(s.fb, cell_rect(2), palette::Purple), 0);
    // Headings in black, labels in navy and blue.
    EXPECT_GT(CountColor(s.fb, gfx::Rect::from_size(156, 40, 7, 14), palette::Black), 0);
    EXPECT_GT(CountColor(s.fb, gfx::Rect::from_size(111, 100, 14, 14), palette::Black), 0);
    EXPECT_EQ(CountColor(s.fb, gfx::Rect::from_size(111, 70, 14, 14), palette::Black), 0); // row 0 has none
    EXPECT_GT(CountColor(s.fb, gfx::Rect::from_size(500, 7, 95, 14), palette::Navy), 0);
    EXPECT_GT(CountColor(s.fb, gfx::Rect::from_size(610, 7, 22, 14), palette::Blue), 0);
    EXPECT_GT(CountColor(s.fb, gfx::Rect::from_size(254, 372, 118, 14), palette::Blue), 0);
    EXPECT_GT(CountColor(s.fb, gfx::Rect::from_size(240, 7, 179, 14), palette::Blue), 0);
}

TEST(SkippingHabit, UpdateEqualsAFreshPaintAndTouchesOnlyItsPart)
{
    struct Step {
        const char* what;
        int kind, tested, period;
    };
    // Each step changes one value from the one before, as a menu command or button would.
    const Step steps[] = {
        {"start", Regular, 1, 6},
        {"period 6 to 1 removes the red count", Regular, 1, 1},
        {"another number: cells emptied and filled", Regular, 2, 1},
        {"two digits to one", Regular, 45, 1},
        {"one digit", Regular, 7, 1},
        {"PowerBall", PowerBall, 7, 1},
        {"back to Regular, past year", Regular, 7, 2},
        {"past 6 weeks", Regular, 7, 5},
        {"since Day One again", Regular, 7, 6},
    };
    SkipFixture s;
    for (const Step& step : steps) {
        // A copy taken before the update, needed to tell which pixels this step changed.
        const gfx::Framebuffer before = s.fb;
        s.program.state.NumberKind = step.kind;
        s.program.state.TestedNumber = step.tested;
        s.program.state.TimePeriod = step.period;
        // The first step needs a full paint, since an update redraws just its part of a screen
        // already there. The loop variable is a reference, so comparing addresses finds that step.
        if (&step == &steps[0]) {
            s.Paint();
            continue;
        }
        s.Update();
        // Equality with a fresh paint shows that nothing of the previous text or counts is left
        // behind.
        EXPECT_TRUE(s.fb == FreshPaint(s.program.state)) << step.what;
        EXPECT_EQ(DifferencesOutsideChangingPart(before, s.fb), 0) << step.what;
        const int maroon = CountColor(s.fb, gfx::Rect {200, 7, 240, 21}, palette::Maroon);
        // Among the updated steps only the last has period 6, so there the count must come back
        // after having been erased.
        if (step.period == 6)
            EXPECT_GT(maroon, 0) << step.what;
        else
            EXPECT_EQ(maroon, 0) << step.what;
    }
}
