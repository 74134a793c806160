/*
 * Holds the program's menus as constant tables, finds one by name, and builds the number cascades
 * at run time for a given count. Items carry command numbers, popups group items, and kMenus ties
 * a list of popups to a menu name. A number means the same choice on different screens, such as
 * 101 for the past two years, and help items use the numbers of HelpCommands.cpp. Lists such as
 * kNumberToTestItems and kPeriods9 serve several menus, so an edit shows in each of them.
 */
#include "resources/Menus.h"

#include "resources/ResourceName.h"

#include <algorithm>
#include <array>
#include <string>

namespace zemplor::resources {

namespace {

using ui::MenuItemTemplate;
using ui::MenuTemplate;
using ui::PopupTemplate;

// --- the main screen ------------------------------------------------------------------------

constexpr std::array<MenuItemTemplate, 1> kAboutItems {{
    {12, "About 'Powerball' Zemplor"},
}};

// In the order of the main screen's buttons, left column then right column, each top to
// bottom: hence 117 before 116 and 115.
// The program's own tools, beyond the screens of the buttons.
constexpr std::array<MenuItemTemplate, 3> kToolsItems {{
    {1201, "Is It Chance?"},
    {1202, "Check My Numbers"},
    {1203, "Update Results..."},
}};

// The button order described above kToolsItems applies to this list. Each command needs its row in
// kHelpCommands, or HelpDialogFor returns an empty name for it.
constexpr std::array<MenuItemTemplate, 12> kMainHelpItems {{
    {109, "Frequency Analyzer Help"},
    {110, "Regression Analyzer Help"},
    {111, "Conjunction Analyzer Help"},
    {112, "'OVERDUE' Chart Help"},
    {113, "Frequency Chart Help"},
    {114, "'Patterns' Help"},
    {117, "Skipping Habit Table Help"},
    {116, "Archives and Trend Graph Help"},
    {115, "Enter New or Change Old Data Help"},
    {118, "Random Generator Help"},
    {119, "Is It Chance? Help"},
    {120, "Check My Numbers Help"},
}};

// Throughout the tables the third field is set to true for the "Help" popups and left at its
// default for the others.
constexpr std::array<PopupTemplate, 3> kMenuM {{
    {"About", kAboutItems},
    {"Tools", kToolsItems},
    {"Help", kMainHelpItems, true},
}};

// --- "Number to Test": seven sub-popups of up to seven numbers, shared by three screens ------

constexpr std::array<MenuItemTemplate, 7> kNumbers1 {{
    {601, "1"}, {602, "2"}, {603, "3"}, {604, "4"}, {605, "5"}, {606, "6"}, {607, "7"},
}};
// A command is 600 plus the number, so 608 is 8 and 645 is 45. The two blanks before 8 and 9 stand
// for the missing digit and line them up with 10 to 14.
constexpr std::array<MenuItemTemplate, 7> kNumbers2 {{
    {608, "  8"}, {609, "  9"}, {610, "10"}, {611, "11"}, {612, "12"}, {613, "13"}, {614, "14"},
}};
constexpr std::array<MenuItemTemplate, 7> kNumbers3 {{
    {615, "15"}, {616, "16"}, {617, "17"}, {618, "18"}, {619, "19"}, {620, "20"}, {621, "21"},
}};
constexpr std::array<MenuItemTemplate, 7> kNumbers4 {{
    {622, "22"}, {623, "23"}, {624, "24"}, {625, "25"}, {626, "26"}, {627, "27"}, {628, "28"},
}};
constexpr std::array<MenuItemTemplate, 7> kNumbers5 {{
    {629, "29"}, {630, "30"}, {631, "31"}, {632, "32"}, {633, "33"}, {634, "34"}, {635, "35"},
}};
constexpr std::array<MenuItemTemplate, 7> kNumbers6 {{
    {636, "36"}, {637, "37"}, {638, "38"}, {639, "39"}, {640, "40"}, {641, "41"}, {642, "42"},
}};
constexpr std::array<MenuItemTemplate, 3> kNumbers7 {{
    {643, "43"}, {644, "44"}, {645, "45"},
}};

// The title spells out the numbers inside the popup, so the two must be edited together.
// NumberToTestItems builds the same texts, blanks included, when called with 45 and 1.
constexpr PopupTemplate kNumberPopup1 {"   1    2    3    4    5    6    7", kNumbers1};
constexpr PopupTemplate kNumberPopup2 {"   8    9  10  11  12  13  14", kNumbers2};
constexpr PopupTemplate kNumberPopup3 {" 15  16  17  18  19  20  21", kNumbers3};
constexpr PopupTemplate kNumberPopup4 {" 22  23  24  25  26  27  28", kNumbers4};
constexpr PopupTemplate kNumberPopup5 {" 29  30  31  32  33  34  35", kNumbers5};
constexpr PopupTemplate kNumberPopup6 {" 36  37  38  39  40  41  42", kNumbers6};
constexpr PopupTemplate kNumberPopup7 {" 43  44  45", kNumbers7};

// These entries only open a cascade and so have command 0. Each takes its text from the popup it
// points to, which keeps the two equal; the popups are named constants at namespace scope because
// their addresses are stored here.
constexpr std::array<MenuItemTemplate, 7> kNumberToTestItems {{
    {0, kNumberPopup1.title, &kNumberPopup1},
    {0, kNumberPopup2.title, &kNumberPopup2},
    {0, kNumberPopup3.title, &kNumberPopup3},
    {0, kNumberPopup4.title, &kNumberPopup4},
    {0, kNumberPopup5.title, &kNumberPopup5},
    {0, kNumberPopup6.title, &kNumberPopup6},
    {0, kNumberPopup7.title, &kNumberPopup7},
}};

// --- first-level screens --------------------------------------------------------------------

// The Frequency Analyzer's menu writes "Past 1 Year"; the other period menus "Past Year".
constexpr std::array<MenuItemTemplate, 5> kPeriods1 {{
    {101, "Past 2 Years"},
    {102, "Past 1 Year"},
    {103, "Past 6 Months"},
    {104, "Past 3 Months"},
    {105, "Past 6 Weeks"},
}};
constexpr std::array<MenuItemTemplate, 1> kHelp1 {{{109, "Frequency Analyzer Help"}}};
constexpr std::array<PopupTemplate, 2> kMenu1 {{
    {"Time Period", kPeriods1},
    {"Help", kHelp1, true},
}};

constexpr std::array<MenuItemTemplate, 1> kHelp2 {{{110, "Regression Analyzer Help"}}};
constexpr std::array<PopupTemplate, 2> kMenu2 {{
    {"Number to Test", kNumberToTestItems},
    {"Help", kHelp2, true},
}};

constexpr std::array<MenuItemTemplate, 5> kPeriods3 {{
    {101, "Past 2 Years"},
    {102, "Past Year"},
    {103, "Past 6 Months"},
    {104, "Past 3 Months"},
    {105, "Past 6 Weeks"},
}};
constexpr std::array<MenuItemTemplate, 1> kHelp3 {{{111, "Conjunction Analyzer Help"}}};
constexpr std::array<PopupTemplate, 2> kMenu3 {{
    {"Time Period", kPeriods3},
    {"Help", kHelp3, true},
}};

constexpr std::array<MenuItemTemplate, 1> kHelp4 {{{112, "'OVERDUE' Chart Help"}}};
constexpr std::array<PopupTemplate, 1> kMenu4 {{{"Help", kHelp4, true}}};

constexpr std::array<MenuItemTemplate, 1> kHelp6 {{{114, "Patterns Help"}}};
constexpr std::array<PopupTemplate, 1> kMenu6 {{{"Help", kHelp6, true}}};

// Shared by kMenu9 and kMenuC. Command 106 follows the five common periods; kPeriods12 uses the
// same number under the label "Whole History".
constexpr std::array<MenuItemTemplate, 6> kPeriods9 {{
    {101, "Past 2 Years"},
    {102, "Past Year"},
    {103, "Past 6 Months"},
    {104, "Past 3 Months"},
    {105, "Past 6 Weeks"},
    {106, "Since Day One"},
}};
constexpr std::array<MenuItemTemplate, 1> kHelp9 {{{117, "Skipping Habit Table Help"}}};
constexpr std::array<PopupTemplate, 3> kMenu9 {{
    {"Number to Test", kNumberToTestItems},
    {"Time Period", kPeriods9},
    {"Help", kHelp9, true},
}};

// "Is It Chance?": its periods reach back to the first drawing, as the Skipping Habit Table's do.
constexpr std::array<MenuItemTemplate, 2> kKindsC {{
    {1011, "Regular Numbers"},
    {1012, "PowerBall Numbers"},
}};
constexpr std::array<MenuItemTemplate, 1> kHelpC {{{119, "Is It Chance? Help"}}};
constexpr std::array<PopupTemplate, 3> kMenuC {{
    {"Time Period", kPeriods9},
    {"Number Kind", kKindsC},
    {"Help", kHelpC, true},
}};

constexpr std::array<MenuItemTemplate, 1> kHelp0 {{{118, "Random Number Generator Help"}}};
constexpr std::array<PopupTemplate, 1> kMenu0 {{{"Help", kHelp0, true}}};

// Check My Numbers: the drawings to check.
constexpr std::array<MenuItemTemplate, 7> kPeriods12 {{
    {101, "Past 2 Years"},
    {102, "Past Year"},
    {103, "Past 6 Months"},
    {104, "Past 3 Months"},
    {105, "Past 6 Weeks"},
    {106, "Whole History"},
    {107, "From - To Years"},
}};
constexpr std::array<MenuItemTemplate, 4> kYears12 {{
    {1041, "From a Year Earlier"},
    {1042, "From a Year Later"},
    {1043, "To a Year Earlier"},
    {1044, "To a Year Later"},
}};
constexpr std::array<MenuItemTemplate, 1> kHelp12 {{{120, "Check My Numbers Help"}}};
// The help text kDialog12 quotes the first two titles.
constexpr std::array<PopupTemplate, 3> kMenu12 {{
    {"Time Period", kPeriods12},
    {"From - To", kYears12},
    {"Help", kHelp12, true},
}};

// --- select-date screens --------------------------------------------------------------------

constexpr std::array<MenuItemTemplate, 4> kGoBack {{
    {301, "  100 Draws"},
    {302, "  200 Draws"},
    {303, "  500 Draws"},
    {304, "1000 Draws"},
}};
// Mirrors kGoBack with commands 100 higher: 303 and 403 both mean 500 draws, in opposite
// directions. The leading blanks line up three digits with four.
constexpr std::array<MenuItemTemplate, 4> kGoForward {{
    {401, "  100 Draws"},
    {402, "  200 Draws"},
    {403, "  500 Draws"},
    {404, "1000 Draws"},
}};

// The select-date screen has its own help: 1131 opens DIALOG_5a, while 113 in the main menu opens
// DIALOG_5 and 1132 on the chart opens DIALOG_5b. Commands 115 and 116 branch in the same way.
constexpr std::array<MenuItemTemplate, 1> kHelp5 {{{1131, "Frequency Chart - Select Date Help"}}};
constexpr std::array<PopupTemplate, 3> kMenu5 {{
    {"Go Back", kGoBack},
    {"Go Forward", kGoForward},
    {"Help", kHelp5, true},
}};

constexpr std::array<MenuItemTemplate, 1> kHelp7 {{{1151, "Entering New or Changing Old Data Help"}}};
constexpr std::array<PopupTemplate, 1> kMenu7 {{{"Help", kHelp7, true}}};

constexpr std::array<MenuItemTemplate, 1> kHelp8 {{{1161, "Archives and Trend Graph - Select Date Help"}}};
constexpr std::array<PopupTemplate, 3> kMenu8 {{
    {"Go Back", kGoBack},
    {"Go Forward", kGoForward},
    {"Help", kHelp8, true},
}};

// --- second-level screens -------------------------------------------------------------------

constexpr std::array<MenuItemTemplate, 1> kHelpChart {{{1132, "Frequency Chart Help"}}};
constexpr std::array<PopupTemplate, 1> kMenuChart {{{"Help", kHelpChart, true}}};

constexpr std::array<MenuItemTemplate, 1> kHelpTrend {{{1162, "Trend Graph Help"}}};
constexpr std::array<PopupTemplate, 2> kMenuTrend {{
    {"Number to Test", kNumberToTestItems},
    {"Help", kHelpTrend, true},
}};

constexpr std::array<MenuItemTemplate, 1> kHelpEntry {{{1152, "Enter New or Change Old Data Help"}}};
constexpr std::array<PopupTemplate, 1> kMenuEntry {{{"Help", kHelpEntry, true}}};

// The underscore is part of a name: "menu1" has the time periods, "menu_1" only the chart's help.
// A new menu needs a row here to be found, and the length raised with it.
constexpr std::array<MenuTemplate, 16> kMenus {{
    {"MENUM", kMenuM},
    {"menu0", kMenu0},
    {"menu1", kMenu1},
    {"menu2", kMenu2},
    {"menu3", kMenu3},
    {"menu4", kMenu4},
    {"menu5", kMenu5},
    {"menu6", kMenu6},
    {"menu7", kMenu7},
    {"menu8", kMenu8},
    {"menu9", kMenu9},
    {"menu_1", kMenuChart},
    {"menu_2", kMenuTrend},
    {"menu_3", kMenuEntry},
    {"menu12", kMenu12},
    {"menuC", kMenuC},
}};

} // namespace

// Searches in table order, and the first match wins. The pointer refers to the constant table, so
// it stays valid and is not the caller's to free.
const ui::MenuTemplate* FindMenu(std::string_view name)
{
    for (const auto& menu : kMenus) {
        if (SameResourceName(menu.name, name))
            return &menu;
    }
    return nullptr;
}

std::span<const ui::MenuTemplate> AllMenus()
{
    return kMenus;
}

// Splits count numbers into cascades of seven. The command follows the position and the label
// follows first_number: with count 10 and first_number 0, the labels 0 to 9 get commands 601 to
// 610, in one cascade of seven and one of three. A handler must therefore subtract 600 and add
// first_number - 1 to get the number shown. A count of zero or less gives an empty list.
std::vector<ui::MenuItem> NumberToTestItems(int count, int first_number)
{
    constexpr int PerCascade = 7;
    std::vector<ui::MenuItem> cascades;
    for (int first = 1; first <= count; first += PerCascade) {
        ui::MenuItem cascade;
        // Cuts the last cascade short: with count 45 it starts at 43 and ends at min(49, 45) = 45.
        const int last = std::min(first + PerCascade - 1, count);
        for (int n = first; n <= last; ++n) {
            // Two blanks are about as wide as a digit: one-digit numbers line up with two-digit
            // ones, except in the first cascade, which has no two-digit number to line up with.
            const int label = n + first_number - 1;
            const std::string digits = (label < 10 ? "  " : "") + std::to_string(label);
            // Adds one blank before the first number and two before the others, besides the
            // padding: 8, 9, 10 give "   8    9  10".
            cascade.text += (n == first ? " " : "  ") + digits;
            // The first cascade is known by its position, not its label, and lists its numbers
            // without padding, though its title keeps it.
            cascade.submenu.push_back({600 + n, first == 1 ? std::to_string(label) : digits, true, {}});
        }
        // The cascade is declared inside the loop, so moving it away leaves nothing behind for the
        // next round.
        cascades.push_back(std::move(cascade));
    }
    return cascades;
}

} // namespace zemplor::resources
