/*
 * Compares the menus, help commands and help dialogs of the resources with tables written out by
 * hand. Flatten and Commands walk a menu's pop-ups depth first and turn them into text lines or
 * command numbers, which the tests then compare as plain vectors and sets. The help tests follow
 * the path a click takes: a command in a menu, the dialog name that HelpDialogFor gives for it,
 * and the dialog that FindDialog returns for that name. They also go the other way, from the menus
 * back to the table, so a new menu or help item has to be entered here as well.
 */
#include "resources/Dialogs.h"
#include "resources/HelpCommands.h"
#include "resources/Menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace zemplor::resources;

namespace {

// One line per command item: "popup/sub-popup|command|text", in menu order.
void Flatten(const ui::PopupTemplate& popup, const std::string& path, std::vector<std::string>& out)
{
    for (const auto& item : popup.items) {
        // An item with a sub-pop-up adds no line of its own; its text becomes part of the path of
        // the items below it. Its command number is dropped here, and another test checks that it
        // is 0.
        if (item.submenu) {
            Flatten(*item.submenu, path + "/" + std::string(item.text), out);
            continue;
        }
        out.push_back(path + "|" + std::to_string(item.command) + "|" + std::string(item.text));
    }
}

// Starts the path of each pop-up with its title and gathers all lines in one vector, so the result
// keeps the order of the menu bar from left to right.
std::vector<std::string> Flatten(const ui::MenuTemplate& menu)
{
    std::vector<std::string> out;
    for (const auto& popup : menu.popups)
        Flatten(popup, std::string(popup.title), out);
    return out;
}

// Collects the command numbers of a pop-up and its sub-pop-ups in menu order. Duplicates are kept
// on purpose: the uniqueness test finds them by comparing the size of this list with that of a
// set.
std::vector<int> Commands(const ui::PopupTemplate& popup)
{
    std::vector<int> out;
    for (const auto& item : popup.items) {
        if (item.submenu) {
            auto inner = Commands(*item.submenu);
            out.insert(out.end(), inner.begin(), inner.end());
        } else {
            out.push_back(item.command);
        }
    }
    return out;
}

// Joins the commands of all pop-ups of the bar, so a number used in two different pop-ups of one
// menu shows up twice.
std::vector<int> Commands(const ui::MenuTemplate& menu)
{
    std::vector<int> out;
    for (const auto& popup : menu.popups) {
        auto inner = Commands(popup);
        out.insert(out.end(), inner.begin(), inner.end());
    }
    return out;
}

// The "Number to Test" pop-up as written out item by item: seven groups, texts "1".."7",
// "  8", "  9", then "10".."45".
std::vector<std::string> NumberToTestLines()
{
    // The spacing is part of the expected text, since the titles end up in the lines that are
    // compared.
    const char* titles[] = {
        "   1    2    3    4    5    6    7", "   8    9  10  11  12  13  14", " 15  16  17  18  19  20  21",
        " 22  23  24  25  26  27  28",       " 29  30  31  32  33  34  35",  " 36  37  38  39  40  41  42",
        " 43  44  45",
    };
    std::vector<std::string> out;
    for (int k = 1; k <= 45; ++k) {
        std::string text = k == 8 ? "  8" : k == 9 ? "  9" : std::to_string(k);
        // Each title covers seven numbers: k = 7 gives index 0, k = 8 gives 1 and k = 45 gives 6,
        // the short last group. The commands run from 601 to 645, so k = 8 ends in "|608|  8".
        out.push_back(std::string("Number to Test/") + titles[(k - 1) / 7] + "|" + std::to_string(600 + k) + "|" + text);
    }
    return out;
}

// Takes `a` by value and appends to that copy, so a shared list such as kGoBackForward stays as it
// is for the next case.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> kGoBackForward = {
    "Go Back|301|  100 Draws",    "Go Back|302|  200 Draws",    "Go Back|303|  500 Draws",    "Go Back|304|1000 Draws",
    "Go Forward|401|  100 Draws", "Go Forward|402|  200 Draws", "Go Forward|403|  500 Draws", "Go Forward|404|1000 Draws",
};

} // namespace

TEST(Menus, EveryMenuHoldsExactlyItsItems)
{
    struct Case {
        std::string_view name;
        std::vector<std::string> lines;
    };
    // Texts must match to the character, and similar menus do differ: menu1 says "Past 1 Year"
    // where menu3 says "Past Year", and command 106 is "Since Day One" in menu9 but "Whole
    // History" in menu12.
    const std::vector<Case> cases = {
        {"MENUM",
         {"About|12|About 'Powerball' Zemplor", "Tools|1201|Is It Chance?", "Tools|1202|Check My Numbers",
          "Tools|1203|Update Results...", "Help|109|Frequency Analyzer Help", "Help|110|Regression Analyzer Help",
          "Help|111|Conjunction Analyzer Help", "Help|112|'OVERDUE' Chart Help", "Help|113|Frequency Chart Help",
          "Help|114|'Patterns' Help", "Help|117|Skipping Habit Table Help", "Help|116|Archives and Trend Graph Help",
          "Help|115|Enter New or Change Old Data Help", "Help|118|Random Generator Help",
          "Help|119|Is It Chance? Help", "Help|120|Check My Numbers Help"}},
        {"menu1",
         {"Time Period|101|Past 2 Years", "Time Period|102|Past 1 Year", "Time Period|103|Past 6 Months",
          "Time Period|104|Past 3 Months", "Time Period|105|Past 6 Weeks", "Help|109|Frequency Analyzer Help"}},
        {"menu2", Join(NumberToTestLines(), {"Help|110|Regression Analyzer Help"})},
        {"menu3",
         {"Time Period|101|Past 2 Years", "Time Period|102|Past Year", "Time Period|103|Past 6 Months",
          "Time Period|104|Past 3 Months", "Time Period|105|Past 6 Weeks", "Help|111|Conjunction Analyzer Help"}},
        {"menu4", {"Help|112|'OVERDUE' Chart Help"}},
        {"menu5", Join(kGoBackForward, {"Help|1131|Frequency Chart - Select Date Help"})},
        {"menu6", {"Help|114|Patterns Help"}},
        {"menu7", {"Help|1151|Entering New or Changing Old Data Help"}},
        {"menu8", Join(kGoBackForward, {"Help|1161|Archives and Trend Graph - Select Date Help"})},
        {"menu9",
         Join(NumberToTestLines(),
              {"Time Period|101|Past 2 Years", "Time Period|102|Past Year", "Time Period|103|Past 6 Months",
               "Time Period|104|Past 3 Months", "Time Period|105|Past 6 Weeks", "Time Period|106|Since Day One",
               "Help|117|Skipping Habit Table Help"})},
        {"menu0", {"Help|118|Random Number Generator Help"}},
        {"menu_1", {"Help|1132|Frequency Chart Help"}},
        {"menu_2", Join(NumberToTestLines(), {"Help|1162|Trend Graph Help"})},
        {"menu_3", {"Help|1152|Enter New or Change Old Data Help"}},
        {"menu12",
         {"Time Period|101|Past 2 Years", "Time Period|102|Past Year", "Time Period|103|Past 6 Months",
          "Time Period|104|Past 3 Months", "Time Period|105|Past 6 Weeks", "Time Period|106|Whole History",
          "Time Period|107|From - To Years", "From - To|1041|From a Year Earlier", "From - To|1042|From a Year Later",
          "From - To|1043|To a Year Earlier", "From - To|1044|To a Year Later", "Help|120|Check My Numbers Help"}},
        {"menuC",
         {"Time Period|101|Past 2 Years", "Time Period|102|Past Year", "Time Period|103|Past 6 Months",
          "Time Period|104|Past 3 Months", "Time Period|105|Past 6 Weeks", "Time Period|106|Since Day One",
          "Number Kind|1011|Regular Numbers", "Number Kind|1012|PowerBall Numbers", "Help|119|Is It Chance? Help"}},
    };
    // Together with the lookup of each name below, the equal count makes a menu that was added
    // without a case here fail the test.
    ASSERT_EQ(AllMenus().size(), cases.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        const auto* menu = FindMenu(c.name);
        // Must be an ASSERT, as the next lines dereference the pointer. It ends the whole test, so
        // the cases after a missing menu are not run.
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->name, c.name);
        // Comparing whole vectors catches a missing, extra or moved item as well as a wrong text
        // or number.
        EXPECT_EQ(Flatten(*menu), c.lines);
    }
}

TEST(Menus, HelpStandsAtTheRightEndOfEveryMenuBar)
{
    for (const auto& menu : AllMenus()) {
        SCOPED_TRACE(std::string(menu.name));
        // A menu without pop-ups would skip the loop below and pass unnoticed.
        ASSERT_FALSE(menu.popups.empty());
        for (std::size_t i = 0; i < menu.popups.size(); ++i) {
            // Both checks work in two directions: the last pop-up must be "Help" and
            // right-aligned, and the ones before it must be neither. In a menu with a single
            // pop-up, such as menu4, that one is the last.
            const bool last = i + 1 == menu.popups.size();
            EXPECT_EQ(menu.popups[i].right_aligned, last) << menu.popups[i].title;
            EXPECT_EQ(menu.popups[i].title == "Help", last) << menu.popups[i].title;
        }
    }
}

TEST(Menus, ItemsAreCommandsOrSubPopupsAndCommandsAreUniquePerMenu)
{
    // Items are greyed and enabled by command number, so a number may stand only once per menu.
    for (const auto& menu : AllMenus()) {
        SCOPED_TRACE(std::string(menu.name));
        for (const auto& popup : menu.popups) {
            for (const auto& item : popup.items) {
                if (item.submenu) {
                    // Command 0 marks an item that opens a sub-pop-up, which is why the other
                    // items must have a number other than 0.
                    EXPECT_EQ(item.command, 0);
                    EXPECT_EQ(item.text, item.submenu->title);
                    for (const auto& leaf : item.submenu->items) {
                        // Sub-pop-ups go one level deep and no further. Flatten and Commands would
                        // follow deeper ones, but the checks in this loop would not reach them.
                        EXPECT_EQ(leaf.submenu, nullptr);
                        EXPECT_NE(leaf.command, 0);
                        EXPECT_FALSE(leaf.text.empty());
                    }
                } else {
                    EXPECT_NE(item.command, 0);
                    EXPECT_FALSE(item.text.empty());
                }
            }
        }
        const auto commands = Commands(menu);
        // A set drops repeated numbers, so the sizes are equal just when no number occurs twice:
        // {101, 102, 101} would give 2 against 3.
        EXPECT_EQ(std::set<int>(commands.begin(), commands.end()).size(), commands.size());
    }
}

TEST(Menus, NamesMatchWithoutRegardToCase)
{
    struct Case {
        std::string_view asked;
        std::string_view found; // empty: none
    };
    // The names without a match are near misses: a bare "menu", a number one digit too long, an
    // underscore name that does not exist, the empty name, and a trailing space, which must not be
    // trimmed away.
    const Case cases[] = {
        {"MENUM", "MENUM"},   {"menum", "MENUM"}, {"MenuM", "MENUM"}, {"MENU5", "menu5"}, {"Menu_1", "menu_1"},
        {"MENU_3", "menu_3"}, {"menu0", "menu0"}, {"menu", ""},       {"menu10", ""},     {"menu_4", ""},
        {"menu_0", ""},       {"", ""},           {"menu5 ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.asked));
        const auto* menu = FindMenu(c.asked);
        if (c.found.empty()) {
            EXPECT_EQ(menu, nullptr);
        } else {
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->name, c.found);
        }
    }
    // The length of 6 takes in the NUL after "MENUM". A lookup that stopped at the NUL, as C
    // string functions do, would wrongly find the main menu.
    EXPECT_EQ(FindMenu(std::string_view("MENUM\0", 6)), nullptr);
}

TEST(Menus, EveryHelpItemOpensItsDialog)
{
    struct Case {
        std::string_view menu;
        int command;
        std::string_view dialog;
        std::string_view caption;
    };
    // Item text and dialog caption are separate texts and need not agree: menu1 shows "Frequency
    // Analyzer Help" and opens "Frequency Analyses Help". The menu names must be spelled as in the
    // resources, because the search at the end of the test compares them with regard to case.
    const Case cases[] = {
        {"MENUM", 12, "ABOUT", "About "},
        {"MENUM", 109, "DIALOG_1", "Frequency Analyses Help"},
        {"MENUM", 110, "DIALOG_2", "Regression Analyses Help"},
        {"MENUM", 111, "DIALOG_3", "Conjunction Analyses Help"},
        {"MENUM", 112, "DIALOG_4", "'OVERDUE' Chart Analyses Help"},
        {"MENUM", 113, "DIALOG_5", "Frequency Chart Help"},
        {"MENUM", 114, "DIALOG_6", "'PATTERNS' Analyses Help"},
        {"MENUM", 115, "DIALOG_7", "Enter New or Change Old Data Help"},
        {"MENUM", 116, "DIALOG_8", "Archives and Trend Graph Help"},
        {"MENUM", 117, "DIALOG_9", "Skipping Habit Table Help"},
        {"MENUM", 118, "DIALOG_0", "Random Number Generator Help"},
        {"menu1", 109, "DIALOG_1", "Frequency Analyses Help"},
        {"menu2", 110, "DIALOG_2", "Regression Analyses Help"},
        {"menu3", 111, "DIALOG_3", "Conjunction Analyses Help"},
        {"menu4", 112, "DIALOG_4", "'OVERDUE' Chart Analyses Help"},
        {"menu5", 1131, "DIALOG_5a", "Frequency Chart - Select Date Help"},
        {"menu6", 114, "DIALOG_6", "'PATTERNS' Analyses Help"},
        {"menu7", 1151, "DIALOG_7a", "Enter New or Change Old Data - Select Date Help"},
        {"menu8", 1161, "DIALOG_8a", "Archives and Trend Graph - Select Date Help"},
        {"menu9", 117, "DIALOG_9", "Skipping Habit Table Help"},
        {"menu0", 118, "DIALOG_0", "Random Number Generator Help"},
        {"menu_1", 1132, "DIALOG_5b", "Frequency Chart Help"},
        {"menu_2", 1162, "DIALOG_8b", "Trend Graph Help"},
        {"menu_3", 1152, "DIALOG_7b", "Enter New or Change Old Data Help"},
        {"MENUM", 120, "DIALOG_12", "Check My Numbers Help"},
        {"menu12", 120, "DIALOG_12", "Check My Numbers Help"},
        {"MENUM", 119, "DIALOG_C", "Is It Chance? Help"},
        {"menuC", 119, "DIALOG_C", "Is It Chance? Help"},
    };
    // Keyed by menu and command together, since a command can stand in several menus: 109 is in
    // both MENUM and menu1 and needs a row for each.
    std::set<std::pair<std::string, int>> listed;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " " + std::to_string(c.command));
        EXPECT_EQ(HelpDialogFor(c.command), c.dialog);
        const auto* dialog = FindDialog(HelpDialogFor(c.command));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->caption, c.caption);
        const auto* menu = FindMenu(c.menu);
        ASSERT_NE(menu, nullptr);
        const auto commands = Commands(*menu);
        // Without this a row could pass with a command that has a dialog but does not stand in
        // that menu.
        EXPECT_NE(std::find(commands.begin(), commands.end(), c.command), commands.end());
        listed.insert({std::string(c.menu), c.command});
    }
    // No menu carries a help command that the table above leaves out.
    for (const auto& menu : AllMenus()) {
        for (int command : Commands(menu)) {
            // An empty name means that the command opens no help dialog, so ordinary commands such
            // as 101 need no row in the table.
            if (!HelpDialogFor(command).empty()) {
                EXPECT_TRUE(listed.count({std::string(menu.name), command})) << menu.name << " " << command;
            }
        }
    }
}

TEST(Menus, SameWordsDifferentDialogs)
{
    // "Frequency Chart Help" opens the general text from the main menu and the chart's own text
    // from the chart screen's menu.
    const auto main_lines = Flatten(*FindMenu("MENUM"));
    const auto chart_lines = Flatten(*FindMenu("menu_1"));
    EXPECT_NE(std::find(main_lines.begin(), main_lines.end(), "Help|113|Frequency Chart Help"), main_lines.end());
    // The whole list is compared, so the chart screen's menu must hold this one item and not the
    // general help, command 113, beside it.
    EXPECT_EQ(chart_lines, std::vector<std::string>({"Help|1132|Frequency Chart Help"}));
    EXPECT_EQ(HelpDialogFor(113), "DIALOG_5");
    EXPECT_EQ(HelpDialogFor(1132), "DIALOG_5b");
}

TEST(HelpCommands, OnlyHelpAndAboutCommandsNameADialog)
{
    // Mostly the direct neighbours of help commands, such as 11 and 13 around 12 or 1130 and 1133
    // around 1131 and 1132, mixed with menu commands that are not help, such as 101, 301 and 645.
    // The number -12 checks that the sign counts.
    for (int command : {0, 1, 11, 13, 101, 106, 108, 121, 301, 404, 601, 645, 1000, 1013, 1017, 1130, 1133, 1150,
                        1153, 1160, 1163, 11115, -12}) {
        EXPECT_TRUE(HelpDialogFor(command).empty()) << command;
    }
    std::set<int> commands;
    std::set<std::string_view> dialogs;
    for (const auto& entry : AllHelpCommands()) {
        commands.insert(entry.command);
        dialogs.insert(entry.dialog);
    }
    // The exact set makes a help command that is added or removed fail here until this list is
    // changed too.
    EXPECT_EQ(commands, (std::set<int> {12, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 1131, 1132, 1151, 1152,
                                        1161, 1162}));
    EXPECT_EQ(dialogs.size(), AllHelpCommands().size()); // each dialog is opened by one command
}
