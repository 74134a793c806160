/*
 * Drawing helpers that put a line, a filled box, an outline or a text on a device context. The
 * three shape functions select a pen, draw, then select the old one again, so calls can follow
 * each other in any order. TextAt alone leaves its colour behind.
 */
#include "screens/Primitives.h"

#include "analyses/Palette.h"

namespace zemplor {

void DrawLine(gfx::DeviceContext& dc, int x1, int y1, int x2, int y2, gfx::PenStyle style, int width, gfx::Color color)
{
    // A dotted line ignores the width argument and gets a pen of width 1.
    auto old = dc.select_pen({style, style == gfx::PenStyle::Dotted ? 1 : width, color});
    dc.move_to(x1, y1);
    dc.line_to(x2, y2);
    dc.select_pen(old);
}

void DrawBox(gfx::DeviceContext& dc, int left, int top, int right, int bottom, int width, gfx::Color color)
{
    auto old_pen = dc.select_pen({gfx::PenStyle::Solid, width, color});
    auto old_brush = dc.select_brush({palette::LightGrey, false});
    dc.rectangle(left, top, right, bottom);
    dc.select_brush(old_brush);
    dc.select_pen(old_pen);
}

void DrawFrame(gfx::DeviceContext& dc, int x1, int y1, int x2, int y2, int width, gfx::Color color)
{
    auto old = dc.select_pen({gfx::PenStyle::Solid, width, color});
    dc.move_to(x1, y1);
    dc.line_to(x2, y1);
    // Each segment leaves out its end point, which the next one draws as its start; the last, back
    // to (x1, y1), closes the outline.
    dc.line_to(x2, y2);
    dc.line_to(x1, y2);
    dc.line_to(x1, y1);
    dc.select_pen(old);
}

void TextAt(gfx::DeviceContext& dc, int x, int y, std::string_view text, gfx::Color color)
{
    dc.set_text_color(color);
    dc.text_out(x, y, text);
}

} // namespace zemplor
