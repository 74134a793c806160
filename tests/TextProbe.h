#pragma once

// Whether a rendered screen shows a text exactly at its place: the text's cells (opaque, on light
// grey) must match pixel for pixel a rendering of that text alone, so a text one pixel off, in
// another colour, or with other padding fails.

#include "analyses/Palette.h"
#include "platform/font/BitmapFont.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Framebuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zemplor::fixture {

inline testing::AssertionResult ShowsText(
    const gfx::Framebuffer& fb, int x, int y, std::string_view text, gfx::Color color)
{
    gfx::Framebuffer alone(fb.width(), fb.height(), palette::LightGrey);
    gfx::DeviceContext dc(alone, {0, 0}, alone.rect());
    dc.set_bk_color(palette::LightGrey);
    dc.set_text_color(color);
    dc.text_out(x, y, text);
    const gfx::BitmapFont& font = gfx::BitmapFont::system();
    const int right = x + font.text_width(text);
    const int bottom = y + font.height();
    int ink = 0;
    for (int py = y; py < bottom; ++py) {
        for (int px = x; px < right; ++px) {
            ink += alone.pixel(px, py) == color;
            if (fb.pixel(px, py) != alone.pixel(px, py))
                return testing::AssertionFailure() << "\"" << std::string(text) << "\" at (" << x << ", " << y
                                                   << ") differs at (" << px << ", " << py << ")";
        }
    }
    if (ink == 0 && text.find_first_not_of(' ') != std::string_view::npos)
        return testing::AssertionFailure() << "\"" << std::string(text) << "\" draws no pixel";
    return testing::AssertionSuccess();
}

} // namespace zemplor::fixture
