#pragma once

#include "screens/BarChart.h"
#include "screens/ScreenType.h"

namespace zemplor {

// "Is It Chance?": the counts of the kind and period as bars with the band a fair drawing keeps
// them in (at the level adjusted for testing every number), the numbers outside it marked, the
// verdict of each test in words and the scorecard of the picking rules.
[[nodiscard]] const ScreenType& ChanceScreenType();

namespace chance_screen {

void Open(Program& program);
void Paint(gfx::DeviceContext& dc, Program& program);
// The paint, noting every text it writes in `log` when given one.
void PaintWithTexts(gfx::DeviceContext& dc, Program& program, TextLog* log);

// The chart's frame, client pixels: the bars stand on the bottom.
inline constexpr gfx::Rect ChartFrame {40, 24, 630, 200};

} // namespace chance_screen

} // namespace zemplor
