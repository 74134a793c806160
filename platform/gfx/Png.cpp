#include "platform/gfx/Png.h"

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

bool encode_png(const Framebuffer& fb, std::vector<unsigned char>& png, std::string* error)
{
    png.clear();
    if (fb.is_null()) {
        set_error(error, "empty image");
        return false;
    }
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
    // Every row filtered by its difference to the row above: the screens are mostly runs of one
    // colour and rows like the last, so that this packs nearly as well as choosing a filter for
    // each row, which costs more than the deflate.
    stbi_write_force_png_filter = 2;
#ifdef __EMSCRIPTEN__
    stbi_write_png_compression_level = 5; // the fastest of stb's own deflate
#endif
    if (!stbi_write_png_to_func(append_bytes, &png, fb.width(), fb.height(), 3, rgb.data(), fb.width() * 3)) {
        set_error(error, "PNG encoding failed");
        return false;
    }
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
