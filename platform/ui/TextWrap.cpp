#include "platform/ui/TextWrap.h"

#include <algorithm>

namespace ui {

std::vector<std::string> WrapText(const gfx::BitmapFont& font, std::string_view text, int width_px, LongWords long_words)
{
    std::vector<std::string> lines;
    const std::size_t n = text.size();
    std::size_t line_start = 0; // the first line keeps its leading blanks
    std::size_t line_end = 0;   // end of the last word on the line; == line_start: no word yet
    std::size_t pos = 0;
    while (true) {
        std::size_t word_start = pos;
        while (word_start < n && text[word_start] == ' ')
            ++word_start;
        if (word_start == n)
            break;
        std::size_t word_end = word_start;
        while (word_end < n && text[word_end] != ' ')
            ++word_end;

        const bool line_has_word = line_end > line_start;
        if (!line_has_word && line_start > 0)
            line_start = word_start; // a broken word ended the last line: the blanks after it are the break
        if (line_has_word && font.text_width(text.substr(line_start, word_end - line_start)) > width_px) {
            lines.emplace_back(text.substr(line_start, line_end - line_start));
            line_start = word_start;
        }
        if (long_words == LongWords::Break) {
            // Whole lines off the front of a word too wide for one, each as many characters as
            // fit; the rest of the word begins the next line.
            for (;;) {
                int width = 0;
                std::size_t fit = line_start;
                while (fit < word_end && width + font.char_width(static_cast<unsigned char>(text[fit])) <= width_px)
                    width += font.char_width(static_cast<unsigned char>(text[fit++]));
                if (fit == word_end)
                    break;
                // Not even one character of the word fits: one a line.
                const std::size_t first_char = std::max(line_start, word_start);
                if (fit <= first_char)
                    fit = first_char + 1;
                lines.emplace_back(text.substr(line_start, fit - line_start));
                line_start = fit;
                if (fit == word_end)
                    break;
            }
        }
        line_end = word_end;
        pos = word_end;
    }
    if (line_end > line_start)
        lines.emplace_back(text.substr(line_start, line_end - line_start));
    return lines;
}

} // namespace ui
