#pragma once

#include "platform/gfx/Framebuffer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gfx {

// The surface as the bytes of a PNG: indexed when it has at most 256 colours (every screen), else
// 24-bit RGB; false (with the reason in *error) when it cannot be encoded.
bool encode_png(const Framebuffer& fb, std::vector<unsigned char>& png, std::string* error = nullptr);
// Writes the surface as a PNG (encode_png); false (with errno-style reason in *error) when the file cannot be written.
bool write_png(const Framebuffer& fb, const std::string& path, std::string* error = nullptr);
// Decodes a PNG held in memory (alpha dropped).
std::optional<Framebuffer> decode_png(const std::uint8_t* data, std::size_t size);
std::optional<Framebuffer> read_png(const std::string& path);

} // namespace gfx
