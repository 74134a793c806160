// The window's scaled copy against the rule it must keep: output pixel x shows source pixel x / s.

#include "platform/sdl/ScaledCopy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(ScaledCopy, EveryOutputPixelShowsTheSourcePixelUnderIt)
{
    std::vector<std::uint32_t> src(640);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = std::uint32_t(i * 2654435761u) & 0xFFFFFFu;
    constexpr std::uint32_t Alpha = 0xFF000000u;
    for (int s = 1; s <= 8; ++s) {
        // The whole row, and rows cut by a window narrower than the scaled desktop, also inside a
        // source pixel's run.
        for (int width : {640 * s, 640 * s - 1, 640 * s - s + 1, 1, 7 * s + 3}) {
            SCOPED_TRACE("scale " + std::to_string(s) + ", width " + std::to_string(width));
            std::vector<std::uint32_t> out(std::size_t(width) + 1, 0x12345678u);
            ui::scale_row(src.data(), s, Alpha, out.data(), width);
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(out[std::size_t(x)], src[std::size_t(x / s)] | Alpha) << "x " << x;
            EXPECT_EQ(out[std::size_t(width)], 0x12345678u) << "written past the width";
        }
    }
}
