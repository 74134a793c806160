// The main screen: the picture of lottery balls and eleven buttons in a V below it.
#include "screens/MainScreen.h"

#include "history/BuiltinGameTable.h"
#include "screens/ScreenRegistry.h"

#include <array>
#include <map>

namespace zemplor {

namespace {

constexpr std::array<ButtonLayout, 11> kButtons {{
    {1000, "Frequency Analyses", 10, 260, 229, 35},
    {1001, "Regression Analyses", 30, 295, 229, 35},
    {1002, "Conjunction Analyses", 50, 330, 229, 35},
    {1003, "'OVERDUE' Chart", 70, 365, 229, 35},
    {1004, "Frequency Chart", 90, 400, 229, 35},
    {1005, "Patterns", 399, 260, 229, 35},
    {1008, "Skipping Habit Table", 379, 295, 229, 35},
    {1007, "Archives and Trend Analyses", 359, 330, 229, 35},
    {1006, "Enter New or Change Old Data", 339, 365, 229, 35},
    {1009, "Random Generator", 319, 400, 229, 35},
    {1010, "Exit Program", 259, 260, 120, 70},
}};

void OpenMain(Program& program) { program.state.ScreenState = MainScreen; }

} // namespace

const ScreenType& MainScreenType()
{
    static const ScreenType screen_type {
        .screen_state = MainScreen,
        .caption = "'Powerball' Zemplor",
        .menu = "MENUM",
        .buttons = kButtons,
        .open = OpenMain,
        .paint = nullptr, // the picture: AnalyzerWindow draws it, as only the main screen holds one
    };
    return screen_type;
}

std::string ProgramTitle(const Game& game)
{
    // Every built-in format but the default names its first year, so that two formats of one
    // game open side by side can be told apart.
    if (game.id != DefaultGameId)
        for (const Game& format : BuiltinGameFormats())
            if (format.id == game.id)
                return "'" + game.name + " " + std::to_string(game.first_draw.year) + "' Zemplor";
    return "'" + game.name + "' Zemplor";
}

const ScreenType& MainScreenTypeFor(const Game& game)
{
    const ScreenType& main = MainScreenType();
    std::string title = ProgramTitle(game);
    if (title == main.caption)
        return main;
    // One screen type per caption, kept for the life of the program: windows hold on to it.
    static std::map<std::string, ScreenType> by_caption;
    auto it = by_caption.find(title);
    if (it == by_caption.end()) {
        it = by_caption.emplace(title, main).first;
        it->second.caption = it->first;
    }
    return it->second;
}

} // namespace zemplor
