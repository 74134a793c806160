#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Rect.h"

#include <cstdint>
#include <vector>

namespace gfx {

// A 32-bit RGB pixel surface (0x00RRGGBB). Also serves as a bitmap to blit from.
class Framebuffer {
public:
    Framebuffer() = default;
    Framebuffer(int width, int height, Color fill = colors::Black);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] Rect rect() const { return {0, 0, m_width, m_height}; }
    [[nodiscard]] bool is_null() const { return m_pixels.empty(); }

    [[nodiscard]] std::uint32_t* row(int y) { return m_pixels.data() + std::size_t(y) * std::size_t(m_width); }
    [[nodiscard]] const std::uint32_t* row(int y) const { return m_pixels.data() + std::size_t(y) * std::size_t(m_width); }
    [[nodiscard]] const std::uint32_t* data() const { return m_pixels.data(); }
    [[nodiscard]] std::uint32_t* data() { return m_pixels.data(); }

    // Out-of-range reads give black and writes are dropped: callers need not clip single pixels.
    [[nodiscard]] Color pixel(int x, int y) const;
    void set_pixel(int x, int y, Color c);
    void fill(Color c);
    // Fills r clipped to the surface.
    void fill_rect(const Rect& r, Color c);
    // Copies src (clipped to both surfaces) with its top-left at dst.
    void blit(const Framebuffer& src, Point dst);
    void blit(const Framebuffer& src, const Rect& src_rect, Point dst);

    bool operator==(const Framebuffer&) const = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace gfx
