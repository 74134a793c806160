/*
 * Checks integer rectangle arithmetic through literal cases: size, emptiness, containment of
 * points and rectangles, overlap, bounding union, shifting and shrinking. The exclusive right and
 * bottom edges tie the results together: width is right minus left, and a rectangle that only
 * touches another shares no pixel with it. The tests share no state, so each can run alone.
 */
#include "platform/gfx/Rect.h"

#include <gtest/gtest.h>

namespace gfx {
namespace {

// One convention everywhere: right and bottom are one past the last pixel inside.
TEST(Rect, RightAndBottomAreExclusive)
{
    constexpr Rect r {10, 20, 30, 25};
    // Checked while compiling, so a wrong size stops the build: 30 - 10 = 20 wide and 25 - 20 = 5
    // high.
    static_assert(r.width() == 20 && r.height() == 5);
    EXPECT_EQ(r.size(), (Size {20, 5}));
    EXPECT_EQ(Rect::from_size(10, 20, 20, 5), r);

    struct Case {
        Point p;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, true},  // top-left corner
        {{29, 24}, true},  // last pixel
        {{30, 20}, false}, // right edge
        {{10, 25}, false}, // bottom edge
        {{9, 22}, false},
        {{15, 19}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.contains(c.p), c.inside) << c.p;
}

TEST(Rect, EmptyWhenRightOrBottomIsNotPastLeftOrTop)
{
    EXPECT_TRUE((Rect {5, 5, 5, 9}).is_empty());
    EXPECT_TRUE((Rect {5, 5, 9, 5}).is_empty());
    // Right 5 lies before left 9: an inverted rectangle counts as empty, just like one of zero
    // width.
    EXPECT_TRUE((Rect {9, 5, 5, 9}).is_empty());
    EXPECT_FALSE((Rect {5, 5, 6, 6}).is_empty());
    EXPECT_FALSE((Rect {5, 5, 5, 9}).contains(Point {5, 5}));
}

TEST(Rect, Intersected)
{
    struct Case {
        Rect a, b, expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
        // Sharing only an edge is no overlap with exclusive edges.
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {}},
        {{0, 0, 10, 10}, {0, 10, 10, 20}, {}},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {}},
        {{0, 0, 10, 10}, {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.intersected(c.b), c.expected) << c.a << " & " << c.b;
        // Swapping the operands must not change the result.
        EXPECT_EQ(c.b.intersected(c.a), c.expected) << c.b << " & " << c.a;
        EXPECT_EQ(c.a.intersects(c.b), !c.expected.is_empty());
    }
}

TEST(Rect, United)
{
    struct Case {
        Rect a, b, expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {20, 30, 21, 31}, {0, 0, 21, 31}},
        // An empty rectangle adds nothing, wherever it lies.
        {{0, 0, 10, 10}, {50, 50, 50, 60}, {0, 0, 10, 10}},
        {{}, {3, 4, 5, 6}, {3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        // The union is the bounding box, so it may cover pixels that lie in neither operand, as
        // {0, 0, 21, 31} does for two rectangles far apart.
        EXPECT_EQ(c.a.united(c.b), c.expected) << c.a << " | " << c.b;
        EXPECT_EQ(c.b.united(c.a), c.expected) << c.b << " | " << c.a;
    }
}

TEST(Rect, ContainsRect)
{
    constexpr Rect outer {0, 0, 10, 10};
    EXPECT_TRUE(outer.contains(Rect {0, 0, 10, 10}));
    EXPECT_TRUE(outer.contains(Rect {9, 9, 10, 10}));
    EXPECT_FALSE(outer.contains(Rect {9, 9, 11, 10}));
    EXPECT_FALSE(outer.contains(Rect {-1, 0, 5, 5}));
    EXPECT_TRUE(outer.contains(Rect {50, 50, 50, 50})); // the empty rectangle is everywhere
}

TEST(Rect, TranslatedAndShrunken)
{
    constexpr Rect r {1, 2, 11, 22};
    EXPECT_EQ(r.translated(-1, 3), (Rect {0, 5, 10, 25}));
    EXPECT_EQ(r.translated(Point {1, 39}), (Rect {2, 41, 12, 61}));
    // Each edge moves inward by 2, so the width falls by 4, from 10 to 6.
    EXPECT_EQ(r.shrunken(2), (Rect {3, 4, 9, 20}));
    EXPECT_EQ(r.top_left(), (Point {1, 2}));
}

} // namespace
} // namespace gfx
