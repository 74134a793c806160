#pragma once

#include <ostream>

namespace gfx {

struct Point {
    int x = 0;
    int y = 0;

    [[nodiscard]] constexpr Point translated(int dx, int dy) const { return {x + dx, y + dy}; }
    [[nodiscard]] constexpr Point translated(Point d) const { return {x + d.x, y + d.y}; }
    constexpr bool operator==(const Point&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, Point p) { return os << '(' << p.x << ", " << p.y << ')'; }

} // namespace gfx
