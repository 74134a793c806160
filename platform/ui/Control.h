#pragma once

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Rect.h"
#include "platform/ui/Event.h"

namespace ui {

class Window;

// A child control, drawn into its window's client area (coordinates are client pixels).
class Control {
public:
    Control(int id, const gfx::Rect& rect) : m_id(id), m_rect(rect) { }
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    [[nodiscard]] int id() const { return m_id; }
    [[nodiscard]] const gfx::Rect& rect() const { return m_rect; }
    [[nodiscard]] virtual bool focusable() const { return false; }
    // Whether paint writes every pixel of rect(): the window's erase is then left out there.
    [[nodiscard]] virtual bool opaque() const { return false; }

    virtual void paint(gfx::DeviceContext& dc, bool focused) = 0;

    // Mouse input while the control holds the capture; mouse_up returns true when the control fires.
    virtual void mouse_down(gfx::Point) { }
    virtual void mouse_move(gfx::Point) { }
    virtual bool mouse_up(gfx::Point) { return false; }
    // Keys while focused; key_up returns true when the control fires.
    virtual bool key_down(const KeyEvent&) { return false; }
    virtual bool key_up(const KeyEvent&) { return false; }
    // Drops a half-done press (focus or capture lost).
    virtual void cancel() { }

private:
    int m_id;
    gfx::Rect m_rect;
};

} // namespace ui
