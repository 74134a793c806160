#pragma once

#include "platform/gfx/Point.h"
#include "platform/gfx/Size.h"

#include <algorithm>
#include <ostream>

namespace gfx {

// Half-open, as GDI's: right and bottom are one past the last pixel inside.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr Rect from_size(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

    [[nodiscard]] constexpr int width() const { return right - left; }
    [[nodiscard]] constexpr int height() const { return bottom - top; }
    [[nodiscard]] constexpr Size size() const { return {width(), height()}; }
    [[nodiscard]] constexpr Point top_left() const { return {left, top}; }
    [[nodiscard]] constexpr bool is_empty() const { return right <= left || bottom <= top; }
    [[nodiscard]] constexpr bool contains(Point p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    [[nodiscard]] constexpr bool contains(const Rect& r) const
    {
        return r.is_empty() || (r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom);
    }
    [[nodiscard]] constexpr bool intersects(const Rect& r) const { return !intersected(r).is_empty(); }
    [[nodiscard]] constexpr Rect intersected(const Rect& r) const
    {
        Rect out {std::max(left, r.left), std::max(top, r.top), std::min(right, r.right), std::min(bottom, r.bottom)};
        return out.is_empty() ? Rect {} : out;
    }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    [[nodiscard]] constexpr Rect united(const Rect& r) const
    {
        if (is_empty())
            return r;
        if (r.is_empty())
            return *this;
        return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom)};
    }
    [[nodiscard]] constexpr Rect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    [[nodiscard]] constexpr Rect translated(Point d) const { return translated(d.x, d.y); }
    [[nodiscard]] constexpr Rect shrunken(int d) const { return {left + d, top + d, right - d, bottom - d}; }
    constexpr bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rect& r)
{
    return os << '[' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}

} // namespace gfx
