/*
 * Sizes, lays out and paints one drop-down or cascading menu, and keeps track of its highlighted
 * item. The frame is computed from the items before the window exists, and item_rect later adds up
 * the same row heights, so the two must agree or rows would fall outside the frame. Mouse hits and
 * keyboard steps both skip what reachable refuses. Nothing here runs a command.
 */
#include "platform/ui/PopupMenuWindow.h"

#include "platform/font/BitmapFont.h"
#include "platform/ui/Metrics.h"

#include <algorithm>

namespace ui {

namespace {

constexpr int LeftMargin = 16;
constexpr int RightMargin = 16;

// A tab in the text separates the label from its accelerator, with 24 pixels between them. A
// 50-pixel label and a 40-pixel accelerator need 50 + 24 + 40 + 32 = 146; the 2 added at the end
// are the border.
gfx::Rect frame_for(gfx::Point at, const std::vector<MenuItem>& items)
{
    const auto& font = gfx::BitmapFont::system();
    int width = 60, height = 0;
    for (const auto& item : items) {
        if (item.is_separator()) {
            height += PopupMenuWindow::SeparatorHeight;
            continue;
        }
        auto tab = item.text.find('\t');
        int w = font.text_width(item.text.substr(0, tab));
        if (tab != std::string::npos)
            w += 24 + font.text_width(item.text.substr(tab + 1));
        width = std::max(width, w + LeftMargin + RightMargin);
        height += PopupMenuWindow::ItemHeight;
    }
    return gfx::Rect::from_size(at.x, at.y, width + 2, height + 2);
}

} // namespace

// Only a pointer to the items is kept, so the vector must stay alive and in place as long as this
// window uses it.
PopupMenuWindow::PopupMenuWindow(Desktop& desktop, Window* owner, gfx::Point at, const std::vector<MenuItem>& items, int level)
    : Window(desktop, owner, frame_for(at, items), "", {WindowKind::PopupMenu, false, false})
    , m_items(&items)
    , m_level(level)
{
    // Keep the drop-down on the screen.
    auto f = frame();
    // A menu 100 wide opened at x = 600 moves to 540. The max with 0 below lets an oversized menu
    // keep its top-left corner on the screen.
    int x = std::min(f.left, 640 - f.width());
    int y = std::min(f.top, 480 - f.height());
    move_to({std::max(0, x), std::max(0, y)});
}

// Overlaps this menu by 3 pixels, and starts 1 pixel higher to make up for the border, so the
// cascade's first row lines up with its parent item.
gfx::Point PopupMenuWindow::submenu_origin(int item) const
{
    auto r = item_rect(item);
    return {frame().right - 3, client_origin().y + r.top - 1};
}

gfx::Color PopupMenuWindow::background() const { return metrics::MenuFace; }

// In client coordinates. An index out of range, such as -1 for no highlight, gives a default
// rectangle, which set_hot relies on.
gfx::Rect PopupMenuWindow::item_rect(int item) const
{
    int y = 0;
    for (int i = 0; i < int(m_items->size()); ++i) {
        int h = (*m_items)[std::size_t(i)].is_separator() ? SeparatorHeight : ItemHeight;
        if (i == item)
            return {0, y, client_size().width, y + h};
        y += h;
    }
    return {};
}

// Greyed commands can still be highlighted; separators and greyed cascades can't. The index must
// be valid.
bool PopupMenuWindow::reachable(int item) const
{
    const MenuItem& it = (*m_items)[std::size_t(item)];
    return !it.is_separator() && !(it.has_submenu() && !it.enabled);
}

int PopupMenuWindow::item_at(gfx::Point p) const
{
    // The point comes in desktop pixels, while item_rect works in client coordinates.
    gfx::Point c {p.x - client_origin().x, p.y - client_origin().y};
    for (int i = 0; i < int(m_items->size()); ++i)
        if (item_rect(i).contains(c))
            return reachable(i) ? i : -1;
    return -1;
}

void PopupMenuWindow::set_hot(int item)
{
    if (item == m_hot)
        return;
    // Both the old and the new row need painting, so the old rectangle is taken before m_hot
    // changes.
    auto old = item_rect(m_hot);
    m_hot = item;
    invalidate(old, true);
    invalidate(item_rect(m_hot), true);
}

void PopupMenuWindow::step(int direction)
{
    int n = int(m_items->size());
    if (n == 0)
        return;
    int i = m_hot;
    for (int tries = 0; tries < n; ++tries) {
        // Wraps at both ends: with 5 items, down from 4 gives (4 + 1 + 5) % 5 = 0 and up from 0
        // gives 4. With no highlight it starts at the first or last item. At most n tries, so a
        // menu with nothing reachable ends the loop unchanged.
        i = i < 0 ? (direction > 0 ? 0 : n - 1) : (i + direction + n) % n;
        if (reachable(i)) {
            set_hot(i);
            return;
        }
    }
}

void PopupMenuWindow::on_paint(gfx::DeviceContext& dc)
{
    const auto& font = gfx::BitmapFont::system();
    for (int i = 0; i < int(m_items->size()); ++i) {
        const auto& item = (*m_items)[std::size_t(i)];
        auto r = item_rect(i);
        if (item.is_separator()) {
            dc.fill_rect(r, metrics::MenuFace);
            dc.fill_rect({r.left + 1, r.top + 3, r.right - 1, r.top + 4}, metrics::Frame);
            continue;
        }
        bool hot = i == m_hot;
        dc.fill_rect(r, hot ? metrics::MenuHighlight : metrics::MenuFace);
        // Grey takes precedence over the highlight colour, so a greyed item stays grey on the
        // highlighted row.
        gfx::Color fg = !item.enabled ? metrics::GreyText : hot ? metrics::Highlight : metrics::Frame;
        int ty = r.top + (r.height() - font.height()) / 2;
        auto tab = item.text.find('\t');
        dc.draw_text(r.left + LeftMargin, ty, std::string_view(item.text).substr(0, tab), fg);
        if (tab != std::string::npos) {
            auto accel = std::string_view(item.text).substr(tab + 1);
            dc.draw_text(r.right - RightMargin - font.text_width(accel), ty, accel, fg);
        }
        if (item.has_submenu()) {
            // A small right-pointing triangle marks a cascading pop-up.
            int cx = r.right - 10, cy = r.top + r.height() / 2;
            // Four columns, each 1 pixel wide, with heights 7, 5, 3 and 1.
            for (int k = 0; k < 4; ++k)
                dc.fill_rect({cx + k, cy - 3 + k, cx + k + 1, cy + 4 - k}, fg);
        }
    }
}

} // namespace ui
