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

// Writes the already clipped rectangle; area must lie inside the surface.
void fill_clipped(Framebuffer& fb, const Rect& area, std::uint32_t pixel)
{
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint32_t* row = fb.row(y);
        std::fill(row + area.left, row + area.right, pixel);
    }
}

void fill(Framebuffer& fb, const Rect& clip, const Rect& r, std::uint32_t pixel)
{
    Rect area = r.intersected(clip);
    if (!area.is_empty())
        fill_clipped(fb, area, pixel);
}

void plot(Framebuffer& fb, const Rect& clip, int x, int y, std::uint32_t pixel)
{
    if (clip.contains(Point {x, y}))
        fb.row(y)[x] = pixel;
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
    if (from.y == to.y) {
        // x1 is exclusive; the end point is left out whichever way the line runs.
        int x0 = to.x < from.x ? to.x + 1 : from.x;
        int x1 = to.x < from.x ? from.x + 1 : to.x;
        fill(fb, clip, Rect {x0, span_start(from.y, w), x1, span_start(from.y, w) + w}, ink);
        return;
    }
    if (from.x == to.x) {
        int y0 = to.y < from.y ? to.y + 1 : from.y;
        int y1 = to.y < from.y ? from.y + 1 : to.y;
        fill(fb, clip, Rect {span_start(from.x, w), y0, span_start(from.x, w) + w, y1}, ink);
        return;
    }
    if (w == 1) {
        walk(from, to, [&](long long, int x, int y, bool) { plot(fb, clip, x, y, ink); });
        return;
    }
    const int stride = fb.width();
    walk(from, to, [&](long long, int x, int y, bool x_major) {
        if (x_major) {
            // A vertical span at x.
            if (x < clip.left || x >= clip.right)
                return;
            int y0 = std::max(span_start(y, w), clip.top);
            int y1 = std::min(span_start(y, w) + w, clip.bottom);
            std::uint32_t* p = y0 < y1 ? fb.row(y0) + x : nullptr;
            for (int k = y0; k < y1; ++k, p += stride)
                *p = ink;
        } else {
            if (y < clip.top || y >= clip.bottom)
                return;
            int x0 = std::max(span_start(x, w), clip.left);
            int x1 = std::min(span_start(x, w) + w, clip.right);
            std::uint32_t* row = fb.row(y);
            for (int k = x0; k < x1; ++k)
                row[k] = ink;
        }
    });
}

void rectangle(Framebuffer& fb, const Rect& clip_in, const Rect& r_in, const Pen& pen, const Brush& brush,
    std::optional<Color> gap)
{
    Rect clip = surface_clip(fb, clip_in);
    // GDI orders the corners itself.
    Rect r {std::min(r_in.left, r_in.right), std::min(r_in.top, r_in.bottom), std::max(r_in.left, r_in.right),
        std::max(r_in.top, r_in.bottom)};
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

    int w = pen_width(pen);
    // Outer edge of the band (inclusive) and the inside strictly within it.
    int outer_l = span_start(l, w);
    int outer_t = span_start(t, w);
    int outer_r = span_start(rr, w) + w; // exclusive
    int outer_b = span_start(b, w) + w;
    Rect inside {outer_l + w, outer_t + w, span_start(rr, w), span_start(b, w)};
    if (!brush.hollow && !inside.is_empty())
        fill(fb, clip, inside, brush.color.to_pixel());

    std::uint32_t ink = pen.color.to_pixel();
    fill(fb, clip, Rect {outer_l, outer_t, outer_r, outer_t + w}, ink);             // top
    fill(fb, clip, Rect {outer_l, outer_b - w, outer_r, outer_b}, ink);             // bottom
    fill(fb, clip, Rect {outer_l, outer_t, outer_l + w, outer_b}, ink);             // left
    fill(fb, clip, Rect {outer_r - w, outer_t, outer_r, outer_b}, ink);             // right
}

} // namespace gfx::raster
