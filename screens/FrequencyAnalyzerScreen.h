#pragma once

#include "screens/BarChart.h"
#include "screens/ScreenType.h"

namespace zemplor {

// The Frequency Analyzer: how often each number was drawn in the chosen period, one bar per
// number on an axis that starts at the lowest count.
namespace frequency_analyzer {

void Open(Program& program);
void Paint(gfx::DeviceContext& dc, Program& program);
// The paint step, noting every text it writes in `log` (when not null).
void PaintWithTexts(gfx::DeviceContext& dc, Program& program, TextLog* log);

} // namespace frequency_analyzer

const ScreenType& FrequencyAnalyzerType();

} // namespace zemplor
