#pragma once

#include "platform/gfx/Rect.h"
#include "screens/ProgramState.h"
#include "screens/ScreenType.h"

namespace zemplor {

// Whether a client pixel of a screen may still show an earlier paint after a shared command: the
// Regression Analyzer's regression lines and the Trend Graph's line are cut only by the window, so
// they may run outside the chart area that the command repaints, and what an earlier paint left
// there stays until the screen is painted whole.
[[nodiscard]] inline bool MayKeepAnEarlierPaint(int screen_state, gfx::Point client)
{
    return (screen_state == TrendGraphScreen || screen_state == RegressionAnalyzerScreen) && !ChartArea.contains(client);
}

} // namespace zemplor
