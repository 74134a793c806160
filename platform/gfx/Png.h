#pragma once

#include "platform/gfx/Framebuffer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace gfx {

// Writes the surface as a 24-bit PNG; false (with errno-style reason in *error) when the file cannot be written.
bool write_png(const Framebuffer& fb, const std::string& path, std::string* error = nullptr);
// Decodes a PNG held in memory (alpha dropped).
std::optional<Framebuffer> decode_png(const std::uint8_t* data, std::size_t size);
std::optional<Framebuffer> read_png(const std::string& path);

} // namespace gfx
