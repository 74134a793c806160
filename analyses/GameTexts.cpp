#include "analyses/GameTexts.h"

#include "history/NumberKind.h"
#include "platform/font/BitmapFont.h"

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

std::string WithBonusName(std::string_view text, const Game& game) { return Replaced(text, "PowerBall", game.bonus_name); }

std::string WithGameName(std::string_view text, const Game& game) { return Replaced(text, "Powerball", game.name); }

} // namespace zemplor
