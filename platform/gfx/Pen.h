#pragma once

#include "platform/gfx/Color.h"

namespace gfx {

enum class PenStyle { Solid, Dotted, Null };

// A pen as GDI has it: width 1 to 5 in this system; dotted pens are always 1 pixel wide.
struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Color color = colors::Black;
    constexpr bool operator==(const Pen&) const = default;
};

struct Brush {
    Color color = colors::White;
    bool hollow = false;
    constexpr bool operator==(const Brush&) const = default;
};

} // namespace gfx
