#pragma once

#include <ostream>

namespace gfx {

struct Size {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const Size&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, Size s) { return os << s.width << 'x' << s.height; }

} // namespace gfx
