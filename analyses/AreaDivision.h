#pragma once

#include <algorithm>

namespace zemplor {

// `count` equal slots of a whole number of pixels each over an area of `length` pixels from
// `start`, the whole set centred in the area. Dividing the area a chart gives its 45 numbers (or
// 208 drawings) among another count keeps the chart's place: 45 slots of 13 over 585 pixels are
// the same with either. More slots than pixels share them: slot i stands in the pixel where its
// share of the area begins, so the first stands at `start`, the last at the area's last pixel, and
// none outside.
struct AreaDivision {
    int first = 0; // where slot 1 starts
    int step = 0;  // the width of a slot: 1 when slots share pixels
    int count = 0;
    int shared_length = 0; // the area's length when its slots share pixels, else 0

    // Where slot i (1..count) starts.
    [[nodiscard]] constexpr int At(int i) const
    {
        if (shared_length > 0)
            return first + int((long long)(i - 1) * shared_length / count);
        return first + step * (i - 1);
    }
    // The slot that pixel x falls in (with shared pixels, the first slot there), or 0 outside
    // every slot.
    [[nodiscard]] constexpr int SlotAt(int x) const
    {
        if (shared_length > 0) {
            if (x < first || x >= first + shared_length)
                return 0;
            // The smallest i with At(i) >= x - first lands in pixel x: each pixel holds a slot.
            return int(((long long)(x - first) * count + shared_length - 1) / shared_length) + 1;
        }
        if (step <= 0 || x < first || x >= first + step * count)
            return 0;
        return (x - first) / step + 1;
    }
};

[[nodiscard]] constexpr AreaDivision DivideArea(int start, int length, int count)
{
    if (count <= 0)
        return {start, 0, 0};
    if (count > length && length > 0)
        return {start, 1, count, length};
    const int step = std::max(length / count, 1);
    return {start + (length - step * count) / 2, step, count};
}

} // namespace zemplor
