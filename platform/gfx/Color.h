#pragma once

#include <cstdint>
#include <iomanip>
#include <ostream>

namespace gfx {

// Aligned to four bytes: a colour is then copied and passed as one word, not byte by byte, which
// stalls the reads of a pen or a brush just selected.
struct alignas(4) Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    // Framebuffer pixels are 0x00RRGGBB.
    [[nodiscard]] constexpr std::uint32_t to_pixel() const { return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b; }
    [[nodiscard]] static constexpr Color from_pixel(std::uint32_t p)
    {
        return {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
    }
    constexpr bool operator==(const Color&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, Color c)
{
    return os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ')';
}

// The sixteen colours of the period's standard palette, used by the window chrome.
namespace colors {
inline constexpr Color Black {0, 0, 0};
inline constexpr Color White {255, 255, 255};
inline constexpr Color LightGrey {192, 192, 192};
inline constexpr Color DarkGrey {128, 128, 128};
inline constexpr Color Navy {0, 0, 128};
inline constexpr Color Blue {0, 0, 255};
inline constexpr Color Red {255, 0, 0};
} // namespace colors

} // namespace gfx
