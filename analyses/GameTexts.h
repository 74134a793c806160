#pragma once

#include "history/Game.h"

#include <string>
#include <string_view>

namespace zemplor {

// Texts of the screens that name the game or its bonus number. The default game's texts are the
// ones the screens have always shown; any other game's say its own names.

// "  Regular Numbers  " or "<bonus name> Numbers": the heading of a screen that shows one kind
// of number. Either is padded with blanks on both sides until, written at the same place, it
// covers the ink of the other ("PowerBall Numbers" needs no padding).
[[nodiscard]] std::string NumbersHeading(const Game& game, int number_kind);

// text with every "PowerBall" replaced by the game's bonus name.
[[nodiscard]] std::string WithBonusName(std::string_view text, const Game& game);

// text with every "Powerball" replaced by the game's name.
[[nodiscard]] std::string WithGameName(std::string_view text, const Game& game);

// Adds blanks on the left and right in turn (left first) while the text is narrower than
// `width` pixels of the system font.
[[nodiscard]] std::string WidenedTo(std::string text, int width);

// The pixel width of a text of the system font without its trailing blanks: how far its ink reaches.
[[nodiscard]] int InkWidth(std::string_view text);

} // namespace zemplor
