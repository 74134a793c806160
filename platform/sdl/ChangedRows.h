#pragma once

#include <algorithm>

namespace ui {

// Rows [first, last) of a frame.
struct RowRange {
    int first = 0;
    int last = 0;

    [[nodiscard]] bool empty() const { return first >= last; }
    // The smallest range holding both: a frame is sent as one range of rows, what lies between
    // two changes with them.
    [[nodiscard]] RowRange hull(RowRange other) const
    {
        if (empty())
            return other;
        if (other.empty())
            return *this;
        return {std::min(first, other.first), std::max(last, other.last)};
    }
};

// From the first of `height` rows for which `same` is false to the last, found from both ends, so
// that frames which differ everywhere cost two row compares.
template<class Same>
RowRange changed_rows(int height, Same same)
{
    int first = 0;
    while (first < height && same(first))
        ++first;
    int last = height;
    while (last > first && same(last - 1))
        --last;
    return {first, last};
}

} // namespace ui
