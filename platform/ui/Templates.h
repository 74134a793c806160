#pragma once

#include <span>
#include <string_view>

namespace ui {

// Menus and dialogs are data, loaded by name as the period's resource files had them.

struct PopupTemplate;

struct MenuItemTemplate {
    int command = 0;          // 0 with an empty text: a separator
    std::string_view text;
    // Set when the item opens a nested pop-up instead of sending a command: text is its title
    // and command is 0.
    const PopupTemplate* submenu = nullptr;
};

struct PopupTemplate {
    std::string_view title;
    std::span<const MenuItemTemplate> items;
    bool right_aligned = false; // stands at the right end of the menu bar
};

struct MenuTemplate {
    std::string_view name;
    std::span<const PopupTemplate> popups;
};

// CenteredText: a static text centred in its rectangle. BlackFrame: a thin black rectangle
// without text. Icon: drawn at the icon's own size at the control's top-left corner.
enum class ControlKind { Text, PushButton, DefPushButton, GroupBox, Icon, CenteredText, BlackFrame };

// Coordinates in dialog units: x / 4 and y / 8 of the dialog font's average width and height.
struct ControlTemplate {
    ControlKind kind = ControlKind::Text;
    int id = -1;
    std::string_view text; // for an icon: the icon's resource name
    int x = 0, y = 0, width = 0, height = 0;
};

struct DialogTemplate {
    std::string_view name;
    std::string_view caption;
    int x = 0, y = 0, width = 0, height = 0; // relative to the owner's client area
    std::span<const ControlTemplate> controls;
    // Every dialog is modal, with a caption, a modal frame and a system menu. A font named here
    // is the one the template asks for; empty means the system font.
    std::string_view font_name {};
    int font_points = 0;
};

} // namespace ui
