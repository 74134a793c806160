#include "platform/gfx/IndexedPicture.h"

#include <cstddef>

namespace gfx {

Framebuffer IndexedPicture::to_framebuffer() const
{
    Framebuffer fb(width, height);
    const std::uint8_t* in = indices;
    for (int y = 0; y < fb.height(); ++y) {
        std::uint32_t* row = fb.row(y);
        for (int x = 0; x < fb.width(); ++x)
            row[x] = palette[*in++];
    }
    return fb;
}

} // namespace gfx
