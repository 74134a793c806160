/*
 * Builds the texts around the bar charts from the game and the table, so that names and drawing
 * counts follow the data. KindHeading trims the bonus name by its measured pixel width before
 * NumbersHeading composes the heading.
 */
#include "analyses/BarLayout.h"

#include "analyses/FigureText.h"
#include "analyses/GameTexts.h"
#include "history/NumberKind.h"
#include "history/PeriodTable.h"
#include "platform/font/BitmapFont.h"

#include <algorithm>

namespace zemplor {

namespace {

int Width(std::string_view text) { return gfx::BitmapFont::system().text_width(text); }

// The widest a kind heading may be: from x 254 to the period title at 450, less a blank.
constexpr int HeadingWidth = 190;

} // namespace

std::string KindName(int number_kind, const Game& game) { return number_kind == PowerBall ? game.bonus_name : "Regular"; }

std::string KindHeading(int number_kind, const Game& game)
{
    // The name is shortened in a copy; the caller's game keeps its full name. The room for "
    // Numbers" is taken off first, since that word is added afterwards.
    Game fitted = game;
    fitted.bonus_name = ShortBonusName(game.bonus_name, HeadingWidth - Width(" Numbers"));
    return NumbersHeading(fitted, number_kind);
}

std::string PeriodTitle(int time_period, const TwoYearTable& table)
{
    if (time_period < 1 || time_period > 5)
        return {};
    const int draws = table.PeriodDraws(time_period);
    return std::string(PeriodTable::MenuText(time_period)) + " - " + std::to_string(draws) + (draws == 1 ? " Draw" : " Draws");
}


std::string ExpectedShareText(int per_draw, int numbers)
{
    const double percent = numbers > 0 ? 100.0 * per_draw / numbers : 0.0;
    // Four digits whatever the size: 11.11, 2.222, 100.0.
    std::string figure;
    // Decimals are dropped until the figure fits five characters, point included: 11.111 has six,
    // so 11.11 is taken, while 2.222 fits at once.
    for (int decimals = 3; decimals >= 0; --decimals) {
        figure = FixedText(percent, decimals);
        if (figure.size() <= 5)
            break;
    }
    return "{" + figure + "%}";
}

} // namespace zemplor
