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
    m_desktop.dispatch(e);
}

int Application::run(Backend& backend)
{
    frame(backend);
    Event e;
    while (!finished() && backend.wait_event(e)) {
        dispatch(e);
        if (!finished())
            frame(backend);
    }
    return m_exit_code;
}

} // namespace ui
