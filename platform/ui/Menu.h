#pragma once

#include "platform/gfx/DeviceContext.h"
#include "platform/ui/Templates.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

struct MenuItem {
    int command = 0;
    std::string text; // empty with command 0: a separator
    bool enabled = true;
    std::vector<MenuItem> submenu; // a cascading pop-up instead of a command
    [[nodiscard]] bool is_separator() const { return command == 0 && text.empty() && submenu.empty(); }
    [[nodiscard]] bool has_submenu() const { return !submenu.empty(); }
};

struct MenuPopup {
    std::string title;
    std::vector<MenuItem> items;
    bool right_aligned = false;
    gfx::Rect title_rect; // in window coordinates, set by layout
};

// A window's menu bar: pop-ups of items, each item enabled or greyed by its command id.
class Menu {
public:
    Menu() = default;
    explicit Menu(const MenuTemplate& tmpl);

    [[nodiscard]] std::vector<MenuPopup>& popups() { return m_popups; }
    [[nodiscard]] const std::vector<MenuPopup>& popups() const { return m_popups; }

    // EnableMenuItem: false when the menu holds no item with that command.
    bool set_enabled(int command, bool enabled);
    [[nodiscard]] bool contains(int command) const;
    [[nodiscard]] std::optional<bool> is_enabled(int command) const;

    // Lays out the titles in a bar of the given rect (window coordinates).
    void layout(const gfx::Rect& bar);
    [[nodiscard]] int popup_at(gfx::Point window_point) const; // -1 for none
    void paint_bar(gfx::DeviceContext& dc, const gfx::Rect& bar, int highlighted) const;

private:
    std::vector<MenuPopup> m_popups;
};

} // namespace ui
