#include "shell/CommandTable.h"

#include "analyses/GameTexts.h"
#include "history/DrawNumbers.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialog.h"
#include "resources/HelpCommands.h"
#include "resources/Menus.h"
#include "screens/CheckNumbersScreen.h"
#include "screens/EnterNewDataScreen.h"
#include "screens/GenerateRandomSet.h"
#include "screens/ScreenRegistry.h"
#include "screens/SelectDateScreen.h"
#include "shell/AnalyzerWindow.h"
#include "shell/GameDialog.h"
#include "shell/Shell.h"

#include <algorithm>
#include <array>

namespace zemplor {

namespace {

constexpr std::array<int, 8> kJumpItems {301, 302, 303, 304, 401, 402, 403, 404};

bool IsInternal(int id) { return id >= CM_CALENDAR_UPDATE && id <= CM_ENTRY_CLICK; }

// After a shared value command: the Patterns and Skipping Habit screens redraw only their
// changing part, every other screen its whole chart.
void RedrawAfterValue(AnalyzerWindow& screen, bool kind_or_step)
{
    int s = screen.shell().state().ScreenState;
    if (s == SkippingHabitScreen)
        screen.shell().SendInternal(CM_SKIP_TABLE_UPDATE);
    else if (s == PatternsScreen && kind_or_step)
        screen.shell().SendInternal(CM_PATTERNS_UPDATE);
    else
        RepaintChart(screen);
}

void ReturnToMainScreen(AnalyzerWindow& screen)
{
    auto& state = screen.shell().state();
    if (state.ScreenState >= FrequencyChartScreen && state.ScreenState <= EnterNewDataScreen)
        return; // a second-level screen is open over this select-date screen
    screen.shell().EnableMainMenu();
    state.ScreenState = MainScreen;
    screen.destroy();
}

void ReturnToSelectDate(AnalyzerWindow& screen)
{
    auto& state = screen.shell().state();
    AnalyzerWindow* parent = screen.parent();
    ui::Menu* menu = parent ? parent->menu() : nullptr;
    if (menu)
        for (int item : kJumpItems)
            menu->set_enabled(item, true);
    int help = 0;
    switch (state.ScreenState) {
    case FrequencyChartScreen:
        state.ScreenState = FrequencyChartSelectScreen;
        help = 1131;
        break;
    case TrendGraphScreen:
        state.ScreenState = TrendGraphSelectScreen;
        help = 1161;
        break;
    case EnterNewDataScreen:
        state.ScreenState = EntrySelectScreen;
        help = 1151;
        break;
    default:
        break;
    }
    if (menu && help)
        menu->set_enabled(help, true);
    screen.destroy();
}

void OpenFirstLevel(AnalyzerWindow& main, int id)
{
    auto& state = main.shell().state();
    if (state.ScreenState != MainScreen)
        return;
    const ScreenType* screen_type = id >= 1201 ? ScreenForTool(id) : ScreenForButton(id);
    if (!screen_type)
        return;
    main.shell().GreyMainMenu();
    if (!main.shell().OpenScreen(&main, *screen_type))
        main.shell().EnableMainMenu();
}

void Proceed(AnalyzerWindow& screen)
{
    int s = screen.shell().state().ScreenState;
    if (s != FrequencyChartSelectScreen && s != EntrySelectScreen && s != TrendGraphSelectScreen)
        return;
    const ScreenType* screen_type = ScreenForProceed(s);
    if (!screen_type)
        return;
    auto greyed = ItemsGreyedOnProceed(s);
    if (auto* menu = screen.menu())
        for (int item : greyed)
            menu->set_enabled(item, false);
    if (!screen.shell().OpenScreen(&screen, *screen_type)) {
        if (auto* menu = screen.menu())
            for (int item : greyed)
                menu->set_enabled(item, true);
    }
}

void Save(AnalyzerWindow& screen, std::string_view agreed = {})
{
    auto result = SaveEntry(screen.shell().program(), agreed);
    if (result.status == SaveResult::Status::NeedsConsent) {
        // The store would change besides the entry: saved only when the user says so.
        ui::message_box(screen.desktop(), &screen, "Enter New Data", result.question, ui::MessageBoxButtons::YesNo,
                        [&screen, question = result.question](int answer) {
                            if (answer == ui::IDYES)
                                Save(screen, question);
                        });
        return;
    }
    if (result.ok()) {
        AnalyzerWindow* select_date = screen.parent();
        ReturnToSelectDate(screen);
        // The save brought in more than the entry: the user is told what the history holds now.
        if (!result.notice.empty())
            ui::message_box(screen.desktop(), select_date, "Enter New Data", result.notice, ui::MessageBoxButtons::Ok);
        return;
    }
    // A failed write keeps the entry on the screen and says why.
    if (result.status == SaveResult::Status::Failed)
        ui::message_box(screen.desktop(), &screen, "Enter New Data", result.error, ui::MessageBoxButtons::Ok);
}

void OpenHelp(AnalyzerWindow& screen, int id)
{
    auto name = resources::HelpDialogFor(id);
    const ui::DialogTemplate* tmpl = name.empty() ? nullptr : screen.shell().resources().find_dialog(name);
    if (tmpl) {
        const GameDialog dialog(*tmpl, screen.shell().program().history);
        ui::run_dialog(screen.desktop(), &screen, dialog.dialog());
    }
}

} // namespace

void GreyNumbersOutsideKind(ui::Menu& menu, const Program& program)
{
    const History& history = program.history;
    const int kind = program.state.NumberKind;
    const int shown = history.NumberCount(kind);
    // The items name the numbers of the kind shown: the bonus digits read 0..9.
    for (ui::MenuPopup& popup : menu.popups())
        if (popup.title == resources::NumberToTestTitle)
            popup.items = resources::NumberToTestItems(history.NumberCount(Regular), PlaceNumber(1, history.game(), kind));
    for (int n = 1; n <= history.NumberCount(Regular); ++n)
        menu.set_enabled(600 + n, n <= shown);
    // A cascade of greyed numbers only is greyed too.
    for (ui::MenuPopup& popup : menu.popups())
        if (popup.title == resources::NumberToTestTitle)
            for (ui::MenuItem& cascade : popup.items)
                if (cascade.has_submenu())
                    cascade.enabled = std::any_of(cascade.submenu.begin(), cascade.submenu.end(),
                        [](const ui::MenuItem& item) { return item.enabled; });
}

namespace {

void NameTheBonus(std::vector<ui::MenuItem>& items, const Game& game)
{
    for (ui::MenuItem& item : items) {
        item.text = BonusText(WithProgramName(item.text, game), game);
        NameTheBonus(item.submenu, game);
    }
}

} // namespace

void FitMenuToGame(ui::Menu& menu, const Program& program)
{
    for (ui::MenuPopup& popup : menu.popups()) {
        popup.title = BonusText(popup.title, program.history.game());
        NameTheBonus(popup.items, program.history.game());
        if (popup.title == resources::NumberToTestTitle) {
            popup.items = resources::NumberToTestItems(program.history.NumberCount(Regular));
            GreyNumbersOutsideKind(menu, program);
        }
    }
}

bool HandleCommand(AnalyzerWindow& screen, int id)
{
    Shell& shell = screen.shell();
    ProgramState& state = shell.state();
    const int self = screen.screen_type().screen_state;

    const History& history = shell.program().history;
    if (id >= 601 && id <= 600 + history.NumberCount(Regular)) {
        // A number above the bonus range is greyed while the bonus kind is shown.
        if (id - 600 <= history.NumberCount(state.NumberKind)) {
            state.TestedNumber = id - 600;
            RedrawAfterValue(screen, false);
        }
        return true;
    }
    if (self == CheckNumbersScreen && state.ScreenState == CheckNumbersScreen) {
        bool handled = false;
        const std::string error = CheckNumbersCommand(shell.program(), id, handled);
        if (handled) {
            RepaintChart(screen);
            if (!error.empty())
                ui::message_box(screen.desktop(), &screen, "Check My Numbers", error, ui::MessageBoxButtons::Ok);
            return true;
        }
    }
    if (id >= 101 && id <= 106) {
        state.TimePeriod = id - 100;
        RedrawAfterValue(screen, false);
        return true;
    }
    switch (id) {
    case 1011:
    case 1012:
        if (id == 1012 && !history.game().HasBonus())
            return true; // greyed: the game has no bonus numbers
        state.NumberKind = id == 1011 ? Regular : PowerBall;
        state.TestedNumber = std::min(state.TestedNumber, history.NumberCount(state.NumberKind));
        if (auto* menu = screen.menu())
            GreyNumbersOutsideKind(*menu, shell.program());
        RedrawAfterValue(screen, true);
        return true;
    case 1015:
        state.TestedNumber = state.TestedNumber > 1 ? state.TestedNumber - 1 : history.NumberCount(state.NumberKind);
        RedrawAfterValue(screen, true);
        return true;
    case 1016:
        state.TestedNumber = state.TestedNumber < history.NumberCount(state.NumberKind) ? state.TestedNumber + 1 : 1;
        RedrawAfterValue(screen, true);
        return true;
    case 1013:
        ReturnToMainScreen(screen);
        return true;
    case 1017:
        ReturnToSelectDate(screen);
        return true;
    case 1019:
        RepaintChart(screen);
        GenerateRandomSet(shell.program());
        return true;
    case 1020:
        Proceed(screen);
        return true;
    case 1010:
        if (state.ScreenState == MainScreen && shell.main_window())
            shell.main_window()->destroy();
        return true;
    case 1203:
        if (state.ScreenState == MainScreen)
            shell.StartResultsUpdate();
        return true;
    default:
        break;
    }
    if ((id >= 1021 && id <= 1026) || (id >= 301 && id <= 304) || (id >= 401 && id <= 404)) {
        if (MoveDrawCursor(shell.program(), id))
            shell.SendInternal(CM_CALENDAR_UPDATE);
        return true;
    }
    if (ScreenForTool(id)) {
        OpenFirstLevel(screen, id);
        return true;
    }
    if (id >= 1000 && id <= 1009) {
        // Screen 13 has its own meaning of button 1000.
        if (self == EnterNewDataScreen) {
            if (id == 1000)
                Save(screen);
            return true;
        }
        OpenFirstLevel(screen, id);
        return true;
    }
    if (!resources::HelpDialogFor(id).empty()) {
        OpenHelp(screen, id);
        return true;
    }
    if (IsInternal(id)) {
        if (screen.screen_type().update_command != id || !screen.screen_type().update)
            return false; // not this screen's: its owner may carry it out
        auto dc = screen.get_dc();
        screen.screen_type().update(dc, shell.program());
        return true;
    }
    return false;
}

} // namespace zemplor
