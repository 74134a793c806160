#include "platform/gfx/Framebuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#endif

namespace gfx {

namespace {

#ifdef __EMSCRIPTEN__
// The page's code is built for size, and its C library with it: there memset and memmove go a
// byte at a time, and the code runs unoptimised until the browser has seen it run. So a long run
// of pixels is filled or copied by the browser's own typed arrays, a short one two pixels a store.
constexpr std::size_t LongRun = 256;

// clang-format off
EM_JS(void, web_fill_pixels, (std::uint32_t* p, std::size_t n, std::uint32_t v), {
    HEAPU32.fill(v, p >> 2, (p >> 2) + n);
});
EM_JS(void, web_move_pixels, (std::uint32_t* to, const std::uint32_t* from, std::size_t n), {
    HEAPU32.copyWithin(to >> 2, from >> 2, (from >> 2) + n);
});
// clang-format on
#endif

void fill_pixels(std::uint32_t* p, std::size_t n, std::uint32_t v)
{
#ifdef __EMSCRIPTEN__
    if (n >= LongRun) {
        web_fill_pixels(p, n, v);
        return;
    }
    if (n == 0)
        return;
    if (reinterpret_cast<std::uintptr_t>(p) % sizeof(std::uint64_t) != 0) {
        *p++ = v;
        --n;
    }
    const std::uint64_t two = (std::uint64_t(v) << 32) | v;
    for (std::size_t i = 0; i < n / 2; ++i)
        std::memcpy(p + 2 * i, &two, sizeof two);
    if (n % 2)
        p[n - 1] = v;
#else
    std::fill_n(p, n, v);
#endif
}

void move_pixels(std::uint32_t* to, const std::uint32_t* from, std::size_t n)
{
#ifdef __EMSCRIPTEN__
    if (n >= LongRun) {
        web_move_pixels(to, from, n);
    } else if (to < from || to >= from + n) {
        for (std::size_t i = 0; i < n; ++i)
            to[i] = from[i];
    } else {
        for (std::size_t i = n; i-- > 0;)
            to[i] = from[i];
    }
#else
    std::memmove(to, from, n * sizeof(std::uint32_t));
#endif
}

template<int Width>
void fill_columns(std::uint32_t* line, std::ptrdiff_t stride, int rows, std::uint32_t p)
{
    for (int y = 0; y < rows; ++y, line += stride)
        for (int k = 0; k < Width; ++k)
            line[k] = p;
}

} // namespace

Framebuffer::Framebuffer(int width, int height, Color fill)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
{
    // A surface with no pixels has no size either, so row() and rect() agree with is_null().
    if (size() == 0) {
        m_width = m_height = 0;
        return;
    }
    m_pixels.reset(new std::uint32_t[size()]);
    fill_pixels(m_pixels.get(), size(), fill.to_pixel());
}

Framebuffer::Framebuffer(const Framebuffer& other)
    : m_width(other.m_width)
    , m_height(other.m_height)
{
    if (other.m_pixels) {
        m_pixels.reset(new std::uint32_t[size()]);
        move_pixels(m_pixels.get(), other.m_pixels.get(), size());
    }
}

Framebuffer::Framebuffer(Framebuffer&& other) noexcept
    : m_width(std::exchange(other.m_width, 0))
    , m_height(std::exchange(other.m_height, 0))
    , m_pixels(std::move(other.m_pixels))
{
}

Framebuffer& Framebuffer::operator=(const Framebuffer& other)
{
    if (this != &other)
        *this = Framebuffer(other);
    return *this;
}

Framebuffer& Framebuffer::operator=(Framebuffer&& other) noexcept
{
    m_width = std::exchange(other.m_width, 0);
    m_height = std::exchange(other.m_height, 0);
    m_pixels = std::move(other.m_pixels);
    return *this;
}

bool Framebuffer::operator==(const Framebuffer& other) const
{
    return m_width == other.m_width && m_height == other.m_height
        && std::equal(data(), data() + size(), other.data());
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

void Framebuffer::fill(Color c) { fill_pixels(data(), size(), c.to_pixel()); }

void Framebuffer::fill_rect(const Rect& r, Color c)
{
    Rect area = r.intersected(rect());
    if (area.is_empty())
        return;
    const std::uint32_t p = c.to_pixel();
    const int w = area.width();
    std::uint32_t* line = row(area.top) + area.left;
    const std::ptrdiff_t stride = m_width;
    const int rows = area.height();
    // A narrow column, as a vertical line, a pen's band or a chart's mark is: a few stores a row,
    // of a width known to the compiler, without setting up a span each.
    switch (w) {
    case 1: return fill_columns<1>(line, stride, rows, p);
    case 2: return fill_columns<2>(line, stride, rows, p);
    case 3: return fill_columns<3>(line, stride, rows, p);
    case 4: return fill_columns<4>(line, stride, rows, p);
    case 5: return fill_columns<5>(line, stride, rows, p);
    case 6: return fill_columns<6>(line, stride, rows, p);
    case 7: return fill_columns<7>(line, stride, rows, p);
    case 8: return fill_columns<8>(line, stride, rows, p);
    default:
        for (int y = 0; y < rows; ++y, line += stride)
            fill_pixels(line, std::size_t(w), p);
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
        move_pixels(row(to.top + k) + to.left, src.row(sy + k) + sx, count);
    }
}

} // namespace gfx
