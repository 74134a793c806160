#pragma once

#include "screens/ScreenType.h"

namespace zemplor {

// The Random Numbers Generator (ScreenState 10): RandomSet in ascending order as five large
// coloured digit boxes. Its button 1019 draws a new set (GenerateRandomSet) and repaints.
[[nodiscard]] const ScreenType& RandomGeneratorType();

void RandomGeneratorOpen(Program& program);
// Sorts RandomSet in place, then draws it.
void RandomGeneratorPaint(gfx::DeviceContext& dc, Program& program);

} // namespace zemplor
