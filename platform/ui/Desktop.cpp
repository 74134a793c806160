/*
 * Keeps a stack of windows, bottom first, turns input events into presses, keys and commands for
 * them, and composes their surfaces into one framebuffer. An open menu gets mouse and keys before
 * the windows do, and a press that starts a drag or lands on a focusable control is remembered
 * until the release. Destroyed windows move to a graveyard, where they stay allocated until
 * collect(), so handlers still running in them keep valid memory. Changes gather as damage
 * rectangles, and paint() first lets windows update themselves, then composes just the damaged
 * areas.
 */
#include "platform/ui/Desktop.h"

#include "platform/gfx/DeviceContext.h"
#include "platform/ui/Metrics.h"
#include "platform/ui/PopupMenuWindow.h"

#include <algorithm>

namespace ui {

namespace {

Menu make_system_menu()
{
    Menu m;
    MenuPopup p;
    p.title = "System";
    auto item = [](int command, const char* text, bool enabled) { return MenuItem {command, text, enabled, {}}; };
    // Restore, Move, Size and Maximize stay greyed; open_menu() sets Minimize anew for the window
    // at hand, since one system menu serves them all.
    p.items = {item(1, "Restore", false), item(2, "Move", false), item(3, "Size", false), item(SC_MINIMIZE, "Minimize", true),
        item(4, "Maximize", false), item(0, "", true), item(SC_CLOSE, "Close\tAlt+F4", true)};
    m.popups().push_back(std::move(p));
    return m;
}

// Stands in m_menu_popup for the system menu. It has to differ from the title indexes, which start
// at 0, and from -1, which means no popup.
constexpr int SystemPopup = -2;

} // namespace

Desktop::Desktop(const ResourceProvider* resources, gfx::Size size)
    : m_resources(resources)
    , m_framebuffer(size.width, size.height, metrics::DesktopBackground)
    , m_system_menu(make_system_menu())
{
    mark_dirty();
}

Desktop::~Desktop()
{
    // Windows may refer to their owners while they go: delete from the top down.
    while (!m_windows.empty())
        m_windows.pop_back();
    m_graveyard.clear();
}

// Puts the window on top of the stack, which owns it from here on; the returned pointer holds
// until the window is destroyed and collected. A popup menu is not activated, so m_active stays
// the window that was active before it opened.
Window* Desktop::show(std::unique_ptr<Window> window)
{
    Window* w = window.get();
    m_windows.push_back(std::move(window));
    w->invalidate_client(true);
    w->mark_nonclient_dirty();
    if (w->style().kind != WindowKind::PopupMenu)
        activate(w);
    add_damage(w->frame());
    return w;
}

// A copy, bottom first, so that the caller may open or destroy windows while walking it. Its
// pointers hold until collect(), but is_destroyed() has to be asked again on the way.
std::vector<Window*> Desktop::windows() const
{
    std::vector<Window*> out;
    for (const auto& w : m_windows)
        if (!w->is_destroyed())
            out.push_back(w.get());
    return out;
}

// Popup menus are passed over, so that a menu cannot inherit activation when the active window
// goes.
Window* Desktop::top_window() const
{
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        if (!(*it)->is_destroyed() && (*it)->style().kind != WindowKind::PopupMenu)
            return it->get();
    return nullptr;
}

Window* Desktop::window_at(gfx::Point p) const
{
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        if (!(*it)->is_destroyed() && (*it)->frame().contains(p))
            return it->get();
    return nullptr;
}

// Changes which window is active without raising it: the order of m_windows stays as it was. Both
// windows repaint their frame and focused control, because these look different in an active
// window.
void Desktop::activate(Window* w)
{
    if (w == m_active)
        return;
    Window* old = m_active;
    m_active = w;
    if (old) {
        old->mark_nonclient_dirty();
        if (old->focused_control())
            old->repaint_control(old->focused_control());
    }
    if (w) {
        w->mark_nonclient_dirty();
        if (w->focused_control())
            w->repaint_control(w->focused_control());
    }
}

// While a modal window is open, only windows that is_owned_by() ties to it get input. Popup menus
// are let through before that test, or the menu of a modal window could not be used.
bool Desktop::takes_input(const Window* w) const
{
    if (!w || w->is_destroyed())
        return false;
    if (w->style().kind == WindowKind::PopupMenu)
        return true;
    const Window* m = modal();
    return !m || w->is_owned_by(m);
}

// Ends a half-done menu, press or drag before the modal window takes over. mouse_up() does not ask
// takes_input(), so a press left captured could still fire a command behind the modal window;
// cancel() drops it without firing.
void Desktop::begin_modal(Window* w)
{
    close_menu();
    if (m_capture_control && m_capture_window)
        m_capture_control->cancel();
    m_capture_window = nullptr;
    m_capture_control = nullptr;
    m_dragging = false;
    m_modal.push_back(w);
}

bool Desktop::send_command(Window* target, int id)
{
    if (!target || target->is_destroyed())
        return false;
    return target->on_command(id);
}

// Climbs from the active window through its owners to the first that is live and no popup menu. A
// destroyed window can still be asked for its owner because it stays allocated until collect().
bool Desktop::send_command_to_focus(int id)
{
    Window* w = m_active;
    while (w && (w->is_destroyed() || w->style().kind == WindowKind::PopupMenu))
        w = w->owner();
    return send_command(w, id);
}

// --- input ---------------------------------------------------------------

void Desktop::dispatch(const Event& e)
{
    switch (e.type) {
    case Event::Type::MouseDown:
        mouse_down(e.position, e.button);
        break;
    case Event::Type::MouseMove:
        mouse_move(e.position);
        break;
    case Event::Type::MouseUp:
        mouse_up(e.position, e.button);
        break;
    case Event::Type::KeyDown:
        key_down(e.key);
        break;
    case Event::Type::KeyUp:
        key_up(e.key);
        break;
    case Event::Type::Close: {
        // The backend's close button is the main window's system menu Close.
        close_menu();
        // The bottom of the stack stands for the main window, which works because activate() does
        // not reorder m_windows. Under a modal window the request is dropped.
        if (!m_windows.empty() && !m_windows.front()->is_destroyed() && !modal())
            m_windows.front()->on_close();
        break;
    }
    case Event::Type::Expose:
        mark_dirty();
        break;
    case Event::Type::Quit:
    case Event::Type::Wake:
        break;
    }
    // A handler above may have destroyed the very window it ran in, so freeing waits until it has
    // returned.
    collect();
}

// The screen point p becomes wp, relative to the window's frame, and then cp, relative to its
// client area: p.x 130 over a frame at 100 with client left 4 gives wp.x 30 and cp.x 26. With a
// menu open, the press goes to the menu code alone and reaches no window below.
void Desktop::mouse_down(gfx::Point p, Button b)
{
    if (m_menu_window) {
        if (auto* popup = popup_containing(p)) {
            // A press only lights the item or opens its cascade; the choice is made in mouse_up().
            hover_popup(popup, popup->item_at(p), true);
            return;
        }
        Window* mw = m_menu_window;
        gfx::Point wp {p.x - mw->frame().left, p.y - mw->frame().top};
        if (b == Button::Left && mw->system_box_rect().contains(wp)) {
            // Pressing the box whose menu is down closes it. If only the bar is lit, nothing is
            // down yet and the same press opens the menu.
            if (m_menu_popup == SystemPopup && !m_menu_bar_only) {
                close_menu();
                return;
            }
            open_menu(mw, SystemPopup, false);
            m_menu_opened_by_press = true;
            return;
        }
        int title = mw->menu() ? mw->menu()->popup_at(wp) : -1;
        if (title >= 0 && b == Button::Left) {
            if (title == m_menu_popup && !m_menu_bar_only) {
                close_menu();
                return;
            }
            open_menu(mw, title, false);
            m_menu_opened_by_press = true;
            return;
        }
        close_menu();
        return; // the click that closes a menu does nothing else
    }

    Window* w = window_at(p);
    if (!w || !takes_input(w))
        return;
    if (w != m_active)
        activate(w);
    gfx::Point wp {p.x - w->frame().left, p.y - w->frame().top};

    if (b == Button::Left && w->system_box_rect().contains(wp)) {
        open_menu(w, SystemPopup, false);
        // Tells the coming mouse_up() that its release belongs to this press and must not dismiss
        // the menu just opened.
        m_menu_opened_by_press = true;
        return;
    }
    if (b == Button::Left && w->minimize_box_rect().contains(wp)) {
        // Only a request: Application::frame() picks it up after painting and hands it to the
        // backend.
        minimize_requested = true;
        return;
    }
    if (b == Button::Left && w->caption_rect().contains(wp)) {
        m_capture_window = w;
        m_dragging = true;
        // Keeps the grabbed point under the pointer: grabbed at 50,8 in the window, a pointer at
        // 300,200 puts the frame at 250,192, subject to the limits in mouse_move().
        m_drag_offset = wp;
        return;
    }
    if (b == Button::Left && w->menu_bar_rect().contains(wp)) {
        int title = w->menu()->popup_at(wp);
        if (title >= 0) {
            open_menu(w, title, false);
            m_menu_opened_by_press = true;
        }
        return;
    }
    auto c = w->client_rect();
    if (!c.contains(wp))
        return;
    gfx::Point cp {wp.x - c.left, wp.y - c.top};
    // A press on a control ends here even when the control takes no focus or another button was
    // used; on_mouse_down() gets only presses on bare client area.
    if (Control* ctl = w->control_at(cp)) {
        if (b == Button::Left && ctl->focusable()) {
            w->set_focus(ctl);
            m_capture_window = w;
            m_capture_control = ctl;
            ctl->mouse_down(cp);
            w->repaint_control(ctl);
        }
        return;
    }
    w->on_mouse_down(cp, b);
}

void Desktop::mouse_move(gfx::Point p)
{
    if (m_menu_window) {
        if (auto* popup = popup_containing(p))
            hover_popup(popup, popup->item_at(p), true);
        return;
    }
    if (!m_capture_window || m_capture_window->is_destroyed())
        return;
    if (m_dragging) {
        gfx::Point to {p.x - m_drag_offset.x, p.y - m_drag_offset.y};
        // Keep a piece of the caption on the screen so the window can be dragged back.
        to.x = std::clamp(to.x, 40 - m_capture_window->frame().width(), rect().width() - 40);
        // A window 300 wide on a screen 800 wide keeps x within -260 and 760, so 40 columns stay
        // visible; y stays between 0 and 20 rows above the bottom edge.
        to.y = std::clamp(to.y, 0, rect().height() - 20);
        m_capture_window->move_to(to);
        return;
    }
    if (m_capture_control) {
        auto o = m_capture_window->client_origin();
        // A captured control gets the moves outside its rectangle too, and so can tell when the
        // pointer has left it.
        m_capture_control->mouse_move({p.x - o.x, p.y - o.y});
        m_capture_window->repaint_control(m_capture_control);
    }
}

void Desktop::mouse_up(gfx::Point p, Button b)
{
    if (m_menu_window) {
        bool by_press = m_menu_opened_by_press;
        m_menu_opened_by_press = false;
        if (auto* popup = popup_containing(p)) {
            choose_popup_item(popup, popup->item_at(p));
            return;
        }
        if (by_press)
            return; // released on the title that opened it: the menu stays open
        close_menu();
        return;
    }
    if (!m_capture_window)
        return;
    Window* w = m_capture_window;
    Control* ctl = m_capture_control;
    // The capture is let go before the control fires: its command may destroy the window or begin
    // a modal one, and neither should find a press still held.
    m_capture_window = nullptr;
    m_capture_control = nullptr;
    if (m_dragging) {
        m_dragging = false;
        return;
    }
    if (ctl && b == Button::Left && !w->is_destroyed()) {
        auto o = w->client_origin();
        bool fire = ctl->mouse_up({p.x - o.x, p.y - o.y});
        w->repaint_control(ctl);
        if (fire)
            send_command(w, ctl->id());
    }
}

void Desktop::key_down(const KeyEvent& k)
{
    // Alt alone goes to the menu bar when it is released; Alt with another key (Alt+F4) does not.
    m_alt_alone = k.key == Key::Alt;
    if (k.key == Key::Alt)
        return;
    // The hook sees keys other than Alt before an open menu or the focused control does; true from
    // it uses the key up.
    if (key_hook && key_hook(k))
        return;
    if (k.alt && k.key == Key::Space) {
        // Alt+Space opens the system menu of the window in front (or of the one whose menu is open).
        Window* target = m_menu_window ? m_menu_window : m_active;
        if (target && takes_input(target) && target->style().system_menu)
            open_menu(target, SystemPopup, true);
        return;
    }
    if (m_menu_window) {
        menu_key(k);
        return;
    }
    Window* w = m_active;
    if (!w || !takes_input(w))
        return;
    if (k.alt && k.key == Key::F4) {
        if (w->style().system_menu || w->style().kind == WindowKind::Dialog)
            w->on_close();
        return;
    }
    // In a window without menu titles, F10 goes on to the focused control and the window like an
    // ordinary key.
    if (k.key == Key::F10 && enter_menu_bar(w))
        return;
    if (k.key == Key::Tab) {
        w->focus_next(k.shift);
        return;
    }
    if (Control* f = w->focused_control()) {
        if (f->key_down(k)) {
            w->repaint_control(f);
            return;
        }
    }
    w->on_key_down(k);
}

// Lights the first title without dropping its menu. No popup is open in this state, which is how
// menu_key() knows that Enter, Up and Down have to open the one in m_menu_popup. False leaves the
// key to the caller.
bool Desktop::enter_menu_bar(Window* w)
{
    if (!w || !w->menu() || w->menu()->popups().empty())
        return false;
    m_menu_window = w;
    m_menu_popup = 0;
    m_menu_bar_only = true;
    w->set_menu_highlight(0);
    w->set_system_box_highlight(false);
    return true;
}

void Desktop::key_up(const KeyEvent& k)
{
    if (k.key == Key::Alt) {
        // Still true only if no other key went down since Alt did; such an Alt leaves an open menu
        // or enters the bar.
        bool alone = m_alt_alone;
        m_alt_alone = false;
        if (!alone)
            return;
        if (m_menu_window)
            close_menu();
        else if (m_active && takes_input(m_active))
            enter_menu_bar(m_active);
        return;
    }
    Window* w = m_active;
    if (!w || !takes_input(w) || m_menu_window)
        return;
    if (Control* f = w->focused_control()) {
        if (f->key_up(k)) {
            w->repaint_control(f);
            send_command(w, f->id());
        }
    }
}

// --- menus -----------------------------------------------------------------

void Desktop::open_menu(Window* w, int popup, bool from_keyboard)
{
    // Popups of an earlier menu go first, so that m_popups holds a single chain in which a popup's
    // index equals its level.
    close_popups_from(0);
    if (m_menu_window && m_menu_window != w) {
        m_menu_window->set_menu_highlight(-1);
        m_menu_window->set_system_box_highlight(false);
    }
    const std::vector<MenuItem>* items = nullptr;
    gfx::Point at;
    if (popup == SystemPopup) {
        items = &m_system_menu.popups().front().items;
        for (auto& item : m_system_menu.popups().front().items)
            if (item.command == SC_MINIMIZE)
                item.enabled = w->style().minimize_box;
        auto box = w->system_box_rect();
        at = {w->frame().left + box.left, w->frame().top + box.bottom + 1};
        w->set_menu_highlight(-1);
        w->set_system_box_highlight(true);
    } else {
        if (!w->menu() || popup < 0 || popup >= int(w->menu()->popups().size()))
            return;
        const auto& p = w->menu()->popups()[std::size_t(popup)];
        items = &p.items;
        // The title's rectangle is in window pixels: a frame at 100,50 and a title with left 30
        // and bottom 40 put the popup at 130,91.
        at = {w->frame().left + p.title_rect.left, w->frame().top + p.title_rect.bottom + 1};
        w->set_menu_highlight(popup);
        w->set_system_box_highlight(false);
    }
    m_menu_window = w;
    m_menu_popup = popup;
    m_menu_bar_only = false;
    auto win = std::make_unique<PopupMenuWindow>(*this, w, at, *items, 0);
    m_popups.push_back(win.get());
    show(std::move(win));
    // After opening by key, one step down gives Enter an item to work on.
    if (from_keyboard)
        m_popups.back()->step(1);
}

PopupMenuWindow* Desktop::popup_containing(gfx::Point p) const
{
    // Deepest first, since a cascade lies over the popups that opened it.
    for (auto it = m_popups.rbegin(); it != m_popups.rend(); ++it)
        if ((*it)->frame().contains(p))
            return *it;
    return nullptr;
}

// Keeps the first level popups and destroys the others, deepest first: with three open, level 1
// leaves just the drop-down. Each leaves m_popups before destroy(), so the list already holds only
// the remaining ones when window_destroyed() runs.
void Desktop::close_popups_from(std::size_t level)
{
    while (m_popups.size() > level) {
        PopupMenuWindow* top = m_popups.back();
        m_popups.pop_back();
        top->destroy();
    }
}

// Lights the item and makes the deeper popups match it: an item with a submenu shows that one, a
// plain item closes them, and no item (-1) leaves them open, so the pointer can cross a gap
// without losing a cascade.
void Desktop::hover_popup(PopupMenuWindow* popup, int item, bool open_cascade)
{
    auto level = std::size_t(popup->level());
    popup->set_hot(item);
    bool cascade_shown = m_popups.size() > level + 1;
    if (item >= 0 && popup->items()[std::size_t(item)].has_submenu()) {
        if (!open_cascade)
            return;
        // Keep the cascade that belongs to this item; replace any other.
        if (cascade_shown && &m_popups[level + 1]->items() == &popup->items()[std::size_t(item)].submenu)
            return;
        close_popups_from(level + 1);
        auto win = std::make_unique<PopupMenuWindow>(*this, m_menu_window, popup->submenu_origin(item),
            popup->items()[std::size_t(item)].submenu, int(level) + 1);
        m_popups.push_back(win.get());
        show(std::move(win));
        return;
    }
    if (item >= 0)
        close_popups_from(level + 1);
}

void Desktop::choose_popup_item(PopupMenuWindow* popup, int item)
{
    if (item < 0)
        return;
    const auto& it = popup->items()[std::size_t(item)];
    if (it.has_submenu()) {
        hover_popup(popup, item, true);
        return;
    }
    if (!it.enabled)
        return; // a greyed item sends nothing and leaves the menu open
    // Owner and command are copied out first, because close_menu() clears m_menu_window and
    // destroys the popup whose item is being read. The menu is closed before the command runs, so
    // a dialog opened by it finds no menu in its way.
    Window* owner = m_menu_window;
    int command = it.command;
    close_menu();
    run_menu_command(owner, command);
}

// Does no harm with no menu open, so callers need not check first.
void Desktop::close_menu()
{
    close_popups_from(0);
    if (m_menu_window) {
        m_menu_window->set_menu_highlight(-1);
        m_menu_window->set_system_box_highlight(false);
    }
    m_menu_window = nullptr;
    m_menu_popup = -1;
    m_menu_bar_only = false;
}

void Desktop::menu_key(const KeyEvent& k)
{
    Window* w = m_menu_window;
    int count = w->menu() ? int(w->menu()->popups().size()) : 0;
    // Null while only the bar is lit and nothing is dropped.
    PopupMenuWindow* top = m_popups.empty() ? nullptr : m_popups.back();
    switch (k.key) {
    case Key::Escape:
        // One level back: a cascade, then the drop-down (its title or box stays highlighted), then out.
        if (m_popups.size() > 1) {
            close_popups_from(m_popups.size() - 1);
        } else if (top) {
            close_popups_from(0);
            // m_menu_popup keeps its value, so the arrows and Enter go on from the same title or
            // box.
            m_menu_bar_only = true;
        } else {
            close_menu();
        }
        return;
    case Key::F10:
        close_menu();
        return;
    case Key::Right:
        // Right enters a cascade if the lit item has one; otherwise it moves along the bar, even
        // from inside a cascade.
        if (top && top->hot() >= 0 && top->items()[std::size_t(top->hot())].has_submenu()) {
            hover_popup(top, top->hot(), true);
            m_popups.back()->step(1);
            return;
        }
        [[fallthrough]];
    case Key::Left: {
        if (k.key == Key::Left && m_popups.size() > 1) {
            close_popups_from(m_popups.size() - 1);
            return;
        }
        // Along the bar and round: the system-menu box (when the window has one) stands left of
        // the first title.
        const int system = w->style().system_menu ? 1 : 0;
        const int places = count + system;
        if (places <= 1)
            return;
        int place = m_menu_popup == SystemPopup ? 0 : m_menu_popup + system;
        // With a box and three titles there are four places: the box is 0, the titles 1 to 3.
        // Right from the last title gives (3 + 1) % 4 = 0, the box; Left from the box gives (0 +
        // 3) % 4 = 3, the last title, whose popup index is 2. Adding places - 1 steps back without
        // going negative.
        place = (place + (k.key == Key::Right ? 1 : places - 1)) % places;
        const int next = system && place == 0 ? SystemPopup : place - system;
        // On the bare bar only the highlight moves; with a menu down, the neighbour's menu opens
        // in its place.
        if (m_menu_bar_only) {
            m_menu_popup = next;
            w->set_menu_highlight(next == SystemPopup ? -1 : next);
            w->set_system_box_highlight(next == SystemPopup);
        } else {
            open_menu(w, next, true);
        }
        return;
    }
    case Key::Up:
    case Key::Down:
        if (top)
            top->step(k.key == Key::Down ? 1 : -1);
        else
            open_menu(w, m_menu_popup, true);
        return;
    case Key::Enter:
        if (!top) {
            open_menu(w, m_menu_popup, true);
            return;
        }
        if (top->hot() >= 0) {
            // Asked before choosing, since choosing a plain item closes the menu and destroys top.
            bool cascade = top->items()[std::size_t(top->hot())].has_submenu();
            choose_popup_item(top, top->hot());
            if (cascade && !m_popups.empty())
                m_popups.back()->step(1);
        }
        return;
    default:
        return;
    }
}

// Close and Minimize are dealt with here and do not reach on_command(); other commands go there
// through send_command().
void Desktop::run_menu_command(Window* owner, int command)
{
    if (!owner || owner->is_destroyed())
        return;
    if (command == SC_CLOSE) {
        owner->on_close();
        return;
    }
    if (command == SC_MINIMIZE) {
        minimize_requested = true;
        return;
    }
    send_command(owner, command);
}

bool Desktop::choose_menu_command(Window* w, int command)
{
    if (!w || w->is_destroyed() || !takes_input(w) || !w->menu())
        return false;
    auto enabled = w->menu()->is_enabled(command);
    if (!enabled || !*enabled)
        return false;
    // Reaching a window's menu, by mouse or keyboard, makes it the active window first; the
    // command's internal commands go to the focus and must find this window there.
    activate(w);
    close_menu();
    run_menu_command(w, command);
    // No dispatch() need be running here to collect afterwards. The command may have destroyed w,
    // so a caller must not use that pointer once this returns.
    collect();
    return true;
}

// --- lifetime and painting ---------------------------------------------------

void Desktop::window_destroyed(Window* w)
{
    // Owned windows go first. Each destroy takes its window out of m_windows, so walk a list
    // made beforehand; the windows stay allocated in the graveyard until collect().
    std::vector<Window*> owned;
    for (auto& other : m_windows)
        if (other.get() != w && !other->is_destroyed() && other->owner() == w)
            owned.push_back(other.get());
    for (Window* other : owned)
        other->destroy();
    m_popups.erase(std::remove(m_popups.begin(), m_popups.end(), w), m_popups.end());
    if (w == m_menu_window)
        close_menu();
    if (w == m_capture_window) {
        m_capture_window = nullptr;
        m_capture_control = nullptr;
        m_dragging = false;
    }
    m_modal.erase(std::remove(m_modal.begin(), m_modal.end(), w), m_modal.end());
    if (w == m_screen_window) {
        // Otherwise the window would go on drawing straight into the framebuffer after leaving the
        // stack.
        w->draw_on_own_surface();
        m_screen_window = nullptr;
    }
    if (destroyed_hook)
        destroyed_hook(w);
    auto it = std::find_if(m_windows.begin(), m_windows.end(), [&](const auto& p) { return p.get() == w; });
    // A window that was not given to show() has nothing on the screen to uncover.
    if (it == m_windows.end())
        return;
    gfx::Rect area = w->frame();
    // Moved, not deleted: the window's own destroy() is still running further up the call stack.
    m_graveyard.push_back(std::move(*it));
    m_windows.erase(it);
    uncover(area, nullptr);
    if (m_active == w) {
        // Cleared first so that activate() does not ask the destroyed window to repaint. The
        // nearest live owner becomes active, so closing a dialog returns to the window behind it;
        // without one, the topmost window does.
        m_active = nullptr;
        Window* next = w->owner();
        while (next && next->is_destroyed())
            next = next->owner();
        if (!next)
            next = top_window();
        activate(next);
    }
    add_damage(area);
}

void Desktop::window_moved(Window* w, const gfx::Rect& old_frame)
{
    // What the window used to cover is painted again by the windows below it.
    uncover(old_frame, w);
    add_damage(old_frame);
    add_damage(w->frame());
}

// Makes the windows below above repaint what they have inside area; those higher up were not
// hidden by it. Null walks the whole stack, which suits a window already taken out of it.
void Desktop::uncover(const gfx::Rect& area, const Window* above)
{
    for (auto& o : m_windows) {
        if (o.get() == above)
            break;
        if (o->is_destroyed())
            continue;
        auto part = area.intersected(o->frame());
        if (part.is_empty())
            continue;
        auto c = o->client_origin();
        // The part is in screen pixels and invalidate() takes client pixels: x 120 with the client
        // origin at 104 becomes 16.
        o->invalidate(part.translated(-c.x, -c.y), true);
        o->mark_nonclient_dirty();
    }
}

// Frees the destroyed windows for good, so it must not run while a method of one of them is still
// on the call stack.
void Desktop::collect() { m_graveyard.clear(); }

// Asks about the same sources paint() draws on, without changing them: damage, updates due, and
// surface drawing not yet collected.
bool Desktop::needs_paint() const
{
    if (!m_damage.empty())
        return true;
    for (const auto& w : m_windows)
        if (!w->is_destroyed() && (w->needs_update() || !w->surface_damage().is_empty()))
            return true;
    return false;
}

void Desktop::choose_screen_window()
{
    // The topmost window of all, drop-down menus included.
    Window* top = nullptr;
    for (auto it = m_windows.rbegin(); it != m_windows.rend() && !top; ++it)
        if (!(*it)->is_destroyed())
            top = it->get();
    // A topmost window that fills the screen exactly draws straight into the framebuffer, which
    // saves copying its surface. A menu opened over it becomes the topmost window and so ends
    // this.
    Window* chosen = top && top->frame() == rect() ? top : nullptr;
    if (chosen == m_screen_window)
        return;
    // The screen holds only the window leaving it, since nothing was composed over it.
    if (m_screen_window)
        m_screen_window->draw_on_own_surface();
    m_screen_window = chosen;
    if (chosen)
        chosen->draw_on_screen(m_framebuffer);
}

bool Desktop::paint()
{
    choose_screen_window();
    // A paint step may open or close windows; walk a snapshot.
    for (Window* w : windows())
        if (!w->is_destroyed() && w->needs_update())
            w->update();
    collect();
    // Before anything is composed over it, the screen's window goes back to its own surface if
    // a paint step opened a window above it.
    choose_screen_window();
    // Surface damage is in window pixels: 5,5 in a window at 100,50 becomes 105,55. The window
    // drawing on the screen counts too, although it is not copied, because Application::frame()
    // presents only when paint() returns true.
    for (const auto& w : m_windows)
        if (!w->is_destroyed())
            add_damage(w->take_surface_damage().translated(w->frame().top_left()));
    if (m_damage.empty())
        return false;
    compose();
    return true;
}

void Desktop::add_damage(const gfx::Rect& area)
{
    gfx::Rect r = area.intersected(rect());
    if (r.is_empty())
        return;
    // Overlapping areas become one, so that no pixel is composed twice; the merged area may in
    // turn meet another.
    for (std::size_t i = 0; i < m_damage.size();) {
        if (m_damage[i].intersects(r)) {
            r = r.united(m_damage[i]);
            m_damage.erase(m_damage.begin() + std::ptrdiff_t(i));
            // Start over, since the grown area may meet one already passed. With A at x 0..10, y
            // 0..10 and B at x 5..30, y 20..30, a new area x 20..40, y 5..25 misses A but joins B
            // as x 5..40, y 5..30, which does meet A.
            i = 0;
        } else {
            ++i;
        }
    }
    // The areas in the list do not overlap one another at this point.
    m_damage.push_back(r);
    // Many small areas cost more in bookkeeping than one larger copy.
    constexpr std::size_t MaxAreas = 8;
    if (m_damage.size() > MaxAreas) {
        gfx::Rect all;
        for (const auto& d : m_damage)
            all = all.united(d);
        // The ninth separate area folds them all into their bounding rectangle.
        m_damage.assign(1, all);
    }
}

void Desktop::compose()
{
    for (const auto& area : m_damage)
        compose_area(area);
    m_damage.clear();
}

void Desktop::compose_area(const gfx::Rect& area)
{
    // Windows are opaque: the topmost one that holds the whole area hides everything below it.
    std::size_t first = 0;
    bool covered = false;
    for (std::size_t i = m_windows.size(); i-- > 0;) {
        const Window& w = *m_windows[i];
        if (!w.is_destroyed() && w.frame().contains(area)) {
            first = i;
            covered = true;
            break;
        }
    }
    // Without a covering window first stays 0: background, then the whole stack from the bottom
    // up, later windows over earlier ones.
    if (!covered)
        m_framebuffer.fill_rect(area, metrics::DesktopBackground);
    for (std::size_t i = first; i < m_windows.size(); ++i) {
        const Window& w = *m_windows[i];
        if (w.is_destroyed())
            continue;
        gfx::Rect part = area.intersected(w.frame());
        // The screen's window is on top and contains any area, so the walk starts at it and
        // nothing is copied over its pixels. For others, a part at x 150 of a window at 100 is
        // read from x 50 of its surface.
        if (!part.is_empty() && &w != m_screen_window)
            m_framebuffer.blit(w.surface(), part.translated(-w.frame().left, -w.frame().top), part.top_left());
    }
}

} // namespace ui
