#include "platform/sdl/WindowPlacement.h"

#include <algorithm>

namespace ui {

namespace {

// What a window manager's title bar and frame take above and beside the window.
constexpr int DecorationHeight = 40;

} // namespace

WindowPlacement PlaceWindow(const gfx::Rect& usable, gfx::Size desktop, int requested_scale)
{
    const int fitting = std::max(1, std::min(usable.width() / desktop.width, (usable.height() - DecorationHeight) / desktop.height));
    WindowPlacement p;
    p.scale = requested_scale >= 1 ? std::min(requested_scale, fitting) : fitting;
    const int w = desktop.width * p.scale, h = desktop.height * p.scale;
    const int x = usable.left + std::max(0, (usable.width() - w) / 2);
    const int y = usable.top + std::max(0, (usable.height() - h) / 2);
    p.frame = gfx::Rect::from_size(x, y, w, h);
    return p;
}

} // namespace ui
