#pragma once

#include "analyses/Selection.h"
#include "history/ArchiveTable.h"
#include "history/History.h"
#include "platform/gfx/Rect.h"

#include <array>
#include <string>

namespace zemplor {

// Counter g (0..98) counts gaps of exactly g drawings; counter 99 gaps of 99 drawings or more.
inline constexpr int SkipCounters = 100;
using SkipGaps = std::array<int, SkipCounters>;

// Drawings in a time period (1..6): the weeks of periods 1 to 5 at the schedule's draws a week,
// at most the archive; the whole archive for 6.
[[nodiscard]] int SkipPeriodLength(int time_period, int draw_count, int draws_per_week);

// The gaps between the drawings of `tested` (among the five regular numbers, or the PowerBall
// number), counting the gaps that close inside the last N drawings of the period and, when the
// latest drawing does not hold the number, the run since its last occurrence.
[[nodiscard]] SkipGaps CountSkipGaps(const ArchiveTable& archive, int number_kind, int tested, int time_period,
                                     int draws_per_week, const Game& game = DefaultGame());

// The cell of a table row a (tens) and column b (units), both 0..9.
struct SkipCell {
    gfx::Point text;  // top-left of the count's text
    gfx::Rect clear;  // the light-grey box that clears the cell first
};
[[nodiscard]] SkipCell SkipCellAt(int a, int b);

// The labels of the periods 1..6 at [1..6], written in turns at one place. A history whose periods
// hold 208, 104, 52, 26 and 12 drawings from April 22, 1992 has the labels it always had; any other
// names its own counts ("  Past 2 Years - 312 Draws") and first drawing, each padded to cover the others.
[[nodiscard]] std::array<std::string, 7> SkipPeriodLabels(const History& history);

// Everything CM_SKIP_TABLE_UPDATE draws.
struct SkippingHabitAnalysis {
    SkipGaps gaps {};
    std::array<std::string, SkipCounters> cell_texts; // three characters, empty for a count of 0
    std::string tested_text;     // four characters: two for the number, two blanks
    std::string heading;         // "PowerBall Numbers" or "  Regular Numbers  " (the game's bonus name)
    std::string period_label;
    std::string draw_count_text; // the count before the period-6 label, empty otherwise
};

[[nodiscard]] SkippingHabitAnalysis AnalyseSkippingHabit(const History& history, const Selection& state);

} // namespace zemplor
