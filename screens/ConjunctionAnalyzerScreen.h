#pragma once

#include "screens/BarChart.h"
#include "screens/ScreenType.h"

namespace zemplor {

// The Conjunction Analyzer: how often each other number came with the tested number, which the
// user picks by clicking on the chart.
namespace conjunction_analyzer {

void Open(Program& program);
void Paint(gfx::DeviceContext& dc, Program& program);
// The paint step, noting every text it writes in `log` (when not null).
void PaintWithTexts(gfx::DeviceContext& dc, Program& program, TextLog* log);
// Left button: keeps the press as the pending click and repaints the chart when it fell in the
// chart area; any other press clears the pending click.
int Mouse(Program& program, gfx::Point at, MouseButton button);

} // namespace conjunction_analyzer

const ScreenType& ConjunctionAnalyzerType();

} // namespace zemplor
