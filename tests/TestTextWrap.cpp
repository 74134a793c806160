/*
 * Runs the word wrapper over hand-made texts and over the text controls of the program's dialogs,
 * with widths in pixels of the system font. The hand-made cases mostly fix the exact lines; the
 * dialog texts are held to properties instead: nothing lost, no line of several words too wide, no
 * line that had room for one more word. By default a word wider than the line stays whole and
 * sticks out; with LongWords::Break it is cut into pieces that fit, down to a single character.
 */
#include "platform/ui/TextWrap.h"
#include "resources/Dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const gfx::BitmapFont& Font() { return gfx::BitmapFont::system(); }

// Measures in the same font that is handed to WrapText, so a case can set its limit to the very
// pixel.
int W(std::string_view text) { return Font().text_width(text); }

} // namespace

TEST(TextWrap, BreaksAtBlanksOnly)
{
    struct Case {
        const char* name;
        std::string_view text;
        int width;
        Lines lines;
    };
    // The limit is inclusive: at W("Past 6 Weeks") the text stays on one line, and one pixel less
    // moves "Weeks" down. Width 0 still makes progress, because a line takes at least one word.
    const Case cases[] = {
        {"empty", "", 100, {}},
        {"blanks only", "   ", 100, {}},
        {"exactly fits", "Past 6 Weeks", W("Past 6 Weeks"), {"Past 6 Weeks"}},
        {"one pixel short", "Past 6 Weeks", W("Past 6 Weeks") - 1, {"Past 6", "Weeks"}},
        {"blanks at the break are dropped", "Past   6   Weeks", W("Past   6"), {"Past   6", "Weeks"}},
        {"blanks inside a line are kept", "Regular Numbers/ Powerball", 1000, {"Regular Numbers/ Powerball"}},
        {"leading blanks of the text are kept", "  100 Draws", 1000, {"  100 Draws"}},
        {"trailing blanks are not a line", "About ", 1000, {"About"}},
        {"no break inside a word or at a hyphen", "Time-Period", W("Time-"), {"Time-Period"}},
        {"a word wider than the width stands alone", "a Correlation b c", W("Correlation") - 5,
         {"a", "Correlation", "b c"}},
        {"zero width: one word a line", "1 Draw Ahead,8 Draws", 0, {"1", "Draw", "Ahead,8", "Draws"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::WrapText(Font(), c.text, c.width), c.lines);
    }
}

TEST(TextWrap, LinesAreGreedyAndLoseNoText)
{
    // Over every help text at several widths: joining the lines gives the text back (the texts
    // have single blanks), no line but a lone word is too wide, and no line could have taken the
    // next word.
    for (const auto& dialog : zemplor::resources::AllDialogs()) {
        for (const auto& control : dialog.controls) {
            if (control.kind != ui::ControlKind::Text)
                continue;
            for (int width : {40, 150, 287, 400, 2000}) {
                SCOPED_TRACE(std::string(control.text) + " @" + std::to_string(width));
                const auto lines = ui::WrapText(Font(), control.text, width);
                ASSERT_FALSE(lines.empty());
                std::string joined;
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    joined += (i ? " " : "") + lines[i];
                    // A line without a blank is a lone word, which may stick out, so only lines of
                    // several words are held to the width.
                    if (lines[i].find(' ') != std::string::npos) {
                        EXPECT_LE(W(lines[i]), width) << lines[i];
                    }
                    if (i + 1 < lines.size()) {
                        // When the next line is a single word, find gives npos and substr takes
                        // the whole line.
                        const std::string next_word = lines[i + 1].substr(0, lines[i + 1].find(' '));
                        EXPECT_GT(W(lines[i] + " " + next_word), width) << lines[i];
                    }
                }
                EXPECT_EQ(joined, control.text);
            }
        }
    }
}

TEST(TextWrap, AWordWiderThanTheWidthCanBeBroken)
{
    const std::string long_word(300, 'm');
    struct Case {
        const char* name;
        std::string text;
        int width;
    };
    const Case cases[] = {
        {"one long word", long_word, 100},
        {"a long word between short ones", "File " + long_word + " could not be read", 120},
        {"a path without blanks", "/home/user/.local/share/zemplor/games/powerball-1992/draws.txt", 90},
        {"narrower than one character", "abc def", 3},
        {"zero width", "ab", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = ui::WrapText(Font(), c.text, c.width, ui::LongWords::Break);
        ASSERT_FALSE(lines.empty());
        std::string joined;
        for (const auto& line : lines) {
            ASSERT_FALSE(line.empty());
            // Too wide only where one character alone is.
            if (line.size() > 1) {
                EXPECT_LE(W(line), c.width) << line;
            }
            joined += line;
        }
        // Blanks are left out on both sides: a break at a blank drops it and a cut inside a word
        // drops nothing, so the joined lines can't be compared with the text directly.
        std::string without_blanks;
        for (char ch : c.text)
            if (ch != ' ')
                without_blanks += ch;
        std::string joined_without_blanks;
        for (char ch : joined)
            if (ch != ' ')
                joined_without_blanks += ch;
        EXPECT_EQ(joined_without_blanks, without_blanks); // nothing lost
    }
    // Text that fits is wrapped as without breaking.
    for (const auto& dialog : zemplor::resources::AllDialogs()) {
        for (const auto& control : dialog.controls) {
            if (control.kind == ui::ControlKind::Text) {
                EXPECT_EQ(ui::WrapText(Font(), control.text, 287, ui::LongWords::Break), ui::WrapText(Font(), control.text, 287));
            }
        }
    }
    // The pieces of a broken word are as long as fit; the last one takes the words after it.
    const std::string ten(10, 'm');
    // At the width of ten m's, "a" stands alone because the long word starts on a line of its own.
    // Its 22 letters go 10, 10 and 2, and the remaining "mm" has room for "b".
    EXPECT_EQ(ui::WrapText(Font(), "a " + ten + ten + "mm b", W(ten), ui::LongWords::Break),
              (Lines {"a", ten, ten, "mm b"}));
}
