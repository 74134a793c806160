#pragma once

// Helpers of the analysis screen tests: small histories of our own, and rendering a paint step.

#include "analyses/Palette.h"
#include "history/History.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Framebuffer.h"
#include "platform/gfx/Png.h"
#include "screens/Program.h"
#include "screens/ScreenType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zemplor::fixture {

inline DrawRecord Draw(int a, int b, int c, int d, int e, int pb)
{
    return DrawRecord {{std::uint8_t(a), std::uint8_t(b), std::uint8_t(c), std::uint8_t(d), std::uint8_t(e),
        std::uint8_t(pb)}};
}

// A history whose two-year table holds `rows` (rows[0] is row 1), padded in front with
// `filler` up to 208 rows; one older drawing before them so the archive has 209.
inline History HistoryWithRows(std::vector<DrawRecord> rows, DrawRecord filler = Draw(1, 2, 3, 4, 5, 6))
{
    std::vector<DrawRecord> archive;
    archive.push_back(Draw(41, 42, 43, 44, 45, 45));
    for (std::size_t i = rows.size(); i < 208; ++i)
        archive.push_back(filler);
    archive.insert(archive.end(), rows.begin(), rows.end());
    return History(ArchiveTable(archive));
}

// Nine drawings that hold each of the 45 numbers once.
inline std::vector<DrawRecord> EachNumberOnce()
{
    std::vector<DrawRecord> rows;
    for (int k = 0; k < 9; ++k)
        rows.push_back(Draw(5 * k + 1, 5 * k + 2, 5 * k + 3, 5 * k + 4, 5 * k + 5, k + 1));
    return rows;
}

inline Program ProgramWith(History history)
{
    Program program;
    program.history = std::move(history);
    return program;
}

inline gfx::Framebuffer Render(void (*paint)(gfx::DeviceContext&, Program&), Program& program)
{
    gfx::Framebuffer fb(638, 440, palette::LightGrey);
    gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
    paint(dc, program);
    return fb;
}

inline int CountPixels(const gfx::Framebuffer& fb, const gfx::Rect& area, gfx::Color color)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += fb.pixel(x, y) == color;
    return count;
}

// The cell of a text of `chars` digits of the system font (7 pixels each) at (x, y).
inline gfx::Rect TextCell(int x, int y, int chars) { return gfx::Rect::from_size(x, y, 7 * chars, 14); }

inline void SavePng(const gfx::Framebuffer& fb, const std::string& path)
{
    std::string error;
    if (!gfx::write_png(fb, path, &error))
        ADD_FAILURE() << "cannot write " << path << ": " << error;
}

} // namespace zemplor::fixture
