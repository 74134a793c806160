#pragma once

#include "screens/ScreenType.h"

namespace zemplor {

// The 'OVERDUE' Chart: every number rated from 0 (hot) to 10 (cold, overdue) as a bar.
namespace overdue_chart {

void Open(Program& program);
void Paint(gfx::DeviceContext& dc, Program& program);

} // namespace overdue_chart

const ScreenType& OverdueChartType();

} // namespace zemplor
