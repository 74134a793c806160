#pragma once

#include "platform/ui/Application.h"

#include <deque>

namespace ui {

// No display: events come from a queue (tests, the screenshot tool), frames are kept.
class HeadlessBackend final : public Backend {
public:
    void push(const Event& e) { m_queue.push_back(e); }
    bool wait_event(Event& out) override
    {
        if (m_queue.empty())
            return false;
        out = m_queue.front();
        m_queue.pop_front();
        return true;
    }
    void present(const gfx::Framebuffer& frame) override
    {
        m_last = frame;
        ++m_presented;
    }
    [[nodiscard]] const gfx::Framebuffer& last_frame() const { return m_last; }
    [[nodiscard]] int presented() const { return m_presented; }

private:
    std::deque<Event> m_queue;
    gfx::Framebuffer m_last;
    int m_presented = 0;
};

} // namespace ui
