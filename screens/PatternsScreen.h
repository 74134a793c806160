#pragma once

#include "screens/ScreenType.h"

namespace zemplor {

// The Patterns screen (ScreenState 6): the marks of the two-year rows, one column per drawing
// and one row per number; a click on a row makes its number the tested one.
[[nodiscard]] const ScreenType& PatternsType();

void PatternsOpen(Program& program);
// The fixed parts, then PatternsUpdate.
void PatternsPaint(gfx::DeviceContext& dc, Program& program);
// CM_PATTERNS_UPDATE: applies a pending click, then redraws heading, indicated number and grid.
void PatternsUpdate(gfx::DeviceContext& dc, Program& program);
// Left button: a click on the grid rows becomes the pending click y; returns CM_PATTERNS_UPDATE.
int PatternsMouse(Program& program, gfx::Point at, MouseButton button);

} // namespace zemplor
