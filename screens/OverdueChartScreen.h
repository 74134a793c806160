#pragma once

#include "screens/BarChart.h"
#include "screens/ScreenType.h"

namespace zemplor {

// The 'OVERDUE' Chart: every number rated from 0 (hot) to 10 (cold, overdue) as a bar.
namespace overdue_chart {

void Open(Program& program);
void Paint(gfx::DeviceContext& dc, Program& program);
// The paint step, noting every text it writes in `log` (when not null).
void PaintWithTexts(gfx::DeviceContext& dc, Program& program, TextLog* log);

} // namespace overdue_chart

const ScreenType& OverdueChartType();

} // namespace zemplor
