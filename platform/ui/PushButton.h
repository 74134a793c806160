#pragma once

#include "platform/ui/Control.h"

#include <string>

namespace ui {

// A standard push button in the 3-D look of the period: dark outline with cut corners, bevel,
// pressed state and dotted focus rectangle. Fires on a mouse release inside it or on Space.
class PushButton final : public Control {
public:
    PushButton(int id, std::string text, const gfx::Rect& rect, bool is_default = false)
        : Control(id, rect), m_text(std::move(text)), m_default(is_default)
    {
    }

    [[nodiscard]] const std::string& text() const { return m_text; }
    [[nodiscard]] bool is_default() const { return m_default; }
    [[nodiscard]] bool pressed() const { return m_pressed; }
    // A greyed button shows its text in the shadow colour, takes no focus and never fires.
    [[nodiscard]] bool focusable() const override { return m_enabled; }
    [[nodiscard]] bool opaque() const override { return true; } // its face fills it all
    [[nodiscard]] bool enabled() const { return m_enabled; }
    void set_enabled(bool enabled)
    {
        m_enabled = enabled;
        if (!enabled)
            cancel();
    }

    void paint(gfx::DeviceContext& dc, bool focused) override;
    void mouse_down(gfx::Point) override;
    void mouse_move(gfx::Point p) override;
    bool mouse_up(gfx::Point p) override;
    bool key_down(const KeyEvent& k) override;
    bool key_up(const KeyEvent& k) override;
    void cancel() override { m_pressed = m_tracking = m_space = false; }

private:
    std::string m_text;
    bool m_default;
    bool m_pressed = false;
    bool m_tracking = false;
    bool m_space = false;
    bool m_enabled = true;
};

} // namespace ui
