#pragma once

#include "screens/ScreenType.h"

namespace zemplor {

// The Conjunction Analyzer: how often each other number came with the tested number, which the
// user picks by clicking on the chart.
namespace conjunction_analyzer {

void Open(Program& program);
void Paint(gfx::DeviceContext& dc, Program& program);
// Left button: keeps the press as the pending click and repaints the chart when it fell in the
// chart area; any other press clears the pending click.
int Mouse(Program& program, gfx::Point at, MouseButton button);

} // namespace conjunction_analyzer

const ScreenType& ConjunctionAnalyzerType();

} // namespace zemplor
