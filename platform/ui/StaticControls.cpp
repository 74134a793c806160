#include "platform/ui/StaticControls.h"

#include "platform/font/BitmapFont.h"
#include "platform/ui/Metrics.h"
#include "platform/ui/TextWrap.h"

namespace ui {

void StaticText::paint(gfx::DeviceContext& dc, bool)
{
    const auto& font = gfx::BitmapFont::system();
    dc.fill_rect(rect(), m_background);
    int y = rect().top;
    for (const auto& line : WrapText(font, m_text, rect().width())) {
        int x = m_centred ? rect().left + (rect().width() - font.text_width(line)) / 2 : rect().left;
        dc.draw_text(x, y, line, metrics::Frame);
        y += font.height();
    }
}

void BlackFrame::paint(gfx::DeviceContext& dc, bool)
{
    auto r = rect();
    dc.fill_rect({r.left, r.top, r.right, r.top + 1}, metrics::Frame);
    dc.fill_rect({r.left, r.bottom - 1, r.right, r.bottom}, metrics::Frame);
    dc.fill_rect({r.left, r.top, r.left + 1, r.bottom}, metrics::Frame);
    dc.fill_rect({r.right - 1, r.top, r.right, r.bottom}, metrics::Frame);
}

void GroupBox::paint(gfx::DeviceContext& dc, bool)
{
    const auto& font = gfx::BitmapFont::system();
    auto r = rect();
    int y = r.top + font.height() / 2;
    dc.fill_rect({r.left, y, r.right, y + 1}, metrics::Frame);
    dc.fill_rect({r.left, r.bottom - 1, r.right, r.bottom}, metrics::Frame);
    dc.fill_rect({r.left, y, r.left + 1, r.bottom}, metrics::Frame);
    dc.fill_rect({r.right - 1, y, r.right, r.bottom}, metrics::Frame);
    if (!m_text.empty()) {
        int w = font.text_width(m_text);
        dc.fill_rect({r.left + 6, r.top, r.left + 10 + w, r.top + font.height()}, m_background);
        dc.draw_text(r.left + 8, r.top, m_text, metrics::Frame);
    }
}

void IconControl::paint(gfx::DeviceContext& dc, bool)
{
    if (m_icon)
        dc.bit_blt(rect().left, rect().top, *m_icon);
}

} // namespace ui
