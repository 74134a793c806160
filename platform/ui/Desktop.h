#pragma once

#include "platform/gfx/Framebuffer.h"
#include "platform/ui/Event.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class PopupMenuWindow;

// System menu commands, as the period's SC_ values.
inline constexpr int SC_MINIMIZE = 0xF020;
inline constexpr int SC_CLOSE = 0xF060;

// The screen: top-level windows in z-order, the active window and its focus, mouse capture, the
// open menu, modal windows, and the paint pass that composes every window's surface.
class Desktop {
public:
    explicit Desktop(const ResourceProvider* resources = nullptr, gfx::Size size = {640, 480});
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    [[nodiscard]] const ResourceProvider* resources() const { return m_resources; }
    [[nodiscard]] const gfx::Framebuffer& framebuffer() const { return m_framebuffer; }
    [[nodiscard]] gfx::Rect rect() const { return m_framebuffer.rect(); }

    // Puts a new window on top and activates it.
    Window* show(std::unique_ptr<Window> window);
    template<class T, class... Args>
    T* open(Args&&... args)
    {
        auto w = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T* raw = w.get();
        show(std::move(w));
        return raw;
    }

    // Live windows, bottom to top (drop-down menus included).
    [[nodiscard]] std::vector<Window*> windows() const;
    [[nodiscard]] Window* top_window() const;
    [[nodiscard]] Window* active_window() const { return m_active; }
    [[nodiscard]] Window* window_at(gfx::Point p) const;
    void activate(Window* w);

    // Input from a backend, in desktop pixels.
    void dispatch(const Event& e);

    // SendMessage(WM_COMMAND) to one window.
    bool send_command(Window* target, int id);
    // A command from no control: goes to the window with the focus and up its owner chain.
    bool send_command_to_focus(int id);

    // Modal windows: while one is open, only it (and what it owns) takes input.
    void begin_modal(Window* w);
    [[nodiscard]] Window* modal() const { return m_modal.empty() ? nullptr : m_modal.back(); }

    // Menus.
    void open_menu(Window* w, int popup, bool from_keyboard);
    void close_menu();
    [[nodiscard]] bool menu_open() const { return m_menu_window != nullptr; }
    // The open drop-down menus, outermost first.
    [[nodiscard]] const std::vector<PopupMenuWindow*>& open_popups() const { return m_popups; }
    // Chooses a menu command as the user would: nothing when the item is greyed or missing.
    bool choose_menu_command(Window* w, int command);

    // Paint pass: runs every pending paint and composes what changed. True when pixels changed.
    bool paint();
    [[nodiscard]] bool needs_paint() const;
    // The whole screen is composed again at the next paint pass.
    void mark_dirty() { add_damage(rect()); }

    // Deletes windows destroyed during the last dispatch.
    void collect();

    // A key the program takes before any window (for example Ctrl+S); true when taken.
    std::function<bool(const KeyEvent&)> key_hook;
    // Told of every window as it is destroyed (before it is deleted).
    std::function<void(Window*)> destroyed_hook;
    // Set by the system menu's Minimize; the backend iconifies its window and clears it.
    bool minimize_requested = false;

    // Called by Window.
    void window_destroyed(Window* w);
    void window_moved(Window* w, const gfx::Rect& old_frame);

private:
    // Paints area again on every window below `above` (all windows when it is null).
    void uncover(const gfx::Rect& area, const Window* above);
    void mouse_down(gfx::Point p, Button b);
    void mouse_move(gfx::Point p);
    void mouse_up(gfx::Point p, Button b);
    void key_down(const KeyEvent& k);
    void key_up(const KeyEvent& k);
    bool takes_input(const Window* w) const;
    void menu_key(const KeyEvent& k);
    bool enter_menu_bar(Window* w);
    void run_menu_command(Window* owner, int command);
    [[nodiscard]] PopupMenuWindow* popup_containing(gfx::Point p) const;
    void close_popups_from(std::size_t level);
    void hover_popup(PopupMenuWindow* popup, int item, bool open_cascade);
    // Runs the highlighted item of a pop-up: opens its cascade or sends its command.
    void choose_popup_item(PopupMenuWindow* popup, int item);
    // Screen areas to compose again: a few rectangles, overlapping ones merged.
    void add_damage(const gfx::Rect& area);
    void compose();
    void compose_area(const gfx::Rect& area);
    // Lets the topmost window draw straight onto the screen while it covers all of it.
    void choose_screen_window();

    const ResourceProvider* m_resources;
    gfx::Framebuffer m_framebuffer;
    std::vector<std::unique_ptr<Window>> m_windows; // bottom to top
    std::vector<std::unique_ptr<Window>> m_graveyard;
    Window* m_active = nullptr;
    std::vector<Window*> m_modal;
    std::vector<gfx::Rect> m_damage;
    Window* m_screen_window = nullptr; // the window drawing straight onto m_framebuffer, if any

    // Mouse capture: a control of a window, or a window dragged by its caption.
    Window* m_capture_window = nullptr;
    Control* m_capture_control = nullptr;
    bool m_dragging = false;
    gfx::Point m_drag_offset;

    // The open menu: the window whose bar it belongs to, the pop-up index (-2 the system menu).
    Window* m_menu_window = nullptr;
    int m_menu_popup = -1;
    std::vector<PopupMenuWindow*> m_popups;
    bool m_menu_bar_only = false;
    bool m_menu_opened_by_press = false;
    bool m_alt_alone = false;
    Menu m_system_menu;
};

} // namespace ui
