/*
 * Runs the event loop over a backend: events change the desktop, then a frame paints and presents
 * what changed, until the application is finished or the backend has no more events.
 */
#include "platform/ui/Application.h"

namespace ui {

void Application::frame(Backend& backend)
{
    if (m_desktop.paint())
        backend.present(m_desktop.framebuffer());
    if (m_desktop.minimize_requested) {
        m_desktop.minimize_requested = false;
        backend.minimize();
    }
}

void Application::dispatch(const Event& e)
{
    if (e.type == Event::Type::Quit) {
        m_quit = true;
        return;
    }
    if (e.type == Event::Type::Wake) {
        if (wake_hook)
            wake_hook();
        return;
    }
    m_desktop.dispatch(e);
}

int Application::run(Backend& backend)
{
    m_backend = &backend;
    frame(backend);
    Event e;
    while (!finished() && backend.wait_event(e)) {
        dispatch(e);
        // An event that finished the application gets no last frame.
        if (!finished())
            frame(backend);
    }
    m_backend = nullptr;
    return m_exit_code;
}

} // namespace ui
