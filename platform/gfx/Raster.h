#pragma once

#include "platform/gfx/Framebuffer.h"
#include "platform/gfx/Pen.h"

#include <optional>

namespace gfx::raster {

// All coordinates are surface pixels; everything is clipped to clip (and to the surface).

// GDI LineTo: from `from` towards `to`, the end point itself excluded. Wide solid pens are centred
// on the line (a width-w pen covers w pixels across it); dotted pens are 1 pixel, alternating dots.
// Pixels are chosen by Bresenham stepping along the major axis; for an x-major line each step stamps
// a vertical span of w pixels at y - w/2 .. y - w/2 + w - 1, for a y-major line a horizontal one.
// A dotted line starts with a dot at `from`; with gap set, the pixels between the dots take that
// colour (GDI's opaque background mode), otherwise they stay as they were.
void line(Framebuffer& fb, const Rect& clip, Point from, Point to, const Pen& pen,
    std::optional<Color> gap = std::nullopt);

// GDI Rectangle(r): inside filled with the brush, border drawn with the pen. With a 1-pixel pen the
// figure covers r.left..r.right-1 and r.top..r.bottom-1; a wider pen is centred on that outline.
// A hollow brush leaves the inside alone; a null pen draws no border and the brush then fills
// r.left..r.right-1 x r.top..r.bottom-1. gap is passed on to a dotted border.
void rectangle(Framebuffer& fb, const Rect& clip, const Rect& r, const Pen& pen, const Brush& brush,
    std::optional<Color> gap = std::nullopt);

// The pixels that rectangle(r, pen, brush) is sure to overwrite, whatever the clip: its whole figure
// with a solid brush and a solid or null pen; nothing otherwise (the gaps of a dotted border may
// be left as they were).
[[nodiscard]] Rect rectangle_cover(const Rect& r, const Pen& pen, const Brush& brush);
// Every pixel a line writes when that is a rectangle (a solid horizontal or vertical line), else
// empty: a drawing beneath it can be left out there.
[[nodiscard]] Rect line_cover(Point from, Point to, const Pen& pen);

} // namespace gfx::raster
