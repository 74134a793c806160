#include "platform/gfx/Palette.h"

#include <algorithm>
#include <cstddef>

namespace gfx {

bool build_palette(const Framebuffer& fb, std::vector<std::uint32_t>& palette, std::vector<unsigned char>& indices)
{
    palette.clear();
    indices.resize(std::size_t(fb.height()) * std::size_t(fb.width()));
    unsigned char* out = indices.data();
    std::uint32_t last = 0;
    unsigned char last_index = 0;
    bool have_last = false;
    for (int y = 0; y < fb.height(); ++y) {
        const std::uint32_t* row = fb.row(y);
        for (int x = 0; x < fb.width(); ++x) {
            const std::uint32_t p = row[x] & 0xFFFFFFu;
            if (!have_last || p != last) {
                auto it = std::find(palette.begin(), palette.end(), p);
                if (it == palette.end()) {
                    if (palette.size() == 256)
                        return false;
                    palette.push_back(p);
                    it = palette.end() - 1;
                }
                last = p;
                last_index = static_cast<unsigned char>(it - palette.begin());
                have_last = true;
            }
            *out++ = last_index;
        }
    }
    return true;
}

} // namespace gfx
