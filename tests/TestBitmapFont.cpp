#include "platform/font/BitmapFont.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gfx {
namespace {

constexpr Color Paper = colors::White;
constexpr Color Ink = colors::Navy; // not black, which off-surface reads give

int count(const Framebuffer& fb, Color c, const Rect& area)
{
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            n += fb.pixel(x, y) == c;
    }
    return n;
}

// The layout of every screen depends on these: fields of digits and blanks must line up.
TEST(BitmapFont, SystemFontMetrics)
{
    const BitmapFont& font = BitmapFont::system();
    EXPECT_EQ(font.height(), 14);
    EXPECT_EQ(font.ascent(), 11);
    EXPECT_EQ(font.descent(), 3);
    for (char digit = '0'; digit <= '9'; ++digit)
        EXPECT_EQ(font.char_width(static_cast<unsigned char>(digit)), 7) << digit;
    EXPECT_EQ(font.char_width(' '), 4);
    EXPECT_EQ(font.text_width("  45"), 4 + 4 + 7 + 7);
    EXPECT_EQ(font.text_width(""), 0);
    // The mean of the 52 letters' advances is 392 / 52 = 7.54.
    EXPECT_EQ(font.average_width(), 8);
    EXPECT_EQ(&font, &BitmapFont::system()) << "parsed once";
}

TEST(BitmapFont, LatinOneHasGlyphsAndControlsDoNot)
{
    const BitmapFont& font = BitmapFont::system();
    for (unsigned char c : {'A', 'z', '~', '\xa0', '\xe9', '\xff'})
        EXPECT_TRUE(font.has_glyph(c)) << int(c);
    for (int c : {1, 9, 31, 0x7f, 0x80, 0x9f})
        EXPECT_FALSE(font.has_glyph(static_cast<unsigned char>(c))) << c;
}

// A character without a glyph still shows: a hollow box as wide as the average character.
TEST(BitmapFont, MissingGlyphDrawsAVisibleBox)
{
    const BitmapFont& font = BitmapFont::system();
    for (int c : {0x01, 0x7f, 0x85, 0x9f}) {
        SCOPED_TRACE(c);
        const auto uc = static_cast<unsigned char>(c);
        EXPECT_EQ(font.char_width(uc), font.average_width());
        Framebuffer fb(40, 20, Paper);
        font.draw(fb, fb.rect(), {5, 3}, std::string(1, char(c)), Ink, std::nullopt);
        const Rect cell = Rect::from_size(5, 3, font.average_width(), font.height());
        EXPECT_GT(count(fb, Ink, cell), 8);
        EXPECT_EQ(count(fb, Ink, fb.rect()), count(fb, Ink, cell)) << "stays in its cell";
        // Hollow: the middle of the box is paper.
        EXPECT_EQ(fb.pixel(cell.left + cell.width() / 2, cell.top + 7), Paper);
    }
}

TEST(BitmapFont, EveryByteDrawsInsideItsCell)
{
    const BitmapFont& font = BitmapFont::system();
    for (int c = 0; c < 256; ++c) {
        const auto uc = static_cast<unsigned char>(c);
        Framebuffer fb(40, 30, Paper);
        const Rect cell = Rect::from_size(10, 8, font.char_width(uc), font.height());
        font.draw(fb, fb.rect(), cell.top_left(), std::string(1, char(c)), Ink, colors::LightGrey);
        EXPECT_EQ(count(fb, Paper, cell), 0) << "cell not filled for " << c;
        EXPECT_EQ(count(fb, Ink, fb.rect()), count(fb, Ink, cell)) << "ink outside the cell for " << c;
    }
}

// Glyphs that reach past their advance (the hook of 'j', accents over capitals) keep their ink within
// the text's cells, so that an opaque text of blanks covering the same cells erases all of it.
TEST(BitmapFont, TextInkStaysInsideTheTextsCells)
{
    const BitmapFont& font = BitmapFont::system();
    std::string all;
    for (int c = 1; c < 256; ++c)
        all += char(c);
    for (const std::string& text : {all, std::string("j\xc4j\xce\xf8"), std::string("jaj")}) {
        Framebuffer fb(2400, 40, Paper);
        const Rect cells = Rect::from_size(20, 12, font.text_width(text), font.height());
        font.draw(fb, fb.rect(), cells.top_left(), text, Ink, std::nullopt);
        EXPECT_GT(count(fb, Ink, cells), 0);
        EXPECT_EQ(count(fb, Ink, fb.rect()), count(fb, Ink, cells)) << text.size() << " characters";
    }
}

TEST(BitmapFont, OverhangInsideATextIsKept)
{
    // The hook of 'j' reaches one pixel left into the cell before it: kept after a character,
    // and after the opaque background of that character has been filled.
    const BitmapFont& font = BitmapFont::system();
    Framebuffer alone(40, 20, Paper);
    font.draw(alone, alone.rect(), {10, 2}, "j", Ink, colors::LightGrey);
    Framebuffer after(40, 20, Paper);
    const int shift = font.char_width(' ');
    font.draw(after, after.rect(), {10 - shift, 2}, " j", Ink, colors::LightGrey);
    EXPECT_GT(count(after, Ink, after.rect()), count(alone, Ink, alone.rect()));
}

TEST(BitmapFont, OpaqueDrawFillsAdvanceTimesHeight)
{
    const BitmapFont& font = BitmapFont::system();
    Framebuffer fb(120, 30, Paper);
    font.draw(fb, fb.rect(), {3, 4}, "12 34", Ink, colors::LightGrey);
    const Rect cells = Rect::from_size(3, 4, font.text_width("12 34"), 14);
    EXPECT_EQ(cells.width(), 32);
    EXPECT_EQ(count(fb, Ink, cells) + count(fb, colors::LightGrey, cells), cells.width() * cells.height());
    EXPECT_EQ(count(fb, Paper, fb.rect()), 120 * 30 - cells.width() * cells.height());
}

TEST(BitmapFont, DrawIsClipped)
{
    const BitmapFont& font = BitmapFont::system();
    Framebuffer fb(60, 30, Paper);
    const Rect clip {10, 6, 30, 12};
    font.draw(fb, clip, {-3, 2}, "WWWWWWWWWW\x01", Ink, colors::LightGrey);
    int outside = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x)
            outside += !clip.contains(Point {x, y}) && fb.pixel(x, y) != Paper;
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(count(fb, Ink, clip), 0);
}

// Each glyph is cut to the clip once, by rows and a mask of columns: a clip edge at any column
// or row of a glyph, including where glyphs overhang their cells, leaves exactly the pixels of the
// whole text inside it.
TEST(BitmapFont, TextCutAtEveryColumnAndRowIsTheWholeTextCut)
{
    const BitmapFont& font = BitmapFont::system();
    const std::string text = "Wj\xc4g|";
    const Point at {4, 3};
    const int width = font.text_width(text);
    Framebuffer whole(width + 8, 20, Paper);
    font.draw(whole, whole.rect(), at, text, Ink, std::nullopt);
    auto check = [&](const Rect& clip) {
        Framebuffer cut(width + 8, 20, Paper);
        font.draw(cut, clip, at, text, Ink, std::nullopt);
        for (int y = 0; y < cut.height(); ++y) {
            for (int x = 0; x < cut.width(); ++x) {
                Color expected = clip.contains(Point {x, y}) ? whole.pixel(x, y) : Paper;
                ASSERT_EQ(cut.pixel(x, y), expected) << "clip " << clip << " at " << Point {x, y};
            }
        }
    };
    for (int edge = at.x; edge <= at.x + width; ++edge) {
        check({edge, 0, whole.width(), whole.height()});
        check({0, 0, edge, whole.height()});
        check({edge, 0, edge + 3, whole.height()});
    }
    for (int edge = at.y; edge <= at.y + font.height(); ++edge) {
        check({0, edge, whole.width(), whole.height()});
        check({0, 0, whole.width(), edge});
    }
}

// A two-glyph font: placement by BBX offsets against the baseline, advance by DWIDTH.
constexpr const char* TinyBdf = R"(STARTFONT 2.1
FONT tiny
SIZE 4 75 75
FONTBOUNDINGBOX 4 5 0 -1
STARTPROPERTIES 2
FONT_ASCENT 4
FONT_DESCENT 1
ENDPROPERTIES
CHARS 3
STARTCHAR A
ENCODING 65
DWIDTH 5 0
BBX 3 2 1 0
BITMAP
E0
A0
ENDCHAR
STARTCHAR g
ENCODING 103
DWIDTH 3 0
BBX 2 2 0 -1
BITMAP
C0
40
ENDCHAR
STARTCHAR beyond
ENCODING 300
DWIDTH 9 0
BBX 1 1 0 0
BITMAP
80
ENDCHAR
ENDFONT
)";

TEST(BitmapFont, ParsesGlyphsAgainstTheBaseline)
{
    auto font = BitmapFont::from_bdf(TinyBdf);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->height(), 5);
    EXPECT_EQ(font->ascent(), 4);
    EXPECT_EQ(font->char_width('A'), 5);
    EXPECT_EQ(font->char_width('g'), 3);
    EXPECT_FALSE(font->has_glyph(300 % 256)) << "encodings past 255 are dropped";
    EXPECT_EQ(font->average_width(), 4) << "(5 + 3) / 2";

    Framebuffer fb(9, 6, Paper);
    font->draw(fb, fb.rect(), {0, 0}, "Ag", Ink, std::nullopt);
    std::string picture;
    for (int y = 0; y < fb.height(); ++y) {
        for (int x = 0; x < fb.width(); ++x)
            picture += fb.pixel(x, y) == Ink ? '#' : '.';
        picture += '\n';
    }
    EXPECT_EQ(picture,
        ".........\n"
        ".........\n"
        ".###.....\n"
        ".#.#.##..\n"
        "......#..\n"
        ".........\n");
}

TEST(BitmapFont, RejectsWhatIsNotAUsableFont)
{
    const std::string good = TinyBdf;
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    EXPECT_TRUE(BitmapFont::from_bdf(good));
    EXPECT_FALSE(BitmapFont::from_bdf(""));
    EXPECT_FALSE(BitmapFont::from_bdf("hello\nworld\n"));
    EXPECT_FALSE(BitmapFont::from_bdf("STARTFONT 2.1\nFONT_ASCENT 4\nFONT_DESCENT 1\nENDFONT\n")) << "no glyphs";
    EXPECT_FALSE(BitmapFont::from_bdf(replaced("E0\n", "ZZ\n"))) << "bad bitmap row";
    EXPECT_FALSE(BitmapFont::from_bdf(replaced("BBX 3 2 1 0", "BBX 3 x 1 0"))) << "bad BBX";
    EXPECT_FALSE(BitmapFont::from_bdf(good.substr(0, good.find("A0\n")))) << "cut off in a bitmap";
    EXPECT_FALSE(BitmapFont::from_bdf(replaced("BBX 3 2 1 0", "BBX 3 -2 1 0"))) << "negative height";
}

// A font's tables, as the build writes them, make the same font: metrics, advances and ink, the
// glyph without rows and the overhanging one included.
TEST(BitmapFont, ItsTablesMakeTheSameFont)
{
    std::string bdf = TinyBdf;
    bdf.replace(bdf.find("ENDFONT\n"), 8, "STARTCHAR space\nENCODING 32\nDWIDTH 2 0\nBBX 0 0 0 0\nBITMAP\nENDCHAR\nENDFONT\n");
    const auto font = BitmapFont::from_bdf(bdf);
    ASSERT_TRUE(font);
    std::vector<FontTable::Glyph> glyphs;
    for (int c = 0; c < 256; ++c)
        glyphs.push_back(font->table_glyph(static_cast<unsigned char>(c)));
    const FontTable table {font->ascent(), font->descent(), font->average_width(), glyphs.data(), font->rows().data()};
    const BitmapFont copy = BitmapFont::from_table(table);
    EXPECT_EQ(copy.height(), font->height());
    EXPECT_EQ(copy.ascent(), font->ascent());
    EXPECT_EQ(copy.average_width(), font->average_width());
    EXPECT_EQ(copy.rows(), font->rows());
    for (int c = 0; c < 256; ++c) {
        const auto ch = static_cast<unsigned char>(c);
        EXPECT_EQ(copy.has_glyph(ch), font->has_glyph(ch)) << c;
        EXPECT_EQ(copy.char_width(ch), font->char_width(ch)) << c;
    }
    EXPECT_TRUE(copy.has_glyph(' '));
    const std::string text = "gA gA\x01";
    for (const Rect& clip : {Rect {0, 0, 40, 8}, Rect {2, 1, 9, 5}}) {
        Framebuffer a(40, 8, Paper), b(40, 8, Paper);
        font->draw(a, clip, {1, 1}, text, Ink, colors::LightGrey);
        copy.draw(b, clip, {1, 1}, text, Ink, colors::LightGrey);
        EXPECT_EQ(a, b) << clip;
        EXPECT_GT(count(b, Ink, clip), 0) << clip;
    }
}

TEST(BitmapFont, AcceptsCrLfLines)
{
    std::string crlf;
    for (char ch : std::string(TinyBdf)) {
        if (ch == '\n')
            crlf += '\r';
        crlf += ch;
    }
    auto font = BitmapFont::from_bdf(crlf);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->char_width('A'), 5);
}

} // namespace
} // namespace gfx

// The programs embed the font as tables the build makes of the file: every character must draw as
// the file read at run time draws it, in ink and in advance, so no picture can change.
TEST(BitmapFont, TheEmbeddedFontIsTheWholeFilesToThePixel)
{
    std::ifstream in(std::string(ZEMPLOR_SOURCE_DIR) + "/resources/helvB12-75dpi.bdf", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto whole = gfx::BitmapFont::from_bdf(text);
    ASSERT_TRUE(whole.has_value());
    const auto& embedded = gfx::BitmapFont::system();
    EXPECT_EQ(embedded.ascent(), whole->ascent());
    EXPECT_EQ(embedded.descent(), whole->descent());
    EXPECT_EQ(embedded.average_width(), whole->average_width());
    for (int c = 0; c < 256; ++c) {
        const auto ch = static_cast<unsigned char>(c);
        EXPECT_EQ(embedded.has_glyph(ch), whole->has_glyph(ch)) << c;
        EXPECT_EQ(embedded.char_width(ch), whole->char_width(ch)) << c;
        const std::string s(1, static_cast<char>(ch));
        gfx::Framebuffer a(32, 32, gfx::colors::White), b(32, 32, gfx::colors::White);
        const gfx::Rect all = gfx::Rect::from_size(0, 0, 32, 32);
        embedded.draw(a, all, {8, 8}, s, gfx::colors::Black, std::nullopt);
        whole->draw(b, all, {8, 8}, s, gfx::colors::Black, std::nullopt);
        int differ = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                differ += a.pixel(x, y) == b.pixel(x, y) ? 0 : 1;
        EXPECT_EQ(differ, 0) << "character " << c;
    }
}
