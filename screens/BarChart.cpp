/*
 * Draws a bar screen's texts one by one and, when a log was given, records the cell, text and
 * colour of what was just written. The column labels go through the same writer, so they reach the
 * log too.
 */
#include "screens/BarChart.h"

#include "history/TextPadding.h"
#include "platform/font/BitmapFont.h"

namespace zemplor {

void TextWriter::Write(int x, int y, std::string_view text)
{
    m_dc.text_out(x, y, text);
    if (m_log) {
        const gfx::BitmapFont& font = m_dc.font();
        m_log->push_back({gfx::Rect::from_size(x, y, font.text_width(text), font.height()), std::string(text), m_dc.text_color()});
    }
}

void TextWriter::Write(int x, int y, std::string_view text, gfx::Color color)
{
    m_dc.set_text_color(color);
    Write(x, y, text);
}

void DrawNumberLabels(TextWriter& out, const AreaDivision& columns, gfx::Color color, int highlighted, gfx::Color highlight,
                      int first_number)
{
    for (int n = 1; n <= columns.count; ++n) {
        // `highlighted` is compared with the column n, not with the printed number: with
        // first_number 0, highlighted 4 marks the label 3.
        out.dc().set_text_color(n == highlighted ? highlight : color);
        std::string text = NumberText(n + first_number - 1, 2);
        int x = LabelX(columns, n);
        out.Write(x, LabelTop, std::string_view(text).substr(0, 1));
        out.Write(x, LabelSecondTop, std::string_view(text).substr(1, 1));
    }
}

} // namespace zemplor
