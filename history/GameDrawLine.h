#pragma once

#include "history/DrawCalendar.h"
#include "history/DrawLineFormat.h"
#include "history/DrawRecord.h"
#include "history/Game.h"

#include <string>
#include <string_view>
#include <vector>

namespace zemplor {

// A whole history file of a game, in the layout of the built-in data, each line read by
// ParseDrawLine with the game's ranges and draw days: every drawing from the game's first draw
// day on, each on the next draw day after the one before. Blank lines and '#' notes are skipped.
struct GameHistoryText {
    std::vector<DrawRecord> draws;
    std::vector<CivilDate> dates;
    int error_line = 0; // the line of the first fault, 1-based; 0 when the text is good
    std::string error;  // its reason; empty when the text is good
    [[nodiscard]] bool ok() const { return error.empty(); }
};
[[nodiscard]] GameHistoryText ReadGameHistoryText(const Game& game, std::string_view text);

} // namespace zemplor
