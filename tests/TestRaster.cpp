/*
 * Checks the pixels that raster::line and raster::rectangle leave in a small Framebuffer. Most
 * tests draw on a sheet of Paper, turn the result into characters with to_grid and compare it with
 * a picture written out as string literals. The clipping tests use no pictures: they draw the same
 * figure with and without a tight clip and compare pixel by pixel. Parameterised suites carry the
 * cases in plain structs, each with a PrintTo for failure messages and a generator for test names.
 * The tests share only constants, so they can run in any order.
 */
#include "platform/gfx/Raster.h"
#include "tests/PixelGrid.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace gfx {
namespace {

using testing::Legend;
using testing::grid_rows;
using testing::to_grid;

// The colours must differ from one another, since the legend turns each into its own character and
// a picture could not tell two equal ones apart.
constexpr Color Paper = colors::White;
constexpr Color Ink = colors::Red;
constexpr Color Fill = colors::LightGrey;
constexpr Color Gap = colors::Blue;
const Legend legend {{{'.', Paper}, {'#', Ink}, {'o', Fill}, {'-', Gap}}};

// Side of the square pictures. Their literals hold 11 rows of 11 characters run together with no
// separator, so this length is what tells grid_rows where a row ends. Changing it means redrawing
// every picture.
constexpr int GridSize = 11;

// Returns a fresh sheet on each call, which lets a test compare its result with paper() to show
// that nothing at all was drawn.
Framebuffer paper(int w = GridSize, int h = GridSize) { return Framebuffer(w, h, Paper); }

// Collects the points whose colour is exactly c, row by row from the top. Gap and Fill pixels
// don't count as ink unless asked for, so the size of the result is the number of pixels the pen
// itself left.
std::vector<Point> inked(const Framebuffer& fb, Color c = Ink)
{
    std::vector<Point> out;
    for (int y = 0; y < fb.height(); ++y) {
        for (int x = 0; x < fb.width(); ++x) {
            if (fb.pixel(x, y) == c)
                out.push_back({x, y});
        }
    }
    return out;
}

// --- end points -------------------------------------------------------------

struct EndPointCase {
    const char* name;
    Point from;
    Point to;
    Point first_drawn;
    Point last_drawn;
    // Pixels along the longer axis, with the end left out: 630 - 38 = 592 for the long rule, and
    // 10 for the steep line, which moves 10 rows but only 3 columns.
    int count;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as the case type. Without it a failure would show the raw bytes of the struct.
void PrintTo(const EndPointCase& c, std::ostream* os) { *os << c.name; }

class LineEndPoints : public ::testing::TestWithParam<EndPointCase> { };

TEST_P(LineEndPoints, StartIsDrawnAndEndIsNot)
{
    const auto& c = GetParam();
    // Large enough to hold both ends of every case, as the test also reads the end point itself,
    // which lies on the surface but must stay Paper.
    Framebuffer fb(640, 480, Paper);
    raster::line(fb, fb.rect(), c.from, c.to, {PenStyle::Solid, 1, Ink});
    EXPECT_EQ(fb.pixel(c.from.x, c.from.y), Ink);
    EXPECT_EQ(fb.pixel(c.first_drawn.x, c.first_drawn.y), Ink);
    EXPECT_EQ(fb.pixel(c.last_drawn.x, c.last_drawn.y), Ink);
    EXPECT_EQ(fb.pixel(c.to.x, c.to.y), Paper);
    // The count catches what the single pixels above can't: holes along the line or stray ink
    // elsewhere on the surface.
    EXPECT_EQ(inked(fb).size(), std::size_t(c.count));
}

// The generator's result becomes part of the test's name, so each case name has to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Raster, LineEndPoints,
    ::testing::Values(
        // The screens' long horizontal rule: x 38..629, 630 left out.
        EndPointCase {"rightwards", {38, 357}, {630, 357}, {38, 357}, {629, 357}, 592},
        EndPointCase {"leftwards", {630, 357}, {38, 357}, {630, 357}, {39, 357}, 592},
        EndPointCase {"downwards", {100, 10}, {100, 400}, {100, 10}, {100, 399}, 390},
        EndPointCase {"upwards", {100, 400}, {100, 10}, {100, 400}, {100, 11}, 390},
        EndPointCase {"diagonal", {10, 10}, {20, 20}, {10, 10}, {19, 19}, 10},
        EndPointCase {"steep", {10, 10}, {13, 20}, {10, 10}, {13, 19}, 10}),
    [](const auto& p) { return std::string(p.param.name); });

// With the end point's span left out, a line whose start is its end has no span left. This must
// hold for every width and for a dotted pen, which may leave neither a dot nor a gap colour.
TEST(Raster, LineOfNoLengthDrawsNothing)
{
    Framebuffer fb = paper();
    for (int w = 1; w <= 5; ++w)
        raster::line(fb, fb.rect(), {5, 5}, {5, 5}, {PenStyle::Solid, w, Ink});
    raster::line(fb, fb.rect(), {5, 5}, {5, 5}, {PenStyle::Dotted, 1, Ink}, Gap);
    EXPECT_EQ(fb, paper());
}

// The null pen has to win over everything else it is given: a width of 3, a colour and a gap
// colour. The rectangle's brush is hollow here, so its inside stays untouched too. With a solid
// brush a null pen still fills, as RectangleWithNullPenFillsTheWholeFigure shows.
TEST(Raster, NullPenDrawsNothing)
{
    Framebuffer fb = paper();
    raster::line(fb, fb.rect(), {1, 1}, {9, 7}, {PenStyle::Null, 3, Ink}, Gap);
    raster::rectangle(fb, fb.rect(), {2, 2, 9, 9}, {PenStyle::Null, 3, Ink}, {Fill, true});
    EXPECT_EQ(fb, paper());
}

// --- pen widths -------------------------------------------------------------

struct WidthCase {
    const char* name;
    Point from;
    Point to;
    int width;
    const char* expected;
};

// The width is printed as well because the names repeat, once for each width.
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name << " width " << c.width; }

class LineWidths : public ::testing::TestWithParam<WidthCase> { };

// A pen of width w covers w pixels across the line: c - w/2 .. c - w/2 + w - 1, vertical spans
// for an x-major line, horizontal ones for a y-major line; the end point's span is left out.
TEST_P(LineWidths, CoverExactlyTheCentredSpans)
{
    const auto& c = GetParam();
    Framebuffer fb = paper();
    // Even widths can't be centred, and the extra pixel goes up or left: at y 5 a width of 4
    // covers 5 - 2 = 3 up to 6, while a width of 5 covers 3 up to 7.
    raster::line(fb, fb.rect(), c.from, c.to, {PenStyle::Solid, c.width, Ink});
    EXPECT_EQ(to_grid(fb, legend), grid_rows(c.expected, GridSize));
}

// Exact diagonals count as x-major: at width 2 the first span of "diagonal down" is x 2, y 1..2,
// not two pixels side by side. The shallow line fixes the rounding. It climbs a quarter row per
// column from y 4, so x 2 (4.25) stays on row 4 while x 3 (4.5) is already on row 5; likewise x 7
// (5.5) goes to row 6.
const WidthCase width_cases[] = {
    {"horizontal", {2, 5}, {8, 5}, 1,
        "..........."
        "..........."
        "..........."
        "..........."
        "..........."
        "..######..."
        "..........."
        "..........."
        "..........."
        "..........."
        "..........."},
    {"horizontal", {2, 5}, {8, 5}, 2,
        "..........."
        "..........."
        "..........."
        "..........."
        "..######..."
        "..######..."
        "..........."
        "..........."
        "..........."
        "..........."
        "..........."},
    {"horizontal", {2, 5}, {8, 5}, 3,
        "..........."
        "..........."
        "..........."
        "..........."
        "..######..."
        "..######..."
        "..######..."
        "..........."
        "..........."
        "..........."
        "..........."},
    {"horizontal", {2, 5}, {8, 5}, 4,
        "..........."
        "..........."
        "..........."
        "..######..."
        "..######..."
        "..######..."
        "..######..."
        "..........."
        "..........."
        "..........."
        "..........."},
    {"horizontal", {2, 5}, {8, 5}, 5,
        "..........."
        "..........."
        "..........."
        "..######..."
        "..######..."
        "..######..."
        "..######..."
        "..######..."
        "..........."
        "..........."
        "..........."},
    {"vertical", {5, 2}, {5, 8}, 1,
        "..........."
        "..........."
        ".....#....."
        ".....#....."
        ".....#....."
        ".....#....."
        ".....#....."
        ".....#....."
        "..........."
        "..........."
        "..........."},
    {"vertical", {5, 2}, {5, 8}, 2,
        "..........."
        "..........."
        "....##....."
        "....##....."
        "....##....."
        "....##....."
        "....##....."
        "....##....."
        "..........."
        "..........."
        "..........."},
    {"vertical", {5, 2}, {5, 8}, 3,
        "..........."
        "..........."
        "....###...."
        "....###...."
        "....###...."
        "....###...."
        "....###...."
        "....###...."
        "..........."
        "..........."
        "..........."},
    {"vertical", {5, 2}, {5, 8}, 4,
        "..........."
        "..........."
        "...####...."
        "...####...."
        "...####...."
        "...####...."
        "...####...."
        "...####...."
        "..........."
        "..........."
        "..........."},
    {"vertical", {5, 2}, {5, 8}, 5,
        "..........."
        "..........."
        "...#####..."
        "...#####..."
        "...#####..."
        "...#####..."
        "...#####..."
        "...#####..."
        "..........."
        "..........."
        "..........."},
    {"diagonal down", {2, 2}, {8, 8}, 1,
        "..........."
        "..........."
        "..#........"
        "...#......."
        "....#......"
        ".....#....."
        "......#...."
        ".......#..."
        "..........."
        "..........."
        "..........."},
    {"diagonal down", {2, 2}, {8, 8}, 2,
        "..........."
        "..#........"
        "..##......."
        "...##......"
        "....##....."
        ".....##...."
        "......##..."
        ".......#..."
        "..........."
        "..........."
        "..........."},
    {"diagonal down", {2, 2}, {8, 8}, 3,
        "..........."
        "..#........"
        "..##......."
        "..###......"
        "...###....."
        "....###...."
        ".....###..."
        "......##..."
        ".......#..."
        "..........."
        "..........."},
    {"diagonal down", {2, 2}, {8, 8}, 4,
        "..#........"
        "..##......."
        "..###......"
        "..####....."
        "...####...."
        "....####..."
        ".....###..."
        "......##..."
        ".......#..."
        "..........."
        "..........."},
    {"diagonal down", {2, 2}, {8, 8}, 5,
        "..#........"
        "..##......."
        "..###......"
        "..####....."
        "..#####...."
        "...#####..."
        "....####..."
        ".....###..."
        "......##..."
        ".......#..."
        "..........."},
    {"diagonal up", {2, 8}, {8, 2}, 1,
        "..........."
        "..........."
        "..........."
        ".......#..."
        "......#...."
        ".....#....."
        "....#......"
        "...#......."
        "..#........"
        "..........."
        "..........."},
    {"diagonal up", {2, 8}, {8, 2}, 2,
        "..........."
        "..........."
        ".......#..."
        "......##..."
        ".....##...."
        "....##....."
        "...##......"
        "..##......."
        "..#........"
        "..........."
        "..........."},
    {"diagonal up", {2, 8}, {8, 2}, 3,
        "..........."
        "..........."
        ".......#..."
        "......##..."
        ".....###..."
        "....###...."
        "...###....."
        "..###......"
        "..##......."
        "..#........"
        "..........."},
    {"diagonal up", {2, 8}, {8, 2}, 4,
        "..........."
        ".......#..."
        "......##..."
        ".....###..."
        "....####..."
        "...####...."
        "..####....."
        "..###......"
        "..##......."
        "..#........"
        "..........."},
    {"diagonal up", {2, 8}, {8, 2}, 5,
        "..........."
        ".......#..."
        "......##..."
        ".....###..."
        "....####..."
        "...#####..."
        "..#####...."
        "..####....."
        "..###......"
        "..##......."
        "..#........"},
    {"shallow", {1, 4}, {9, 6}, 1,
        "..........."
        "..........."
        "..........."
        "..........."
        ".##........"
        "...####...."
        ".......##.."
        "..........."
        "..........."
        "..........."
        "..........."},
    {"shallow", {1, 4}, {9, 6}, 2,
        "..........."
        "..........."
        "..........."
        ".##........"
        ".######...."
        "...######.."
        ".......##.."
        "..........."
        "..........."
        "..........."
        "..........."},
    {"shallow", {1, 4}, {9, 6}, 3,
        "..........."
        "..........."
        "..........."
        ".##........"
        ".######...."
        ".########.."
        "...######.."
        ".......##.."
        "..........."
        "..........."
        "..........."},
    {"shallow", {1, 4}, {9, 6}, 4,
        "..........."
        "..........."
        ".##........"
        ".######...."
        ".########.."
        ".########.."
        "...######.."
        ".......##.."
        "..........."
        "..........."
        "..........."},
    {"shallow", {1, 4}, {9, 6}, 5,
        "..........."
        "..........."
        ".##........"
        ".######...."
        ".########.."
        ".########.."
        ".########.."
        "...######.."
        ".......##.."
        "..........."
        "..........."},
};

INSTANTIATE_TEST_SUITE_P(Raster, LineWidths, ::testing::ValuesIn(width_cases), [](const auto& p) {
    std::string name = std::string(p.param.name) + "_width" + std::to_string(p.param.width);
    for (char& ch : name) {
        // Test names may not hold spaces, so "diagonal down" at width 3 becomes
        // diagonal_down_width3. The width keeps the names apart, as the five cases of a direction
        // share theirs.
        if (ch == ' ')
            ch = '_';
    }
    return name;
});

// --- dotted pens ------------------------------------------------------------

struct DottedCase {
    const char* name;
    // Without a value the pixels between the dots keep what was on the surface; with one they are
    // painted in that colour.
    std::optional<Color> gap;
    const char* expected;
};

void PrintTo(const DottedCase& c, std::ostream* os) { *os << c.name; }

class DottedLines : public ::testing::TestWithParam<DottedCase> { };

TEST_P(DottedLines, AlternateFromADotAtTheStart)
{
    const auto& c = GetParam();
    Framebuffer fb = paper();
    // Width is ignored: a dotted pen is always one pixel.
    raster::line(fb, fb.rect(), {1, 1}, {10, 1}, {PenStyle::Dotted, 3, Ink}, c.gap);
    // Dots are counted in steps from the start, whatever the direction. This diagonal puts them at
    // (1, 3), (3, 5), (5, 7) and (7, 9), and its end at (8, 10) stays blank.
    raster::line(fb, fb.rect(), {1, 3}, {8, 10}, {PenStyle::Dotted, 1, Ink}, c.gap);
    // Drawn upwards, so the first dot is at the bottom, y 10, and the last at y 4; y 3 is the end
    // and stays blank. The three lines share no pixel, which is why one picture can check them
    // all.
    raster::line(fb, fb.rect(), {10, 10}, {10, 3}, {PenStyle::Dotted, 1, Ink}, c.gap);
    EXPECT_EQ(to_grid(fb, legend), grid_rows(c.expected, GridSize));
}

// The dots sit in the same places in both pictures. Only the pixels between them differ, so a gap
// colour must never shift the pattern.
INSTANTIATE_TEST_SUITE_P(Raster, DottedLines,
    ::testing::Values(
        DottedCase {"gaps_untouched", std::nullopt,
            "..........."
            ".#.#.#.#.#."
            "..........."
            ".#........."
            "..........#"
            "...#......."
            "..........#"
            ".....#....."
            "..........#"
            ".......#..."
            "..........#"},
        DottedCase {"gaps_filled", Gap,
            "..........."
            ".#-#-#-#-#."
            "..........."
            ".#........."
            "..-.......#"
            "...#......-"
            "....-.....#"
            ".....#....-"
            "......-...#"
            ".......#..-"
            "..........#"}),
    [](const auto& p) { return std::string(p.param.name); });

// --- rectangles -------------------------------------------------------------

struct RectangleCase {
    // Also serves as the test's name, so a width may appear only once in the table.
    int width;
    const char* expected;
};

void PrintTo(const RectangleCase& c, std::ostream* os) { *os << "width " << c.width; }

class RectangleWidths : public ::testing::TestWithParam<RectangleCase> { };

// Rectangle(2, 2, 9, 8): a 1-pixel pen covers x 2..8 and y 2..7; wider pens are centred on that
// outline and the brush fills everything strictly inside the band.
TEST_P(RectangleWidths, BandCentredOnTheOutlineAndInsideFilled)
{
    const auto& c = GetParam();
    Framebuffer fb = paper();
    // The right and bottom edges are exclusive, so the outline runs along x 2 and 8, y 2 and 7.
    // Each side widens like a line: a pen of 4 covers x 0..3 and 6..9, y 0..3 and 5..8, leaving x
    // 4..5 on row 4 for the brush.
    raster::rectangle(fb, fb.rect(), {2, 2, 9, 8}, {PenStyle::Solid, c.width, Ink}, {Fill, false});
    EXPECT_EQ(to_grid(fb, legend), grid_rows(c.expected, GridSize));
}

// At width 5 the upper band covers y 0..4 and the lower one y 5..9. They meet, no row is left
// inside, and the brush must not show at all. The corners are full squares in every picture, with
// no notch where two sides join.
const RectangleCase rectangle_cases[] = {
    {1,
        "..........."
        "..........."
        "..#######.."
        "..#ooooo#.."
        "..#ooooo#.."
        "..#ooooo#.."
        "..#ooooo#.."
        "..#######.."
        "..........."
        "..........."
        "..........."},
    {2,
        "..........."
        ".########.."
        ".########.."
        ".##oooo##.."
        ".##oooo##.."
        ".##oooo##.."
        ".########.."
        ".########.."
        "..........."
        "..........."
        "..........."},
    {3,
        "..........."
        ".#########."
        ".#########."
        ".#########."
        ".###ooo###."
        ".###ooo###."
        ".#########."
        ".#########."
        ".#########."
        "..........."
        "..........."},
    {4,
        "##########."
        "##########."
        "##########."
        "##########."
        "####oo####."
        "##########."
        "##########."
        "##########."
        "##########."
        "..........."
        "..........."},
    {5,
        "###########"
        "###########"
        "###########"
        "###########"
        "###########"
        "###########"
        "###########"
        "###########"
        "###########"
        "###########"
        "..........."},
};

INSTANTIATE_TEST_SUITE_P(Raster, RectangleWidths, ::testing::ValuesIn(rectangle_cases),
    [](const auto& p) { return "width" + std::to_string(p.param.width); });

// A patch of Gap is painted inside first, so the picture tells "left alone" from "painted over
// with Paper". The brush still carries Fill, which would show as 'o' if the hollow flag were
// ignored.
TEST(Raster, RectangleWithHollowBrushLeavesTheInside)
{
    Framebuffer fb = paper();
    fb.fill_rect({4, 4, 7, 6}, Gap);
    raster::rectangle(fb, fb.rect(), {2, 2, 9, 8}, {PenStyle::Solid, 1, Ink}, {Fill, true});
    EXPECT_EQ(to_grid(fb, legend), grid_rows(
        "..........."
        "..........."
        "..#######.."
        "..#.....#.."
        "..#.---.#.."
        "..#.---.#.."
        "..#.....#.."
        "..#######.."
        "..........."
        "..........."
        "...........", GridSize));
}

// With no outline to draw, the brush also takes the pixels where a 1-pixel pen would go: all of x
// 2..8, y 2..7, instead of just the inside x 3..7, y 3..6.
TEST(Raster, RectangleWithNullPenFillsTheWholeFigure)
{
    Framebuffer fb = paper();
    raster::rectangle(fb, fb.rect(), {2, 2, 9, 8}, {PenStyle::Null, 1, Ink}, {Fill, false});
    EXPECT_EQ(to_grid(fb, legend), grid_rows(
        "..........."
        "..........."
        "..ooooooo.."
        "..ooooooo.."
        "..ooooooo.."
        "..ooooooo.."
        "..ooooooo.."
        "..ooooooo.."
        "..........."
        "..........."
        "...........", GridSize));
}

// The pattern starts again with a dot at each corner, as if the sides were four dotted lines drawn
// clockwise, each leaving its end to the next. The right side has dots at y 2, 4 and 6, and the
// bottom starts with one at (8, 7), so two dots touch there. The same happens at (2, 3) and (2,
// 2). One pattern running on round the outline would put a gap at (8, 7).
TEST(Raster, RectangleWithDottedPenDrawsAClosedDottedOutline)
{
    Framebuffer fb = paper();
    raster::rectangle(fb, fb.rect(), {2, 2, 9, 8}, {PenStyle::Dotted, 1, Ink}, {Fill, false}, Gap);
    EXPECT_EQ(to_grid(fb, legend), grid_rows(
        "..........."
        "..........."
        "..#-#-#-#.."
        "..#ooooo-.."
        "..-ooooo#.."
        "..#ooooo-.."
        "..-ooooo#.."
        "..#-#-#-#.."
        "..........."
        "..........."
        "...........", GridSize));
}

// The corners have to be sorted before the exclusive edges are applied. Taken as they come, {9, 8,
// 2, 2} would leave out x 2 and y 2 instead of x 9 and y 8, and the figure would shift by a pixel.
TEST(Raster, RectangleCornersInEitherOrder)
{
    Framebuffer a = paper();
    Framebuffer b = paper();
    raster::rectangle(a, a.rect(), {2, 2, 9, 8}, {PenStyle::Solid, 3, Ink}, {Fill, false});
    raster::rectangle(b, b.rect(), {9, 8, 2, 2}, {PenStyle::Solid, 3, Ink}, {Fill, false});
    EXPECT_EQ(to_grid(b, legend), to_grid(a, legend));
}

// --- clipping ---------------------------------------------------------------

struct ClipCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything. Each must pass
    // the clip on unchanged, as the test calls it once with the whole surface and once with the
    // tight clip.
    void (*draw)(Framebuffer&, const Rect& clip);
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class RasterClipping : public ::testing::TestWithParam<ClipCase> { };

// Clipped drawing is the unclipped drawing cut to the clip: nothing outside it, all of it inside.
TEST_P(RasterClipping, IsTheUnclippedPictureCutToTheClip)
{
    const auto& c = GetParam();
    Framebuffer whole(40, 30, Paper);
    c.draw(whole, whole.rect());
    // Lies well inside the 40 by 30 surface, leaving a margin on all four sides where a pixel
    // drawn past the clip would be seen.
    Rect clip {10, 8, 27, 21};
    Framebuffer clipped(40, 30, Paper);
    c.draw(clipped, clip);
    int inside_ink = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            Color expected = clip.contains(Point {x, y}) ? whole.pixel(x, y) : Paper;
            // ASSERT stops at the first wrong pixel; a bad clip could otherwise report up to 1200
            // of them.
            ASSERT_EQ(clipped.pixel(x, y), expected) << "at " << Point {x, y};
            // Counts any colour but Paper, so gap colours and brush fill count as drawing too. The
            // rectangle whose outline lies wholly off the surface depends on that.
            inside_ink += clip.contains(Point {x, y}) && expected != Paper;
        }
    }
    // A case that misses the clip would compare Paper with Paper and pass without testing
    // anything.
    EXPECT_GT(inside_ink, 0) << "the case must draw inside the clip";
}

INSTANTIATE_TEST_SUITE_P(Raster, RasterClipping,
    ::testing::Values(
        ClipCase {"wide_sloped_line",
            [](Framebuffer& fb, const Rect& clip) {
                // Both ends lie off the surface. The line enters the clip 15 columns after its
                // start, and its rounding there must be the same as if all the columns before had
                // been walked.
                raster::line(fb, clip, {-5, 2}, {45, 27}, {PenStyle::Solid, 5, Ink});
            }},
        ClipCase {"wide_horizontal_line",
            [](Framebuffer& fb, const Rect& clip) {
                // A width of 4 at y 9 covers rows 7..10, so the clip's top edge at 8 cuts through
                // the pen and leaves three rows.
                raster::line(fb, clip, {-100, 9}, {100, 9}, {PenStyle::Solid, 4, Ink});
            }},
        ClipCase {"wide_vertical_line",
            [](Framebuffer& fb, const Rect& clip) {
                // Covers x 25..27, and the clip ends before 27, so one column of the pen is cut
                // off.
                raster::line(fb, clip, {26, -50}, {26, 50}, {PenStyle::Solid, 3, Ink});
            }},
        ClipCase {"dotted_line",
            [](Framebuffer& fb, const Rect& clip) {
                raster::line(fb, clip, {0, 29}, {39, 0}, {PenStyle::Dotted, 1, Ink}, Gap);
            }},
        // Straight dotted lines cut by the clip at an odd distance from their start: the dots
        // keep their places from the start, not from the clip's edge.
        ClipCase {"dotted_horizontal_leftwards",
            [](Framebuffer& fb, const Rect& clip) {
                // The rightmost column in the clip, x 26, is 11 steps from the start, so it has to
                // be a gap. Restarting the pattern at the clip's edge would put a dot there.
                raster::line(fb, clip, {37, 12}, {-3, 12}, {PenStyle::Dotted, 1, Ink}, Gap);
            }},
        ClipCase {"dotted_vertical_downwards_transparent",
            [](Framebuffer& fb, const Rect& clip) {
                // Row 8, the first in the clip, is 5 steps from the start and so a gap. With no
                // gap colour it stays Paper, and the first dot inside is at y 9.
                raster::line(fb, clip, {15, 3}, {15, 29}, {PenStyle::Dotted, 1, Ink});
            }},
        ClipCase {"dotted_vertical_upwards",
            [](Framebuffer& fb, const Rect& clip) {
                // Going up, the line enters the clip at y 20, 7 steps from its start: a gap again,
                // with the first dot at y 19.
                raster::line(fb, clip, {20, 27}, {20, 1}, {PenStyle::Dotted, 1, Ink}, Gap);
            }},
        ClipCase {"thin_sloped_line",
            [](Framebuffer& fb, const Rect& clip) {
                raster::line(fb, clip, {-5, 25}, {45, 3}, {PenStyle::Solid, 1, Ink});
            }},
        ClipCase {"wide_steep_line",
            [](Framebuffer& fb, const Rect& clip) {
                // A y-major line with horizontal spans that starts above the surface, so the
                // skipped part is counted in rows here, not columns.
                raster::line(fb, clip, {12, -10}, {22, 40}, {PenStyle::Solid, 4, Ink});
            }},
        ClipCase {"rectangle",
            [](Framebuffer& fb, const Rect& clip) {
                // Only the right side of the band, x 22..26, and the fill reach the clip. The left
                // and top sides fall outside it, and the bottom is below the surface.
                raster::rectangle(fb, clip, {5, 4, 25, 60}, {PenStyle::Solid, 5, Ink}, {Fill, false});
            }},
        ClipCase {"rectangle_off_the_surface",
            [](Framebuffer& fb, const Rect& clip) {
                // The outline is off the surface on all sides, so the clip must come out entirely
                // filled by the brush.
                raster::rectangle(fb, clip, {-20, -20, 100, 100}, {PenStyle::Solid, 3, Ink}, {Fill, false});
            }}),
    [](const auto& p) { return std::string(p.param.name); });

// A sloped line tests its pixels against the clip only when it reaches outside it: a clip that
// just holds every pixel of the pen must keep them all, one a pixel smaller on any side must cut
// exactly the pixels of that side.
TEST(Raster, SlopedLinesAtTheEdgesOfTheClip)
{
    // Two x-major and two y-major lines, running in different directions. They keep at least 4
    // pixels from the edges of the surface, so even a pen of 5 isn't cut by the surface and the
    // box below holds the whole pen.
    const struct {
        Point from, to;
    } lines[] = {{{8, 6}, {30, 20}}, {{30, 6}, {9, 21}}, {{12, 4}, {18, 24}}, {{25, 25}, {14, 5}}};
    for (const auto& l : lines) {
        for (int w = 1; w <= 5; ++w) {
            const Pen pen {PenStyle::Solid, w, Ink};
            Framebuffer whole(40, 30, Paper);
            raster::line(whole, whole.rect(), l.from, l.to, pen);
            Rect ink_box;
            // The box must fit the ink tightly. If the starting empty Rect pulled in the origin,
            // the left and top cuts below would remove no ink and test nothing.
            for (Point p : inked(whole))
                ink_box = ink_box.united(Rect::from_size(p.x, p.y, 1, 1));
            // The first clip holds every pixel of the pen; the others each take one column or row
            // off a single side. As right and bottom are exclusive, subtracting 1 drops the last
            // column or row of ink.
            const Rect clips[] = {ink_box, {ink_box.left + 1, ink_box.top, ink_box.right, ink_box.bottom},
                {ink_box.left, ink_box.top + 1, ink_box.right, ink_box.bottom},
                {ink_box.left, ink_box.top, ink_box.right - 1, ink_box.bottom},
                {ink_box.left, ink_box.top, ink_box.right, ink_box.bottom - 1}};
            for (const Rect& clip : clips) {
                Framebuffer clipped(40, 30, Paper);
                raster::line(clipped, clip, l.from, l.to, pen);
                for (int y = 0; y < 30; ++y) {
                    for (int x = 0; x < 40; ++x) {
                        Color expected = clip.contains(Point {x, y}) ? whole.pixel(x, y) : Paper;
                        ASSERT_EQ(clipped.pixel(x, y), expected)
                            << l.from << " to " << l.to << " width " << w << " clip " << clip << " at " << Point {x, y};
                    }
                }
            }
        }
    }
}

// The caller's clip reaches far past the 11 by 11 surface, so it must be intersected with the
// surface before anything is written; otherwise pixels would land outside the buffer.
TEST(Raster, ClipOutsideTheSurfaceIsCutToIt)
{
    Framebuffer fb = paper();
    raster::line(fb, {-1000, -1000, 1000, 1000}, {-50, 5}, {50, 5}, {PenStyle::Solid, 5, Ink});
    // This line follows y = x + 10 and only grazes the bottom left corner: its span at x 0 is y
    // 8..12, of which just 8..10 exist.
    raster::line(fb, {-1000, -1000, 1000, 1000}, {-50, -40}, {60, 70}, {PenStyle::Solid, 5, Ink});
    // First and last columns of the first line's centre row, then its middle: cutting the clip to
    // the surface must not lose the pixels right at the edges.
    EXPECT_EQ(fb.pixel(0, 5), Ink);
    EXPECT_EQ(fb.pixel(10, 5), Ink);
    EXPECT_EQ(fb.pixel(5, 5), Ink);
}

} // namespace
} // namespace gfx
