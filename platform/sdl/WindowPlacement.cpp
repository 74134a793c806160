#include "platform/sdl/WindowPlacement.h"

#include <algorithm>

namespace ui {

namespace {

// What a window manager's title bar and frame take above and beside the window.
constexpr int DecorationHeight = 40;
// How far each further window is moved from the one before.
constexpr int CascadeStep = 32;

} // namespace

WindowPlacement PlaceWindow(const gfx::Rect& usable, gfx::Size desktop, int requested_scale, int cascade)
{
    const int fitting = std::max(1, std::min(usable.width() / desktop.width, (usable.height() - DecorationHeight) / desktop.height));
    WindowPlacement p;
    p.scale = requested_scale >= 1 ? std::min(requested_scale, fitting) : fitting;
    const int w = desktop.width * p.scale, h = desktop.height * p.scale;
    int x = usable.left + std::max(0, (usable.width() - w) / 2);
    int y = usable.top + std::max(0, (usable.height() - h) / 2);
    if (cascade > 0) {
        const int forward = std::max(0, std::min(usable.right - (x + w), usable.bottom - (y + h))) / CascadeStep;
        const int back = std::max(0, std::min(x - usable.left, y - usable.top)) / CascadeStep;
        const int k = cascade % (forward + back + 1);
        const int shift = (k <= forward ? k : forward - k) * CascadeStep;
        x += shift;
        y += shift;
    }
    p.frame = gfx::Rect::from_size(x, y, w, h);
    return p;
}

int RequestedScale(const char* text, std::string* warning)
{
    if (!text || !*text)
        return 0;
    const std::string s = text;
    if (s.size() == 1 && s[0] >= '1' && s[0] <= '8')
        return s[0] - '0';
    if (warning) {
        // Shown as given, but never more than a short, printable piece of it.
        std::string shown;
        for (char c : s.substr(0, 20))
            shown += (c >= 0x20 && c < 0x7f) ? std::string(1, c) : "?";
        *warning = "ZEMPLOR_SCALE='" + shown + (s.size() > 20 ? "..." : "") + "' is not a whole number from 1 to 8; it is ignored";
    }
    return 0;
}

} // namespace ui
