#pragma once

#include "screens/ScreenType.h"

namespace zemplor {

// The main screen, the first of every run.
const ScreenType& MainScreenType();
// The screen a main-screen button (1000..1009) opens, or null.
const ScreenType* ScreenForButton(int id);
// The second-level screen a select-date screen's proceed button opens, or null.
const ScreenType* ScreenForProceed(int screen_state);
// The screen a main-screen Tools item (1201..) opens, or null.
const ScreenType* ScreenForTool(int id);

} // namespace zemplor
