/*
 * Keeps a top-level window's geometry, controls and focus, and paints it onto its canvas, which is
 * its own surface or the screen. Most changes only mark work: invalidate grows m_update, the
 * setters raise m_nonclient_dirty, and update later paints the frame, the client area and the
 * controls, in that order. client_dc serves drawing at once, between paint passes. Both ways
 * record the area they touch in m_damage, which the desktop takes when it composes. Adding
 * client_rect().top_left() turns client pixels into window pixels.
 */
#include "platform/ui/Window.h"

#include "platform/font/BitmapFont.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Metrics.h"

#include <algorithm>

namespace ui {

using namespace metrics;

// The whole window starts as damage, so that the first composition takes all of it. bounds() reads
// m_frame, which must stay declared before m_damage to be set by then.
Window::Window(Desktop& desktop, Window* owner, const gfx::Rect& frame, std::string caption, WindowStyle style)
    : m_desktop(desktop)
    , m_owner(owner)
    , m_frame(frame)
    , m_caption(std::move(caption))
    , m_style(style)
    , m_damage(bounds())
{
    invalidate_client(true);
}

Window::~Window() = default;

bool Window::is_active() const { return m_desktop.active_window() == this; }

// The walk starts at this window, so a window counts as owned by itself; a null other gives false.
bool Window::is_owned_by(const Window* other) const
{
    for (const Window* w = this; w; w = w->m_owner)
        if (w == other)
            return true;
    return false;
}

gfx::Rect Window::client_rect() const
{
    const int w = m_frame.width(), h = m_frame.height();
    switch (m_style.kind) {
    case WindowKind::PopupMenu:
        return {1, 1, w - 1, h - 1};
    case WindowKind::Dialog:
        return {DialogFrame, DialogFrame + CaptionHeight, w - DialogFrame, h - DialogFrame};
    case WindowKind::Framed:
        break;
    }
    // A menu bar pushes the top of the client area down, so client pixels mean another place once
    // a window gets its first menu.
    return {Border, Border + CaptionHeight + (m_menu ? MenuBarHeight : 0), w - Border, h - Border};
}

gfx::Point Window::client_origin() const
{
    auto c = client_rect();
    return {m_frame.left + c.left, m_frame.top + c.top};
}

gfx::Rect Window::caption_rect() const
{
    if (m_style.kind == WindowKind::PopupMenu)
        return {};
    int inset = m_style.kind == WindowKind::Dialog ? DialogFrame : Border;
    // One row short of CaptionHeight: the last row is the separator line that paint_nonclient
    // draws. A height of 20 would leave 19 rows of caption.
    return {inset, inset, m_frame.width() - inset, inset + CaptionHeight - 1};
}

gfx::Rect Window::menu_bar_rect() const
{
    if (!m_menu || m_style.kind != WindowKind::Framed)
        return {};
    int top = Border + CaptionHeight;
    return {Border, top, m_frame.width() - Border, top + MenuBarHeight - 1};
}

gfx::Rect Window::system_box_rect() const
{
    if (!m_style.system_menu)
        return {};
    auto c = caption_rect();
    return {c.left, c.top, c.left + c.height(), c.bottom};
}

gfx::Rect Window::minimize_box_rect() const
{
    if (!m_style.minimize_box)
        return {};
    auto c = caption_rect();
    return {c.right - c.height(), c.top, c.right, c.bottom};
}

void Window::move_to(gfx::Point top_left)
{
    auto old = m_frame;
    m_frame = gfx::Rect::from_size(top_left.x, top_left.y, m_frame.width(), m_frame.height());
    // m_frame already holds the new place when the desktop is told, so the old frame is passed
    // along. The size never changes here, and the surface needs no repaint.
    if (!(old == m_frame))
        m_desktop.window_moved(this, old);
}

void Window::set_menu(Menu menu)
{
    bool had = m_menu.has_value();
    m_menu = std::move(menu);
    // The first menu shifts the client area, so an update rectangle in the old client pixels is
    // dropped and the whole area marked anew. Replacing a menu moves nothing and only needs the
    // bar redrawn.
    if (!had) {
        m_update = {};
        invalidate_client(true);
    }
    m_nonclient_dirty = true;
}

// The window owns the control. The returned pointer stays good as more are added, since the vector
// moves only the unique_ptrs.
Control* Window::add_control(std::unique_ptr<Control> control)
{
    m_controls.push_back(std::move(control));
    Control* c = m_controls.back().get();
    invalidate(c->rect(), false);
    return c;
}

Control* Window::control(int id) const
{
    // With duplicate ids, the control added first wins.
    for (const auto& c : m_controls)
        if (c->id() == id)
            return c.get();
    return nullptr;
}

Control* Window::control_at(gfx::Point client) const
{
    // Searched backwards because paint_controls draws in order of adding: where controls overlap,
    // the last one is on top and gets the point.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it)
        if ((*it)->rect().contains(client))
            return it->get();
    return nullptr;
}

void Window::set_focus(Control* control)
{
    if (control == m_focus)
        return;
    Control* old = m_focus;
    // Set before the repaints, since repaint_control compares with m_focus to choose the focused
    // look. The old control is cancelled first so that it is not drawn still pressed.
    m_focus = control;
    if (old) {
        old->cancel();
        repaint_control(old);
    }
    if (control)
        repaint_control(control);
}

void Window::focus_next(bool backwards)
{
    std::vector<Control*> order;
    for (const auto& c : m_controls)
        if (c->focusable())
            order.push_back(c.get());
    if (order.empty())
        return;
    auto it = std::find(order.begin(), order.end(), m_focus);
    std::size_t i;
    // Nothing has the focus, or the control that has it can no longer take it, such as a button
    // since disabled: start from one end.
    if (it == order.end())
        i = backwards ? order.size() - 1 : 0;
    else {
        auto cur = std::size_t(it - order.begin());
        // Adding the size before subtracting keeps the unsigned index from wrapping below zero: of
        // 3 controls, going back from 0 gives (0 + 2) % 3 = 2.
        i = backwards ? (cur + order.size() - 1) % order.size() : (cur + 1) % order.size();
    }
    set_focus(order[i]);
}

void Window::repaint_control(Control* control)
{
    if (!control || m_destroyed)
        return;
    auto dc = client_dc(control->rect());
    // The focused look also needs the window to be active. Nothing is erased first, so a control
    // that is not opaque is painted over its old pixels.
    control->paint(dc, control == m_focus && is_active());
}

void Window::invalidate(const gfx::Rect& r, bool erase)
{
    auto c = client_rect();
    gfx::Rect clipped = r.intersected({0, 0, c.width(), c.height()});
    if (clipped.is_empty())
        return;
    // One bounding rectangle holds all pending updates: {0, 0, 10, 10} and {90, 90, 100, 100}
    // together repaint the full 100 by 100. An erase asked for by one of them applies to the
    // whole.
    m_update = m_update.united(clipped);
    m_erase = m_erase || erase;
}

gfx::DeviceContext Window::get_dc()
{
    auto c = client_rect();
    return client_dc({0, 0, c.width(), c.height()});
}

gfx::DeviceContext Window::client_dc(const gfx::Rect& clip)
{
    // Drawing outside the paint step's own context lands on top of its erase.
    m_erase_fill.settle();
    auto c = client_rect();
    gfx::Rect area = clip.translated(c.top_left()).intersected(c);
    // The whole clip counts as drawn, since what the caller will really draw is not known here.
    damage(area);
    return gfx::DeviceContext(canvas(), c.top_left(), area);
}

gfx::Framebuffer Window::client_pixels() const
{
    auto c = client_rect();
    gfx::Framebuffer out(c.width(), c.height());
    out.blit(surface(), c, {0, 0});
    return out;
}

// Climbs the chain of owners until one takes the command; at a window without an owner it ends as
// false.
bool Window::on_command(int id) { return m_owner ? m_owner->on_command(id) : false; }

void Window::destroy()
{
    if (m_destroyed)
        return;
    // Set first, so that a destroy called again from cancel or on_destroy returns at once. The
    // desktop is told last, and no member is used after that call.
    m_destroyed = true;
    for (auto& c : m_controls)
        c->cancel();
    on_destroy();
    m_desktop.window_destroyed(this);
}

gfx::Framebuffer& Window::own_surface() const
{
    if (m_surface.is_null())
        m_surface = gfx::Framebuffer(m_frame.width(), m_frame.height(), Face);
    return m_surface;
}

void Window::draw_on_screen(gfx::Framebuffer& screen)
{
    if (m_canvas == &screen)
        return;
    // If the window was drawing on another framebuffer, this first brings those pixels back into
    // m_surface, to be copied on from there.
    draw_on_own_surface();
    if (m_surface.is_null())
        screen.fill(Face); // what a new surface would hold
    else
        screen.blit(m_surface, {0, 0});
    m_canvas = &screen;
}

void Window::draw_on_own_surface()
{
    if (m_canvas == &m_surface)
        return;
    // The pending erase belongs to the old canvas, so it is finished before the pixels are copied
    // and m_canvas switches.
    m_erase_fill.settle();
    own_surface().blit(*m_canvas, {0, 0});
    m_canvas = &m_surface;
}

void Window::update()
{
    if (m_destroyed)
        return;
    gfx::DeviceContext window_dc(canvas(), {0, 0}, bounds());
    if (m_nonclient_dirty) {
        paint_nonclient(window_dc);
        m_nonclient_dirty = false;
        damage(bounds());
    }
    if (!m_update.is_empty()) {
        auto c = client_rect();
        gfx::Rect area = m_update.translated(c.top_left());
        // Cleared before on_paint, as m_erase is below, so that an invalidate made while painting
        // is kept for the next pass.
        m_update = {};
        damage(area);
        gfx::DeviceContext dc(canvas(), c.top_left(), area);
        // The erase waits for the paint step's drawings and is left out where they overwrite it.
        if (m_erase) {
            m_erase_fill.start(canvas(), area, background());
            // Controls painted whole hide the erase, and whatever the paint step draws there.
            for (const auto& control : m_controls)
                if (control->opaque())
                    m_erase_fill.leave_out(control->rect().translated(c.top_left()).intersected(area));
            dc.defer(&m_erase_fill);
        }
        m_erase = false;
        on_paint(dc);
        // The controls draw through contexts of their own that know nothing of the waiting erase;
        // settled any later, it could cover them.
        m_erase_fill.settle();
        paint_controls(dc);
    }
}

void Window::paint_controls(gfx::DeviceContext& dc)
{
    for (const auto& c : m_controls) {
        if (!c->rect().intersects(dc.clip_rect()))
            continue;
        // The clip is in client pixels here, but a new context takes it in window pixels, hence
        // the shift by the origin. Cutting it to the control's rectangle keeps a control from
        // drawing outside itself.
        gfx::DeviceContext cdc(canvas(), dc.origin(), dc.clip_rect().translated(dc.origin()));
        cdc.intersect_clip(c->rect());
        c->paint(cdc, c.get() == m_focus && is_active());
    }
}

void Window::paint_nonclient(gfx::DeviceContext& dc)
{
    const auto& font = gfx::BitmapFont::system();
    const int w = m_frame.width(), h = m_frame.height();
    // Border.
    dc.fill_rect({0, 0, w, 1}, Frame);
    dc.fill_rect({0, h - 1, w, h}, Frame);
    dc.fill_rect({0, 0, 1, h}, Frame);
    dc.fill_rect({w - 1, 0, w, h}, Frame);
    if (m_style.kind == WindowKind::PopupMenu)
        return;
    if (m_style.kind == WindowKind::Dialog) {
        // The active state is read only while painting, so a change of active window shows once
        // the nonclient area is marked dirty again.
        gfx::Color band = is_active() ? ActiveCaption : InactiveCaption;
        // Rings from the outside in: the border at 0, the coloured band, then a dark line at
        // DialogFrame - 1. A DialogFrame of 6 would give a band from 1 to 4 and the line at 5.
        for (int i = 1; i < DialogFrame - 1; ++i) {
            dc.fill_rect({i, i, w - i, i + 1}, band);
            dc.fill_rect({i, h - i - 1, w - i, h - i}, band);
            dc.fill_rect({i, i, i + 1, h - i}, band);
            dc.fill_rect({w - i - 1, i, w - i, h - i}, band);
        }
        int i = DialogFrame - 1;
        dc.fill_rect({i, i, w - i, i + 1}, Frame);
        dc.fill_rect({i, h - i - 1, w - i, h - i}, Frame);
        dc.fill_rect({i, i, i + 1, h - i}, Frame);
        dc.fill_rect({w - i - 1, i, w - i, h - i}, Frame);
    }
    // Caption, with its separator line below.
    auto cap = caption_rect();
    bool active = is_active();
    dc.fill_rect(cap, active ? ActiveCaption : InactiveCaption);
    dc.fill_rect({cap.left, cap.bottom, cap.right, cap.bottom + 1}, Frame);
    gfx::Rect text_area = cap;
    if (m_style.system_menu) {
        auto box = system_box_rect();
        // Highlighted, the box is inverted (its separator line stays).
        auto ink = [&](gfx::Color c) {
            // Each channel is taken from 255, so a grey of 192 becomes 63.
            return m_system_box_highlight ? gfx::Color {std::uint8_t(255 - c.r), std::uint8_t(255 - c.g), std::uint8_t(255 - c.b)} : c;
        };
        dc.fill_rect(box, ink(Face));
        dc.fill_rect({box.right - 1, box.top, box.right, box.bottom}, Frame);
        int bar_y = box.top + box.height() / 2 - 1;
        dc.fill_rect({box.left + 4, bar_y, box.right - 5, bar_y + 3}, ink(Highlight));
        dc.fill_rect({box.left + 4, bar_y + 3, box.right - 4, bar_y + 4}, ink(Shadow));
        dc.fill_rect({box.right - 5, bar_y, box.right - 4, bar_y + 3}, ink(Shadow));
        text_area.left = box.right;
    }
    if (m_style.minimize_box) {
        auto box = minimize_box_rect();
        dc.fill_rect(box, Face);
        dc.fill_rect({box.left, box.top, box.left + 1, box.bottom}, Frame);
        dc.fill_rect({box.left + 1, box.top, box.right, box.top + 1}, Highlight);
        dc.fill_rect({box.left + 1, box.top, box.left + 2, box.bottom}, Highlight);
        dc.fill_rect({box.left + 1, box.bottom - 1, box.right, box.bottom}, Shadow);
        dc.fill_rect({box.right - 1, box.top, box.right, box.bottom}, Shadow);
        int cx = box.left + box.width() / 2, cy = box.top + box.height() / 2 - 2;
        // A triangle pointing down, in rows 7, 5, 3 and 1 pixels wide: row i runs from cx - 3 + i
        // up to, not including, cx + 4 - i.
        for (int i = 0; i < 4; ++i)
            dc.fill_rect({cx - 3 + i, cy + i, cx + 4 - i, cy + i + 1}, Frame);
        text_area.right = box.left;
    }
    int tw = font.text_width(m_caption);
    int tx = text_area.left + (text_area.width() - tw) / 2;
    int ty = cap.top + (cap.height() - font.height()) / 2;
    // A caption wider than the space between the boxes gets a tx left of it; this narrower clip
    // cuts both ends so that the boxes stay whole.
    gfx::DeviceContext tdc(canvas(), {0, 0}, text_area);
    tdc.draw_text(tx, ty, m_caption, active ? Highlight : Frame);
    // Menu bar, with its separator line below.
    if (m_menu && m_style.kind == WindowKind::Framed) {
        auto bar = menu_bar_rect();
        // set_menu does no layout, so it is done here, before the bar is painted.
        m_menu->layout(bar);
        m_menu->paint_bar(dc, bar, m_menu_highlight);
        dc.fill_rect({bar.left, bar.bottom, bar.right, bar.bottom + 1}, Frame);
    }
}

} // namespace ui
