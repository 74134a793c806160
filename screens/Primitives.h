#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Pen.h"

#include <string_view>

namespace zemplor {

// The three drawing primitives of every screen. Each selects its own pen (and brush) for the one
// call and puts back what was selected, so the context is unchanged afterwards.

// One segment from (x1, y1) towards (x2, y2); the end point is not drawn.
void DrawLine(gfx::DeviceContext& dc, int x1, int y1, int x2, int y2, gfx::PenStyle style, int width, gfx::Color color);
// A rectangle with a solid border of the given width and a light-grey inside.
void DrawBox(gfx::DeviceContext& dc, int left, int top, int right, int bottom, int width, gfx::Color color);
// The closed outline (x1, y1) -> (x2, y1) -> (x2, y2) -> (x1, y2) -> (x1, y1), not filled.
void DrawFrame(gfx::DeviceContext& dc, int x1, int y1, int x2, int y2, int width, gfx::Color color);

// Opaque text in the given colour at (x, y); the context's text colour stays set to it.
void TextAt(gfx::DeviceContext& dc, int x, int y, std::string_view text, gfx::Color color);

} // namespace zemplor
