/*
 * Draws through a device context into an in-memory framebuffer and checks the resulting pixels.
 * Most tests use a screen whose client area is inset from the surface, so a wrong origin or a
 * missed clip shows up as a painted pixel outside it. Parameterised suites run a list of small
 * drawing functions twice and compare the pictures: drawn in red and then in grey, clipped and
 * unclipped, with the erase deferred and with it done first. The deferred-erase suite uses a
 * smaller surface of its own, and there the order of starting, attaching, drawing and settling
 * matters.
 */
#include "platform/font/BitmapFont.h"
#include "platform/gfx/DeviceContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace gfx {
namespace {

// Grey is what a fresh surface is filled with, so in most tests a grey pixel means that nothing
// was drawn there.
constexpr Color Grey = colors::LightGrey;
constexpr Color Red = colors::Red;
constexpr Point ClientOrigin {1, 39};
// Right and bottom are exclusive: the last client pixel is (637, 439), which is (638, 478) on the
// surface. One column is left over on either side, so drawing beyond the area can be seen.
constexpr Rect ClientArea {1, 39, 639, 479}; // 638 x 440, in surface pixels

// A screen-sized surface with a client area, as the windows give their paint steps.
struct Screen {
    // The framebuffer must be declared before the context, because members are initialised in that
    // order and the context draws into this very object.
    Framebuffer fb {640, 480, Grey};
    DeviceContext dc {fb, ClientOrigin, ClientArea};

    // Only the origin is added and the clip is not consulted, so negative client coordinates can
    // reach the margin: at(-1, -39) reads surface pixel (0, 0).
    [[nodiscard]] Color at(int client_x, int client_y) const
    {
        return fb.pixel(client_x + ClientOrigin.x, client_y + ClientOrigin.y);
    }
};

// Traces the outline as four joined lines, the last one returning to the start. The caller's pen
// is put back afterwards, but the current position stays at (x1, y1).
void frame(DeviceContext& dc, int x1, int y1, int x2, int y2, int width, Color c)
{
    Pen old = dc.select_pen({PenStyle::Solid, width, c});
    dc.move_to(x1, y1);
    dc.line_to(x2, y1);
    dc.line_to(x2, y2);
    dc.line_to(x1, y2);
    dc.line_to(x1, y1);
    dc.select_pen(old);
}

// Unlike frame, this also paints the inside: the brush is grey and its second field, false, means
// it is not hollow. Drawn with a grey pen, the box therefore wipes everything within its outer
// edge.
void box(DeviceContext& dc, int left, int top, int right, int bottom, int width, Color c)
{
    Pen old_pen = dc.select_pen({PenStyle::Solid, width, c});
    Brush old_brush = dc.select_brush({Grey, false});
    dc.rectangle(left, top, right, bottom);
    dc.select_brush(old_brush);
    dc.select_pen(old_pen);
}

TEST(DeviceContext, SelectReturnsThePreviousObject)
{
    Screen s;
    Pen pen {PenStyle::Dotted, 1, Red};
    Brush brush {Red, true};
    Pen first = s.dc.select_pen(pen);
    // Fixes the defaults a new context starts with: a solid black pen of width 1 and, further
    // down, black text on a white background colour.
    EXPECT_EQ(first, (Pen {PenStyle::Solid, 1, colors::Black}));
    // Putting the first pen back must hand out the one selected in between, which shows that the
    // selection really took place.
    EXPECT_EQ(s.dc.select_pen(first), pen);
    EXPECT_EQ(s.dc.pen(), first);
    Brush first_brush = s.dc.select_brush(brush);
    EXPECT_EQ(s.dc.select_brush(first_brush), brush);
    EXPECT_EQ(s.dc.brush(), first_brush);
    EXPECT_EQ(s.dc.set_text_color(Red), colors::Black);
    EXPECT_EQ(s.dc.set_bk_color(Grey), colors::White);
    EXPECT_EQ(s.dc.text_color(), Red);
}

TEST(DeviceContext, LineToDrawsAndMoves)
{
    Screen s;
    s.dc.select_pen({PenStyle::Solid, 1, Red});
    s.dc.move_to(10, 10);
    EXPECT_EQ(s.dc.position(), (Point {10, 10}));
    s.dc.line_to(20, 10);
    EXPECT_EQ(s.dc.position(), (Point {20, 10}));
    s.dc.line_to(20, 15);
    EXPECT_EQ(s.at(10, 10), Red);
    EXPECT_EQ(s.at(19, 10), Red);
    EXPECT_EQ(s.at(20, 10), Red); // the second segment's start
    EXPECT_EQ(s.at(20, 14), Red);
    // A line stops one pixel short of its end point, although the position moves all the way to
    // it. The corner at (20, 10) is red only because the next line starts there.
    EXPECT_EQ(s.at(20, 15), Grey);
    EXPECT_EQ(s.fb.pixel(10, 10), Grey) << "coordinates are client ones";
}

TEST(DeviceContext, CoordinatesAreRelativeToTheOrigin)
{
    Screen s;
    EXPECT_EQ(s.dc.clip_rect(), (Rect {0, 0, 638, 440}));
    s.dc.set_pixel(0, 0, Red);
    s.dc.set_pixel(-1, 0, Red);   // outside the client area
    s.dc.set_pixel(638, 10, Red); // outside the client area
    // Client (0, 0) lands on surface (1, 39). The two rejected pixels would land on (0, 39) and
    // (639, 49), which exist on the surface, so only the clip can have kept them grey.
    EXPECT_EQ(s.fb.pixel(1, 39), Red);
    EXPECT_EQ(s.fb.pixel(0, 39), Grey);
    EXPECT_EQ(s.fb.pixel(639, 49), Grey);
}

// The outer frame of the screens: every side and every corner, drawn as the start of the next side.
TEST(DeviceContext, ClosedFrameDrawsAllFourCorners)
{
    for (int width = 1; width <= 5; ++width) {
        SCOPED_TRACE("width " + std::to_string(width));
        Screen s;
        frame(s.dc, 1, 1, 636, 438, width, Red);
        for (Point corner : {Point {1, 1}, Point {636, 1}, Point {636, 438}, Point {1, 438}})
            EXPECT_EQ(s.at(corner.x, corner.y), Red) << corner;
        EXPECT_EQ(s.at(300, 200), Grey);
        if (width == 1) {
            int count = 0;
            for (int y = 0; y < 440; ++y) {
                for (int x = 0; x < 638; ++x)
                    count += s.at(x, y) == Red;
            }
            // Each side leaves out its end point, so the top covers x = 1 to 635, which is 635
            // pixels, and the right side 437. Every corner is counted once, giving 2144 in total;
            // a corner drawn twice or missed, or a stray pixel, changes the sum.
            EXPECT_EQ(count, 2 * (635 + 437));
            // At width 1 the line must not spill over: the column right of x = 636 and the row
            // below y = 438 stay grey.
            EXPECT_EQ(s.at(637, 1), Grey);
            EXPECT_EQ(s.at(1, 439), Grey);
        }
    }
}

// The outer box of the screens, width 3: the band reaches the client's edges and the inside is grey.
TEST(DeviceContext, BoxFillsItsInsideErasingWhatWasThere)
{
    Screen s;
    // Blue, text and a navy frame go down first, so any pixel that the box fails to overwrite
    // differs from both red and grey.
    s.dc.fill_rect({0, 0, 638, 440}, colors::Blue);
    s.dc.set_text_color(colors::Black);
    s.dc.text_out(100, 100, "Frequency Analyzer 0123456789");
    frame(s.dc, 20, 20, 600, 400, 2, colors::Navy);

    box(s.dc, 1, 1, 637, 439, 3, Red);
    for (int y = 0; y < 440; ++y) {
        for (int x = 0; x < 638; ++x) {
            // The rectangle's right and bottom are exclusive, so its edges run along x = 1 and 636
            // and y = 1 and 438. A pen of width 3 adds one pixel to each side of those: columns 0
            // to 2 and 635 to 637, rows 0 to 2 and 437 to 439.
            bool band = x <= 2 || x >= 635 || y <= 2 || y >= 437;
            // ASSERT rather than EXPECT: one wrong pixel ends the test instead of printing up to
            // 280720 failures.
            ASSERT_EQ(s.at(x, y), band ? Red : Grey) << Point {x, y};
        }
    }
}

// The colour is a parameter so that exactly the same figure can be drawn twice, first visibly and
// then in the background colour.
struct EraseCase {
    const char* name;
    std::function<void(DeviceContext&, int width, Color)> draw;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// place of the raw bytes of the struct.
void PrintTo(const EraseCase& c, std::ostream* os) { *os << c.name; }

class Erasing : public ::testing::TestWithParam<EraseCase> { };

// A highlight is removed by drawing the same figure again in light grey.
TEST_P(Erasing, LightGreyRedrawRestoresTheBackground)
{
    for (int width = 1; width <= 5; ++width) {
        SCOPED_TRACE("width " + std::to_string(width));
        Screen s;
        // This has to be a copy, since the surface itself is about to be drawn on.
        const Framebuffer before = s.fb;
        GetParam().draw(s.dc, width, Red);
        // Without this check a figure that draws nothing at all would pass the comparison below.
        ASSERT_NE(s.fb, before);
        GetParam().draw(s.dc, width, Grey);
        EXPECT_EQ(s.fb, before);
    }
}

INSTANTIATE_TEST_SUITE_P(DeviceContext, Erasing,
    ::testing::Values(
        EraseCase {"frame", [](DeviceContext& dc, int w, Color c) { frame(dc, 100, 100, 300, 200, w, c); }},
        EraseCase {"box", [](DeviceContext& dc, int w, Color c) { box(dc, 100, 100, 300, 200, w, c); }},
        EraseCase {"sloped_line", [](DeviceContext& dc, int w, Color c) {
            dc.select_pen({PenStyle::Solid, w, c});
            dc.move_to(10, 400);
            dc.line_to(600, 30);
        }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DeviceContext, DottedGapsTakeTheBackgroundWhenOpaque)
{
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        Screen s;
        s.dc.fill_rect({0, 0, 20, 5}, Red);
        s.dc.set_bk_color(colors::White);
        s.dc.set_bk_transparent(transparent);
        s.dc.select_pen({PenStyle::Dotted, 1, colors::Black});
        s.dc.move_to(0, 2);
        s.dc.line_to(10, 2);
        for (int x = 0; x < 10; ++x) {
            // Dots fall on even distances from the line's start and gaps on odd ones. At x = 1 an
            // opaque gap is white, while a transparent one keeps the red that was filled in
            // before.
            Color expected = x % 2 == 0 ? colors::Black : (transparent ? Red : colors::White);
            EXPECT_EQ(s.at(x, 2), expected) << "x " << x;
        }
        // The distance 10 is even, so a line that wrongly included its end point would leave a
        // black dot here.
        EXPECT_EQ(s.at(10, 2), Red);
    }
}

TEST(DeviceContext, OpaqueTextFillsItsCellsTransparentTextDoesNot)
{
    const std::string text = "08 15";
    const int width = BitmapFont::system().text_width(text);
    // The cells form one block, as wide as the measured text and 14 pixels high, with its top left
    // corner at the point given to text_out.
    const Rect cells = Rect::from_size(10, 20, width, 14);
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        Screen s;
        s.dc.fill_rect({0, 0, 200, 60}, Red);
        s.dc.set_text_color(colors::Blue);
        s.dc.set_bk_color(Grey);
        s.dc.set_bk_transparent(transparent);
        s.dc.text_out(cells.left, cells.top, text);
        int ink = 0;
        int background = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 200; ++x) {
                Color c = s.at(x, y);
                if (!cells.contains(Point {x, y})) {
                    ASSERT_EQ(c, Red) << "outside the cells at " << Point {x, y};
                    continue;
                }
                ink += c == colors::Blue;
                background += c == (transparent ? Red : Grey);
            }
        }
        EXPECT_GT(ink, 0);
        // Inside the cells each pixel must be either ink or background. A third colour, such as
        // red left over in opaque mode, makes the sum fall short of the area.
        EXPECT_EQ(ink + background, cells.width() * cells.height());
    }
}

TEST(DeviceContext, DrawTextIsAlwaysTransparent)
{
    Screen s;
    s.dc.fill_rect({0, 0, 100, 30}, Red);
    // White is used nowhere else in this picture, so a single white pixel would prove that the
    // text's cells were filled.
    s.dc.set_bk_color(colors::White);
    s.dc.draw_text(2, 2, "Menu", colors::Black);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 100; ++x)
            ASSERT_NE(s.at(x, y), colors::White);
    }
    EXPECT_EQ(s.at(1, 1), Red);
}

TEST(DeviceContext, BitBltCopiesUnscaled)
{
    // Only three of the six pixels are set. The others keep whatever a new framebuffer holds, and
    // the test compares with the picture itself, so it does not depend on that value.
    Framebuffer picture(3, 2);
    picture.set_pixel(0, 0, Red);
    picture.set_pixel(2, 0, colors::Blue);
    picture.set_pixel(1, 1, colors::White);
    Screen s;
    s.dc.bit_blt(5, 6, picture);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(s.at(5 + x, 6 + y), picture.pixel(x, y)) << Point {x, y};
    }
    // These are the first pixels past the copy: 5 + 3 = 8 to the right and 6 + 2 = 8 below.
    EXPECT_EQ(s.at(8, 6), Grey);
    EXPECT_EQ(s.at(5, 8), Grey);
}

struct ClipCase {
    const char* name;
    std::function<void(DeviceContext&)> draw;
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class DeviceContextClipping : public ::testing::TestWithParam<ClipCase> { };

// Drawing with a narrowed clip gives the unclipped picture cut to the clip.
TEST_P(DeviceContextClipping, ChangesNothingOutsideTheClip)
{
    // Both screens start out alike and get the same drawing; the narrowed clip is the only
    // difference between them.
    Screen whole;
    GetParam().draw(whole.dc);
    Screen clipped;
    const Rect clip {40, 30, 90, 60}; // client coordinates
    clipped.dc.intersect_clip(clip);
    EXPECT_EQ(clipped.dc.clip_rect(), clip);
    GetParam().draw(clipped.dc);
    bool drew_inside = false;
    // In client coordinates these ranges span the whole surface, 480 rows from -39 and 640 columns
    // from -1, so paint in the margin is caught as well.
    for (int y = -39; y < 441; ++y) {
        for (int x = -1; x < 639; ++x) {
            Color expected = clip.contains(Point {x, y}) ? whole.at(x, y) : Grey;
            ASSERT_EQ(clipped.at(x, y), expected) << Point {x, y};
            drew_inside = drew_inside || (clip.contains(Point {x, y}) && expected != Grey);
        }
    }
    // Guards against a case that misses the clip altogether: both pictures would be grey there and
    // the comparison would prove nothing.
    EXPECT_TRUE(drew_inside);
}

INSTANTIATE_TEST_SUITE_P(DeviceContext, DeviceContextClipping,
    ::testing::Values(
        ClipCase {"wide_line", [](DeviceContext& dc) {
            dc.select_pen({PenStyle::Solid, 5, Red});
            // The line begins outside the clip and passes through it, for instance at (80, 40).
            // Clipping must drop pixels without shifting the slope.
            dc.move_to(0, 0);
            dc.line_to(200, 100);
        }},
        ClipCase {"dotted_line", [](DeviceContext& dc) {
            dc.set_bk_color(colors::White);
            dc.select_pen({PenStyle::Dotted, 1, Red});
            // The start lies 50 pixels above the clip's top edge. Dots must still be counted from
            // there, not from where the line enters the clip.
            dc.move_to(60, -20);
            dc.line_to(60, 100);
        }},
        ClipCase {"rectangle", [](DeviceContext& dc) {
            dc.select_pen({PenStyle::Solid, 3, Red});
            dc.select_brush({colors::White, false});
            // Only the right edge and part of the inside fall within the clip; the bottom lies
            // below the client area too.
            dc.rectangle(20, 20, 80, 500);
        }},
        ClipCase {"opaque_text", [](DeviceContext& dc) {
            dc.set_bk_color(colors::White);
            // The text starts left of the clip and above it, so the clip cuts through characters
            // and their background cells.
            dc.text_out(20, 25, "Skipping Habit Table 1234567890");
        }},
        ClipCase {"bit_blt", [](DeviceContext& dc) {
            Framebuffer picture(100, 100, Red);
            picture.fill_rect({10, 10, 90, 90}, colors::Blue);
            // The clip's top left corner, (40, 30), must show picture pixel (50, 35). The blue
            // ends at picture column 89, so client columns 80 to 89 show the red rim; a wrong
            // source offset would move that edge.
            dc.bit_blt(-10, -5, picture);
        }},
        ClipCase {"fill_rect", [](DeviceContext& dc) { dc.fill_rect({30, 50, 1000, 55}, Red); }}),
    [](const auto& p) { return std::string(p.param.name); });

// --- the deferred erase ------------------------------------------------------

struct DeferCase {
    const char* name;
    std::function<void(DeviceContext&)> draw;
};

void PrintTo(const DeferCase& c, std::ostream* os) { *os << c.name; }

class DeferredErase : public ::testing::TestWithParam<DeferCase> { };

// The corners are those of the pen's path, not of the painted area: with width 3, {1, 1, 33, 23}
// covers exactly 34 x 24. The pen and brush stay selected, which later drawing in the same case
// inherits.
void solid_box(DeviceContext& dc, const Rect& r, int width, Brush brush = {Grey, false})
{
    dc.select_pen({PenStyle::Solid, width, Red});
    dc.select_brush(brush);
    dc.rectangle(r.left, r.top, r.right, r.bottom);
}

// A window erases its area only when the paint step's first drawing leaves some of it showing:
// whatever that drawing is, the picture is the one of the erase done first.
TEST_P(DeferredErase, GivesThePictureOfTheEraseDoneFirst)
{
    // The area keeps clear of the surface's edges on all four sides, so the white margin shows any
    // erase or drawing that leaves it.
    const Rect area {3, 4, 37, 28}; // 34 x 24, the context's client area
    Framebuffer erased_first(40, 32, colors::White);
    erased_first.fill_rect(area, Grey);
    DeviceContext plain(erased_first, area.top_left(), area);
    GetParam().draw(plain);

    Framebuffer deferred(40, 32, colors::White);
    // The context is given the address of this object, so it is declared first and outlives the
    // context.
    DeferredFill erase;
    erase.start(deferred, area, Grey);
    DeviceContext dc(deferred, area.top_left(), area);
    dc.defer(&erase);
    GetParam().draw(dc);
    // Settling does whatever part of the erase is still owed. In the case that draws nothing, that
    // is the entire area.
    erase.settle();
    EXPECT_FALSE(erase.pending());
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(deferred.pixel(x, y), erased_first.pixel(x, y)) << Point {x, y};
    }
}

// Solid borders of every width whose outer edge is exactly the area (34 x 24), and the same
// borders one pixel short of it on one side, where the erase must still show.
INSTANTIATE_TEST_SUITE_P(DeviceContext, DeferredErase,
    ::testing::Values(
        DeferCase {"nothing_drawn", [](DeviceContext&) {}},
        DeferCase {"box_width1", [](DeviceContext& dc) { solid_box(dc, {0, 0, 34, 24}, 1); }},
        DeferCase {"box_width2", [](DeviceContext& dc) { solid_box(dc, {1, 1, 34, 24}, 2); }},
        DeferCase {"box_width3", [](DeviceContext& dc) { solid_box(dc, {1, 1, 33, 23}, 3); }},
        DeferCase {"box_width4", [](DeviceContext& dc) { solid_box(dc, {2, 2, 33, 23}, 4); }},
        DeferCase {"box_width5", [](DeviceContext& dc) { solid_box(dc, {2, 2, 32, 22}, 5); }},
        DeferCase {"box_corners_swapped", [](DeviceContext& dc) { solid_box(dc, {33, 23, 1, 1}, 3); }},
        DeferCase {"box_width1_short_left", [](DeviceContext& dc) { solid_box(dc, {1, 0, 34, 24}, 1); }},
        DeferCase {"box_width2_short_top", [](DeviceContext& dc) { solid_box(dc, {1, 2, 34, 24}, 2); }},
        DeferCase {"box_width3_short_right", [](DeviceContext& dc) { solid_box(dc, {1, 1, 32, 23}, 3); }},
        DeferCase {"box_width4_short_bottom", [](DeviceContext& dc) { solid_box(dc, {2, 2, 33, 22}, 4); }},
        DeferCase {"box_width5_short_left", [](DeviceContext& dc) { solid_box(dc, {3, 2, 32, 22}, 5); }},
        DeferCase {"box_beyond_the_area", [](DeviceContext& dc) { solid_box(dc, {-9, -9, 90, 90}, 3); }},
        DeferCase {"hollow_box", [](DeviceContext& dc) { solid_box(dc, {1, 1, 33, 23}, 3, {Grey, true}); }},
        DeferCase {"dotted_border_with_open_gaps", [](DeviceContext& dc) {
            // The border lies along the area's edge, but its gaps let the surface show through, so
            // grey has to be there before the dots are drawn.
            dc.set_bk_transparent(true);
            dc.select_pen({PenStyle::Dotted, 1, Red});
            dc.select_brush({Grey, false});
            dc.rectangle(0, 0, 34, 24);
        }},
        DeferCase {"null_pen_box", [](DeviceContext& dc) {
            // No border is drawn, so the brush's fill alone decides how much of the area still
            // needs the erase.
            dc.select_pen({PenStyle::Null, 1, Red});
            dc.select_brush({colors::Blue, false});
            dc.rectangle(0, 0, 34, 24);
        }},
        DeferCase {"null_pen_box_short", [](DeviceContext& dc) {
            dc.select_pen({PenStyle::Null, 1, Red});
            dc.select_brush({colors::Blue, false});
            // The fill ends above row 23, which must come out grey.
            dc.rectangle(0, 0, 34, 23);
        }},
        DeferCase {"fill_covering", [](DeviceContext& dc) { dc.fill_rect({-1, 0, 34, 30}, colors::Blue); }},
        DeferCase {"fill_short", [](DeviceContext& dc) { dc.fill_rect({0, 0, 33, 24}, colors::Blue); }},
        DeferCase {"bit_blt_covering", [](DeviceContext& dc) {
            Framebuffer picture(36, 26, colors::Blue);
            picture.fill_rect({4, 4, 20, 20}, Red);
            // The picture reaches one pixel past the area on every side, from -1 to 35 across and
            // from -1 to 25 down, and so covers it only after being clipped.
            dc.bit_blt(-1, -1, picture);
        }},
        DeferCase {"bit_blt_short", [](DeviceContext& dc) { dc.bit_blt(1, 0, Framebuffer(33, 24, colors::Blue)); }},
        DeferCase {"line_first", [](DeviceContext& dc) {
            // The line covers just a few rows and the hollow box leaves its inside alone, so the
            // grey between them can come only from the erase.
            dc.select_pen({PenStyle::Solid, 3, Red});
            dc.move_to(0, 12);
            dc.line_to(34, 12);
            solid_box(dc, {1, 1, 33, 23}, 3, {Grey, true});
        }},
        DeferCase {"text_first", [](DeviceContext& dc) {
            dc.text_out(2, 2, "12");
            solid_box(dc, {1, 1, 33, 23}, 3, {Grey, true});
        }},
        DeferCase {"pixel_first", [](DeviceContext& dc) { dc.set_pixel(5, 5, Red); }},
        DeferCase {"transparent_text_first", [](DeviceContext& dc) { dc.draw_text(2, 2, "12", Red); }},
        DeferCase {"raw_write_first", [](DeviceContext& dc) {
            // This write bypasses the context's drawing calls. An erase done after it would turn
            // the red pixel grey again.
            dc.target().set_pixel(10, 10, Red);
            solid_box(dc, {1, 1, 33, 23}, 3, {Grey, true});
        }},
        // A box that covers the narrowed clip does not cover the area.
        DeferCase {"covering_a_narrowed_clip", [](DeviceContext& dc) {
            dc.intersect_clip({5, 5, 20, 20});
            solid_box(dc, {1, 1, 33, 23}, 3);
        }},
        // Covers that leave pieces of the area, then drawings over what is left: each piece is
        // erased before the first drawing that may show it, and only then.
        DeferCase {"covers_in_pieces_then_a_line", [](DeviceContext& dc) {
            // The third cover, columns 8 to 29 and rows 3 to 9, overlaps both earlier ones. The
            // slanted line then crosses covered and uncovered ground, and an erase that came late
            // or reached too far would wipe part of a colour.
            dc.fill_rect({0, 0, 12, 24}, colors::Blue);
            dc.bit_blt(20, 5, Framebuffer(9, 9, Red));
            dc.fill_rect({8, 3, 30, 10}, Color {0, 128, 0});
            dc.select_pen({PenStyle::Solid, 1, colors::Black});
            dc.move_to(0, 20);
            dc.line_to(34, 2);
        }},
        DeferCase {"a_cover_then_text_over_its_edge", [](DeviceContext& dc) {
            // The box ends at column 19 and the text starts at column 14, so it stands partly on
            // finished pixels and partly on ground still to be erased.
            solid_box(dc, {0, 0, 20, 24}, 2);
            dc.text_out(14, 6, "88");
        }},
        DeferCase {"covers_outside_the_clip_then_a_pixel", [](DeviceContext& dc) {
            dc.intersect_clip({4, 4, 30, 20});
            // Only columns 4 to 29 of rows 4 to 7 are really written. Counting the full rectangle
            // as covered would leave white in the part outside the clip.
            dc.fill_rect({0, 0, 34, 8}, colors::Blue);
            dc.set_pixel(20, 12, Red);
        }},
        // Straight solid lines write a rectangle each, of every width and either direction; a
        // slanted or dotted one needs what lies beneath it first.
        DeferCase {"straight_lines_then_a_slanted_one", [](DeviceContext& dc) {
            dc.select_pen({PenStyle::Solid, 3, Red});
            dc.move_to(1, 1);
            dc.line_to(33, 1);
            dc.line_to(33, 23);
            // The position carries over, so the blue lines start at (33, 23) and run left and then
            // up, against the direction of the red ones.
            dc.select_pen({PenStyle::Solid, 2, colors::Blue});
            dc.line_to(0, 23);
            dc.line_to(0, 0);
            dc.select_pen({PenStyle::Solid, 1, colors::Black});
            dc.move_to(4, 4);
            dc.line_to(30, 19);
        }},
        DeferCase {"a_straight_line_then_a_dotted_one", [](DeviceContext& dc) {
            dc.select_pen({PenStyle::Solid, 4, Red});
            dc.move_to(17, 0);
            dc.line_to(17, 24);
            dc.select_pen({PenStyle::Dotted, 1, colors::Black});
            // The dotted line crosses the red band at columns near 17, with ground that no drawing
            // has covered on both sides of it.
            dc.move_to(0, 12);
            dc.line_to(34, 12);
        }},
        // More pieces than are kept: the erase is then done at once, before the drawing.
        DeferCase {"a_grid_of_small_covers", [](DeviceContext& dc) {
            // Six rows of nine covers make 54 squares of 2 x 2 with gaps of two pixels; the last
            // column, at x = 33, is cut in half by the area's edge. Each square has its own
            // colour, so one that is erased or misplaced is noticed.
            for (int y = 1; y < 24; y += 4)
                for (int x = 1; x < 34; x += 4)
                    dc.fill_rect({x, y, x + 2, y + 2}, Color {std::uint8_t(x * 7), std::uint8_t(y * 9), 0});
            dc.draw_text(3, 3, "1", Red);
        }},
        // A copy of the context shares the erase: it is done once, before the copy's drawing.
        DeferCase {"drawing_through_a_copy", [](DeviceContext& dc) {
            DeviceContext copy = dc;
            copy.set_pixel(3, 3, Red);
            // If the original context still held the erase as owed, this drawing would wipe the
            // copy's pixel at (3, 3).
            dc.set_pixel(4, 4, Red);
        }}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace gfx
