#pragma once

#include "analyses/AreaDivision.h"
#include "analyses/BarLayout.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/DeviceContext.h"
#include "screens/ScreenType.h"

#include <string>
#include <string_view>
#include <vector>

namespace zemplor {

// A text a screen wrote: the cell it filled (client pixels), the text and its colour.
struct WrittenText {
    gfx::Rect cell;
    std::string text;
    gfx::Color color;
};
using TextLog = std::vector<WrittenText>;

// Writes the texts of a bar screen through its context, and notes each one in a log when given
// one, so that a test can see where every text of a screen stands.
class TextWriter {
public:
    TextWriter(gfx::DeviceContext& dc, TextLog* log) : m_dc(dc), m_log(log) { }
    [[nodiscard]] gfx::DeviceContext& dc() { return m_dc; }
    // Opaque text in the context's text colour, or in `color` (which stays set).
    void Write(int x, int y, std::string_view text);
    void Write(int x, int y, std::string_view text, gfx::Color color);

private:
    gfx::DeviceContext& m_dc;
    TextLog* m_log;
};

// The labels 1 to columns.count, two characters each (a blank before 1 to 9), one character per
// text output: the first at (LabelX, 363), the second at (LabelX, 376). Number `highlighted`
// (0: none) is written in `highlight`, the others in `color`. Column n is labelled with the
// number first_number + n - 1: a range of digits 0..9 starts at 0.
void DrawNumberLabels(TextWriter& out, const AreaDivision& columns, gfx::Color color, int highlighted = 0,
    gfx::Color highlight = {}, int first_number = 1);

} // namespace zemplor
