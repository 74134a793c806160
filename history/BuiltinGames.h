#pragma once

#include "history/DrawCalendar.h"
#include "history/DrawRecord.h"
#include "history/Game.h"

#include <span>
#include <string_view>

namespace zemplor {

// A game that ships with the program and its history up to the day it was built: the drawings
// and, for every game but the default one, the date of each.
struct BuiltinGame {
    const Game* game;
    std::span<const DrawRecord> draws;
    std::span<const CivilDate> dates; // empty for the default game, whose dates follow from the index
};

// The default game first, then the later formats in the order they were played.
[[nodiscard]] std::span<const BuiltinGame> BuiltinGames();
// Null when no built-in game has that id.
[[nodiscard]] const BuiltinGame* FindBuiltinGame(std::string_view id);

} // namespace zemplor
