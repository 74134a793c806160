#pragma once

#include "platform/ui/Menu.h"
#include "screens/Program.h"

namespace zemplor {

class AnalyzerWindow;

// A screen's menu for the game: the "Number to Test" pop-up holds the game's regular numbers,
// and those above the bonus range are greyed while the bonus kind is shown; a text that names
// the PowerBall names the game's bonus number.
void FitMenuToGame(ui::Menu& menu, const Program& program);
// Labels the items 601.. with the numbers of the kind shown, enables those of the kind and greys
// the rest of the game's.
void GreyNumbersOutsideKind(ui::Menu& menu, const Program& program);

// The one command table of every screen. True when the command was taken by `screen`.
bool HandleCommand(AnalyzerWindow& screen, int id);

} // namespace zemplor
