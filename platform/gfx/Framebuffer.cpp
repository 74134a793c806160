#include "platform/gfx/Framebuffer.h"

#include <algorithm>
#include <cstring>

namespace gfx {

Framebuffer::Framebuffer(int width, int height, Color fill)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_pixels(std::size_t(m_width) * std::size_t(m_height), fill.to_pixel())
{
    // A surface with no pixels has no size either, so row() and rect() agree with is_null().
    if (m_pixels.empty())
        m_width = m_height = 0;
}

Color Framebuffer::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return colors::Black;
    return Color::from_pixel(row(y)[x]);
}

void Framebuffer::set_pixel(int x, int y, Color c)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    row(y)[x] = c.to_pixel();
}

void Framebuffer::fill(Color c) { std::fill(m_pixels.begin(), m_pixels.end(), c.to_pixel()); }

void Framebuffer::fill_rect(const Rect& r, Color c)
{
    Rect area = r.intersected(rect());
    if (area.is_empty())
        return;
    std::uint32_t p = c.to_pixel();
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint32_t* line = row(y);
        std::fill(line + area.left, line + area.right, p);
    }
}

void Framebuffer::blit(const Framebuffer& src, Point dst) { blit(src, src.rect(), dst); }

void Framebuffer::blit(const Framebuffer& src, const Rect& src_rect, Point dst)
{
    // Clip the source to its surface, moving the destination along, then clip the destination.
    Rect from = src_rect.intersected(src.rect());
    if (from.is_empty())
        return;
    dst = dst.translated(from.left - src_rect.left, from.top - src_rect.top);
    Rect to = Rect::from_size(dst.x, dst.y, from.width(), from.height()).intersected(rect());
    if (to.is_empty())
        return;
    int sx = from.left + (to.left - dst.x);
    int sy = from.top + (to.top - dst.y);
    std::size_t count = std::size_t(to.width());

    // Blitting a surface onto itself may overlap: copy rows in the order that never reads a row already written.
    bool bottom_up = &src == this && to.top > sy;
    for (int i = 0; i < to.height(); ++i) {
        int k = bottom_up ? to.height() - 1 - i : i;
        std::memmove(row(to.top + k) + to.left, src.row(sy + k) + sx, count * sizeof(std::uint32_t));
    }
}

} // namespace gfx
