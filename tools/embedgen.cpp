// Build step: the system font and the pictures built into the programs, as constant tables. They
// are read here with the programs' own readers, so the programs show the same pixels without
// parsing BDF text or decoding a PNG when they start.
//   zemplor-embedgen --font FONT.bdf SYMBOL OUT.cpp        gfx::FontTable embedded::SYMBOL
//   zemplor-embedgen --picture PICTURE.png SYMBOL OUT.cpp  gfx::IndexedPicture embedded::SYMBOL
// Fails on a font that is not usable BDF, or a picture that is not a PNG or has more than 256
// colours.
#include "platform/font/BitmapFont.h"
#include "platform/gfx/Palette.h"
#include "platform/gfx/Png.h"
#include "tools/GeneratedFile.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string Hex(std::uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%x", v);
    return buf;
}

std::string Header(const std::string& from, const char* include)
{
    return "// Generated from " + from + " by zemplor-embedgen; do not edit.\n#include \"" + include + "\"\n\nnamespace embedded {\n\n";
}

int Font(const std::string& in_path, const std::string& symbol, const std::string& out_path)
{
    std::ifstream in(in_path, std::ios::binary);
    if (!in) {
        std::cerr << in_path << ": cannot open\n";
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto font = gfx::BitmapFont::from_bdf(text);
    if (!font) {
        std::cerr << in_path << ": not a usable BDF font\n";
        return 1;
    }
    std::string out = Header(in_path, "platform/font/BitmapFont.h");
    out += "namespace {\n\nconstexpr gfx::FontTable::Glyph kGlyphs[256] = {\n";
    for (int c = 0; c < 256; ++c) {
        const gfx::FontTable::Glyph g = font->table_glyph(static_cast<unsigned char>(c));
        out += "    {" + std::string(g.present ? "true" : "false") + ", " + std::to_string(g.advance) + ", " + std::to_string(g.bbx_w)
            + ", " + std::to_string(g.bbx_h) + ", " + std::to_string(g.bbx_x) + ", " + std::to_string(g.bbx_y) + ", "
            + std::to_string(g.first_row) + "},\n";
    }
    out += "};\n\n// The rows of the glyphs, one after another (and one more, so that the table is never empty).\n"
           "constexpr std::uint32_t kRows[] = {\n";
    int column = 0;
    for (std::uint32_t row : font->rows()) {
        out += (column == 0 ? "    " : " ") + Hex(row) + ",";
        if (++column == 12) {
            out += "\n";
            column = 0;
        }
    }
    out += (column == 0 ? "    0\n" : " 0\n");
    out += "};\n\n} // namespace\n\nextern const gfx::FontTable " + symbol + ";\nconst gfx::FontTable " + symbol + " {"
        + std::to_string(font->ascent()) + ", " + std::to_string(font->descent()) + ", " + std::to_string(font->average_width())
        + ", kGlyphs, kRows};\n\n} // namespace embedded\n";
    return tools::WriteGeneratedFile(out_path, out) ? 0 : 1;
}

int Picture(const std::string& in_path, const std::string& symbol, const std::string& out_path)
{
    const auto picture = gfx::read_png(in_path);
    if (!picture) {
        std::cerr << in_path << ": not a PNG picture\n";
        return 1;
    }
    std::vector<std::uint32_t> palette;
    std::vector<unsigned char> indices;
    if (!gfx::build_palette(*picture, palette, indices)) {
        std::cerr << in_path << ": more than 256 colours\n";
        return 1;
    }
    std::string out = Header(in_path, "platform/gfx/IndexedPicture.h");
    out += "namespace {\n\nconstexpr std::uint32_t kPalette[] = {";
    for (std::size_t i = 0; i < palette.size(); ++i)
        out += (i ? ", " : "") + Hex(palette[i]);
    out += "};\n\nconstexpr std::uint8_t kIndices[] = {\n";
    for (std::size_t i = 0; i < indices.size(); ++i) {
        out += (i % 32 == 0 ? "    " : "") + std::to_string(unsigned(indices[i])) + ",";
        out += i % 32 == 31 ? "\n" : "";
    }
    out += (indices.size() % 32 == 0 ? "" : "\n");
    out += "};\n\n} // namespace\n\nextern const gfx::IndexedPicture " + symbol + ";\nconst gfx::IndexedPicture " + symbol + " {"
        + std::to_string(picture->width()) + ", " + std::to_string(picture->height()) + ", kPalette, kIndices};\n\n} // namespace embedded\n";
    return tools::WriteGeneratedFile(out_path, out) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--font")
        return Font(argv[2], argv[3], argv[4]);
    if (argc == 5 && std::string(argv[1]) == "--picture")
        return Picture(argv[2], argv[3], argv[4]);
    std::cerr << "usage: zemplor-embedgen --font FONT.bdf SYMBOL OUT.cpp\n"
                 "       zemplor-embedgen --picture PICTURE.png SYMBOL OUT.cpp\n";
    return 2;
}
