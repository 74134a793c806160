#pragma once

#include <algorithm>

namespace zemplor {

// `count` equal slots of a whole number of pixels each over an area of `length` pixels from
// `start`, the whole set centred in the area. Dividing the area a chart gives its 45 numbers (or
// 208 drawings) among another count keeps the chart's place: 45 slots of 13 over 585 pixels are
// the same with either.
struct AreaDivision {
    int first = 0; // where slot 1 starts
    int step = 0;  // the width of a slot
    int count = 0;

    // Where slot i (1..count) starts.
    [[nodiscard]] constexpr int At(int i) const { return first + step * (i - 1); }
    // The slot that pixel x falls in, or 0 outside every slot.
    [[nodiscard]] constexpr int SlotAt(int x) const
    {
        if (step <= 0 || x < first || x >= first + step * count)
            return 0;
        return (x - first) / step + 1;
    }
};

[[nodiscard]] constexpr AreaDivision DivideArea(int start, int length, int count)
{
    if (count <= 0)
        return {start, 0, 0};
    const int step = std::max(length / count, 1);
    return {start + (length - step * count) / 2, step, count};
}

} // namespace zemplor
