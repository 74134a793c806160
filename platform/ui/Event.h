#pragma once

#include "platform/gfx/Point.h"

#include <string>

namespace ui {

enum class Button { Left, Right };

enum class Key {
    None,
    Enter,
    Escape,
    Space,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F10,
    Alt,
    F4,
    Character, // a printable character, in KeyEvent::character
};

struct KeyEvent {
    Key key = Key::None;
    char character = 0;
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
};

// Input as the backends deliver it, in desktop pixels.
struct Event {
    // Wake: work off the loop has something for it (Backend::wake).
    enum class Type { MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, Close, Quit, Expose, Wake };
    Type type = Type::Expose;
    gfx::Point position;
    Button button = Button::Left;
    KeyEvent key;

    static Event mouse_down(gfx::Point p, Button b) { return {Type::MouseDown, p, b, {}}; }
    static Event mouse_up(gfx::Point p, Button b) { return {Type::MouseUp, p, b, {}}; }
    static Event mouse_move(gfx::Point p) { return {Type::MouseMove, p, Button::Left, {}}; }
    static Event key_down(KeyEvent k) { return {Type::KeyDown, {}, Button::Left, k}; }
    static Event key_up(KeyEvent k) { return {Type::KeyUp, {}, Button::Left, k}; }
};

// Key names as scripts write them: "Enter", "Esc", "Space", "Tab", "Left", "Right", "Up", "Down", "F10",
// "Alt", "Alt+F4", "Ctrl+S", or a single character.
bool parse_key_name(const std::string& name, KeyEvent& out);

} // namespace ui
