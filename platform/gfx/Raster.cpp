#include "platform/gfx/Raster.h"

#include <algorithm>
#include <cstdlib>

namespace gfx::raster {

namespace {

// Pens wider than this are not used by the system; clamping keeps a bad width from painting the screen.
constexpr int MaxPenWidth = 5;

int pen_width(const Pen& pen) { return std::clamp(pen.width, 1, MaxPenWidth); }

// The first of the w pixels a pen of width w covers across coordinate c.
constexpr int span_start(int c, int w) { return c - w / 2; }

void fill(Framebuffer& fb, const Rect& clip, const Rect& r, std::uint32_t pixel)
{
    fb.fill_rect(r.intersected(clip), Color::from_pixel(pixel));
}

void plot(Framebuffer& fb, const Rect& clip, int x, int y, std::uint32_t pixel)
{
    if (clip.contains(Point {x, y}))
        fb.row(y)[x] = pixel;
}

// A dotted straight line: the pixel `i` steps from the start is a dot when i is even, a gap
// otherwise. Only the steps inside the clip are visited, so the dots keep their places however
// the clip cuts the line. first and last are the coordinates along the line of the first pixel
// and of the one past the last (last may be below first: the line runs backwards); across is the
// fixed coordinate; lo and hi are the clip along the line, across_lo and across_hi across it.
struct DottedRun {
    int first, last, across;
};

template<typename At>
void dotted_run(const DottedRun& run, int lo, int hi, int across_lo, int across_hi, std::uint32_t ink,
    const std::optional<std::uint32_t>& gap, At at, std::ptrdiff_t unit)
{
    if (run.across < across_lo || run.across >= across_hi)
        return;
    const int step = run.last < run.first ? -1 : 1;
    // Steps i = 0 .. n-1 cover first + step * i; keep those with lo <= coordinate < hi.
    const long long n = std::llabs(static_cast<long long>(run.last) - run.first);
    long long i0 = 0;
    long long i1 = n;
    if (step > 0) {
        i0 = std::max(i0, static_cast<long long>(lo) - run.first);
        i1 = std::min(i1, static_cast<long long>(hi) - run.first);
    } else {
        i0 = std::max(i0, static_cast<long long>(run.first) - (hi - 1));
        i1 = std::min(i1, static_cast<long long>(run.first) - lo + 1);
    }
    if (i0 >= i1)
        return;
    // Step by step, a dot where i is even and a gap where it is odd: the pixels lie `unit` apart
    // along the run, so one pointer walks them.
    std::uint32_t* p = at(int(run.first + step * i0));
    const std::ptrdiff_t d = step * unit;
    std::ptrdiff_t off = 0;
    bool dot = (i0 & 1) == 0;
    if (gap) {
        for (long long i = i0; i < i1; ++i, off += d, dot = !dot)
            p[off] = dot ? ink : *gap;
        return;
    }
    if (!dot) {
        off += d;
        ++i0;
    }
    for (long long i = i0; i < i1; i += 2, off += 2 * d)
        p[off] = ink;
}

// Visits the points of a Bresenham line from `from` towards `to`, excluding `to`; the step index
// comes along so that a dotted pen can alternate. Rounding of the minor axis goes half away from `from`.
template<typename Visit>
void walk(Point from, Point to, Visit visit)
{
    // 64-bit arithmetic: a line far off the surface must not overflow the error term.
    const long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    const long long dy = std::llabs(static_cast<long long>(to.y) - from.y);
    const int sx = to.x < from.x ? -1 : 1;
    const int sy = to.y < from.y ? -1 : 1;
    int x = from.x;
    int y = from.y;
    if (dx >= dy) {
        // err is twice the exact minor-axis offset past the chosen pixel, scaled by dx, plus dx.
        long long err = dx;
        for (long long i = 0; i < dx; ++i) {
            visit(i, x, y, true);
            x += sx;
            err += 2 * dy;
            if (err >= 2 * dx) {
                err -= 2 * dx;
                y += sy;
            }
        }
    } else {
        long long err = dy;
        for (long long i = 0; i < dy; ++i) {
            visit(i, x, y, false);
            y += sy;
            err += 2 * dx;
            if (err >= 2 * dy) {
                err -= 2 * dy;
                x += sx;
            }
        }
    }
}

Rect surface_clip(const Framebuffer& fb, const Rect& clip) { return clip.intersected(fb.rect()); }

// The pixels of a solid horizontal or vertical line of width w (from != to): the end point is
// left out whichever way the line runs.
Rect straight_line_extent(Point from, Point to, int w)
{
    if (from.y == to.y) {
        const int x0 = to.x < from.x ? to.x + 1 : from.x;
        const int x1 = to.x < from.x ? from.x + 1 : to.x;
        return {x0, span_start(from.y, w), x1, span_start(from.y, w) + w};
    }
    const int y0 = to.y < from.y ? to.y + 1 : from.y;
    const int y1 = to.y < from.y ? from.y + 1 : to.y;
    return {span_start(from.x, w), y0, span_start(from.x, w) + w, y1};
}

} // namespace

void line(Framebuffer& fb, const Rect& clip_in, Point from, Point to, const Pen& pen, std::optional<Color> gap)
{
    if (pen.style == PenStyle::Null || from == to)
        return;
    Rect clip = surface_clip(fb, clip_in);
    if (clip.is_empty())
        return;
    std::uint32_t ink = pen.color.to_pixel();

    if (pen.style == PenStyle::Dotted) {
        std::optional<std::uint32_t> gap_pixel;
        if (gap)
            gap_pixel = gap->to_pixel();
        if (from.y == to.y) {
            std::uint32_t* row = from.y >= clip.top && from.y < clip.bottom ? fb.row(from.y) : nullptr;
            dotted_run({from.x, to.x, from.y}, clip.left, clip.right, clip.top, clip.bottom, ink, gap_pixel,
                [&](int x) { return row + x; }, 1);
            return;
        }
        if (from.x == to.x) {
            dotted_run({from.y, to.y, from.x}, clip.top, clip.bottom, clip.left, clip.right, ink, gap_pixel,
                [&](int y) { return fb.row(y) + from.x; }, fb.width());
            return;
        }
        walk(from, to, [&](long long i, int x, int y, bool) {
            if (i % 2 == 0)
                plot(fb, clip, x, y, ink);
            else if (gap_pixel)
                plot(fb, clip, x, y, *gap_pixel);
        });
        return;
    }

    int w = pen_width(pen);
    // Straight lines are one rectangle: the same pixels as the stepped spans, written row by row.
    if (from.x == to.x || from.y == to.y) {
        fill(fb, clip, straight_line_extent(from, to, w), ink);
        return;
    }
    // Whether a pixel needs its clip test is decided once for the whole line: when the box of
    // every pixel the pen can touch lies inside the clip, no step tests.
    // (64-bit: the ends may lie anywhere.)
    const auto reaches_within = [w](int a, int b, int lo, int hi) {
        const long long first = static_cast<long long>(std::min(a, b)) - w / 2;
        const long long last = static_cast<long long>(std::max(a, b)) - w / 2 + w;
        return first >= lo && last <= hi;
    };
    const bool inside = reaches_within(from.x, to.x, clip.left, clip.right)
        && reaches_within(from.y, to.y, clip.top, clip.bottom);
    if (w == 1) {
        if (inside)
            walk(from, to, [&](long long, int x, int y, bool) { fb.row(y)[x] = ink; });
        else
            walk(from, to, [&](long long, int x, int y, bool) { plot(fb, clip, x, y, ink); });
        return;
    }
    const std::ptrdiff_t stride = fb.width();
    walk(from, to, [&](long long, int x, int y, bool x_major) {
        if (x_major) {
            // A vertical span at x.
            int y0 = span_start(y, w);
            int y1 = y0 + w;
            if (!inside) {
                if (x < clip.left || x >= clip.right)
                    return;
                y0 = std::max(y0, clip.top);
                y1 = std::min(y1, clip.bottom);
                if (y0 >= y1)
                    return;
            }
            std::uint32_t* p = fb.row(y0) + x;
            for (int k = y0; k < y1; ++k, p += stride)
                *p = ink;
        } else {
            int x0 = span_start(x, w);
            int x1 = x0 + w;
            if (!inside) {
                if (y < clip.top || y >= clip.bottom)
                    return;
                x0 = std::max(x0, clip.left);
                x1 = std::min(x1, clip.right);
            }
            std::uint32_t* row = fb.row(y);
            for (int k = x0; k < x1; ++k)
                row[k] = ink;
        }
    });
}

namespace {

// GDI orders the corners itself.
Rect ordered(const Rect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// The outer edge of a solid border of width w on the outline of r (r ordered, not empty): the
// band is centred on the outline's pixels left..right-1 and top..bottom-1.
Rect solid_outline_extent(const Rect& r, int w)
{
    return {span_start(r.left, w), span_start(r.top, w), span_start(r.right - 1, w) + w, span_start(r.bottom - 1, w) + w};
}

} // namespace

Rect line_cover(Point from, Point to, const Pen& pen)
{
    if (pen.style != PenStyle::Solid || from == to || (from.x != to.x && from.y != to.y))
        return {};
    return straight_line_extent(from, to, pen_width(pen));
}

Rect rectangle_cover(const Rect& r_in, const Pen& pen, const Brush& brush)
{
    const Rect r = ordered(r_in);
    if (brush.hollow || r.is_empty())
        return {};
    switch (pen.style) {
    case PenStyle::Null:
        return r;
    case PenStyle::Solid:
        // The inside and the four bands together make up the band's outer edge.
        return solid_outline_extent(r, pen_width(pen));
    case PenStyle::Dotted:
        break;
    }
    return {};
}

void rectangle(Framebuffer& fb, const Rect& clip_in, const Rect& r_in, const Pen& pen, const Brush& brush,
    std::optional<Color> gap)
{
    Rect clip = surface_clip(fb, clip_in);
    const Rect r = ordered(r_in);
    if (clip.is_empty() || r.is_empty())
        return;

    if (pen.style == PenStyle::Null) {
        if (!brush.hollow)
            fill(fb, clip, r, brush.color.to_pixel());
        return;
    }

    // The outline's pixels: left..right-1 and top..bottom-1.
    int l = r.left;
    int t = r.top;
    int rr = r.right - 1;
    int b = r.bottom - 1;

    if (pen.style == PenStyle::Dotted) {
        if (!brush.hollow)
            fill(fb, clip, Rect {l + 1, t + 1, rr, b}, brush.color.to_pixel());
        if (l == rr || t == b) {
            // A one-pixel-thin figure: one line, its far end included.
            Point end = l == rr ? Point {l, b + 1} : Point {rr + 1, t};
            line(fb, clip, {l, t}, end, pen, gap);
            return;
        }
        line(fb, clip, {l, t}, {rr, t}, pen, gap);
        line(fb, clip, {rr, t}, {rr, b}, pen, gap);
        line(fb, clip, {rr, b}, {l, b}, pen, gap);
        line(fb, clip, {l, b}, {l, t}, pen, gap);
        return;
    }

    const int w = pen_width(pen);
    // The band's outer edge, and the inside strictly within the band.
    const Rect outer = solid_outline_extent(r, w);
    const Rect inside {outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
    const std::uint32_t ink = pen.color.to_pixel();
    if (inside.is_empty()) {
        // The bands meet and make up the whole figure, as with the thin marks of a chart.
        fill(fb, clip, outer, ink);
        return;
    }
    if (!brush.hollow)
        fill(fb, clip, inside, brush.color.to_pixel());
    fill(fb, clip, {outer.left, outer.top, outer.right, inside.top}, ink);          // top
    fill(fb, clip, {outer.left, inside.bottom, outer.right, outer.bottom}, ink);    // bottom
    fill(fb, clip, {outer.left, inside.top, inside.left, inside.bottom}, ink);      // left
    fill(fb, clip, {inside.right, inside.top, outer.right, inside.bottom}, ink);    // right
}

} // namespace gfx::raster
