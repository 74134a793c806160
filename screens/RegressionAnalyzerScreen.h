#pragma once

#include "screens/BarChart.h"
#include "screens/ScreenType.h"

namespace zemplor {

// The Regression Analyzer: frequency, regression factor and correlation of the tested number over
// five periods, and a graph of its drawings with the five regression lines.
namespace regression_analyzer {

void Open(Program& program);
void Paint(gfx::DeviceContext& dc, Program& program);
// The paint step, noting every text it writes in `log` (when not null).
void PaintWithTexts(gfx::DeviceContext& dc, Program& program, TextLog* log);

} // namespace regression_analyzer

const ScreenType& RegressionAnalyzerType();

} // namespace zemplor
