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

// A text written for the 1992 game with its bonus name in another game: "PowerBall" becomes the
// bonus name, and "PowerB", the name cut to fit a narrow button, the bonus name cut to the same
// width (whole words, then the first letter of the next: "Mega B"). A name too long for the text
// to fit in max_width pixels is cut so that it fits.
[[nodiscard]] std::string BonusText(std::string_view text, const Game& game, int max_width = 1 << 20);
// The bonus name cut to at most `width` pixels of the system font: whole words (a word also starts
// at a capital letter inside a name, as "Ball" in "PowerBall"), then the first letter of the next
// one; a first word too long alone keeps the letters that fit.
[[nodiscard]] std::string ShortBonusName(std::string_view name, int width);

// text with every "Powerball" replaced by the game's name.
[[nodiscard]] std::string WithGameName(std::string_view text, const Game& game);

// text with "'Powerball' Zemplor", the program's name, naming the game instead: "About 'Mega
// Millions' Zemplor".
[[nodiscard]] std::string WithProgramName(std::string_view text, const Game& game);

// A text of the help dialogs and the About box, written for the 1992 game, as another game says
// it: its name ("'Mega Millions' Lottery", "'Mega Millions' Zemplor"), its bonus number ("Mega
// Ball Numbers"), its first drawing (first_date, "Tuesday April 8, 2025") and the drawings of its
// two years ("up to 312 Draws Back"). The default game's texts stay as they are.
[[nodiscard]] std::string GameHelpText(std::string_view text, const Game& game, std::string_view first_date, int two_year_draws);

// Adds blanks on the left and right in turn (left first) while the text is narrower than
// `width` pixels of the system font.
[[nodiscard]] std::string WidenedTo(std::string text, int width);

// The pixel width of a text of the system font without its trailing blanks: how far its ink reaches.
[[nodiscard]] int InkWidth(std::string_view text);

} // namespace zemplor
