#include "platform/font/BitmapFont.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>

namespace gfx {

namespace {

// Glyph bitmaps are kept one 32-bit word per row; wider glyphs are cut at the right.
constexpr int MaxGlyphWidth = 32;
// Far beyond any bitmap font; a larger height is a corrupt file, not a glyph.
constexpr int MaxGlyphHeight = 1024;

// Splits BDF text into lines and lines into blank-separated words.
class LineReader {
public:
    explicit LineReader(std::string_view text)
        : m_text(text)
    {
    }
    bool next(std::string_view& line)
    {
        if (m_pos >= m_text.size())
            return false;
        std::size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos)
            end = m_text.size();
        line = m_text.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

std::string_view next_word(std::string_view& rest)
{
    std::size_t start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    std::size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return word;
}

bool parse_int(std::string_view word, int& out)
{
    if (word.empty())
        return false;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc {} && ptr == word.data() + word.size();
}

// Reads n integers following the keyword.
template<std::size_t N>
bool parse_ints(std::string_view rest, std::array<int, N>& out)
{
    for (int& v : out) {
        if (!parse_int(next_word(rest), v))
            return false;
    }
    return true;
}

// A hex bitmap row, left-aligned into 32 bits (bit 31 = leftmost pixel).
bool parse_row(std::string_view hex, std::uint32_t& out)
{
    out = 0;
    if (hex.empty())
        return false;
    int digits = 0;
    for (char ch : hex) {
        int v;
        if (ch >= '0' && ch <= '9')
            v = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            v = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F')
            v = ch - 'A' + 10;
        else
            return false;
        if (digits < MaxGlyphWidth / 4)
            out |= std::uint32_t(v) << (28 - 4 * digits);
        ++digits;
    }
    return true;
}

// The bits of glyph columns c0 .. c1-1 (0 <= c0 < c1 <= 32; bit 31 is column 0).
std::uint32_t column_mask(int c0, int c1)
{
    const std::uint32_t from_c0 = ~0u >> c0;
    const std::uint32_t below_c1 = c1 >= 32 ? ~0u : ~(~0u >> c1);
    return from_c0 & below_c1;
}

bool fits16(int v) { return v >= INT16_MIN && v <= INT16_MAX; }

} // namespace

BitmapFont BitmapFont::from_table(const FontTable& table)
{
    BitmapFont font;
    font.m_ascent = table.ascent;
    font.m_descent = table.descent;
    font.m_average = table.average;
    std::size_t rows = 0;
    for (std::size_t c = 0; c < font.m_glyphs.size(); ++c) {
        font.m_glyphs[c] = table.glyphs[c];
        if (table.glyphs[c].present)
            rows = std::max(rows, std::size_t(table.glyphs[c].first_row) + std::size_t(table.glyphs[c].bbx_h));
    }
    font.m_rows.assign(table.rows, table.rows + rows);
    font.make_ink();
    return font;
}

void BitmapFont::make_ink()
{
    m_ink.clear();
    m_ink_start.clear();
    for (std::size_t c = 0; c < m_glyphs.size(); ++c) {
        const FontTable::Glyph& g = m_glyphs[c];
        if (!g.present)
            continue;
        m_first_ink[c] = std::uint32_t(m_ink_start.size());
        m_ink_start.push_back(std::uint32_t(m_ink.size()));
        for (int r = 0; r < g.bbx_h; ++r) {
            const std::uint32_t row = m_rows[g.first_row + std::size_t(r)];
            for (int col = 0; col < g.bbx_w; ++col)
                if (row & (0x80000000u >> col))
                    m_ink.push_back(std::uint8_t(col));
            m_ink_start.push_back(std::uint32_t(m_ink.size()));
        }
    }
}

std::optional<BitmapFont> BitmapFont::from_bdf(std::string_view bdf)
{
    BitmapFont font;
    LineReader lines(bdf);
    std::string_view line;
    bool started = false;
    bool have_ascent = false;
    bool have_descent = false;
    bool have_bbox = false;
    std::array<int, 4> bbox {};
    int default_advance = -1;
    int glyph_count = 0;

    // The glyph being read: its encoding (-1 = outside 0..255, read and dropped).
    bool in_char = false;
    int encoding = -1;
    int advance = 0;
    std::array<int, 4> box {}; // width (cut to MaxGlyphWidth), height, x, y
    std::vector<std::uint32_t> rows;
    bool have_dwidth = false;

    while (lines.next(line)) {
        std::string_view rest = line;
        std::string_view key = next_word(rest);
        if (key.empty() || key == "COMMENT")
            continue;
        if (!started) {
            if (key != "STARTFONT")
                return std::nullopt;
            started = true;
            continue;
        }
        if (!in_char) {
            if (key == "FONTBOUNDINGBOX") {
                if (!parse_ints(rest, bbox))
                    return std::nullopt;
                have_bbox = true;
            } else if (key == "FONT_ASCENT") {
                if (!parse_int(next_word(rest), font.m_ascent))
                    return std::nullopt;
                have_ascent = true;
            } else if (key == "FONT_DESCENT") {
                if (!parse_int(next_word(rest), font.m_descent))
                    return std::nullopt;
                have_descent = true;
            } else if (key == "DWIDTH") {
                std::array<int, 2> d {};
                if (!parse_ints(rest, d))
                    return std::nullopt;
                default_advance = d[0];
            } else if (key == "STARTCHAR") {
                in_char = true;
                encoding = -1;
                advance = 0;
                box = {};
                rows.clear();
                have_dwidth = false;
            } else if (key == "ENDFONT") {
                break;
            }
            continue;
        }
        if (key == "ENCODING") {
            if (!parse_int(next_word(rest), encoding))
                return std::nullopt;
        } else if (key == "DWIDTH") {
            std::array<int, 2> d {};
            if (!parse_ints(rest, d))
                return std::nullopt;
            advance = d[0];
            have_dwidth = true;
        } else if (key == "BBX") {
            std::array<int, 4> b {};
            if (!parse_ints(rest, b) || b[0] < 0 || b[1] < 0 || b[1] > MaxGlyphHeight || !fits16(b[2]) || !fits16(b[3]))
                return std::nullopt;
            box = {std::min(b[0], MaxGlyphWidth), b[1], b[2], b[3]};
        } else if (key == "BITMAP") {
            rows.clear();
            for (int i = 0; i < box[1]; ++i) {
                std::uint32_t row = 0;
                if (!lines.next(line) || !parse_row(line, row))
                    return std::nullopt;
                rows.push_back(row);
            }
        } else if (key == "ENDCHAR") {
            in_char = false;
            if (encoding < 0 || encoding > 255)
                continue;
            if (!have_dwidth)
                advance = default_advance >= 0 ? default_advance : box[2] + box[0];
            advance = std::max(advance, 0);
            if (!fits16(advance))
                return std::nullopt;
            // A glyph without bitmap rows draws nothing; keep its rows consistent with its height.
            rows.resize(std::size_t(box[1]), 0);
            FontTable::Glyph& glyph = font.m_glyphs[std::size_t(encoding)];
            glyph.present = true;
            glyph.advance = std::int16_t(advance);
            glyph.bbx_w = std::int16_t(box[0]);
            glyph.bbx_h = std::int16_t(box[1]);
            glyph.bbx_x = std::int16_t(box[2]);
            glyph.bbx_y = std::int16_t(box[3]);
            glyph.first_row = std::uint32_t(font.m_rows.size());
            font.m_rows.insert(font.m_rows.end(), rows.begin(), rows.end());
            ++glyph_count;
        }
    }

    if (!started || glyph_count == 0)
        return std::nullopt;
    if (!have_ascent)
        font.m_ascent = have_bbox ? bbox[1] + bbox[3] : 0;
    if (!have_descent)
        font.m_descent = have_bbox ? -bbox[3] : 0;
    if (font.m_ascent < 0 || font.m_descent < 0 || font.height() <= 0)
        return std::nullopt;

    // Windows' convention for the dialog base unit: the mean advance of the 52 letters, rounded.
    int sum = 0;
    int count = 0;
    for (unsigned char c = 'A'; c <= 'Z'; ++c) {
        for (unsigned char letter : {c, static_cast<unsigned char>(c - 'A' + 'a')}) {
            if (font.m_glyphs[letter].present) {
                sum += font.m_glyphs[letter].advance;
                ++count;
            }
        }
    }
    if (count > 0)
        font.m_average = (2 * sum + count) / (2 * count);
    else
        font.m_average = have_bbox && bbox[0] > 0 ? bbox[0] : font.height() / 2;
    // The missing-glyph box must stay visible.
    font.m_average = std::max(font.m_average, 3);
    font.make_ink();
    return font;
}

int BitmapFont::char_width(unsigned char c) const
{
    const FontTable::Glyph& g = m_glyphs[c];
    return g.present ? g.advance : m_average;
}

int BitmapFont::text_width(std::string_view text) const
{
    int width = 0;
    for (char ch : text)
        width += char_width(static_cast<unsigned char>(ch));
    return width;
}

int BitmapFont::average_width() const { return m_average; }

bool BitmapFont::has_glyph(unsigned char c) const { return m_glyphs[c].present; }

void BitmapFont::draw(Framebuffer& fb, const Rect& clip_in, Point at, std::string_view text, Color fg,
    std::optional<Color> bg) const
{
    // The text covers exactly its cells: ink is kept to them, so that an opaque text drawn at the
    // same place covers every pixel of an earlier one. Some glyphs reach past their own advance
    // (the hook of 'j', accents over capitals); within the text that ink stays, at its ends it is cut.
    const Rect cells = Rect::from_size(at.x, at.y, text_width(text), height());
    const Rect clip = clip_in.intersected(fb.rect()).intersected(cells);
    if (clip.is_empty())
        return;
    // The cells are filled first so that no cell's background hides a neighbour's overhang.
    if (bg)
        fb.fill_rect(clip, *bg);

    std::uint32_t ink = fg.to_pixel();
    auto plot = [&](int x, int y) {
        if (clip.contains(Point {x, y}))
            fb.row(y)[x] = ink;
    };
    int x = at.x;
    const int baseline = at.y + m_ascent;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const int advance = char_width(c);
        if (x - MaxGlyphWidth >= clip.right)
            break;
        const FontTable::Glyph& g = m_glyphs[c];
        if (g.present) {
            // The clip is applied once per glyph: its rows cut to the clip's, its columns to a
            // mask; then each row goes in as one store for each set bit.
            const int left = x + g.bbx_x;
            const int top = baseline - (g.bbx_y + g.bbx_h);
            const int r0 = std::max(0, clip.top - top);
            const int r1 = std::min(int(g.bbx_h), clip.bottom - top);
            const int c0 = std::max(0, clip.left - left);
            const int c1 = std::min(int(g.bbx_w), clip.right - left);
            if (r0 < r1 && c0 == 0 && c1 == g.bbx_w) {
                const std::uint32_t* starts = m_ink_start.data() + m_first_ink[c];
                for (int r = r0; r < r1; ++r) {
                    std::uint32_t* row = fb.row(top + r) + left;
                    const std::uint8_t* column = m_ink.data() + starts[r];
                    const std::uint8_t* end = m_ink.data() + starts[r + 1];
                    for (; column != end; ++column)
                        row[*column] = ink;
                }
            } else if (r0 < r1 && c0 < c1) {
                const std::uint32_t mask = column_mask(c0, c1);
                for (int r = r0; r < r1; ++r) {
                    std::uint32_t bits = m_rows[g.first_row + std::size_t(r)] & mask;
                    std::uint32_t* row = fb.row(top + r);
                    for (; bits != 0; bits &= bits - 1)
                        row[left + 31 - std::countr_zero(bits)] = ink;
                }
            }
        } else {
            // A hollow box from about the cap height down to the baseline, one pixel in from each side.
            const int left = x + 1;
            const int right = x + advance - 2;
            const int box_top = at.y + std::max(m_ascent - 9, 0);
            const int box_bottom = baseline - 1;
            for (int px = left; px <= right; ++px) {
                plot(px, box_top);
                plot(px, box_bottom);
            }
            for (int py = box_top; py <= box_bottom; ++py) {
                plot(left, py);
                plot(right, py);
            }
        }
        x += advance;
    }
}

} // namespace gfx
