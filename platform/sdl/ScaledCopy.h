#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ui {

// One desktop row at a whole scale s: each source pixel written s times as one run, with `alpha`
// or-ed in, cut after `width` output pixels. The window copies the finished row s - 1 times, so
// a frame costs one pass over the output rather than a division per pixel.
template<int S>
inline void scale_runs(const std::uint32_t* src, std::uint32_t alpha, std::uint32_t* out, int whole)
{
    // A scale known to the compiler lets it write each run as one wide store.
    for (int i = 0; i < whole; ++i) {
        const std::uint32_t v = src[i] | alpha;
        for (int k = 0; k < S; ++k)
            out[k] = v;
        out += S;
    }
}

inline void scale_row(const std::uint32_t* src, int s, std::uint32_t alpha, std::uint32_t* out, int width)
{
    const int whole = width / s;
    switch (s) {
    case 1:
        // The C library's copy, which also minds where source and output sit in their pages.
        if (alpha == 0)
            std::memcpy(out, src, std::size_t(whole) * 4);
        else
            scale_runs<1>(src, alpha, out, whole);
        break;
    case 2: scale_runs<2>(src, alpha, out, whole); break;
    case 3: scale_runs<3>(src, alpha, out, whole); break;
    case 4: scale_runs<4>(src, alpha, out, whole); break;
    default:
        for (int i = 0; i < whole; ++i) {
            const std::uint32_t v = src[i] | alpha;
            for (int k = 0; k < s; ++k)
                out[i * s + k] = v;
        }
    }
    out += whole * s;
    for (int k = 0, rest = width - whole * s; k < rest; ++k)
        out[k] = src[whole] | alpha;
}

// Output rows [first, last) of a frame `frame_width` pixels wide at whole scale s, `width` pixels
// each, into `out` (row `first` at its start, rows `pitch` bytes apart). Each source row is scaled
// once and the other lines of it copied; `last` is at most the frame's height times s.
inline void scale_rows(const std::uint32_t* frame, int frame_width, int s, std::uint32_t alpha, int first, int last,
    std::uint8_t* out, std::size_t pitch, int width)
{
    for (int y = first; y < last; ++y) {
        std::uint8_t* row = out + std::size_t(y - first) * pitch;
        if (y % s != 0 && y > first)
            std::memcpy(row, row - pitch, std::size_t(width) * 4);
        else
            scale_row(frame + std::size_t(y / s) * std::size_t(frame_width), s, alpha, reinterpret_cast<std::uint32_t*>(row), width);
    }
}

} // namespace ui
