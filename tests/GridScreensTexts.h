#pragma once

// Whether the texts of a rendered screen fit: each shows at its place (TextProbe), stays inside
// the area it belongs to, and no two of them overlap.

#include "TextProbe.h"
#include "platform/font/BitmapFont.h"
#include "platform/gfx/Rect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zemplor::fixture {

struct PlacedText {
    int x = 0;
    int y = 0;
    std::string text;
    gfx::Color color;
    gfx::Rect area; // where it must stay
};

// The cell an opaque text covers.
inline gfx::Rect TextBox(const PlacedText& t)
{
    const gfx::BitmapFont& font = gfx::BitmapFont::system();
    return gfx::Rect::from_size(t.x, t.y, font.text_width(t.text), font.height());
}

inline ::testing::AssertionResult TextsFit(const gfx::Framebuffer& fb, const std::vector<PlacedText>& texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const PlacedText& t = texts[i];
        if (auto shown = ShowsText(fb, t.x, t.y, t.text, t.color); !shown)
            return shown;
        const gfx::Rect box = TextBox(t);
        if (!t.area.contains(box))
            return ::testing::AssertionFailure() << "\"" << t.text << "\" at (" << t.x << ", " << t.y << ") reaches to ("
                                               << box.right << ", " << box.bottom << "), out of its area";
        for (std::size_t j = 0; j < i; ++j)
            if (box.intersects(TextBox(texts[j])))
                return ::testing::AssertionFailure() << "\"" << t.text << "\" at (" << t.x << ", " << t.y << ") overlaps \""
                                                   << texts[j].text << "\" at (" << texts[j].x << ", " << texts[j].y << ")";
    }
    return ::testing::AssertionSuccess();
}

} // namespace zemplor::fixture
