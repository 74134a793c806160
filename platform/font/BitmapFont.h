#pragma once

#include "platform/gfx/Framebuffer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace gfx {

// A font as constant tables: what the build makes of the system font (tools/embedgen.cpp), so that
// the programs start without reading BDF text. Rows as BitmapFont keeps them (bit 31 = leftmost
// pixel), every glyph's after the one before.
struct FontTable {
    struct Glyph {
        bool present;
        std::int16_t advance, bbx_w, bbx_h, bbx_x, bbx_y;
        std::uint32_t first_row; // its rows in `rows`
    };
    int ascent;
    int descent;
    int average;
    const Glyph* glyphs; // 256, by Latin-1 byte
    const std::uint32_t* rows;
};

// A proportional bitmap font read from BDF. Characters are Latin-1 bytes; a character the font
// has no glyph for draws as a visible hollow box of the average width.
class BitmapFont {
public:
    // The system font: helvB12 (cell height 14, ascent 11), built into the program as tables
    // (platform/font/SystemFont.cpp).
    static const BitmapFont& system();
    // Parses BDF text; nullopt when it is not a usable BDF font.
    static std::optional<BitmapFont> from_bdf(std::string_view bdf);
    // The font of a table; the table's glyphs must fit their rows, as the build writes them.
    static BitmapFont from_table(const FontTable& table);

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
    // The glyph of c as a table holds it, its rows in rows(): what the build writes.
    [[nodiscard]] FontTable::Glyph table_glyph(unsigned char c) const { return m_glyphs[c]; }
    [[nodiscard]] const std::vector<std::uint32_t>& rows() const { return m_rows; }

    // Draws text with its cell's top-left at `at`, clipped to clip. With bg set, every character
    // cell (advance width x height) is filled first: the opaque text of GDI.
    void draw(Framebuffer& fb, const Rect& clip, Point at, std::string_view text, Color fg, std::optional<Color> bg) const;

private:
    // The same pixels as the rows, as lists of columns row by row: row r of glyph c is
    // m_ink[m_ink_start[k] .. m_ink_start[k + 1]] with k = m_first_ink[c] + r. A glyph the clip
    // leaves whole is written without a bit test.
    void make_ink();

    std::array<FontTable::Glyph, 256> m_glyphs {};
    std::array<std::uint32_t, 256> m_first_ink {}; // the glyph's first entry of m_ink_start
    std::vector<std::uint32_t> m_rows;
    std::vector<std::uint8_t> m_ink;
    std::vector<std::uint32_t> m_ink_start;
    int m_ascent = 0;
    int m_descent = 0;
    int m_average = 0;
};

} // namespace gfx
