// Every help item of every menu, chosen as a user would on its own screen, opens its dialog; the
// dialog is modal and the screen under it comes back exactly as it was.
#include "DailyGame.h"
#include "platform/ui/Desktop.h"
#include "resources/Dialogs.h"
#include "shell/AnalyzerWindow.h"
#include "shell/CommandTable.h"
#include "shell/Driver.h"
#include "shell/GameDialog.h"
#include "store/GameCatalog.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace zemplor;

namespace {

// One row of the table: how to reach a screen, the help command chosen there and the caption its
// dialog must have. The buttons in path are pressed in order, starting from the main screen; an
// empty path stays on it.
struct HelpCase {
    std::vector<std::string> path; // buttons that open the screen
    std::string screen;            // its caption
    int command;
    std::string dialog_caption;
};

// A topic can be reached from more than one screen. Command 109 stands here twice, for the main
// screen and for the Frequency Analyzer, while the screens behind a date selection have commands
// of their own: 1131 for choosing the date and 1132 for the chart, beside 113 on the main screen.
// Captions are compared exactly, so the space at the end of "About " counts.
const HelpCase kCases[] = {
    {{}, "'Powerball' Zemplor", 12, "About "},
    {{}, "'Powerball' Zemplor", 109, "Frequency Analyses Help"},
    {{}, "'Powerball' Zemplor", 110, "Regression Analyses Help"},
    {{}, "'Powerball' Zemplor", 111, "Conjunction Analyses Help"},
    {{}, "'Powerball' Zemplor", 112, "'OVERDUE' Chart Analyses Help"},
    {{}, "'Powerball' Zemplor", 113, "Frequency Chart Help"},
    {{}, "'Powerball' Zemplor", 114, "'PATTERNS' Analyses Help"},
    {{}, "'Powerball' Zemplor", 115, "Enter New or Change Old Data Help"},
    {{}, "'Powerball' Zemplor", 116, "Archives and Trend Graph Help"},
    {{}, "'Powerball' Zemplor", 117, "Skipping Habit Table Help"},
    {{}, "'Powerball' Zemplor", 118, "Random Number Generator Help"},
    {{"1000"}, "Frequency Analyzer", 109, "Frequency Analyses Help"},
    {{"1001"}, "Regression Analyzer", 110, "Regression Analyses Help"},
    {{"1002"}, "Conjunction Analyzer", 111, "Conjunction Analyses Help"},
    {{"1003"}, "'OVERDUE' Chart", 112, "'OVERDUE' Chart Analyses Help"},
    {{"1004"}, "Frequency Chart - Select Date", 1131, "Frequency Chart - Select Date Help"},
    {{"1004", "1020"}, "Frequency Chart", 1132, "Frequency Chart Help"},
    {{"1005"}, "Patterns", 114, "'PATTERNS' Analyses Help"},
    {{"1006"}, "Enter New or Change Old Data - Select Date", 1151, "Enter New or Change Old Data - Select Date Help"},
    {{"1006", "1020"}, "Enter New Data", 1152, "Enter New or Change Old Data Help"},
    {{"1007"}, "Archives - Trend Graph Select Date", 1161, "Archives and Trend Graph - Select Date Help"},
    {{"1007", "1020"}, "Trend Graph", 1162, "Trend Graph Help"},
    {{"1008"}, "Skipping Habit Table", 117, "Skipping Habit Table Help"},
    {{"1009"}, "Random Numbers Generator", 118, "Random Number Generator Help"},
};

// GoogleTest puts the instantiation's name before this one, so the table's cases run as
// EveryHelpItem/HelpDialogs, apart from the plain tests further down that use the name
// HelpDialogs.
class HelpDialogs : public ::testing::TestWithParam<HelpCase> { };

TEST_P(HelpDialogs, OpensOnItsScreenAndClosesWithTheScreenUnchanged)
{
    const auto& c = GetParam();
    Driver driver(Driver::Options {36000, std::filesystem::path {}});
    std::ostringstream out;
    // An empty string from Step means that the step was carried out. Any other text ends the test
    // here, since the later checks need the right screen in front.
    for (const auto& b : c.path)
        ASSERT_EQ(driver.Step({"button", b}, out), "");
    ASSERT_EQ(driver.Front()->caption(), c.screen);
    int state = driver.program().state.ScreenState;
    // The screen is painted before its pixels are taken, so that the picture kept for comparison
    // is a finished one.
    driver.Paint();
    auto before = driver.Front()->client_pixels();

    ASSERT_EQ(driver.Step({"command", std::to_string(c.command)}, out), "");
    // The front window is now the dialog and no longer the screen.
    EXPECT_EQ(driver.Front()->caption(), c.dialog_caption);
    // While it is open the screen under it takes no clicks.
    ASSERT_EQ(driver.Step({"screen-click", "320", "460"}, out), "");
    EXPECT_EQ(driver.Front()->caption(), c.dialog_caption);

    // Each pass begins with the dialog open: the command above opens it for Enter, and the last
    // step of a pass opens it again for the next. After Esc it is therefore open once more for the
    // OK button. Leaving out that last step would send the next key to the screen itself.
    for (const char* key : {"Enter", "Esc"}) {
        ASSERT_EQ(driver.Step({"key", key}, out), "");
        EXPECT_EQ(driver.Front()->caption(), c.screen) << key;
        EXPECT_EQ(driver.program().state.ScreenState, state);
        // The pictures are compared inside EXPECT_TRUE, so a failure prints the key and not every
        // pixel of both.
        EXPECT_TRUE(driver.Front()->client_pixels() == before) << key;
        ASSERT_EQ(driver.Step({"command", std::to_string(c.command)}, out), "");
    }
    // The OK button closes it as well.
    ASSERT_EQ(driver.Step({"button", "1"}, out), "");
    EXPECT_EQ(driver.Front()->caption(), c.screen);
}

std::string CaseName(const ::testing::TestParamInfo<HelpCase>& p)
{
    // GoogleTest wants unique test names without spaces or quotes, so the name is built from
    // numbers and not from captions. Command 12 on the main screen gives command_12_on_main, and
    // 1132 behind 1004 and 1020 gives command_1132_on_1004_second_level. The place is needed
    // because 109, for one, occurs on two screens.
    std::string where = p.param.path.empty() ? std::string("main") : p.param.path.front();
    if (p.param.path.size() > 1)
        where += "_second_level";
    return "command_" + std::to_string(p.param.command) + "_on_" + where;
}

INSTANTIATE_TEST_SUITE_P(EveryHelpItem, HelpDialogs, ::testing::ValuesIn(kCases), CaseName);

TEST(HelpDialogs, MainMenuHelpIsGreyedWhileAScreenIsOpen)
{
    Driver driver(Driver::Options {36000, std::filesystem::path {}});
    std::ostringstream out;
    ASSERT_EQ(driver.Step({"button", "1002"}, out), "");
    // Chosen from the covered main screen's menu, the item does nothing.
    auto* main = driver.shell().main_window();
    // The command is sent to the main window by its pointer, as it is no longer the front one.
    // False means that the item was not carried out.
    EXPECT_FALSE(driver.shell().desktop().choose_menu_command(main, 111));
    EXPECT_EQ(driver.Front()->caption(), "Conjunction Analyzer");
}

TEST(HelpDialogs, DataEntryScreenDoesNotApplyItsLastClickAgainAfterADialog)
{
    Driver driver(Driver::Options {36000, std::filesystem::path {}});
    std::ostringstream out;
    // The first button opens the date selection and the second goes on to the entry screen for the
    // date offered.
    for (const char* b : {"1006", "1020"})
        ASSERT_EQ(driver.Step({"button", b}, out), "");
    // A left click on 13 deselects it; applied twice it would select it again.
    ASSERT_EQ(driver.Step({"click", "100", "355"}, out), "");
    auto buffer = driver.program().state.EntryBuffer;
    // A zero in the first place shows that the click landed and took the number out. Without this
    // check a click that missed would let the test pass for nothing.
    ASSERT_EQ(buffer[0], 0);
    ASSERT_EQ(driver.Step({"command", "1152"}, out), "");
    ASSERT_EQ(driver.Step({"key", "Enter"}, out), "");
    // Had closing the dialog run the last click once more, 13 would be back in the first place and
    // the buffers would differ.
    EXPECT_EQ(driver.program().state.EntryBuffer, buffer);
    // With one number taken out the entry is not complete, and the dialog must not change that
    // either.
    EXPECT_FALSE(driver.program().state.EntryValid);
}

} // namespace

// The help dialogs and the About box of another game say its own name, bonus number, first
// drawing and two-year count; the default game's say every word of the resources.
TEST(GameHelpDialogs, SayTheGamesOwnNamesDatesAndCounts)
{
    // The control is given by its place in the dialog's list, counted from 0, so a control added
    // to a resource ahead of it shifts the numbers used below.
    struct Expected {
        const char* dialog;
        std::size_t control;
        const char* text;
    };
    struct Case {
        std::string game;
        History history;
        std::vector<Expected> texts;
        std::vector<const char*> never; // in no text of any dialog
    };
    const GameCatalog builtin = GameCatalog::Builtin();
    fixture::TempDir dir;
    const GameCatalog daily = fixture::DailyGameCatalog(dir, 10);
    // The draws back are two years of 104 weeks: 2 a week give 208, 3 give 312 and 7 give 728.
    // That is why "208" is a forbidden word for the second and third game but not for Mega
    // Millions, which draws twice a week. "Powerball" is not forbidden for powerball-2015, which
    // bears the same name as the default game.
    const Case cases[] = {
        {"megamillions-2025", GameHistory(*builtin.Find("megamillions-2025")),
            {{"DIALOG_5", 0, "Analyze Number of Times Numbers were drawn from Tuesday April 8, 2025 (Day One for 'Mega Millions' Lottery) to Selected Date."},
                {"DIALOG_1", 8, "To switch Regular Numbers/Mega Ball Numbers press Appropriate Button."},
                {"DIALOG_7a", 0, "Enter New or Change Old Number(s) (up to 208 Draws Back)."},
                {"DIALOG_9", 8, "6. Since Day One (Tuesday April 8, 2025)"},
                {"ABOUT", 0, "'Mega Millions' Zemplor"}},
            {"Powerball", "1992"}},
        {"powerball-2015", GameHistory(*builtin.Find("powerball-2015")),
            {{"DIALOG_7a", 0, "Enter New or Change Old Number(s) (up to 312 Draws Back)."},
                {"DIALOG_8a", 4, "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead, 8 Draws Ahead, to First Entered Draw (Wednesday October 7, 2015), or to the Last Entered Draw."},
                {"ABOUT", 0, "'Powerball' Zemplor"}},
            {"1992", "208"}},
        {"a user's daily game", GameHistory(*daily.Find(fixture::DailyGameId)),
            {{"DIALOG_5b", 0, "Analyze Number of Times Numbers were drawn from Monday February 20, 2023 (Day One for 'Lucky for Life' Lottery) to Selected Date."},
                {"DIALOG_7a", 0, "Enter New or Change Old Number(s) (up to 728 Draws Back)."},
                {"DIALOG_7b", 1, "New Numbers: to enter Regular Number click Left Mouse Button over Number. Selected Number will be inside Red Rectangle. To enter Lucky Ball Number click Right Mouse Button over Number. Selected Number will be inside Magenta Rectangle."},
                {"ABOUT", 0, "'Lucky for Life' Zemplor"}},
            {"Powerball", "1992", "208"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        for (const Expected& e : c.texts) {
            // The result of FindDialog is used without a check, so every dialog name in the table
            // must exist in the resources.
            const GameDialog shown(*resources::FindDialog(e.dialog), c.history);
            // This has to stop the test, because the next line uses the index.
            ASSERT_LT(e.control, shown.dialog().controls.size()) << e.dialog;
            EXPECT_EQ(shown.dialog().controls[e.control].text, e.text) << e.dialog;
        }
        // Every dialog is searched, not just those with an expected text above, so a word of the
        // default game left in any of them is found.
        for (const ui::DialogTemplate& resource : resources::AllDialogs()) {
            const GameDialog shown(resource, c.history);
            for (const ui::ControlTemplate& control : shown.dialog().controls)
                for (const char* word : c.never)
                    EXPECT_EQ(control.text.find(word), std::string_view::npos) << resource.name << ": " << control.text;
        }
    }
    // The default game's dialogs are the resources, word for word and place for place.
    for (const ui::DialogTemplate& resource : resources::AllDialogs()) {
        // A History made without arguments is that of the default game.
        const GameDialog shown(resource, History());
        // Equal counts are required first, since the loop below uses one index for both lists.
        ASSERT_EQ(shown.dialog().controls.size(), resource.controls.size());
        EXPECT_EQ(shown.dialog().height, resource.height);
        for (std::size_t i = 0; i < resource.controls.size(); ++i) {
            EXPECT_EQ(shown.dialog().controls[i].text, resource.controls[i].text);
            EXPECT_EQ(shown.dialog().controls[i].y, resource.controls[i].y);
        }
    }
}

// The About item names the game the program shows.
TEST(GameHelpDialogs, TheAboutItemNamesTheGame)
{
    const GameCatalog builtin = GameCatalog::Builtin();
    struct Case {
        History history;
        const char* item;
    };
    const Case cases[] = {
        {History(), "About 'Powerball' Zemplor"},
        {GameHistory(*builtin.Find("powerball-2015")), "About 'Powerball' Zemplor"},
        {GameHistory(*builtin.Find("megamillions-2025")), "About 'Mega Millions' Zemplor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Driver driver(Driver::Options {36000, std::filesystem::path {}});
        // The history is replaced after the driver has been built, so the menu is fitted to it by
        // an explicit call before its text is read.
        driver.program().history = c.history;
        auto* main = driver.shell().main_window();
        FitMenuToGame(*main->menu(), driver.program());
        // About is the first item of the first popup. Two of the cases expect the same text,
        // because both games are called Powerball.
        EXPECT_EQ(main->menu()->popups()[0].items[0].text, c.item);
    }
}
