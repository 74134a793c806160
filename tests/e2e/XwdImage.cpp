/*
 * Turns the bytes of an X window dump into a framebuffer of RGB pixels. The header words are read
 * first and checked one after another, and each later step leans on the earlier checks: the size
 * limits keep the stride arithmetic small, and the length check covers the colormap and the pixel
 * rows. Three Channel objects built from the colour masks carry lookup tables, which a
 * direct-colour dump overwrites from its colormap. The pixel loop then assembles each pixel in the
 * dump's byte order and looks its channels up.
 */
#include "tests/e2e/XwdImage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace e2e {

namespace {

// The fields of the file header, each a 32-bit big-endian word, in file order.
enum Field {
    // The enumerators double as indexes into the decoded header, so their order must stay that of
    // the file.
    HeaderSize, FileVersion, PixmapFormat, PixmapDepth, PixmapWidth, PixmapHeight, XOffset, ByteOrder, BitmapUnit,
    BitmapBitOrder, BitmapPad, BitsPerPixel, BytesPerLine, VisualClass, RedMask, GreenMask, BlueMask, BitsPerRgb,
    ColormapEntries, NColors, FieldCount
};
constexpr std::uint32_t ZPixmap = 2;
constexpr std::uint32_t DirectColor = 5;
constexpr std::size_t ColorEntrySize = 12; // pixel 4, red/green/blue 2 each, flags 1, pad 1

std::uint32_t Big32(std::string_view b, std::size_t at)
{
    // The cast through unsigned char matters where char is signed: a byte 0xFF would otherwise
    // widen to 0xFFFFFFFF and swamp the other three.
    auto u = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(b[at + i])); };
    return (u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3);
}

std::uint16_t Big16(std::string_view b, std::size_t at)
{
    auto u = [&](std::size_t i) { return std::uint16_t(static_cast<unsigned char>(b[at + i])); };
    return std::uint16_t((u(0) << 8) | u(1));
}

// One colour channel of a pixel: its field under the mask, widened to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;
    std::array<std::uint8_t, 256> lut {}; // direct colour: the colormap of the field's values

    explicit Channel(std::uint32_t m) : mask(m)
    {
        // countr_zero(0) is 32, and shifting a 32-bit value by 32 is undefined, so an empty mask
        // takes shift 0; its max is then 0 and its table all zeros.
        shift = m ? std::countr_zero(m) : 0;
        max = m >> shift;
        // Scales with rounding: a five-bit field has max 31, so the value 16 gives (4080 + 15) /
        // 31 = 132, and 31 gives 255.
        for (std::uint32_t v = 0; v < lut.size(); ++v)
            lut[v] = std::uint8_t(max ? (std::min(v, max) * 255 + max / 2) / max : 0);
    }
    [[nodiscard]] std::uint32_t field(std::uint32_t pixel) const { return (pixel & mask) >> shift; }
    [[nodiscard]] std::uint8_t value(std::uint32_t pixel) const
    {
        std::uint32_t f = field(pixel);
        return f < lut.size() ? lut[f] : std::uint8_t(255);
    }
};

} // namespace

std::optional<gfx::Framebuffer> DecodeXwd(std::string_view bytes, std::string* error, std::optional<gfx::Rect> region)
{
    auto fail = [&](const std::string& why) -> std::optional<gfx::Framebuffer> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // There are 20 fields, so 80 bytes must be present before Big32 may read them.
    if (bytes.size() < FieldCount * 4)
        return fail("shorter than an xwd header (" + std::to_string(bytes.size()) + " bytes)");
    std::array<std::uint32_t, FieldCount> h {};
    for (int i = 0; i < FieldCount; ++i)
        h[std::size_t(i)] = Big32(bytes, std::size_t(i) * 4);
    if (h[FileVersion] != 7)
        return fail("not an xwd file of version 7");
    if (h[PixmapFormat] != ZPixmap)
        return fail("not a ZPixmap dump");
    const std::uint32_t width = h[PixmapWidth], height = h[PixmapHeight], stride = h[BytesPerLine];
    if (width == 0 || height == 0 || width > 16384 || height > 16384)
        return fail("implausible size " + std::to_string(width) + " x " + std::to_string(height));
    // Lines may be padded beyond their pixels (Xvfb packs 24-bit pixels into lines of 32-bit ones).
    const std::uint32_t bits = h[BitsPerPixel];
    if (bits != 32 && bits != 24)
        return fail(std::to_string(h[BitsPerPixel]) + " bits per pixel: only true colour screens are read");
    const std::uint32_t pixel_bytes = bits / 8;
    // The product cannot overflow: the checks above hold it to 16384 * 4 = 65536.
    if (stride < width * pixel_bytes)
        return fail("lines shorter than their pixels");

    Channel red(h[RedMask]), green(h[GreenMask]), blue(h[BlueMask]);
    // The header's own size field says where the colormap begins, because the window's name
    // follows the fixed fields and counts as header.
    const std::size_t colors_at = h[HeaderSize];
    const std::size_t pixels_at = colors_at + std::size_t(h[NColors]) * ColorEntrySize;
    if (bytes.size() < pixels_at + std::size_t(stride) * height)
        return fail("truncated: " + std::to_string(bytes.size()) + " bytes");
    if (h[VisualClass] == DirectColor) {
        // A direct-colour pixel indexes the colormap once per channel.
        for (std::size_t i = 0; i < h[NColors]; ++i) {
            std::size_t at = colors_at + i * ColorEntrySize;
            std::uint32_t pixel = Big32(bytes, at);
            // An entry's pixel holds a separate index for each channel, and the high byte of the
            // 16-bit intensity is kept, so 0xFFFF becomes 255.
            auto put = [&](Channel& c, std::uint16_t v) {
                if (std::uint32_t f = c.field(pixel); f < c.lut.size())
                    c.lut[f] = std::uint8_t(v >> 8);
            };
            put(red, Big16(bytes, at + 4));
            put(green, Big16(bytes, at + 6));
            put(blue, Big16(bytes, at + 8));
        }
    }

    const gfx::Rect whole {0, 0, int(width), int(height)};
    const gfx::Rect part = region.value_or(whole);
    // Checked before the framebuffer is made, since the row offsets below trust the region to lie
    // inside the dump.
    if (!whole.contains(part) || part.is_empty())
        return fail("the dump does not hold the region");
    const bool msb_first = h[ByteOrder] == 1;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    gfx::Framebuffer out(part.width(), part.height());
    for (int y = 0; y < part.height(); ++y) {
        const unsigned char* src = data + pixels_at + std::size_t(part.top + y) * stride + std::size_t(part.left) * pixel_bytes;
        std::uint32_t* row = out.row(y);
        for (int x = 0; x < part.width(); ++x, src += pixel_bytes) {
            std::uint32_t p = 0;
            // The bytes 12 34 56 of a 24-bit pixel become 0x123456 when the most significant comes
            // first, and 0x563412 otherwise.
            for (std::uint32_t k = 0; k < pixel_bytes; ++k)
                p |= msb_first ? std::uint32_t(src[k]) << (8 * (pixel_bytes - 1 - k)) : std::uint32_t(src[k]) << (8 * k);
            row[x] = gfx::Color {red.value(p), green.value(p), blue.value(p)}.to_pixel();
        }
    }
    return out;
}

} // namespace e2e
