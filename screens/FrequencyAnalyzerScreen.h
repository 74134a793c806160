#pragma once

#include "screens/ScreenType.h"

namespace zemplor {

// The Frequency Analyzer: how often each number was drawn in the chosen period, as 45 bars on an
// axis that starts at the lowest count.
namespace frequency_analyzer {

void Open(Program& program);
void Paint(gfx::DeviceContext& dc, Program& program);

} // namespace frequency_analyzer

const ScreenType& FrequencyAnalyzerType();

} // namespace zemplor
