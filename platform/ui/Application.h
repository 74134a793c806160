#pragma once

#include "platform/ui/Desktop.h"
#include "platform/ui/Event.h"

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

private:
    std::string m_name;
    Desktop& m_desktop;
    Window* m_main = nullptr;
    bool m_main_gone = true;
    bool m_quit = false;
    int m_exit_code = 0;
};

} // namespace ui
