#pragma once

#include "platform/font/BitmapFont.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Breaks text into lines no wider than width_px, at blanks only, as a word-breaking static text
// does. The blanks at a break are dropped; blanks inside a line and before the first word are
// kept. A word wider than width_px stands on a line of its own (and overhangs). Text of blanks
// only gives no lines.
std::vector<std::string> WrapText(const gfx::BitmapFont& font, std::string_view text, int width_px);

} // namespace ui
