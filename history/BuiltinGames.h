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

// Where the built-in histories of other lotteries come from, as their licences ask to say it
// (the whole account in data/README.md and the package's copyright file).
inline constexpr std::string_view BuiltinDataNotice =
    "Built-in histories of other lotteries: the published results of their drawings, reformatted.\n"
    "UK Lotto, Lotto Max since 2026 and the drawings from 2024 of Lotto 6/49 and Lotto Max 2019:\n"
    "  Data: lottochaos.com, licensed under CC BY 4.0 (https://creativecommons.org/licenses/by/4.0/).\n"
    "EuroMillions since 2016 and Lotto 6aus49: Copyright (c) 2026 Christoph Obernosterer, MIT licence.\n"
    "Lotto 6/49 and Lotto Max to May 2024: Copyright (c) 2024 lotto88ai, MIT licence.\n";

// The default game first, then the later formats in the order they were played.
[[nodiscard]] std::span<const BuiltinGame> BuiltinGames();
// Null when no built-in game has that id.
[[nodiscard]] const BuiltinGame* FindBuiltinGame(std::string_view id);

} // namespace zemplor
