#pragma once

#include "history/History.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace zemplor {

// Grid of the Patterns screen: one column per two-year row r (1..208), one row per number v (1..45).
[[nodiscard]] constexpr int PatternsColumnX(int r) { return 3 * r + 5; }
// A mark: the filled box (3r + 5, 7v + 18)-(3r + 6, 7v + 24) with a 1-pixel border, which shows as
// a vertical line 1 pixel wide and 6 pixels tall.
[[nodiscard]] constexpr gfx::Rect PatternsMarkBox(int r, int v)
{
    return {PatternsColumnX(r), 7 * v + 18, PatternsColumnX(r) + 1, 7 * v + 24};
}

// Clicks between these y (inclusive) pick a number; the x does not matter.
inline constexpr int PatternsClickTop = 24;
inline constexpr int PatternsClickBottom = 338;

// The number whose row a click at y hits: the pixel row just above each mark belongs to the mark's
// number. nullopt outside PatternsClickTop..PatternsClickBottom.
[[nodiscard]] std::optional<int> PatternsNumberAtY(int y);

struct PatternsMark {
    int row;      // TwoYearTable row, the grid column
    int number;   // 1..45, the grid row
    gfx::Color color;
};

// Everything CM_PATTERNS_UPDATE draws.
struct PatternsAnalysis {
    std::string heading;   // "PowerBall Numbers" or "  Regular Numbers  "
    std::string indicated; // the tested number in three characters
    // Column by column: first the cells of the kind not shown, in light grey (they wipe a former
    // display of that kind), then the marks of the shown kind, red for the tested number, else black.
    std::vector<PatternsMark> marks;
};

[[nodiscard]] PatternsAnalysis AnalysePatterns(const History& history, int number_kind, int tested_number);

} // namespace zemplor
