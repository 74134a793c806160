/*
 * Holds a menu bar's tree of pop-ups and items, copied from a template, and answers queries about
 * it by command id. Enabling and lookup walk the tree recursively through cascading pop-ups.
 * Painting and hit testing of the bar both use the title rectangles that layout stores, so layout
 * has to run before them and again whenever the bar or a title changes.
 */
#include "platform/ui/Menu.h"

#include "platform/font/BitmapFont.h"
#include "platform/ui/Metrics.h"

namespace ui {

namespace {
constexpr int TitlePadding = 7;
}

namespace {

// Copies the items with their nested pop-ups, all enabled at first. An item whose submenu is empty
// ends up as an ordinary item, since has_submenu looks only at the copied list.
std::vector<MenuItem> items_of(std::span<const MenuItemTemplate> items)
{
    std::vector<MenuItem> out;
    for (const auto& item : items) {
        MenuItem m {item.command, std::string(item.text), true, {}};
        if (item.submenu)
            m.submenu = items_of(item.submenu->items);
        out.push_back(std::move(m));
    }
    return out;
}

// Changes every item with the command, not just the first. The recursive call stands before `||
// found`, because the other order would skip the remaining submenus after a match. An item that
// opens a submenu is never matched by its own command.
bool set_enabled_in(std::vector<MenuItem>& items, int command, bool enabled)
{
    bool found = false;
    for (auto& item : items) {
        if (item.has_submenu())
            found = set_enabled_in(item.submenu, command, enabled) || found;
        else if (!item.is_separator() && item.command == command) {
            item.enabled = enabled;
            found = true;
        }
    }
    return found;
}

// Depth first, in menu order; with duplicate commands the first item found decides.
const MenuItem* find_in(const std::vector<MenuItem>& items, int command)
{
    for (const auto& item : items) {
        if (item.has_submenu()) {
            if (auto* f = find_in(item.submenu, command))
                return f;
        } else if (!item.is_separator() && item.command == command) {
            return &item;
        }
    }
    return nullptr;
}

} // namespace

Menu::Menu(const MenuTemplate& tmpl)
{
    for (const auto& p : tmpl.popups) {
        MenuPopup popup;
        popup.title = std::string(p.title);
        popup.right_aligned = p.right_aligned;
        popup.items = items_of(p.items);
        m_popups.push_back(std::move(popup));
    }
}

bool Menu::set_enabled(int command, bool enabled)
{
    bool found = false;
    for (auto& p : m_popups)
        found = set_enabled_in(p.items, command, enabled) || found;
    return found;
}

bool Menu::contains(int command) const { return is_enabled(command).has_value(); }

// Empty when no item has the command, which differs from false, a greyed item.
std::optional<bool> Menu::is_enabled(int command) const
{
    for (const auto& p : m_popups)
        if (const MenuItem* item = find_in(p.items, command))
            return item->enabled;
    return std::nullopt;
}

// Left-aligned titles are placed from the left edge in order. A title whose text is 30 pixels wide
// takes 30 + 2 * 7 = 44.
void Menu::layout(const gfx::Rect& bar)
{
    const auto& font = gfx::BitmapFont::system();
    int x = bar.left;
    for (auto& p : m_popups) {
        if (p.right_aligned)
            continue;
        int w = font.text_width(p.title) + 2 * TitlePadding;
        p.title_rect = {x, bar.top, x + w, bar.bottom};
        x += w;
    }
    // Right-aligned titles are placed from the right edge, going backwards, so that the last one
    // ends at the edge and they still read in template order.
    int right = bar.right;
    for (auto it = m_popups.rbegin(); it != m_popups.rend(); ++it) {
        if (!it->right_aligned)
            continue;
        int w = font.text_width(it->title) + 2 * TitlePadding;
        it->title_rect = {right - w, bar.top, right, bar.bottom};
        right -= w;
    }
}

int Menu::popup_at(gfx::Point p) const
{
    for (std::size_t i = 0; i < m_popups.size(); ++i)
        if (m_popups[i].title_rect.contains(p))
            return int(i);
    return -1;
}

void Menu::paint_bar(gfx::DeviceContext& dc, const gfx::Rect& bar, int highlighted) const
{
    const auto& font = gfx::BitmapFont::system();
    dc.fill_rect(bar, metrics::MenuFace);
    int text_y = bar.top + (bar.height() - font.height()) / 2;
    for (std::size_t i = 0; i < m_popups.size(); ++i) {
        const auto& p = m_popups[i];
        // An index that matches no pop-up, such as -1, highlights nothing.
        bool hot = int(i) == highlighted;
        if (hot)
            dc.fill_rect(p.title_rect, metrics::MenuHighlight);
        dc.draw_text(p.title_rect.left + TitlePadding, text_y, p.title, hot ? metrics::Highlight : metrics::Frame);
    }
}

} // namespace ui
