#pragma once

#include "analyses/BarLayout.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/DeviceContext.h"

namespace zemplor {

// The labels 1 to 45, two characters each (a blank before 1 to 9), one character per text output:
// the first at (13n + 35, 363), the second at (13n + 35, 376). Number `highlighted` (0: none) is
// written in `highlight`, the others in `color`.
void DrawNumberLabels(gfx::DeviceContext& dc, gfx::Color color, int highlighted = 0, gfx::Color highlight = {});

} // namespace zemplor
