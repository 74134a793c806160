#pragma once

#include "platform/font/BitmapFont.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// What becomes of a word wider than the width.
enum class LongWords {
    Overhang, // it stands on a line of its own and overhangs, as a static text of a dialog shows it
    Break,    // it is broken between characters into lines that fit (at least one character a line)
};

// Breaks text into lines no wider than width_px, at blanks only, as a word-breaking static text
// does. The blanks at a break are dropped; blanks inside a line and before the first word are
// kept. A word wider than width_px stands on a line of its own (and overhangs), or is broken
// (LongWords::Break). Text of blanks only gives no lines.
std::vector<std::string> WrapText(const gfx::BitmapFont& font, std::string_view text, int width_px,
                                  LongWords long_words = LongWords::Overhang);

} // namespace ui
