#pragma once

#include "platform/gfx/Framebuffer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace gfx {

// A proportional bitmap font read from BDF. Characters are Latin-1 bytes; a character the font
// has no glyph for draws as a visible hollow box of the average width.
class BitmapFont {
public:
    // The system font: helvB12 (cell height 14, ascent 11), embedded at build time.
    static const BitmapFont& system();
    // Parses BDF text; nullopt when it is not a usable BDF font.
    static std::optional<BitmapFont> from_bdf(std::string_view bdf);

    [[nodiscard]] int height() const { return m_ascent + m_descent; }
    [[nodiscard]] int ascent() const { return m_ascent; }
    [[nodiscard]] int descent() const { return m_descent; }
    [[nodiscard]] int char_width(unsigned char c) const;
    [[nodiscard]] int text_width(std::string_view text) const;
    // Average character width as a dialog's base unit needs it: the mean advance of 'A'..'Z' and
    // 'a'..'z', rounded half up (Windows' convention). 8 for the system font (392 / 52 = 7.54).
    // Also the advance of a character without a glyph.
    [[nodiscard]] int average_width() const;
    [[nodiscard]] bool has_glyph(unsigned char c) const;

    // Draws text with its cell's top-left at `at`, clipped to clip. With bg set, every character
    // cell (advance width x height) is filled first: the opaque text of GDI.
    void draw(Framebuffer& fb, const Rect& clip, Point at, std::string_view text, Color fg, std::optional<Color> bg) const;

private:
    struct Glyph {
        bool present = false;
        int advance = 0;
        int bbx_w = 0, bbx_h = 0, bbx_x = 0, bbx_y = 0;
        std::vector<std::uint32_t> rows; // bit 31 = leftmost pixel
        // The same pixels as lists of columns, row by row (row r: ink[ink_start[r] ..
        // ink_start[r + 1]]): a glyph the clip leaves whole is written without a bit test.
        std::vector<std::uint8_t> ink;
        std::vector<std::uint16_t> ink_start;
    };
    std::array<Glyph, 256> m_glyphs;
    int m_ascent = 0;
    int m_descent = 0;
    int m_average = 0;
};

} // namespace gfx
