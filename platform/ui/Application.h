#pragma once

#include "platform/ui/Desktop.h"
#include "platform/ui/Event.h"

#include <atomic>
#include <functional>
#include <string>

namespace ui {

// What shows the desktop and brings its input: an SDL window, a browser canvas, or nothing.
class Backend {
public:
    virtual ~Backend() = default;
    // Waits for the next input event; false when there will be none (the program should end).
    virtual bool wait_event(Event& out) = 0;
    virtual void present(const gfx::Framebuffer& frame) = 0;
    virtual void minimize() { }
    // Makes wait_event return a Wake event soon; may be called from any thread. A backend
    // without one leaves the work to be taken at the next event.
    virtual void wake() { }
};

// The application object: owns the desktop's main window and runs the event loop until the main
// window is destroyed.
class Application {
public:
    Application(std::string name, Desktop& desktop) : m_name(std::move(name)), m_desktop(desktop)
    {
        m_desktop.destroyed_hook = [this](Window* w) {
            if (w == m_main)
                m_main_gone = true;
        };
    }

    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] Desktop& desktop() { return m_desktop; }
    void set_main_window(Window* w)
    {
        m_main = w;
        m_main_gone = w == nullptr;
    }
    // Null once the main window is gone.
    [[nodiscard]] Window* main_window() const { return m_main_gone ? nullptr : m_main; }
    [[nodiscard]] bool finished() const { return m_main_gone || m_quit; }

    // Ends the program with this exit code (the Application Error box's No).
    void quit(int exit_code)
    {
        m_exit_code = exit_code;
        m_quit = true;
    }
    [[nodiscard]] int exit_code() const { return m_exit_code; }

    // One turn of the loop without waiting: paint what is pending and present it.
    void frame(Backend& backend);
    void dispatch(const Event& e);
    int run(Backend& backend);

    // Called on the loop for every Wake event (and once a frame, for backends without one).
    std::function<void()> wake_hook;
    // The backend whose loop wake() wakes: run()'s, or one that runs the loop itself (a page's).
    void attach(Backend* backend) { m_backend = backend; }
    // Wakes the loop; safe from any thread, a no-op when no loop runs.
    void wake()
    {
        if (Backend* b = m_backend.load())
            b->wake();
    }

private:
    std::string m_name;
    Desktop& m_desktop;
    Window* m_main = nullptr;
    bool m_main_gone = true;
    bool m_quit = false;
    int m_exit_code = 0;
    std::atomic<Backend*> m_backend {nullptr};
};

} // namespace ui
