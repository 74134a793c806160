#pragma once

#include "history/DrawCalendar.h"
#include "history/DrawLineFormat.h"
#include "history/DrawRecord.h"
#include "history/Game.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zemplor {

// One line of a game's history in the layout of the built-in data, read with the game's ranges
// and schedule:
//     YYYY-MM-DD r1 r2 r3 r4 r5 bonus
struct GameDraw {
    CivilDate date;
    DrawRecord record;
};

using GameLineResult = std::variant<GameDraw, DrawLineError>;

// Checks everything one line can tell: the date is real, on or after the game's first drawing
// and a draw day of its schedule; five different regular numbers in 1..regular_max and a bonus
// number in 1..bonus_max.
[[nodiscard]] GameLineResult ParseGameDrawLine(const Game& game, std::string_view line);
// The numbers of a record for this game: empty when good, else the reason.
[[nodiscard]] std::string CheckGameNumbers(const Game& game, const DrawRecord& record);

// A whole history file of a game: every drawing from the game's first draw day on, each on the
// next draw day after the one before. Blank lines and '#' notes are skipped.
struct GameHistoryText {
    std::vector<DrawRecord> draws;
    std::vector<CivilDate> dates;
    int error_line = 0; // the line of the first fault, 1-based; 0 when the text is good
    std::string error;  // its reason; empty when the text is good
    [[nodiscard]] bool ok() const { return error.empty(); }
};
[[nodiscard]] GameHistoryText ReadGameHistoryText(const Game& game, std::string_view text);

} // namespace zemplor
