#pragma once

// Whether the texts a screen wrote (its TextLog) keep apart and stay inside their area: a text
// over another, over a button or across the red box would be cut or hidden on the screen.
// Other screens can log their texts through a TextWriter (screens/BarChart.h) and use it too.

#include "platform/font/BitmapFont.h"
#include "platform/gfx/Framebuffer.h"
#include "screens/BarChart.h"
#include "screens/ScreenType.h"

#include <gtest/gtest.h>

#include <vector>

namespace zemplor::fixture {

// The inside of the red box of every analysis screen, drawn at (1, 1)-(637, 439) with a pen of 3.
inline constexpr gfx::Rect BoxInside {3, 3, 635, 437};

inline std::vector<gfx::Rect> ButtonRects(const ScreenType& screen_type)
{
    std::vector<gfx::Rect> out;
    for (const ButtonLayout& b : screen_type.buttons)
        out.push_back(gfx::Rect::from_size(b.x, b.y, b.width, b.height));
    return out;
}

// The pixels a text inks inside its cell (an empty rectangle for blanks).
inline gfx::Rect InkOf(const WrittenText& t)
{
    gfx::Framebuffer fb(t.cell.width(), t.cell.height(), {255, 255, 255});
    gfx::BitmapFont::system().draw(fb, fb.rect(), {0, 0}, t.text, {0, 0, 0}, std::nullopt);
    gfx::Rect ink;
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x)
            if (fb.pixel(x, y) == gfx::Color {0, 0, 0})
                ink = ink.united({x, y, x + 1, y + 1});
    return ink.translated(t.cell.left, t.cell.top);
}

// Whether the screen shows the text whole at its place: its cell, pixel for pixel, as the text
// written alone on the screen's light grey.
inline ::testing::AssertionResult ShownWhole(const gfx::Framebuffer& fb, const WrittenText& t, gfx::Color background)
{
    gfx::Framebuffer alone(t.cell.width(), t.cell.height(), background);
    gfx::BitmapFont::system().draw(alone, alone.rect(), {0, 0}, t.text, t.color, background);
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            if (fb.pixel(t.cell.left + x, t.cell.top + y) != alone.pixel(x, y))
                return ::testing::AssertionFailure() << "\"" << t.text << "\" at " << t.cell << " differs at ("
                                                     << t.cell.left + x << ", " << t.cell.top + y << ")";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult TextsApartAndInside(
    const TextLog& texts, const gfx::Rect& area, const std::vector<gfx::Rect>& keep_out = {})
{
    // Two texts clash when the cell of one covers ink of the other: the cell is filled when the
    // text is written, so the labels written one under the other may share the blank rows of
    // their cells.
    std::vector<gfx::Rect> ink;
    for (const WrittenText& t : texts)
        ink.push_back(InkOf(t));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const WrittenText& t = texts[i];
        if (!area.contains(t.cell))
            return ::testing::AssertionFailure() << "\"" << t.text << "\" at " << t.cell << " leaves " << area;
        for (const gfx::Rect& r : keep_out)
            if (t.cell.intersects(r))
                return ::testing::AssertionFailure() << "\"" << t.text << "\" at " << t.cell << " runs into " << r;
        for (std::size_t j = 0; j < i; ++j)
            if (t.cell.intersects(ink[j]) || texts[j].cell.intersects(ink[i]))
                return ::testing::AssertionFailure() << "\"" << t.text << "\" at " << t.cell << " overlaps \"" << texts[j].text
                                                   << "\" at " << texts[j].cell;
    }
    return ::testing::AssertionSuccess();
}

} // namespace zemplor::fixture
