/*
 * Compares the built-in dialog templates with literal values repeated here, so any change to a
 * caption, size, control or text has to be made in both places. Single dialogs are looked up by
 * name and checked in detail, while other tests walk the whole list for rules that hold
 * throughout, such as one OK button and controls within the dialog's bounds. The table of help
 * commands is checked against the same list. Controls are addressed by index in several tests, so
 * their order is part of what is fixed.
 */
#include "resources/Dialogs.h"
#include "resources/HelpCommands.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

using namespace zemplor::resources;
using ui::ControlKind;

namespace {

// The switch has no default, so a compiler can warn when a new kind is not handled. A value that
// falls through gives '?', which matches no expected pattern and fails the comparison.
char KindLetter(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Text: return 'T';
    case ControlKind::CenteredText: return 'C';
    case ControlKind::PushButton: return 'B';
    case ControlKind::DefPushButton: return 'D';
    case ControlKind::GroupBox: return 'G';
    case ControlKind::Icon: return 'I';
    case ControlKind::BlackFrame: return 'F';
    }
    return '?';
}

// The kinds of the controls in creation order, one letter each.
std::string KindPattern(const ui::DialogTemplate& dialog)
{
    std::string out;
    for (const auto& control : dialog.controls)
        out += KindLetter(control.kind);
    return out;
}

// Throws for an unknown name because a function returning a reference cannot use ASSERT macros.
// GoogleTest reports the exception as a failure of the running test, and the following tests still
// run.
const ui::DialogTemplate& Dialog(std::string_view name)
{
    const auto* dialog = FindDialog(name);
    if (!dialog)
        throw std::runtime_error("no dialog " + std::string(name));
    return *dialog;
}

} // namespace

TEST(Dialogs, CaptionPlaceSizeAndControlOrder)
{
    struct Case {
        std::string_view name, caption;
        // These are dialog units, not pixels. With the 8 x 16 base of the shipped font the first
        // row becomes 140, 28, 364 and 256 pixels.
        int x, y, width, height;
        std::string_view kinds; // T text, C centred text, B push button, I icon, F black frame
    };
    // The button is not always last: \"TTBT\" has a text created after it. Patterns are therefore
    // compared in full, not just by counting kinds.
    const Case cases[] = {
        {"DIALOG_1", "Frequency Analyses Help", 70, 14, 182, 128, "TTTTTTTTTB"},
        {"DIALOG_2", "Regression Analyses Help", 22, 14, 274, 169, "TTTTTTTTB"},
        {"DIALOG_3", "Conjunction Analyses Help", 68, 14, 182, 123, "TTTTTTTTTB"},
        {"DIALOG_4", "'OVERDUE' Chart Analyses Help", 67, 14, 186, 113, "TTBT"},
        {"DIALOG_5", "Frequency Chart Help", 67, 14, 187, 67, "TTB"},
        {"DIALOG_5a", "Frequency Chart - Select Date Help", 65, 14, 191, 164, "TTTTTTB"},
        {"DIALOG_5b", "Frequency Chart Help", 78, 14, 171, 71, "TBT"},
        {"DIALOG_6", "'PATTERNS' Analyses Help", 63, 14, 197, 114, "TTTBT"},
        {"DIALOG_7", "Enter New or Change Old Data Help", 95, 14, 132, 74, "TTB"},
        {"DIALOG_7a", "Enter New or Change Old Data - Select Date Help", 57, 14, 207, 112, "TTTTTB"},
        {"DIALOG_7b", "Enter New or Change Old Data Help", 16, 14, 287, 150, "TTTTTB"},
        {"DIALOG_8", "Archives and Trend Graph Help", 86, 14, 149, 63, "TTB"},
        {"DIALOG_8a", "Archives and Trend Graph - Select Date Help", 65, 14, 190, 151, "TTTTTTB"},
        {"DIALOG_8b", "Trend Graph Help", 76, 14, 169, 124, "TTTBT"},
        {"DIALOG_9", "Skipping Habit Table Help", 61, 14, 199, 138, "TTTTTTTTTTBT"},
        {"DIALOG_0", "Random Number Generator Help", 79, 14, 163, 61, "TTB"},
        {"DIALOG_12", "Check My Numbers Help", 29, 14, 262, 142, "TTTTTB"},
        {"DIALOG_C", "Is It Chance? Help", 50, 4, 220, 196, "TTTTTTTTTTTTB"},
        {"ABOUT", "About ", 89, 14, 141, 145, "CCIBF"},
    };
    // Together with the lookups below, equal counts show that no dialog exists beyond those
    // listed, as the names in the table are all different.
    ASSERT_EQ(AllDialogs().size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        const auto* dialog = FindDialog(c.name);
        ASSERT_NE(dialog, nullptr);
        // The lookup ignores case, so the name is compared again to fix its exact spelling.
        EXPECT_EQ(dialog->name, c.name);
        EXPECT_EQ(dialog->caption, c.caption);
        EXPECT_EQ(dialog->x, c.x);
        EXPECT_EQ(dialog->y, c.y);
        EXPECT_EQ(dialog->width, c.width);
        EXPECT_EQ(dialog->height, c.height);
        EXPECT_EQ(KindPattern(*dialog), c.kinds);
    }
}

TEST(Dialogs, EveryDialogHasOneOkButtonAndStaticTexts)
{
    for (const auto& dialog : AllDialogs()) {
        SCOPED_TRACE(std::string(dialog.name));
        int buttons = 0;
        for (const auto& control : dialog.controls) {
            if (control.kind == ControlKind::PushButton) {
                ++buttons;
                // 1 is the identifier Windows uses for OK.
                EXPECT_EQ(control.id, 1);
                EXPECT_EQ(control.text, "OK");
                EXPECT_EQ(control.width, 40);
                EXPECT_EQ(control.height, 18);
            } else if (control.kind == ControlKind::Text) {
                // The id -1 is required only of plain texts. The two centred texts of the about
                // box have ids of their own, 102 and 103, and this branch does not see them.
                EXPECT_EQ(control.id, -1);
                // Typing slips show up as blanks at an end or doubled.
                EXPECT_FALSE(control.text.empty());
                EXPECT_NE(control.text.front(), ' ') << control.text;
                EXPECT_NE(control.text.back(), ' ') << control.text;
                EXPECT_EQ(control.text.find("  "), std::string_view::npos) << control.text;
            }
        }
        EXPECT_EQ(buttons, 1);
        // Only the about box may name a font. Which one it names is checked in its own test.
        EXPECT_TRUE(dialog.name == "ABOUT" || dialog.font_name.empty());
    }
}

TEST(Dialogs, TextsStandCharacterForCharacter)
{
    struct Case {
        std::string_view dialog;
        // Counts from zero over all the controls of the dialog, buttons included.
        std::size_t index;
        std::string_view text;
    };
    // Near-identical sentences differ on purpose of the comparison: DIALOG_2 has a blank after the
    // slash in \"Numbers/ Powerball\" and DIALOG_1 has none, and DIALOG_5a lacks the blank in
    // \"Ahead,8 Draws\" that DIALOG_7a has. Making them uniform in the resources breaks this test.
    const Case cases[] = {
        {"DIALOG_2", 7, "To switch Regular Numbers/ Powerball Numbers press Appropriate Button."},
        {"DIALOG_1", 8, "To switch Regular Numbers/Powerball Numbers press Appropriate Button."},
        {"DIALOG_5a", 4,
         "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead,8 Draws "
         "Ahead, to First Entered Draw (Wednesday April 22, 1992), or to Last Entered Draw."},
        {"DIALOG_7a", 3,
         "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead, 8 Draws "
         "Ahead, or to Last Entered Draw."},
        {"DIALOG_8a", 4,
         "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead, 8 Draws "
         "Ahead, to First Entered Draw (Wednesday April 22, 1992), or to the Last Entered Draw."},
        {"DIALOG_4", 1,
         "Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number, drawn very Often Recently, and 10 meaning "
         "very 'COLD' Number, 'OVERDUE' for Drawing(?)."},
        {"DIALOG_2", 4,
         "Correlation Coefficient indicates how Closely the Line of Regression is Related to Actual Increasing or "
         "Decreasing of Drawing Frequency. In Brackets Correlation Coefficient shown in Percents. The Best Possible "
         "Correlation = 1 or -1 (100 %)."},
        {"DIALOG_9", 8, "6. Since Day One (Wednesday April 22, 1992)"},
        {"DIALOG_7b", 4,
         "When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' appears. Now, save New Input by "
         "Clicking 'Save New Data and Exit' (top) Button. To abandon Entering just Click 'Exit without Saving' "
         "Button."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " #" + std::to_string(c.index));
        const auto& dialog = Dialog(c.dialog);
        // Has to stop the test when it fails, because the next line indexes the controls with this
        // value.
        ASSERT_LT(c.index, dialog.controls.size());
        EXPECT_EQ(dialog.controls[c.index].text, c.text);
    }
}

TEST(Dialogs, SameCaptionDifferentTexts)
{
    // The main menu's "Frequency Chart Help" and the chart screen's own help share the caption.
    const auto& general = Dialog("DIALOG_5");
    const auto& chart = Dialog("DIALOG_5b");
    EXPECT_EQ(general.caption, "Frequency Chart Help");
    EXPECT_EQ(chart.caption, general.caption);
    EXPECT_EQ(general.controls[1].text, "First select End-Date for the Chart, then View the Chart.");
    EXPECT_EQ(chart.controls[2].text, "To switch Regular Numbers/Powerball Numbers press Appropriate Button.");
    // A second pair with one caption. A caption therefore does not identify a dialog; only its
    // name does.
    EXPECT_EQ(Dialog("DIALOG_7").caption, Dialog("DIALOG_7b").caption);
    EXPECT_NE(Dialog("DIALOG_7").controls[0].text, Dialog("DIALOG_7b").controls[0].text);
}

TEST(Dialogs, AboutBox)
{
    const auto& about = Dialog("ABOUT");
    EXPECT_EQ(about.caption, "About "); // with its trailing blank
    EXPECT_EQ(about.font_name, "System");
    EXPECT_EQ(about.font_points, 10);
    struct Expected {
        ControlKind kind;
        int id;
        std::string_view text;
        int x, y, width, height;
    };
    // The order matters beyond this table: the code below takes controls 0 to 2 as the texts and
    // the icon, 3 as the button and 4 as the frame.
    const Expected expected[] = {
        {ControlKind::CenteredText, 102, "'Powerball' Zemplor", 20, 15, 100, 9},
        {ControlKind::CenteredText, 103, "for MS-Windows 3.0 and Up", 20, 64, 100, 10},
        {ControlKind::Icon, -1, "PB", 62, 40, 16, 16},
        {ControlKind::PushButton, 1, "OK", 50, 121, 40, 18},
        {ControlKind::BlackFrame, -1, "", 10, 8, 120, 106},
    };
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(about.controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto& c = about.controls[i];
        const auto& e = expected[i];
        EXPECT_EQ(c.kind, e.kind);
        EXPECT_EQ(c.id, e.id);
        EXPECT_EQ(c.text, e.text);
        EXPECT_EQ(c.x, e.x);
        EXPECT_EQ(c.y, e.y);
        EXPECT_EQ(c.width, e.width);
        EXPECT_EQ(c.height, e.height);
    }
    // The frame surrounds the texts and the icon and stands above the button.
    const auto& frame = about.controls[4];
    // The frame spans 10 to 130 across and 8 to 114 down. The upper text, for example, ends at 20
    // + 100 = 120 and so stays within it.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& c = about.controls[i];
        EXPECT_GE(c.x, frame.x);
        EXPECT_GE(c.y, frame.y);
        EXPECT_LE(c.x + c.width, frame.x + frame.width);
        EXPECT_LE(c.y + c.height, frame.y + frame.height);
    }
    // The button starts at 121, below the frame's lower edge at 8 + 106 = 114.
    EXPECT_GE(about.controls[3].y, frame.y + frame.height);
}

TEST(Dialogs, NamesMatchWithoutRegardToCase)
{
    struct Case {
        std::string_view asked;
        std::string_view found; // empty: none
    };
    // Only case may differ; the rest of the name must match in full. \"DIALOG_\" is the start of
    // many names and \"DIALOG_10\" begins with an existing one, yet neither finds anything, and a
    // trailing blank or an empty name is no match either.
    const Case cases[] = {
        {"ABOUT", "ABOUT"},         {"about", "ABOUT"},         {"DIALOG_7B", "DIALOG_7b"}, {"dialog_5A", "DIALOG_5a"},
        {"Dialog_0", "DIALOG_0"},   {"DIALOG_8b", "DIALOG_8b"}, {"DIALOG_10", ""},          {"DIALOG_5c", ""},
        {"DIALOG_", ""},            {"DIALOG_6a", ""},          {"", ""},                   {"ABOUT ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.asked));
        const auto* dialog = FindDialog(c.asked);
        if (c.found.empty()) {
            EXPECT_EQ(dialog, nullptr);
        } else {
            ASSERT_NE(dialog, nullptr);
            // The result carries the resource's own spelling, not the one asked for: \"dialog_5A\"
            // yields \"DIALOG_5a\".
            EXPECT_EQ(dialog->name, c.found);
        }
    }
}

TEST(Dialogs, EveryDialogIsOpenedByOneCommand)
{
    // Being a set, it records which dialogs are reached, not how often; two commands opening the
    // same dialog would not fail here.
    std::set<std::string_view> opened;
    for (const auto& entry : AllHelpCommands()) {
        SCOPED_TRACE(entry.command);
        const auto* dialog = FindDialog(entry.dialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->name, entry.dialog); // the table spells names as the resources do
        opened.insert(dialog->name);
    }
    std::set<std::string_view> all;
    for (const auto& dialog : AllDialogs())
        all.insert(dialog.name);
    // Fails when some dialog has no command that opens it. The opposite slip, a command naming a
    // dialog that does not exist, is caught inside the loop above.
    EXPECT_EQ(opened, all);
}

TEST(Dialogs, ControlsLieInsideTheDialog)
{
    // Three texts reach a few units past the right edge as the templates were laid out; the
    // text-fit test checks that their wrapped lines stay inside. Any other overhang is a slip.
    struct Overhang {
        std::string_view dialog;
        std::size_t index;
        int right;
    };
    // The last value is the right edge that is permitted, in dialog units. Against widths of 182,
    // 187 and 169 the texts stick out by 1, 4 and 1 units.
    const Overhang overhangs[] = {{"DIALOG_3", 0, 183}, {"DIALOG_5", 1, 191}, {"DIALOG_8b", 1, 170}};
    for (const auto& dialog : AllDialogs()) {
        for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
            SCOPED_TRACE(std::string(dialog.name) + " #" + std::to_string(i));
            const auto& c = dialog.controls[i];
            EXPECT_GT(c.width, 0);
            EXPECT_GT(c.height, 0);
            EXPECT_GE(c.x, 0);
            EXPECT_GE(c.y, 0);
            // The bottom edge has no exceptions; only the right one can be relaxed below.
            EXPECT_LE(c.y + c.height, dialog.height);
            int allowed_right = dialog.width;
            for (const auto& o : overhangs) {
                // Both the dialog and the index must match, so the allowance applies to that
                // single control and its neighbours keep the normal limit.
                if (o.dialog == dialog.name && o.index == i) {
                    EXPECT_EQ(c.kind, ControlKind::Text);
                    allowed_right = o.right;
                    // The edge must be exactly the listed one. If a template is changed so that
                    // its text no longer overhangs, the entry fails here and has to be removed or
                    // updated.
                    EXPECT_EQ(c.x + c.width, o.right);
                }
            }
            EXPECT_LE(c.x + c.width, allowed_right);
        }
    }
}
