#pragma once

#include "platform/gfx/DeviceContext.h"
#include "screens/BarChart.h"
#include "screens/Program.h"
#include "screens/ScreenType.h"

namespace zemplor {

// "Trend Graph" (ScreenState 12), opened over its select-date screen: the trend of the tested
// number from the selected drawing on.
const ScreenType& TrendGraphType();

void OpenTrendGraph(Program& program);
void TrendGraphPaint(gfx::DeviceContext& dc, Program& program);
// The paint step, noting every text it writes in `log` (when not null).
void TrendGraphPaintWithTexts(gfx::DeviceContext& dc, Program& program, TextLog* log);

} // namespace zemplor
