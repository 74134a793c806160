#include "platform/gfx/Png.h"

#include "platform/gfx/Palette.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <zlib.h>

namespace {

// stb's own deflate took about 17 ms for a picture of the screen; zlib at this level takes about
// 2 ms, and the files come out smaller. The browser build has no zlib and keeps stb's.
constexpr int DeflateLevel = 3;

unsigned char* zlib_deflate(unsigned char* data, int size, int* out_size, int /*stb's level*/)
{
    uLongf capacity = compressBound(uLong(size));
    auto* out = static_cast<unsigned char*>(std::malloc(capacity)); // stb frees it
    if (!out)
        return nullptr;
    if (compress2(out, &capacity, data, uLong(size), DeflateLevel) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *out_size = int(capacity);
    return out;
}

} // namespace

#define STBIW_ZLIB_COMPRESS zlib_deflate
#endif

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace gfx {

namespace {

void set_error(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
}

void append_bytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* bytes = static_cast<unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

namespace {

int bit_depth_for(std::size_t colours)
{
    return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

// One row's indices packed at `Depth` bits, the leftmost pixel in the high bits; a depth known to
// the compiler lets it put each byte together in registers.
template<int Depth>
void pack_row(const unsigned char* in, std::size_t width, unsigned char* out)
{
    constexpr std::size_t PerByte = 8 / Depth;
    const std::size_t whole = width / PerByte;
    for (std::size_t b = 0; b < whole; ++b, in += PerByte) {
        unsigned v = 0;
        for (std::size_t k = 0; k < PerByte; ++k)
            v = (v << Depth) | in[k];
        out[b] = static_cast<unsigned char>(v);
    }
    if (const std::size_t rest = width - whole * PerByte; rest != 0) {
        unsigned v = 0;
        for (std::size_t k = 0; k < PerByte; ++k)
            v = (v << Depth) | (k < rest ? in[k] : 0u);
        out[whole] = static_cast<unsigned char>(v);
    }
}

// The rows as PNG stores them: a filter byte (none: the best for indexed pictures), then the
// indices packed at the bit depth.
std::vector<unsigned char> pack_rows(const std::vector<unsigned char>& indices, int width, int height, int depth)
{
    const std::size_t per_byte = std::size_t(8 / depth);
    const std::size_t stride = (std::size_t(width) + per_byte - 1) / per_byte;
    std::vector<unsigned char> rows(std::size_t(height) * (stride + 1), 0);
    for (int y = 0; y < height; ++y) {
        unsigned char* out = rows.data() + std::size_t(y) * (stride + 1) + 1;
        const unsigned char* in = indices.data() + std::size_t(y) * std::size_t(width);
        switch (depth) {
        case 1: pack_row<1>(in, std::size_t(width), out); break;
        case 2: pack_row<2>(in, std::size_t(width), out); break;
        case 4: pack_row<4>(in, std::size_t(width), out); break;
        default: pack_row<8>(in, std::size_t(width), out); break;
        }
    }
    return rows;
}

void put_u32(std::vector<unsigned char>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

void put_chunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, std::size_t size)
{
    put_u32(out, std::uint32_t(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    put_u32(out, stbiw__crc32(out.data() + start, int(out.size() - start)));
}

std::optional<std::vector<unsigned char>> deflate_rows(std::vector<unsigned char>& rows)
{
#ifdef __EMSCRIPTEN__
    int size = 0;
    unsigned char* z = stbi_zlib_compress(rows.data(), int(rows.size()), &size, 8);
    if (!z)
        return std::nullopt;
    std::vector<unsigned char> out(z, z + size);
    STBIW_FREE(z);
    return out;
#else
    // Level 8 comes within 2 % of what an optimiser reaches on the screens' pictures (5 % at
    // worst). Its search is held to 512 earlier places, half of what level 8 walks: a screen's
    // long runs of one colour put every place on the same chain, and the longer walk gains
    // under 2 % on any screen for half again the time.
    z_stream z {};
    if (deflateInit2(&z, 8, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    deflateTune(&z, 8, 258, 258, 512);
    std::vector<unsigned char> out(deflateBound(&z, uLong(rows.size())));
    z.next_in = rows.data();
    z.avail_in = uInt(rows.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    const int done = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (done != Z_STREAM_END)
        return std::nullopt;
    return out;
#endif
}

std::optional<std::vector<unsigned char>> encode_indexed(const Framebuffer& fb)
{
    std::vector<std::uint32_t> palette;
    std::vector<unsigned char> indices;
    if (!build_palette(fb, palette, indices))
        return std::nullopt;
    const int depth = bit_depth_for(palette.size());
    auto rows = pack_rows(indices, fb.width(), fb.height(), depth);
    auto data = deflate_rows(rows);
    if (!data)
        return std::nullopt;
    std::vector<unsigned char> png {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    put_u32(header, std::uint32_t(fb.width()));
    put_u32(header, std::uint32_t(fb.height()));
    // Indices of `depth` bits into a palette, deflate, no filter choice, no interlace.
    header.insert(header.end(), {static_cast<unsigned char>(depth), 3, 0, 0, 0});
    put_chunk(png, "IHDR", header.data(), header.size());
    std::vector<unsigned char> plte;
    for (std::uint32_t c : palette)
        plte.insert(plte.end(), {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8), static_cast<unsigned char>(c)});
    put_chunk(png, "PLTE", plte.data(), plte.size());
    put_chunk(png, "IDAT", data->data(), data->size());
    put_chunk(png, "IEND", nullptr, 0);
    return png;
}

std::optional<std::vector<unsigned char>> encode_rgb(const Framebuffer& fb)
{
    std::vector<unsigned char> rgb(std::size_t(fb.width()) * std::size_t(fb.height()) * 3);
    unsigned char* out = rgb.data();
    for (int y = 0; y < fb.height(); ++y) {
        const std::uint32_t* row = fb.row(y);
        for (int x = 0; x < fb.width(); ++x) {
            std::uint32_t p = row[x];
            *out++ = static_cast<unsigned char>(p >> 16);
            *out++ = static_cast<unsigned char>(p >> 8);
            *out++ = static_cast<unsigned char>(p);
        }
    }
    // Every row filtered by its difference to the row above: pictures of many colours are still
    // mostly runs and rows like the last.
    stbi_write_force_png_filter = 2;
#ifdef __EMSCRIPTEN__
    stbi_write_png_compression_level = 5; // the fastest of stb's own deflate
#endif
    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(append_bytes, &png, fb.width(), fb.height(), 3, rgb.data(), fb.width() * 3))
        return std::nullopt;
    return png;
}

} // namespace

bool encode_png(const Framebuffer& fb, std::vector<unsigned char>& png, std::string* error)
{
    png.clear();
    if (fb.is_null()) {
        set_error(error, "empty image");
        return false;
    }
    auto encoded = encode_indexed(fb);
    if (!encoded)
        encoded = encode_rgb(fb);
    if (!encoded) {
        set_error(error, "PNG encoding failed");
        return false;
    }
    png = std::move(*encoded);
    return true;
}

bool write_png(const Framebuffer& fb, const std::string& path, std::string* error)
{
    // Encode in memory first, so that a failure to write the file can report why.
    std::vector<unsigned char> png;
    if (!encode_png(fb, png, error))
        return false;
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        set_error(error, path + ": " + std::strerror(errno));
        return false;
    }
    if (std::fwrite(png.data(), 1, png.size(), file.get()) != png.size()) {
        set_error(error, path + ": " + std::strerror(errno));
        return false;
    }
    if (std::fclose(file.release()) != 0) {
        set_error(error, path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

std::optional<Framebuffer> decode_png(const std::uint8_t* data, std::size_t size)
{
    if (!data || size == 0 || size > std::size_t(INT_MAX))
        return std::nullopt;
    int w = 0;
    int h = 0;
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load_from_memory(data, int(size), &w, &h, &channels, 3), stbi_image_free);
    if (!pixels || w <= 0 || h <= 0)
        return std::nullopt;
    Framebuffer fb(w, h);
    const unsigned char* in = pixels.get();
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = fb.row(y);
        for (int x = 0; x < w; ++x, in += 3)
            row[x] = Color {in[0], in[1], in[2]}.to_pixel();
    }
    return fb;
}

std::optional<Framebuffer> read_png(const std::string& path)
{
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    if (std::ferror(file.get()))
        return std::nullopt;
    return decode_png(bytes.data(), bytes.size());
}

} // namespace gfx
