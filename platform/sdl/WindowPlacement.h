#pragma once

#include "platform/gfx/Rect.h"
#include "platform/gfx/Size.h"

#include <string>

namespace ui {

struct WindowPlacement {
    int scale = 1;
    gfx::Rect frame; // the client area of the window on the screen
};

// The whole scale the desktop is shown at, and where its window goes: the scale asked for (0 for
// none: the largest that fits), but never more than fits the usable bounds of the display with
// room left for a window manager's title bar, centred in those bounds and never left or above them.
// `cascade` (how many other copies are open) moves the window by a step down and right for each,
// then up and left, as far as the bounds leave room, so that two windows do not cover each other
// exactly.
WindowPlacement PlaceWindow(const gfx::Rect& usable, gfx::Size desktop, int requested_scale, int cascade = 0);

// The scale ZEMPLOR_SCALE asks for: 1 to 8, or 0 when it is not set or empty. Anything else (abc,
// 0, 2x, 9) is 0 too, with the reason in *warning.
int RequestedScale(const char* text, std::string* warning);

} // namespace ui
