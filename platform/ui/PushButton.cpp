/*
 * Paints a push button and follows the mouse or the Space key while it is held. The handlers only
 * set flags and answer by return value; nothing here repaints or sends a command. A mouse press
 * goes through mouse_down, mouse_move and mouse_up, a key press through key_down and key_up. Both
 * share m_pressed, which paint turns into a sunken or raised look.
 */
#include "platform/ui/PushButton.h"

#include "platform/font/BitmapFont.h"
#include "platform/ui/Metrics.h"

namespace ui {

using namespace metrics;

void PushButton::paint(gfx::DeviceContext& dc, bool focused)
{
    const gfx::Rect r = rect();
    // right and bottom are exclusive, so rt and b are the last column and row: a right of 60 gives
    // rt = 59.
    const int l = r.left, t = r.top, rt = r.right - 1, b = r.bottom - 1;
    dc.fill_rect(r, Face);
    // Outline with the corner pixels left out, as the period's buttons had it.
    int outline = m_default ? 2 : 1;
    for (int i = 0; i < outline; ++i) {
        dc.fill_rect({l + 1, t + i, rt, t + i + 1}, Frame);
        dc.fill_rect({l + 1, b - i, rt, b - i + 1}, Frame);
        dc.fill_rect({l + i, t + 1, l + i + 1, b}, Frame);
        dc.fill_rect({rt - i, t + 1, rt - i + 1, b}, Frame);
    }
    const int il = l + outline, it = t + outline, ir = rt - outline, ib = b - outline;
    int shift = 0;
    if (m_pressed) {
        dc.fill_rect({il, it, ir + 1, it + 1}, Shadow);
        dc.fill_rect({il, it, il + 1, ib + 1}, Shadow);
        shift = 1;
    } else {
        // The second pass is one pixel shorter, so the light and dark edges meet on a diagonal at
        // the top-right and bottom-left corners.
        for (int i = 0; i < 2; ++i) {
            dc.fill_rect({il, it + i, ir - i, it + i + 1}, Highlight);
            dc.fill_rect({il + i, it, il + i + 1, ib - i}, Highlight);
            dc.fill_rect({il + i + 1, ib - i, ir + 1, ib - i + 1}, Shadow);
            dc.fill_rect({ir - i, it + i + 1, ir - i + 1, ib + 1}, Shadow);
        }
    }
    const auto& font = gfx::BitmapFont::system();
    int tw = font.text_width(m_text);
    int tx = l + (r.width() - tw) / 2 + shift;
    int ty = t + (r.height() - font.height()) / 2 + shift;
    dc.draw_text(tx, ty, m_text, m_enabled ? Frame : Shadow);
    if (focused) {
        gfx::Rect f {tx - 2, ty, tx + tw + 2, ty + font.height()};
        // Keeps the dotted frame inside the bevel when the text is as wide as the button or wider.
        f = f.intersected({il + 2, it + 2, ir - 1, ib - 1});
        for (int x = f.left; x < f.right; x += 2) {
            dc.set_pixel(x, f.top, Frame);
            dc.set_pixel(x, f.bottom - 1, Frame);
        }
        for (int y = f.top; y < f.bottom; y += 2) {
            dc.set_pixel(f.left, y, Frame);
            dc.set_pixel(f.right - 1, y, Frame);
        }
    }
}

void PushButton::mouse_down(gfx::Point)
{
    m_tracking = true;
    m_pressed = true;
}

void PushButton::mouse_move(gfx::Point p)
{
    if (m_tracking)
        m_pressed = rect().contains(p);
}

bool PushButton::mouse_up(gfx::Point p)
{
    // Worked out before the flags are cleared: a release counts only after a press that began
    // here.
    bool fire = m_enabled && m_tracking && rect().contains(p);
    m_tracking = false;
    m_pressed = false;
    return fire;
}

bool PushButton::key_down(const KeyEvent& k)
{
    if (k.key != Key::Space || m_tracking || !m_enabled)
        return false;
    m_space = true;
    m_pressed = true;
    return true;
}

bool PushButton::key_up(const KeyEvent& k)
{
    // cancel clears m_space, so letting go of Space after the focus has moved away does not count.
    if (k.key != Key::Space || !m_space)
        return false;
    m_space = false;
    m_pressed = false;
    return true;
}

} // namespace ui
