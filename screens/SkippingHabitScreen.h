#pragma once

#include "screens/ScreenType.h"

namespace zemplor {

// The Skipping Habit Table (ScreenState 9): how many drawings the tested number skipped between
// two of its drawings, by gap length 0 to 98 and 99 or more, in a 10 x 10 table.
[[nodiscard]] const ScreenType& SkippingHabitType();

void SkippingHabitOpen(Program& program);
// The fixed table, then SkippingHabitUpdate.
void SkippingHabitPaint(gfx::DeviceContext& dc, Program& program);
// CM_SKIP_TABLE_UPDATE: counts afresh and redraws the counts, tested number, heading and period.
void SkippingHabitUpdate(gfx::DeviceContext& dc, Program& program);

} // namespace zemplor
