#pragma once

#include "platform/gfx/DeviceContext.h"
#include "screens/BarChart.h"
#include "screens/Program.h"
#include "screens/ScreenType.h"

namespace zemplor {

// "Frequency Chart" (ScreenState 11), opened over its select-date screen: one bar per number of
// its count from Day One to the selected drawing.
const ScreenType& FrequencyChartType();

void OpenFrequencyChart(Program& program);
void FrequencyChartPaint(gfx::DeviceContext& dc, Program& program);
// The paint step, noting every text it writes in `log` (when not null).
void FrequencyChartPaintWithTexts(gfx::DeviceContext& dc, Program& program, TextLog* log);

} // namespace zemplor
