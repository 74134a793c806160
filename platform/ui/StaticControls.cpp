/*
 * Wraps text into lines and paints the controls that only show something: text, a frame, a titled
 * group and an icon. Painting changes none of their state and ignores the focus flag. They rely on
 * the context's clip, which the window sets to the control's rectangle, to cut off what sticks
 * out.
 */
#include "platform/ui/StaticControls.h"

#include "platform/font/BitmapFont.h"
#include "platform/ui/Metrics.h"
#include "platform/ui/TextWrap.h"

namespace ui {

std::vector<std::string> WrapParagraphs(const gfx::BitmapFont& font, std::string_view text, int width_px, LongWords long_words)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The test is <= so that a final '\n' still gives an empty last line, and an empty text gives
    // one empty line.
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        auto paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        auto wrapped = WrapText(font, paragraph, width_px, long_words);
        // WrapText gives no lines for a blank paragraph; the empty line added here keeps its
        // height on the screen.
        if (wrapped.empty())
            lines.emplace_back();
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

void StaticText::paint(gfx::DeviceContext& dc, bool)
{
    const auto& font = gfx::BitmapFont::system();
    dc.fill_rect(rect(), m_background);
    int y = rect().top;
    for (const auto& line : WrapParagraphs(font, m_text, rect().width(), m_long_words)) {
        // A centred line wider than the rectangle starts left of it: width 40 and text 60 give an
        // offset of -10.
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
        // Painted after the top edge to cut a gap in it, 2 pixels wider than the title on each
        // side.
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
