#pragma once

#include "platform/gfx/Framebuffer.h"

#include <cstdint>

namespace gfx {

// A picture as constant tables, as the build writes the pictures built into the programs
// (tools/embedgen.cpp): a palette of pixels and one index into it a pixel, row by row. Nothing is
// decoded at start, and the indices of a picture of few colours compress well in the download.
struct IndexedPicture {
    int width;
    int height;
    const std::uint32_t* palette; // Framebuffer pixels (0x00RRGGBB)
    const std::uint8_t* indices;  // width * height of them

    [[nodiscard]] Framebuffer to_framebuffer() const;
};

} // namespace gfx
