#pragma once

#include "screens/ScreenType.h"

namespace zemplor {

// The Regression Analyzer: frequency, regression factor and correlation of the tested number over
// five periods, and a graph of its drawings with the five regression lines.
namespace regression_analyzer {

void Open(Program& program);
void Paint(gfx::DeviceContext& dc, Program& program);

} // namespace regression_analyzer

const ScreenType& RegressionAnalyzerType();

} // namespace zemplor
