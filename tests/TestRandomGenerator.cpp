#include "analyses/Palette.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Png.h"
#include "screens/GenerateRandomSet.h"
#include "screens/RandomGeneratorLayout.h"
#include "screens/RandomGeneratorScreen.h"

#include <gtest/gtest.h>

using namespace zemplor;

namespace {

using Set = std::array<std::uint8_t, 7>;

struct RandomFixture {
    Program program;
    gfx::Framebuffer fb {638, 440, palette::LightGrey};

    explicit RandomFixture(Set set)
    {
        RandomGeneratorType().open(program);
        program.state.RandomSet = set;
    }
    void Paint()
    {
        gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
        RandomGeneratorType().paint(dc, program);
    }
};

gfx::Point CellCentre(int x, int y, int r, int c)
{
    const gfx::Rect cell = LitCellRect(x, y, r, c);
    return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
}

// Every cell of both glyph places of box k shows lit or dark as the number's digits say.
void ExpectNumberShown(const gfx::Framebuffer& fb, int k, int n)
{
    const RandomBox& box = RandomBoxAt(k);
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 3; ++c) {
            const gfx::Point units = CellCentre(UnitsGlyphX(k), box.y, r, c);
            const gfx::Point tens = CellCentre(TensGlyphX(k), box.y, r, c);
            EXPECT_EQ(fb.pixel(units.x, units.y), DigitCellLit(n % 10, r, c) ? box.digit : palette::LightGrey)
                << "number " << n << " units cell (" << r << ", " << c << ")";
            EXPECT_EQ(fb.pixel(tens.x, tens.y), n >= 10 && DigitCellLit(n / 10, r, c) ? box.digit : palette::LightGrey)
                << "number " << n << " tens cell (" << r << ", " << c << ")";
        }
    }
}

} // namespace

TEST(RandomGenerator, SortInPlace)
{
    struct Case {
        Set in, out;
    };
    const Case cases[] = {
        {{40, 3, 17, 9, 22}, {3, 9, 17, 22, 40}},
        {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
        {{45, 44, 43, 42, 41}, {41, 42, 43, 44, 45}},
        {{45, 1, 44, 2, 23}, {1, 2, 23, 44, 45}},
    };
    for (const Case& c : cases) {
        Set s = c.in;
        SortRandomSet(s);
        EXPECT_EQ(s, c.out);
    }
}

TEST(RandomGenerator, GlyphTable)
{
    // The glyphs row by row across the ten digits, as they are drawn side by side.
    const char* rows[] = {
        "XXX .X. XXX XXX X.. XXX XXX XXX XXX XXX",
        "X.X .X. X.X X.X X.X X.. X.X ..X X.X X.X",
        "X.X .X. ..X ..X X.X X.. X.. ..X XXX XXX",
        "X.X .X. .X. .XX XXX XXX X.. .X. .X. ..X",
        "X.X .X. X.. ..X ..X ..X XXX .X. XXX ..X",
        "X.X .X. X.. X.X ..X X.X X.X X.. X.X X.X",
        "XXX .X. XXX XXX ..X XXX XXX X.. XXX XXX",
    };
    for (int r = 0; r < 7; ++r)
        for (int d = 0; d <= 9; ++d)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(DigitCellLit(d, r, c), rows[r][4 * d + c] == 'X') << "digit " << d << " row " << r << " column " << c;
}

TEST(RandomGenerator, PaintSortsAndKeepsTheSet)
{
    RandomFixture s({40, 3, 17, 9, 22});
    s.Paint();
    gfx::write_png(s.fb, "/tmp/random-generator.png");
    EXPECT_EQ(s.program.state.RandomSet, (Set {3, 9, 17, 22, 40}));

    // Box 0, upper left: yellow border, blue digits, 3 as a units glyph only.
    EXPECT_EQ(s.fb.pixel(18, 95), palette::Yellow);
    EXPECT_EQ(s.fb.pixel(79, 10), palette::Yellow);
    ExpectNumberShown(s.fb, 0, 3);
    // Box 4, upper right: red border, green digits, 40.
    EXPECT_EQ(s.fb.pixel(620, 95), palette::Red);
    ExpectNumberShown(s.fb, 4, 40);
    // The lower row: box 1 shows 9, box 3 shows 22.
    EXPECT_EQ(s.fb.pixel(199, 208), palette::Green);
    EXPECT_EQ(s.fb.pixel(439, 378), palette::Magenta);
    ExpectNumberShown(s.fb, 1, 9);
    ExpectNumberShown(s.fb, 2, 17);
    ExpectNumberShown(s.fb, 3, 22);
    // Frame.
    EXPECT_EQ(s.fb.pixel(1, 300), palette::Magenta);
    EXPECT_EQ(s.fb.pixel(636, 300), palette::Magenta);

    // Painting again (the screen opened once more) shows the same.
    const gfx::Framebuffer first = s.fb;
    s.Paint();
    EXPECT_TRUE(s.fb == first);
}

TEST(RandomGenerator, EveryDigitInEveryColour)
{
    const Set sets[] = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {10, 20, 30, 40, 45}, {11, 12, 13, 14, 15}, {16, 17, 18, 19, 45}};
    for (const Set& set : sets) {
        RandomFixture s(set);
        s.Paint();
        for (int k = 0; k < 5; ++k)
            ExpectNumberShown(s.fb, k, set[std::size_t(k)]);
    }
}

TEST(RandomGenerator, GlyphExtents)
{
    // 88: every edge cell lit. Tens fill x 120k+44..120k+73, units 120k+87..120k+116,
    // both y Y+28..Y+161.
    RandomFixture s({8, 18, 28, 38, 88});
    s.Paint();
    const int k = 4;
    const RandomBox& box = RandomBoxAt(k);
    struct Case {
        int x, y;
        bool lit;
    };
    const int Y = box.y;
    const Case cases[] = {
        {120 * k + 44, Y + 28, true},  {120 * k + 43, Y + 28, false}, {120 * k + 44, Y + 27, false},
        {120 * k + 73, Y + 161, true}, {120 * k + 74, Y + 161, false}, {120 * k + 73, Y + 162, false},
        {120 * k + 87, Y + 28, true},  {120 * k + 86, Y + 100, false}, {120 * k + 116, Y + 161, true},
        {120 * k + 117, Y + 161, false}, {120 * k + 80, Y + 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.fb.pixel(c.x, c.y), c.lit ? box.digit : palette::LightGrey) << "(" << c.x << ", " << c.y << ")";

    // Box 1 (lower row) shows 18 from y 226.
    EXPECT_EQ(s.fb.pixel(120 + 87, 198 + 28), RandomBoxAt(1).digit);
    EXPECT_EQ(s.fb.pixel(120 + 87, 198 + 27), palette::LightGrey);
}

TEST(RandomGenerator, PaintPutsBackThePen)
{
    Program p;
    p.state.RandomSet = {1, 2, 3, 4, 5};
    gfx::Framebuffer fb(638, 440, palette::LightGrey);
    gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
    const gfx::Pen before = dc.pen();
    RandomGeneratorType().paint(dc, p);
    EXPECT_EQ(dc.pen(), before);
}

TEST(RandomGenerator, OpenAndType)
{
    Program p;
    p.state.TimePeriod = 4;
    RandomGeneratorType().open(p);
    EXPECT_EQ(p.state.ScreenState, 10);
    EXPECT_EQ(p.state.TimePeriod, 4);
    const ScreenType& screen_type = RandomGeneratorType();
    EXPECT_EQ(screen_type.caption, "Random Numbers Generator");
    EXPECT_EQ(screen_type.menu, "menu0");
    ASSERT_EQ(screen_type.buttons.size(), 2U);
    EXPECT_EQ(screen_type.buttons[0].id, 1019);
    EXPECT_EQ(screen_type.buttons[0].text, "Generate New Random Numbers");
    EXPECT_EQ(screen_type.buttons[1].id, 1013);
    EXPECT_EQ(screen_type.buttons[1].x, 417);
}

TEST(RandomGenerator, NewSetShownSorted)
{
    // What button 1019 leads to: a new set from the clock, then the repaint sorts it.
    RandomFixture s({1, 2, 3, 4, 5});
    s.program.TimeOfDay = [] { return 4'000'000L; };
    GenerateRandomSet(s.program);
    Set drawn = s.program.state.RandomSet;
    s.Paint();
    SortRandomSet(drawn);
    EXPECT_EQ(s.program.state.RandomSet, drawn);
    for (int k = 0; k < 5; ++k)
        ExpectNumberShown(s.fb, k, drawn[std::size_t(k)]);
}
