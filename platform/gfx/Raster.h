#pragma once

#include "platform/gfx/Framebuffer.h"
#include "platform/gfx/Pen.h"

namespace gfx::raster {

// All coordinates are surface pixels; everything is clipped to clip (and to the surface).

// GDI LineTo: from `from` towards `to`, the end point itself excluded. Wide solid pens are centred
// on the line (a width-w pen covers w pixels across it); dotted pens are 1 pixel, alternating dots.
void line(Framebuffer& fb, const Rect& clip, Point from, Point to, const Pen& pen);

// GDI Rectangle(r): inside filled with the brush, border drawn with the pen. With a 1-pixel pen the
// figure covers r.left..r.right-1 and r.top..r.bottom-1; a wider pen is centred on that outline.
void rectangle(Framebuffer& fb, const Rect& clip, const Rect& r, const Pen& pen, const Brush& brush);

} // namespace gfx::raster
