#include "platform/gfx/Framebuffer.h"

#include <gtest/gtest.h>

#include <utility>

namespace gfx {
namespace {

constexpr Color Teal {0, 128, 128};

// Each pixel its own colour, so that a pixel copied to the wrong place shows.
Framebuffer Numbered(int w, int h)
{
    Framebuffer fb(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            fb.set_pixel(x, y, Color {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x + y)});
    return fb;
}

// A surface is a value: a copy has pixels of its own, a moved-from surface is empty.
TEST(Framebuffer, CopiesOwnTheirPixelsAndAMovedFromSurfaceIsEmpty)
{
    Framebuffer a = Numbered(7, 5);
    Framebuffer b = a;
    EXPECT_EQ(a, b);
    b.set_pixel(3, 2, colors::Red);
    EXPECT_NE(a, b);
    EXPECT_NE(a.pixel(3, 2), colors::Red);

    b = a;
    EXPECT_EQ(b, a);
    const Framebuffer& same = b;
    b = same;
    EXPECT_EQ(b, a) << "assigned to itself";

    Framebuffer c = std::move(b);
    EXPECT_EQ(c, a);
    EXPECT_TRUE(b.is_null()); // what a move leaves is the point
    EXPECT_EQ(b.rect(), (Rect {0, 0, 0, 0}));
    Framebuffer d(2, 2, Teal);
    d = std::move(c);
    EXPECT_EQ(d, a);
    EXPECT_TRUE(c.is_null());

    EXPECT_TRUE(Framebuffer(0, 9).is_null());
    EXPECT_EQ(Framebuffer(0, 9).rect(), (Rect {0, 0, 0, 0}));
    EXPECT_EQ(Framebuffer(), Framebuffer(0, 0));
    EXPECT_NE(Framebuffer(3, 2, Teal), Framebuffer(2, 3, Teal)) << "same pixels, another shape";
}

// Fills of every width, short and long, at every start: exactly the rectangle changes.
TEST(Framebuffer, FillsCoverExactlyTheirRectangle)
{
    const Framebuffer before = Numbered(700, 4);
    for (int left : {0, 1, 2, 3}) {
        for (int width : {1, 2, 7, 8, 9, 255, 256, 257, 511, 697 - left}) {
            Framebuffer fb = before;
            const Rect r = Rect::from_size(left, 1, width, 2);
            fb.fill_rect(r, Teal);
            for (int y = 0; y < fb.height(); ++y)
                for (int x = 0; x < fb.width(); ++x)
                    ASSERT_EQ(fb.pixel(x, y), r.contains(Point {x, y}) ? Teal : before.pixel(x, y))
                        << "left " << left << " width " << width << " at " << Point {x, y};
        }
    }
    Framebuffer whole = before;
    whole.fill(Teal);
    EXPECT_EQ(whole, Framebuffer(700, 4, Teal));
}

// A surface copied onto itself, shifted any way and by short or long rows, reads each pixel
// before it is written.
TEST(Framebuffer, BlitOntoItselfReadsBeforeItWrites)
{
    for (int w : {5, 300}) {
        const Framebuffer before = Numbered(w, 6);
        for (Point shift : {Point {1, 0}, Point {-1, 0}, Point {0, 1}, Point {0, -1}, Point {2, 3}, Point {-2, -3}}) {
            Framebuffer fb = before;
            fb.blit(fb, fb.rect(), shift);
            for (int y = 0; y < fb.height(); ++y)
                for (int x = 0; x < fb.width(); ++x) {
                    const Point from {x - shift.x, y - shift.y};
                    const bool moved = before.rect().contains(from);
                    ASSERT_EQ(fb.pixel(x, y), moved ? before.pixel(from.x, from.y) : before.pixel(x, y))
                        << "width " << w << " shift " << shift << " at " << Point {x, y};
                }
        }
    }
}

} // namespace
} // namespace gfx
