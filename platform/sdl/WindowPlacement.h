#pragma once

#include "platform/gfx/Rect.h"
#include "platform/gfx/Size.h"

namespace ui {

struct WindowPlacement {
    int scale = 1;
    gfx::Rect frame; // the client area of the window on the screen
};

// The whole scale the desktop is shown at, and where its window goes: the scale asked for (0 for
// none: the largest that fits), but never more than fits the usable bounds of the display with
// room left for a window manager's title bar, centred in those bounds and never left or above them.
WindowPlacement PlaceWindow(const gfx::Rect& usable, gfx::Size desktop, int requested_scale);

} // namespace ui
