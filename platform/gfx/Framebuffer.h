#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Rect.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace gfx {

// A 32-bit RGB pixel surface (0x00RRGGBB). Also serves as a bitmap to blit from.
class Framebuffer {
public:
    Framebuffer() = default;
    Framebuffer(int width, int height, Color fill = colors::Black);
    Framebuffer(const Framebuffer& other);
    Framebuffer(Framebuffer&& other) noexcept;
    Framebuffer& operator=(const Framebuffer& other);
    Framebuffer& operator=(Framebuffer&& other) noexcept;
    ~Framebuffer() = default;

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] Rect rect() const { return {0, 0, m_width, m_height}; }
    [[nodiscard]] bool is_null() const { return !m_pixels; }

    [[nodiscard]] std::uint32_t* row(int y) { return m_pixels.get() + std::size_t(y) * std::size_t(m_width); }
    [[nodiscard]] const std::uint32_t* row(int y) const { return m_pixels.get() + std::size_t(y) * std::size_t(m_width); }
    [[nodiscard]] const std::uint32_t* data() const { return m_pixels.get(); }
    [[nodiscard]] std::uint32_t* data() { return m_pixels.get(); }

    // Out-of-range reads give black and writes are dropped: callers need not clip single pixels.
    [[nodiscard]] Color pixel(int x, int y) const;
    void set_pixel(int x, int y, Color c);
    void fill(Color c);
    // Fills r clipped to the surface.
    void fill_rect(const Rect& r, Color c);
    // Copies src (clipped to both surfaces) with its top-left at dst.
    void blit(const Framebuffer& src, Point dst);
    void blit(const Framebuffer& src, const Rect& src_rect, Point dst);

    bool operator==(const Framebuffer& other) const;

private:
    [[nodiscard]] std::size_t size() const { return std::size_t(m_width) * std::size_t(m_height); }

    int m_width = 0;
    int m_height = 0;
    // Not a vector: a vector's pixels are set one by one when it is made, and every pixel is
    // written by the fill that follows anyway.
    std::unique_ptr<std::uint32_t[]> m_pixels;
};

} // namespace gfx
