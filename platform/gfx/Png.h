#pragma once

#include "platform/gfx/Framebuffer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gfx {

// The surface as a PNG: indexed when it has at most 256 colours (every screen), else 24-bit RGB.
std::optional<std::vector<unsigned char>> encode_png(const Framebuffer& fb);
// Writes the surface as a PNG (encode_png); false (with errno-style reason in *error) when the file cannot be written.
bool write_png(const Framebuffer& fb, const std::string& path, std::string* error = nullptr);
// Decodes a PNG held in memory (alpha dropped).
std::optional<Framebuffer> decode_png(const std::uint8_t* data, std::size_t size);
std::optional<Framebuffer> read_png(const std::string& path);

} // namespace gfx
