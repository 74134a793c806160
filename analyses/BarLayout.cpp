#include "analyses/BarLayout.h"

#include "analyses/FigureText.h"
#include "analyses/GameTexts.h"
#include "history/NumberKind.h"
#include "history/PeriodTable.h"
#include "platform/font/BitmapFont.h"

#include <algorithm>
#include <cctype>

namespace zemplor {

namespace {

int Width(std::string_view text) { return gfx::BitmapFont::system().text_width(text); }

// The bonus name cut to at most `width` pixels: whole words (a word also starts at a capital
// letter inside a name, as "Ball" in "PowerBall"), then the first letter of the next one; a
// first word too long alone keeps the letters that fit.
std::string ShortName(std::string_view name, int width)
{
    if (Width(name) <= width)
        return std::string(name);
    std::string out;
    std::size_t i = 0;
    while (i < name.size()) {
        std::size_t end = i + 1;
        while (end < name.size() && name[end] != ' '
            && !(std::isupper(static_cast<unsigned char>(name[end])) && std::islower(static_cast<unsigned char>(name[end - 1]))))
            ++end;
        std::string_view word = name.substr(i, end - i);
        if (Width(out + std::string(word)) <= width) {
            out += word;
            i = end;
            continue;
        }
        if (out.empty()) {
            for (char c : word) {
                if (Width(out + c) > width)
                    break;
                out += c;
            }
            break;
        }
        // The blank before a word goes with it.
        std::size_t letters = word.front() == ' ' && word.size() > 1 ? 2 : 1;
        std::string cut = out + std::string(word.substr(0, letters));
        if (Width(cut) <= width)
            out = cut;
        break;
    }
    return out;
}

// The widest a kind heading may be: from x 254 to the period title at 450, less a blank.
constexpr int HeadingWidth = 190;

} // namespace

std::string KindName(int number_kind, const Game& game) { return number_kind == PowerBall ? game.bonus_name : "Regular"; }

std::string KindHeading(int number_kind, const Game& game)
{
    Game fitted = game;
    fitted.bonus_name = ShortName(game.bonus_name, HeadingWidth - Width(" Numbers"));
    return NumbersHeading(fitted, number_kind);
}

std::string PeriodTitle(int time_period, const TwoYearTable& table)
{
    if (time_period < 1 || time_period > 5)
        return {};
    const int draws = table.PeriodDraws(time_period);
    return std::string(PeriodTable::MenuText(time_period)) + " - " + std::to_string(draws) + (draws == 1 ? " Draw" : " Draws");
}

std::string BonusText(std::string_view text, const Game& game, int max_width)
{
    constexpr std::string_view Name = "PowerBall";
    constexpr std::string_view Short = "PowerB";
    if (game.bonus_name == Name)
        return std::string(text);
    // The text with the names left out, to see what room is left for them.
    std::string rest;
    int names = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, Name.size()) == Name) {
            ++names;
            i += Name.size();
        } else if (text.substr(i, Short.size()) == Short) {
            ++names;
            i += Short.size();
        } else {
            rest += text[i++];
        }
    }
    if (names == 0)
        return std::string(text);
    const int room = (max_width - Width(rest)) / names;
    const std::string full = ShortName(game.bonus_name, room);
    const std::string cut = ShortName(game.bonus_name, std::min(room, Width(Short)));
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, Name.size()) == Name) {
            out += full;
            i += Name.size();
        } else if (text.substr(i, Short.size()) == Short) {
            out += cut;
            i += Short.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string ExpectedShareText(int per_draw, int numbers)
{
    const double percent = numbers > 0 ? 100.0 * per_draw / numbers : 0.0;
    // Four digits whatever the size: 11.11, 2.222, 100.0.
    std::string figure;
    for (int decimals = 3; decimals >= 0; --decimals) {
        figure = FixedText(percent, decimals);
        if (figure.size() <= 5)
            break;
    }
    return "{" + figure + "%}";
}

} // namespace zemplor
