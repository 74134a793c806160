#pragma once

// Pictures of small surfaces as text, one character a pixel, so that a failing pixel test shows
// the whole picture next to the expected one.

#include "platform/gfx/Framebuffer.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace gfx::testing {

struct Legend {
    std::initializer_list<std::pair<char, Color>> entries;

    [[nodiscard]] char char_of(Color c) const
    {
        for (const auto& [ch, color] : entries) {
            if (color == c)
                return ch;
        }
        return '?';
    }
};

// Rows separated by '\n' (also after the last row).
inline std::string to_grid(const Framebuffer& fb, const Legend& legend)
{
    std::string out;
    for (int y = 0; y < fb.height(); ++y) {
        for (int x = 0; x < fb.width(); ++x)
            out += legend.char_of(fb.pixel(x, y));
        out += '\n';
    }
    return out;
}

// Joins rows written as adjacent string literals of equal width into to_grid's form.
inline std::string grid_rows(const char* rows, int width)
{
    std::string in(rows);
    std::string out;
    for (std::size_t i = 0; i < in.size(); i += std::size_t(width)) {
        out += in.substr(i, std::size_t(width));
        out += '\n';
    }
    return out;
}

} // namespace gfx::testing
