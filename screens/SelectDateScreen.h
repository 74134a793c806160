#pragma once

#include "platform/gfx/DeviceContext.h"
#include "screens/Program.h"
#include "screens/ScreenType.h"

#include <span>
#include <string>

namespace zemplor {

// The three calendar screens on which a drawing is chosen before a second-level screen opens:
// Frequency Chart (ScreenState 5), data entry (7) and Trend Graph (8).
const ScreenType& FrequencyChartSelectType();
const ScreenType& EntrySelectType();
const ScreenType& TrendGraphSelectType();

// The openings: ScreenState and the cursor. Screens 5 and 8 move over the whole archive
// (DrawLimit = DrawCount); screen 7 over the two-year rows 1..NextRow(), NextRow() being the slot of the
// drawing still to be entered.
void OpenFrequencyChartSelect(Program& program);
void OpenEntrySelect(Program& program);
void OpenTrendGraphSelect(Program& program);

// "'Powerball' Lottery Numbers Drawn on:" with the game's name, and its x: another name than
// Powerball stands with its middle where the default one has it.
struct CalendarHeading {
    int x;
    std::string text;
};
[[nodiscard]] CalendarHeading CalendarHeadingOf(const Game& game);

// The fixed part: outlines, prompt, grid, number boxes and weekday heading.
void CalendarFrame(gfx::DeviceContext& dc, Program& program);
// The paint step of all three: the frame, then the calendar update.
void SelectDatePaint(gfx::DeviceContext& dc, Program& program);

// The move commands 1021..1026, 301..304 and 401..404, clamped to the screen's range. True when
// the command belongs to the screen in front: the caller then sends CM_CALENDAR_UPDATE, also when
// the cursor stayed where it was. False, changing nothing, when a second-level screen is open
// (ScreenState 11 or more) or the screen has no such command.
bool MoveDrawCursor(Program& program, int command);

// The menu items that proceeding (1020) greys on screen 5, 7 or 8 and that returning from the
// second-level screen enables again; empty for any other screen.
[[nodiscard]] std::span<const int> ItemsGreyedOnProceed(int screenState);

} // namespace zemplor
