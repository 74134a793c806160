#pragma once

#include "history/Game.h"
#include "screens/ScreenType.h"

#include <string>

namespace zemplor {

// The program's name for a game, its main screen's caption and its window's title: the default
// game's "'Powerball' Zemplor"; another built-in format's with its first year, "'Powerball 2015'
// Zemplor", "'Mega Millions 2025' Zemplor"; a user's game's with its name, "'Lucky for Life'
// Zemplor".
[[nodiscard]] std::string ProgramTitle(const Game& game);

// The main screen of a game: MainScreenType() with the game's caption. The default game's is
// MainScreenType() itself.
[[nodiscard]] const ScreenType& MainScreenTypeFor(const Game& game);

} // namespace zemplor
