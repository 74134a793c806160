#pragma once

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"
#include "screens/Program.h"

#include <span>
#include <string_view>

namespace zemplor {

// Internal commands: sent to the main window and carried out by the open screen that holds the focus.
inline constexpr int CM_CALENDAR_UPDATE = 11115;
inline constexpr int CM_PATTERNS_UPDATE = 11116;
inline constexpr int CM_SKIP_TABLE_UPDATE = 11117;
inline constexpr int CM_ENTRY_CLICK = 11118;

// The area a shared command repaints: client (3, 3)-(637, 394), above the buttons. What a screen
// draws from the shared values stays inside it.
inline constexpr gfx::Rect ChartArea {3, 3, 637, 394};

// What a mouse handler asks of the window after it has updated ProgramState.
inline constexpr int MouseDoesNothing = 0;
inline constexpr int MouseRepaintsChart = -1; // RepaintChart
// Any other value is an internal command to send (for example CM_PATTERNS_UPDATE).

enum class MouseButton { Left, Right };

struct ButtonLayout {
    int id;
    std::string_view text;
    int x, y, width, height; // client pixels
};

// One screen type: everything in which screens differ. The window type (AnalyzerWindow) and the
// one command table are shared by all of them.
struct ScreenType {
    int screen_state = 0;
    std::string_view caption;
    std::string_view menu;               // menu resource name
    std::span<const ButtonLayout> buttons; // in creation order
    // The constructor's own state: sets ScreenState and the screen's ProgramState fields.
    void (*open)(Program&) = nullptr;
    // The paint step: draws the client area (origin = client top-left).
    void (*paint)(gfx::DeviceContext&, Program&) = nullptr;
    // The internal command this screen carries out, 0 for none, and its handler. The handler
    // draws through the context it is given (the window's own, outside the paint cycle).
    int update_command = 0;
    void (*update)(gfx::DeviceContext&, Program&) = nullptr;
    // Left or right button down at client coordinates; nullptr when the screen takes no clicks.
    int (*mouse)(Program&, gfx::Point, MouseButton) = nullptr;
    // Whether a repaint of the chart area clears it first: for a screen whose texts change in
    // length from one paint to the next, rather than padding them all.
    bool erase_chart = false;
};

} // namespace zemplor
