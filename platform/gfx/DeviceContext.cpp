#include "platform/gfx/DeviceContext.h"

#include "platform/font/BitmapFont.h"
#include "platform/gfx/Raster.h"

#include <algorithm>

namespace gfx {

void DeferredFill::start(Framebuffer& target, const Rect& area, Color color)
{
    settle();
    m_target = &target;
    m_color = color;
    m_parts[0] = area.intersected(target.rect());
    m_count = m_parts[0].is_empty() ? 0 : 1;
}

void DeferredFill::leave_out(const Rect& covered)
{
    if (covered.is_empty())
        return;
    // Each part loses what `covered` takes of it and keeps at most four bands: above, below,
    // left and right of it.
    std::array<Rect, MaxParts * 4> kept;
    int count = 0;
    for (int i = 0; i < m_count; ++i) {
        const Rect& p = m_parts[std::size_t(i)];
        const Rect c = p.intersected(covered);
        if (c.is_empty()) {
            kept[std::size_t(count++)] = p;
            continue;
        }
        const Rect bands[] {
            {p.left, p.top, p.right, c.top},
            {p.left, c.bottom, p.right, p.bottom},
            {p.left, c.top, c.left, c.bottom},
            {c.right, c.top, p.right, c.bottom},
        };
        for (const Rect& band : bands)
            if (!band.is_empty())
                kept[std::size_t(count++)] = band;
    }
    if (count > MaxParts) {
        for (int i = 0; i < count; ++i)
            m_target->fill_rect(kept[std::size_t(i)], m_color);
        m_count = 0;
        return;
    }
    std::copy_n(kept.begin(), count, m_parts.begin());
    m_count = count;
}

void DeferredFill::settle()
{
    for (int i = 0; i < m_count; ++i)
        m_target->fill_rect(m_parts[std::size_t(i)], m_color);
    m_count = 0;
}

DeviceContext::DeviceContext(Framebuffer& target, Point origin, const Rect& clip)
    : m_target(&target)
    , m_origin(origin)
    , m_clip(clip.intersected(target.rect()))
{
}

void DeviceContext::intersect_clip(const Rect& r) { m_clip = m_clip.intersected(r.translated(m_origin)); }

void DeviceContext::stroke(Point from, Point to)
{
    if (m_deferred && m_deferred->pending())
        settle_under(raster::line_cover(from.translated(m_origin), to.translated(m_origin), m_pen));
    if (!m_clip.is_empty())
        raster::line(*m_target, m_clip, from.translated(m_origin), to.translated(m_origin), m_pen, m_background);
}

void DeviceContext::rectangle(int left, int top, int right, int bottom)
{
    const Rect r = Rect {left, top, right, bottom}.translated(m_origin);
    if (m_deferred && m_deferred->pending())
        settle_under(raster::rectangle_cover(r, m_pen, m_brush));
    if (m_clip.is_empty())
        return;
    raster::rectangle(*m_target, m_clip, r, m_pen, m_brush, m_background);
}

void DeviceContext::text_out(int x, int y, std::string_view text)
{
    settle();
    if (m_clip.is_empty())
        return;
    font().draw(*m_target, m_clip, Point {x, y}.translated(m_origin), text, m_text_color, m_background);
}

void DeviceContext::bit_blt(int x, int y, const Framebuffer& bitmap)
{
    Rect dst = Rect::from_size(x, y, bitmap.width(), bitmap.height()).translated(m_origin);
    Rect visible = dst.intersected(m_clip);
    if (visible.is_empty())
        return;
    settle_under(visible);
    Rect src = visible.translated(-dst.left, -dst.top);
    m_target->blit(bitmap, src, visible.top_left());
}

void DeviceContext::fill_rect(const Rect& r, Color c)
{
    Rect area = r.translated(m_origin).intersected(m_clip);
    if (area.is_empty())
        return;
    settle_under(area);
    m_target->fill_rect(area, c);
}

void DeviceContext::set_pixel(int x, int y, Color c)
{
    Point p = Point {x, y}.translated(m_origin);
    settle();
    if (m_clip.contains(p))
        m_target->set_pixel(p.x, p.y, c);
}

void DeviceContext::draw_text(int x, int y, std::string_view text, Color fg)
{
    settle();
    if (m_clip.is_empty())
        return;
    font().draw(*m_target, m_clip, Point {x, y}.translated(m_origin), text, fg, std::nullopt);
}

const BitmapFont& DeviceContext::font() const { return BitmapFont::system(); }

} // namespace gfx
