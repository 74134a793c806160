#pragma once

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Framebuffer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Event.h"
#include "platform/ui/Menu.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

class Desktop;

enum class WindowKind {
    Framed,    // border, caption, optional menu bar
    Dialog,    // modal frame and caption
    PopupMenu, // a drop-down menu: a plain bordered box
};

struct WindowStyle {
    WindowKind kind = WindowKind::Framed;
    bool system_menu = false;
    bool minimize_box = false;
};

// A top-level window: its own surface holds frame, caption, menu bar and client area; the
// desktop composes the surfaces in z-order (the topmost window, when it covers the whole screen,
// draws straight onto it). An owned window always stays above its owner.
class Window {
public:
    Window(Desktop& desktop, Window* owner, const gfx::Rect& frame, std::string caption, WindowStyle style = {});
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] Desktop& desktop() { return m_desktop; }
    [[nodiscard]] Window* owner() const { return m_owner; }
    [[nodiscard]] const std::string& caption() const { return m_caption; }
    [[nodiscard]] const WindowStyle& style() const { return m_style; }
    [[nodiscard]] bool is_destroyed() const { return m_destroyed; }
    [[nodiscard]] bool is_active() const;
    // True when this window is `other` or owned by it, directly or not.
    [[nodiscard]] bool is_owned_by(const Window* other) const;

    // Geometry: frame in desktop pixels; client rect in window pixels.
    [[nodiscard]] const gfx::Rect& frame() const { return m_frame; }
    [[nodiscard]] gfx::Rect client_rect() const;
    [[nodiscard]] gfx::Point client_origin() const; // desktop pixels
    [[nodiscard]] gfx::Size client_size() const { return client_rect().size(); }
    [[nodiscard]] gfx::Rect caption_rect() const;
    [[nodiscard]] gfx::Rect menu_bar_rect() const;
    [[nodiscard]] gfx::Rect system_box_rect() const;
    [[nodiscard]] gfx::Rect minimize_box_rect() const;
    void move_to(gfx::Point top_left);

    // The menu bar (null when the window has none).
    [[nodiscard]] Menu* menu() { return m_menu ? &*m_menu : nullptr; }
    [[nodiscard]] const Menu* menu() const { return m_menu ? &*m_menu : nullptr; }
    void set_menu(Menu menu);
    void redraw_menu_bar() { m_nonclient_dirty = true; }
    // The pop-up title drawn highlighted while its menu is open (-1 none).
    void set_menu_highlight(int popup)
    {
        if (popup != m_menu_highlight) {
            m_menu_highlight = popup;
            m_nonclient_dirty = true;
        }
    }
    // The system-menu box drawn inverted, as while its menu is open or the keyboard is on it.
    void set_system_box_highlight(bool on)
    {
        if (on != m_system_box_highlight) {
            m_system_box_highlight = on;
            m_nonclient_dirty = true;
        }
    }

    Control* add_control(std::unique_ptr<Control> control);
    [[nodiscard]] const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }
    [[nodiscard]] Control* control(int id) const;
    [[nodiscard]] Control* control_at(gfx::Point client) const;
    // The control with the keyboard focus, or null when the window itself has it.
    [[nodiscard]] Control* focused_control() const { return m_focus; }
    void set_focus(Control* control);
    void focus_next(bool backwards);
    void repaint_control(Control* control); // redraws it at once into the surface

    // InvalidateRect: the paint step runs again for r (client pixels) at the next paint pass.
    // With erase, the area is filled with the background first.
    void invalidate(const gfx::Rect& r, bool erase = false);
    void invalidate_client(bool erase = true) { invalidate({0, 0, client_size().width, client_size().height}, erase); }
    [[nodiscard]] const gfx::Rect& update_rect() const { return m_update; }
    // GetDC: a context of the client area for drawing outside the paint cycle.
    [[nodiscard]] gfx::DeviceContext get_dc();

    // The window's pixels: its own surface, or the screen itself while it draws there.
    [[nodiscard]] const gfx::Framebuffer& surface() const { return m_canvas == &m_surface ? own_surface() : *m_canvas; }
    // The client area's pixels as the window holds them.
    [[nodiscard]] gfx::Framebuffer client_pixels() const;

    // Hooks.
    [[nodiscard]] virtual gfx::Color background() const { return {192, 192, 192}; }
    virtual void on_paint(gfx::DeviceContext&) { }
    // A command (menu item or control). Returns true when taken; the default hands it to the owner.
    virtual bool on_command(int id);
    virtual void on_mouse_down(gfx::Point, Button) { }
    virtual bool on_key_down(const KeyEvent&) { return false; }
    // The system menu's Close: destroys the window.
    virtual void on_close() { destroy(); }
    virtual void on_destroy() { }

    void destroy();

    // Called by the desktop's paint pass.
    void update();
    [[nodiscard]] bool needs_update() const { return m_nonclient_dirty || !m_update.is_empty(); }
    void mark_nonclient_dirty() { m_nonclient_dirty = true; }
    // The part of the surface (window pixels) drawn since the desktop last composed it; the
    // desktop takes it when it composes, so that it copies only what changed.
    [[nodiscard]] const gfx::Rect& surface_damage() const { return m_damage; }
    gfx::Rect take_surface_damage() { return std::exchange(m_damage, {}); }
    // A window that covers the whole screen with nothing above it may draw straight onto the
    // screen, which then needs no copy of it; the screen first takes what its surface holds.
    void draw_on_screen(gfx::Framebuffer& screen);
    // Back to its own surface, which takes what the window drew on the screen meanwhile.
    void draw_on_own_surface();

protected:
    virtual void paint_nonclient(gfx::DeviceContext& window_dc);

private:
    void paint_controls(gfx::DeviceContext& dc);
    // A context of the client area clipped to `clip` (client pixels), which counts as drawn.
    [[nodiscard]] gfx::DeviceContext client_dc(const gfx::Rect& clip);
    [[nodiscard]] gfx::Rect bounds() const { return {0, 0, m_frame.width(), m_frame.height()}; }
    void damage(const gfx::Rect& r) { m_damage = m_damage.united(r.intersected(bounds())); }
    [[nodiscard]] gfx::Framebuffer& canvas() { return m_canvas == &m_surface ? own_surface() : *m_canvas; }
    // The window's own surface, made when first needed: a window that draws on the screen from
    // its start never needs one.
    gfx::Framebuffer& own_surface() const;

    Desktop& m_desktop;
    Window* m_owner;
    gfx::Rect m_frame;
    std::string m_caption;
    WindowStyle m_style;
    std::optional<Menu> m_menu;
    std::vector<std::unique_ptr<Control>> m_controls;
    Control* m_focus = nullptr;
    mutable gfx::Framebuffer m_surface;
    gfx::Framebuffer* m_canvas = &m_surface; // where it draws: m_surface or the screen
    gfx::Rect m_update;
    gfx::Rect m_damage;
    bool m_erase = false;
    gfx::DeferredFill m_erase_fill; // the erase of the paint step under way
    bool m_nonclient_dirty = true;
    bool m_destroyed = false;
    int m_menu_highlight = -1;
    bool m_system_box_highlight = false;
};

} // namespace ui
