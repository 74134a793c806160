#pragma once

#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"

namespace ui {

// A drop-down menu: the items of one pop-up, a highlighted item, greyed items dimmed.
class PopupMenuWindow final : public Window {
public:
    PopupMenuWindow(Desktop& desktop, Window* owner, gfx::Point at, const std::vector<MenuItem>& items, int level);

    [[nodiscard]] const std::vector<MenuItem>& items() const { return *m_items; }
    [[nodiscard]] int level() const { return m_level; }
    // Where a cascading pop-up of item opens, in desktop pixels.
    [[nodiscard]] gfx::Point submenu_origin(int item) const;
    [[nodiscard]] int hot() const { return m_hot; }
    void set_hot(int item);
    // Moves the highlight to the next item; greyed items can be highlighted but not chosen, and a
    // greyed cascade is passed over.
    void step(int direction);
    // The item under a desktop point, -1 for none, a separator or a greyed cascade: a greyed
    // cascade neither opens nor highlights.
    [[nodiscard]] int item_at(gfx::Point desktop_point) const;

    [[nodiscard]] gfx::Color background() const override;
    void on_paint(gfx::DeviceContext& dc) override;

    static constexpr int ItemHeight = 18;
    static constexpr int SeparatorHeight = 8;

private:
    [[nodiscard]] gfx::Rect item_rect(int item) const; // client pixels
    // An item the pointer or the keys can reach: not a separator, not a greyed cascade.
    [[nodiscard]] bool reachable(int item) const;

    const std::vector<MenuItem>* m_items;
    int m_level;
    int m_hot = -1;
};

} // namespace ui
