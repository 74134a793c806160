#include "analyses/GameTexts.h"

#include "history/NumberKind.h"
#include "platform/font/BitmapFont.h"

#include <algorithm>
#include <cctype>

namespace zemplor {

namespace {

constexpr std::string_view kRegularHeading = "  Regular Numbers  ";

int Width(std::string_view text) { return gfx::BitmapFont::system().text_width(text); }

std::string Replaced(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t hit = text.find(from, at);
        if (hit == std::string_view::npos) {
            out.append(text.substr(at));
            return out;
        }
        out.append(text.substr(at, hit - at));
        out.append(to);
        at = hit + from.size();
    }
}

} // namespace

int InkWidth(std::string_view text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? 0 : Width(text.substr(0, end + 1));
}

std::string WidenedTo(std::string text, int width)
{
    for (bool left = true; Width(text) < width; left = !left)
        text = left ? ' ' + text : text + ' ';
    return text;
}

std::string NumbersHeading(const Game& game, int number_kind)
{
    const std::string bonus = game.bonus_name + " Numbers";
    // Each heading reaches at least as far as the other's ink. Blanks go on both sides, so that a
    // short name stands in the middle of the place of a long one.
    if (number_kind == PowerBall)
        return WidenedTo(bonus, InkWidth(kRegularHeading));
    return WidenedTo(std::string(kRegularHeading), InkWidth(bonus));
}

// The bonus name cut to at most `width` pixels: whole words (a word also starts at a capital
// letter inside a name, as "Ball" in "PowerBall"), then the first letter of the next one; a
// first word too long alone keeps the letters that fit.
std::string ShortBonusName(std::string_view name, int width)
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
    const std::string full = ShortBonusName(game.bonus_name, room);
    const std::string cut = ShortBonusName(game.bonus_name, std::min(room, Width(Short)));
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

std::string WithGameName(std::string_view text, const Game& game) { return Replaced(text, "Powerball", game.name); }

std::string WithProgramName(std::string_view text, const Game& game)
{
    return Replaced(text, "'Powerball' Zemplor", "'" + game.name + "' Zemplor");
}

std::string GameHelpText(std::string_view text, const Game& game, std::string_view first_date, int two_year_draws)
{
    if (game.id == DefaultGameId)
        return std::string(text);
    std::string out = Replaced(text, "'Powerball' Lottery", "'" + game.name + "' Lottery");
    out = WithProgramName(out, game);
    out = Replaced(out, "Powerball Number", game.bonus_name + " Number");
    out = Replaced(out, "Wednesday April 22, 1992", first_date);
    return Replaced(out, "208 Draws", std::to_string(two_year_draws) + " Draws");
}

} // namespace zemplor
