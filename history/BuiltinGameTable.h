#pragma once

#include "history/DrawRecord.h"
#include "history/Game.h"

#include <span>
#include <string_view>

namespace zemplor {

// The formats that ship with the program, the default game first: ids, names, ranges and
// schedules. The build-time generator checks each one's data/games/ID.txt against it, and the
// catalog of built-in games pairs it with the history generated from those files.
[[nodiscard]] std::span<const Game> BuiltinGameFormats();

// The histories generated from data/games/ at build time, one per format after the default
// game (whose history is BuiltinDraws()), in the order of BuiltinGameFormats().
struct GeneratedGameHistory {
    std::string_view id;
    std::span<const DrawRecord> draws;
    std::span<const CivilDate> dates;
};
[[nodiscard]] std::span<const GeneratedGameHistory> GeneratedGameHistories();

} // namespace zemplor
