#pragma once

#include "analyses/AreaDivision.h"
#include "analyses/Selection.h"
#include "history/History.h"

#include <array>
#include <string>
#include <vector>

namespace zemplor {

// One pass of the vertical axis that draws: a tick `rise` pixels above the base line (at
// y = 355 - rise) for `count`, long and labelled when count is a multiple of the step.
struct FrequencyChartTick {
    int rise = 0;
    int count = 0;
    bool labelled = false;
};

// The bar of one number: a purple line from (x, 355) up to (x, top); top is 356 for a stub.
struct FrequencyChartBar {
    int x = 0;
    int height = 0;
    int top = 0;
    bool guide = false; // the dotted line from the axis to the top (counts above the base)
};

// How often each number was drawn from Day One up to and including the end drawing, scaled so
// that the base count gets no bar and the highest a bar of 331 pixels.
struct FrequencyChartAnalysis {
    int end_draw = 0;
    int kind = Regular;
    int numbers = 0;                                    // the kind's numbers: 1..numbers
    AreaDivision columns;                               // their columns on the chart
    std::array<int, HighestRegularMax + 1> counts {};   // [1..numbers]
    int max = 0;                   // at least 1
    int min = 0;                   // the smallest count
    // The count at the foot of the axis: min, or max - 1 when every number has the same count
    // (there is no spread to scale then, so every bar stands a full count high).
    int base = 0;
    double scale = 0;              // pixels per count, at least 0.1
    int step = 1;                  // label interval in counts
    std::vector<FrequencyChartTick> ticks; // in drawing order, upward
    std::array<FrequencyChartBar, HighestRegularMax + 1> bars {}; // [1..numbers]
    std::string heading;
    int heading_x = 0;
    std::string from_text; // the date of Day One
    std::string to_text;   // the count text of the end drawing ("(0 Draws)" before the first one)
};

// The end drawing is DrawCursor (kept within the archive); NumberKind picks the numbers counted.
[[nodiscard]] FrequencyChartAnalysis AnalyzeFrequencyChart(const History& history, const Selection& state);

} // namespace zemplor
