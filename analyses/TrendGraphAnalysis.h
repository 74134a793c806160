#pragma once

#include "analyses/Selection.h"
#include "history/History.h"
#include "platform/gfx/Point.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zemplor {

// The grid of the Trend Graph: a line every 18 pixels above and below the zero line, labelled
// +1..+9 and -1..-9, so that a level is read in these units.
inline constexpr int TrendPixelsPerUnit = 18;

// The frequency trend of the tested number from the start drawing on: one point per drawing,
// rising steeply when the number is drawn and sinking a little when it is not, so that a number
// drawn exactly as often as chance gives it stays on the zero line (y = 220) on average.
struct TrendGraphAnalysis {
    int start = 0;  // the start drawing
    int span = 0;   // drawings from the start to the latest, both included
    int last = 0;   // the last drawing plotted: at most 600 from the start
    int kind = Regular;
    int tested = 1;
    double up = 0;   // change of y for a drawing that holds the tested number (negative: rises)
    double down = 0; // change of y for one that does not
    std::vector<gfx::Point> points; // the line runs from (7, 220) through these
    // Drawing by drawing, as plotted: whether it holds the tested number, and the line's height
    // above the zero line in pixels before it is rounded to one (220 - y).
    std::vector<std::uint8_t> drawn;
    std::vector<double> levels;
    std::string span_text;
    std::string from_text;
    std::string to_text;
    std::string number_text; // the tested number in two characters
    std::string heading;
};

// The start drawing is DrawCursor; the line stops at the latest drawing of the history.
[[nodiscard]] TrendGraphAnalysis AnalyzeTrendGraph(const History& history, const Selection& state);

} // namespace zemplor
