#pragma once

#include "platform/gfx/Framebuffer.h"

#include <cstdint>
#include <vector>

namespace gfx {

// The surface as a palette and one index into it a pixel, row by row: the colours in order of
// first use, so that the same picture always gets the same palette. False when it has more than
// 256 colours.
bool build_palette(const Framebuffer& fb, std::vector<std::uint32_t>& palette, std::vector<unsigned char>& indices);

} // namespace gfx
