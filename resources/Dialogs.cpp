/*
 * Holds the program's help dialogs and its About box as constant tables and finds one by its name.
 * Each dialog has an array of controls, and a row of kDialogs joins that array to a name, a
 * caption, a position and a size. FindDialog hands out pointers into kDialogs and AllDialogs shows
 * the whole table. Nothing is built or changed at run time, so callers may keep what they get. The
 * array lengths are written by hand: a row too many does not compile, while a length too large
 * leaves blank entries at the end.
 */
#include "resources/Dialogs.h"

#include "resources/ResourceName.h"

#include <array>

namespace zemplor::resources {

namespace {

using ui::ControlKind;
using ui::ControlTemplate;
using ui::DialogTemplate;

// Controls in creation order; rectangles in dialog units. Texts are left-aligned statics that
// wrap within their rectangles; "OK" (id 1) ends the dialog.

constexpr std::array<ControlTemplate, 10> kDialog1 {{
    {ControlKind::Text, -1, "Analyze how many Times Numbers were drawn during Indicated Period of Time.", 6, 6, 157, 18},
    {ControlKind::Text, -1, "Select Time-Period from 'Time-Period' Pop-Up Menu.", 6, 28, 175, 9},
    {ControlKind::Text, -1, "Possible Selections:", 15, 43, 71, 9},
    {ControlKind::Text, -1, "1. Past 2 Years", 96, 43, 57, 9},
    {ControlKind::Text, -1, "2. Past Year", 24, 56, 52, 9},
    {ControlKind::Text, -1, "3. Past 6 Months", 96, 56, 59, 9},
    {ControlKind::Text, -1, "4. Past 3 Months", 24, 69, 60, 9},
    {ControlKind::Text, -1, "5. Past 6 Weeks", 96, 69, 62, 9},
    {ControlKind::Text, -1, "To switch Regular Numbers/Powerball Numbers press Appropriate Button.", 6, 84, 171, 18},
    {ControlKind::PushButton, 1, "OK", 69, 106, 40, 18},
}};

// The texts are stacked tightly, some with a single unit between them: the second covers 16 to 34
// and the third starts at 35. A text that grows by one line needs 9 more units, and then the texts
// below it, the button and the height of 169 in kDialogs must move with it.
constexpr std::array<ControlTemplate, 9> kDialog2 {{
    {ControlKind::Text, -1, "Analyze Frequency and Regression of Drawings during Indicated Period of Time.", 6, 3, 264, 9},
    {ControlKind::Text, -1, "Colored Text show Regression Factor, Correlation Coefficient, and Frequency (Expected Frequency in Brackets) of Drawing for Indicated Number.", 6, 16, 254, 18},
    {ControlKind::Text, -1, "Each Color is attributed to a Particular Time-Period.", 6, 35, 167, 9},
    {ControlKind::Text, -1, "Positive Regression Factor means Increasing the Number Drawing Frequency during Tested Time-Period, Negative means Decreasing.", 6, 45, 259, 18},
    {ControlKind::Text, -1, "Correlation Coefficient indicates how Closely the Line of Regression is Related to Actual Increasing or Decreasing of Drawing Frequency. In Brackets Correlation Coefficient shown in Percents. The Best Possible Correlation = 1 or -1 (100 %).", 6, 64, 265, 27},
    {ControlKind::Text, -1, "Graphic Representation of Regression for Particular Time-Period is shown on Graph as a Colored Line. Vertical Lines show Actual Drawings.", 6, 92, 244, 18},
    {ControlKind::Text, -1, "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number to Test' Menu.", 6, 113, 250, 18},
    {ControlKind::Text, -1, "To switch Regular Numbers/ Powerball Numbers press Appropriate Button.", 6, 134, 250, 9},
    {ControlKind::PushButton, 1, "OK", 117, 148, 40, 18},
}};

// The last text covers 81 to 105 and the button starts at 104, so the two rectangles overlap by
// one unit. The drawn lines still clear the button: at 2 pixels a unit the text starts at pixel
// 162, its third 14-pixel line ends at 204, and the button starts at 208. A fourth line would run
// into it.
constexpr std::array<ControlTemplate, 10> kDialog3 {{
    {ControlKind::Text, -1, "Analyze how many Times Numbers were drawn with Particular Number during Indicated Period of Time.", 6, 3, 177, 18},
    {ControlKind::Text, -1, "Select Time-Period from 'Time-Period' Pop-Up Menu.", 6, 27, 175, 9},
    {ControlKind::Text, -1, "Possible Selections:", 6, 40, 71, 9},
    {ControlKind::Text, -1, "1. Past 2 Years", 84, 40, 57, 9},
    {ControlKind::Text, -1, "2. Past Year", 20, 52, 46, 9},
    {ControlKind::Text, -1, "3. Past 6 Months", 84, 52, 59, 9},
    {ControlKind::Text, -1, "4. Past 3 Months", 20, 64, 60, 9},
    {ControlKind::Text, -1, "5. Past 6 Weeks", 84, 64, 62, 9},
    {ControlKind::Text, -1, "Select Number to test by Clicking the Left Mouse Button over the Number or Vertical Line on Graph for that Number.", 6, 81, 164, 24},
    {ControlKind::PushButton, 1, "OK", 71, 104, 40, 18},
}};

// The button is third in creation order but lowest on the dialog: the text after it covers 69 to
// 87, above the button at 91. The place comes from the rectangle alone, so sorting the rows by
// height on the dialog would change the order of creation and nothing that is seen in the layout.
constexpr std::array<ControlTemplate, 4> kDialog4 {{
    {ControlKind::Text, -1, "Analyze which Numbers are 'OVERDUE' for Drawing and Should be drawn in Near Future, if there is a Tendency for the Frequencies to become 'Equal'.", 6, 3, 172, 26},
    {ControlKind::Text, -1, "Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number, drawn very Often Recently, and 10 meaning very 'COLD' Number, 'OVERDUE' for Drawing(?).", 6, 35, 180, 28},
    {ControlKind::PushButton, 1, "OK", 73, 91, 40, 18},
    {ControlKind::Text, -1, "To switch Regular Numbers/Powerball Numbers press Appropriate Button.", 6, 69, 171, 18},
}};

// kDialog5a and kDialog5b open with the same paragraph in rectangles of other widths (175 units
// here, then 172 and 159). A change of its wording has to be made three times, and its wrapping
// checked in each.
constexpr std::array<ControlTemplate, 3> kDialog5 {{
    {ControlKind::Text, -1, "Analyze Number of Times Numbers were drawn from Wednesday April 22, 1992 (Day One for 'Powerball' Lottery) to Selected Date.", 6, 3, 175, 28},
    {ControlKind::Text, -1, "First select End-Date for the Chart, then View the Chart.", 6, 33, 185, 9},
    {ControlKind::PushButton, 1, "OK", 73, 46, 40, 18},
}};

// The two steps under "To select Date:" are indented to 12 units from 6. The first covers 56 to 83
// and the second starts at 82, but three 14-pixel lines end at pixel 154 and the next text starts
// at 164. The distances 100, 200, 500 and 1000 repeat the labels of kGoBack and kGoForward in
// Menus.cpp and must change with them.
constexpr std::array<ControlTemplate, 7> kDialog5a {{
    {ControlKind::Text, -1, "Analyze Number of Times Numbers were drawn from Wednesday April 22, 1992 (Day One for 'Powerball' Lottery) to Selected Date.", 6, 3, 172, 27},
    {ControlKind::Text, -1, "First select End-Date for the Chart.", 6, 32, 118, 9},
    {ControlKind::Text, -1, "To select Date:", 6, 44, 53, 9},
    {ControlKind::Text, -1, "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 Draws Back or Forward, or/and", 12, 56, 169, 27},
    {ControlKind::Text, -1, "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead,8 Draws Ahead, to First Entered Draw (Wednesday April 22, 1992), or to Last Entered Draw.", 12, 82, 178, 36},
    {ControlKind::Text, -1, "When Date is selected click on 'View Chart' Button to View the Chart.", 6, 124, 169, 18},
    {ControlKind::PushButton, 1, "OK", 75, 144, 40, 18},
}};

// The text listed after the button stands above it and ends at 34 + 18 = 52, exactly where the
// button starts. There is no unit to spare for another line.
constexpr std::array<ControlTemplate, 3> kDialog5b {{
    {ControlKind::Text, -1, "Analyze Number of Times Numbers were drawn from Wednesday April 22, 1992 (Day One for 'Powerball' Lottery) to Selected Date.", 6, 3, 159, 27},
    {ControlKind::PushButton, 1, "OK", 65, 52, 40, 18},
    {ControlKind::Text, -1, "To switch Regular Numbers/Powerball Numbers press Appropriate Button.", 6, 34, 159, 18},
}};

// Text heights here are multiples of 9 units, one line each. With 2 pixels to a unit, 27 units are
// 54 pixels: enough for three lines of the 14-pixel font (42) but not for four (56). Count lines
// this way before making a text longer.
constexpr std::array<ControlTemplate, 5> kDialog6 {{
    {ControlKind::Text, -1, "Analyze 'Patterns' composed from Past Two Year Draws.", 6, 3, 187, 9},
    {ControlKind::Text, -1, "Each Small Vertical Black Line represents one Draw of a Number. Numbers are each in One Row of Black Lines. Indicated Number is Highlighted with Red Color.", 6, 17, 187, 27},
    {ControlKind::Text, -1, "To change Indicated Number click the Left Mouse Button over the Row or Draw of Interest.", 6, 49, 184, 18},
    {ControlKind::PushButton, 1, "OK", 78, 93, 40, 18},
    {ControlKind::Text, -1, "To switch Regular Numbers/Powerball Numbers press Appropriate Button.", 6, 72, 187, 18},
}};

// This is the narrowest dialog, 132 units. Its second text has 123 units, 246 pixels, to wrap in
// and ends at 52, two units above the button, so longer wording needs a wider dialog or a lower
// button.
constexpr std::array<ControlTemplate, 3> kDialog7 {{
    {ControlKind::Text, -1, "Entering Numbers of New Draw or Changing Number(s) of Old Data.", 6, 3, 116, 18},
    {ControlKind::Text, -1, "First Select Date for Input, then Enter New or Change Old Number(s), and Finally Save the Input.", 6, 25, 123, 27},
    {ControlKind::PushButton, 1, "OK", 46, 54, 40, 18},
}};

// The 208 draws are only words here; this table sets no limit, so the text has to follow if the
// reach of the date selection changes. Unlike kDialog5a and kDialog8a it names no "Go Back" menu,
// because the menu that opens this help, kMenu7, has only "Help".
constexpr std::array<ControlTemplate, 6> kDialog7a {{
    {ControlKind::Text, -1, "Enter New or Change Old Number(s) (up to 208 Draws Back).", 6, 3, 198, 9},
    {ControlKind::Text, -1, "First select Date for Changes.", 6, 16, 102, 9},
    {ControlKind::Text, -1, "To select Date:", 17, 29, 58, 9},
    {ControlKind::Text, -1, "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead, 8 Draws Ahead, or to Last Entered Draw.", 17, 42, 177, 27},
    {ControlKind::Text, -1, "When Date is selected click on 'Enter/Change Data' Button to do the Input.", 6, 74, 192, 18},
    {ControlKind::PushButton, 1, "OK", 83, 92, 40, 18},
}};

// The fourth text carries on the "Old Numbers" paragraph of the third, so the two must be read and
// edited together. Their rectangles overlap by three units (47 to 74, then from 71), yet three
// lines of the third end at pixel 136 and the fourth starts at 142. This is the widest dialog, and
// its second text reaches 286 of the 287 units.
constexpr std::array<ControlTemplate, 6> kDialog7b {{
    {ControlKind::Text, -1, "Enter New or Change Old Numbers for Selected Date.", 6, 3, 181, 9},
    {ControlKind::Text, -1, "New Numbers: to enter Regular Number click Left Mouse Button over Number. Selected Number will be inside Red Rectangle. To enter Powerball Number click Right Mouse Button over Number. Selected Number will be inside Magenta Rectangle.", 6, 17, 280, 27},
    {ControlKind::Text, -1, "Old Numbers: to change Regular Number First deselect Unwanted Number by clicking Left Mouse Button over the Number. Red Rectangle should disappear. Select New Number by Clicking Left Mouse Button over Desired Number.", 6, 47, 262, 27},
    {ControlKind::Text, -1, "Selected Number will be Inside a Red Rectangle. To change Powerball Number just click Right Mouse Button over Desired Number. No Deselection is required. New Selected Powerball Number will be Inside a Magenta Rectangle.", 6, 71, 267, 27},
    {ControlKind::Text, -1, "When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' appears. Now, save New Input by Clicking 'Save New Data and Exit' (top) Button. To abandon Entering just Click 'Exit without Saving' Button.", 6, 101, 265, 27},
    {ControlKind::PushButton, 1, "OK", 123, 130, 40, 18},
}};

// The date chosen here is where the graph starts, while the one in kDialog5 is where the chart
// ends; keep the two words apart when editing. The second text ends at 42, where the button
// begins.
constexpr std::array<ControlTemplate, 3> kDialog8 {{
    {ControlKind::Text, -1, "Analyze Frequency Trend Graph of Number Drawing from Selected Date.", 6, 3, 143, 18},
    {ControlKind::Text, -1, "First select Start-Date for Graph, then View the Graph.", 6, 24, 140, 18},
    {ControlKind::PushButton, 1, "OK", 54, 42, 40, 18},
}};

// The steps are those of kDialog5a in narrower rectangles and slightly different words, so a
// change to the "Go Back" and "Go Forward" menus has to be written in both. The first step may
// take three lines: they end at pixel 140 and the second step starts at 148.
constexpr std::array<ControlTemplate, 7> kDialog8a {{
    {ControlKind::Text, -1, "Analyze Frequency Trend of Numbers Drawing from Selected Date.", 6, 3, 170, 18},
    {ControlKind::Text, -1, "First select Start-Date for the Graph.", 6, 27, 122, 9},
    {ControlKind::Text, -1, "To select Date:", 6, 39, 57, 9},
    {ControlKind::Text, -1, "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 Draws Back or Forward, or/and", 10, 49, 165, 27},
    {ControlKind::Text, -1, "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead, 8 Draws Ahead, to First Entered Draw (Wednesday April 22, 1992), or to the Last Entered Draw.", 10, 74, 176, 36},
    {ControlKind::Text, -1, "When Date is Selected click on 'View Graph' Button to View the Graph.", 6, 112, 167, 18},
    {ControlKind::PushButton, 1, "OK", 75, 130, 40, 18},
}};

// The last row again lies above the button: it covers 85 to 103 and the button starts at 104. The
// third text is only 128 units wide and so gets three lines, where kDialog2 gives the same words
// 250 units and two.
constexpr std::array<ControlTemplate, 5> kDialog8b {{
    {ControlKind::Text, -1, "Graph shows Frequency Trend of Number Drawing between two Indicated Dates.", 6, 3, 141, 17},
    {ControlKind::Text, -1, "When Red Line goes Up, it means the Frequency of Drawing a Particular Number was Increasing, when it goes Down, Frequency was Decreasing.", 6, 25, 164, 27},
    {ControlKind::Text, -1, "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number to Test' Menu.", 6, 55, 128, 27},
    {ControlKind::PushButton, 1, "OK", 64, 104, 40, 18},
    {ControlKind::Text, -1, "To switch Regular Numbers/Powerball Numbers press Appropriate Button.", 6, 85, 159, 18},
}};

// The choices stand in columns at 15, 81 and 142 units. The heading takes the first column's place
// in the top row, so choices 1 and 2 start in the second column, 3 to 5 fill the next row, and 6
// is too wide for a column and has its own row. The numbering follows the order of kPeriods9 in
// Menus.cpp, commands 101 to 106.
constexpr std::array<ControlTemplate, 12> kDialog9 {{
    {ControlKind::Text, -1, "Analyze Skipping Habit of Drawing of Particular Number during Indicated Period of Time.", 6, 4, 185, 18},
    {ControlKind::Text, -1, "Select Time-Period from 'Time-Period' Pop-Up Menu.", 6, 27, 175, 9},
    {ControlKind::Text, -1, "Possible Selections:", 6, 40, 71, 9},
    {ControlKind::Text, -1, "1. Past 2 Years", 81, 40, 57, 9},
    {ControlKind::Text, -1, "2. Past Year", 142, 40, 56, 9},
    {ControlKind::Text, -1, "3. Past 6 Months", 15, 52, 59, 9},
    {ControlKind::Text, -1, "4. Past 3 Months", 81, 52, 60, 9},
    {ControlKind::Text, -1, "5. Past 6 Weeks", 142, 52, 56, 9},
    {ControlKind::Text, -1, "6. Since Day One (Wednesday April 22, 1992)", 15, 64, 152, 9},
    {ControlKind::Text, -1, "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number to Test' Menu.", 6, 77, 180, 18},
    {ControlKind::PushButton, 1, "OK", 79, 118, 40, 18},
    {ControlKind::Text, -1, "To switch Regular Numbers/Powerball Numbers press Appropriate Button.", 6, 99, 187, 18},
}};

// The count of five and the quoted button label are plain words that nothing ties to the screen
// they describe, so they have to be changed by hand along with it.
constexpr std::array<ControlTemplate, 3> kDialog0 {{
    {ControlKind::Text, -1, "Generate a Set of 5 Random Numbers.", 6, 3, 129, 9},
    {ControlKind::Text, -1, "To generate New Set of Random Numbers click on 'Generate New Random Numbers' Button.", 6, 16, 155, 18},
    {ControlKind::PushButton, 1, "OK", 61, 38, 40, 18},
}};

// "Time Period", "Whole History" and "From - To" repeat labels of kMenu12 and kPeriods12 in
// Menus.cpp; rename them in both places. The limit of 10 tickets is likewise only told here, not
// set.
constexpr std::array<ControlTemplate, 6> kDialog12 {{
    {ControlKind::Text, -1, "Check your Tickets against the Drawings: what each Tier would have paid, what the Tickets cost, and what a Fair Drawing gives back on Average.", 6, 3, 250, 18},
    {ControlKind::Text, -1, "Pick a Ticket on the Grid: Left Mouse Button for the Regular Numbers, Right Mouse Button for the Bonus Number(s). 'Keep Ticket' keeps up to 10 Tickets for the next Start; '<< Ticket' and 'Ticket >>' show them in turn.", 6, 24, 250, 27},
    {ControlKind::Text, -1, "Choose the Drawings from the 'Time Period' Menu (the five Periods, the Whole History, or From - To Years set in the 'From - To' Menu).", 6, 54, 250, 18},
    {ControlKind::Text, -1, "Odds are exact for one Line in one Drawing. Won counts Set Prizes only; Jackpot and Shared (Pari-mutuel) Prizes have no Set Amount and are left out. Past Results tell nothing about the next Drawing.", 6, 75, 250, 27},
    {ControlKind::Text, -1, "Drawings without a Prize Table count Hits but no Money.", 6, 105, 250, 9},
    {ControlKind::PushButton, 1, "OK", 111, 119, 40, 18},
}};

// The two figures for the p-value belong together: a threshold of 0.05 is 1 test in 20, so
// changing one means changing the other. The six choices follow kPeriods9, which this screen's
// menu shares with the Skipping Habit Table, and "Number Kind" is the title of a popup in kMenuC.
constexpr std::array<ControlTemplate, 13> kDialogC {{
    {ControlKind::Text, -1, "Test whether the Numbers drawn during Indicated Period of Time are more than Chance: a Fair Drawing gives 'HOT', 'COLD' and 'OVERDUE' Numbers too.", 6, 4, 208, 27},
    {ControlKind::Text, -1, "Bars show how many Times each Number was drawn. A Number outside the Band between the two dotted Lines stands out even after Adjustment for testing all Numbers at once.", 6, 34, 208, 27},
    {ControlKind::Text, -1, "A p-value tells how often a Fair Drawing gives a Result at least as unusual: p = 0.48 is usual, below 0.05 unusual; yet 1 Test in 20 of a Fair Drawing is below 0.05.", 6, 64, 208, 27},
    {ControlKind::Text, -1, "Scorecard: Mean Matches per Ticket of each Rule of Picking over the whole History, against Chance.", 6, 94, 208, 18},
    {ControlKind::Text, -1, "Select Time-Period from 'Time Period' Pop-Up Menu:", 6, 115, 208, 9},
    {ControlKind::Text, -1, "1. Past 2 Years", 15, 127, 60, 9},
    {ControlKind::Text, -1, "2. Past Year", 81, 127, 56, 9},
    {ControlKind::Text, -1, "3. Past 6 Months", 142, 127, 66, 9},
    {ControlKind::Text, -1, "4. Past 3 Months", 15, 139, 60, 9},
    {ControlKind::Text, -1, "5. Past 6 Weeks", 81, 139, 60, 9},
    {ControlKind::Text, -1, "6. Since Day One", 142, 139, 66, 9},
    {ControlKind::Text, -1, "To switch Regular Numbers/Powerball Numbers press Appropriate Button, or use 'Number Kind' Menu.", 6, 152, 208, 18},
    {ControlKind::PushButton, 1, "OK", 89, 174, 40, 18},
}};

// Everything is centred on x = 70: the texts at 20 + 50, the icon at 62 + 8, the button at 50 + 20
// and the frame at 10 + 60. The frame covers 8 to 114 downwards, so it encloses the texts and the
// icon and leaves the button at 121 outside. The two texts have ids of their own, 102 and 103, so
// they can be told apart; controls with -1 cannot.
constexpr std::array<ControlTemplate, 5> kAbout {{
    {ControlKind::CenteredText, 102, "'Powerball' Zemplor", 20, 15, 100, 9},
    {ControlKind::CenteredText, 103, "for MS-Windows 3.0 and Up", 20, 64, 100, 10},
    {ControlKind::Icon, -1, "PB", 62, 40, 16, 16},
    {ControlKind::PushButton, 1, "OK", 50, 121, 40, 18},
    {ControlKind::BlackFrame, -1, "", 10, 8, 120, 106},
}};

// Rows give name, caption, x, y, width and height in dialog units, then the controls. The middle
// of each dialog, x plus half the width, lies within four units of 160: 22 + 137 = 159 for
// DIALOG_2, 29 + 131 = 160 for DIALOG_12. A dialog made wider therefore needs a smaller x to stay
// in line. DIALOG_C, the tallest, starts at 4 instead of 14 and so ends at 200, not 210. Only
// ABOUT fills the last two fields; the others keep the template's defaults.
constexpr std::array<DialogTemplate, 19> kDialogs {{
    {"DIALOG_1", "Frequency Analyses Help", 70, 14, 182, 128, kDialog1},
    {"DIALOG_2", "Regression Analyses Help", 22, 14, 274, 169, kDialog2},
    {"DIALOG_3", "Conjunction Analyses Help", 68, 14, 182, 123, kDialog3},
    {"DIALOG_4", "'OVERDUE' Chart Analyses Help", 67, 14, 186, 113, kDialog4},
    {"DIALOG_5", "Frequency Chart Help", 67, 14, 187, 67, kDialog5},
    {"DIALOG_5a", "Frequency Chart - Select Date Help", 65, 14, 191, 164, kDialog5a},
    {"DIALOG_5b", "Frequency Chart Help", 78, 14, 171, 71, kDialog5b},
    {"DIALOG_6", "'PATTERNS' Analyses Help", 63, 14, 197, 114, kDialog6},
    {"DIALOG_7", "Enter New or Change Old Data Help", 95, 14, 132, 74, kDialog7},
    {"DIALOG_7a", "Enter New or Change Old Data - Select Date Help", 57, 14, 207, 112, kDialog7a},
    {"DIALOG_7b", "Enter New or Change Old Data Help", 16, 14, 287, 150, kDialog7b},
    {"DIALOG_8", "Archives and Trend Graph Help", 86, 14, 149, 63, kDialog8},
    {"DIALOG_8a", "Archives and Trend Graph - Select Date Help", 65, 14, 190, 151, kDialog8a},
    {"DIALOG_8b", "Trend Graph Help", 76, 14, 169, 124, kDialog8b},
    {"DIALOG_9", "Skipping Habit Table Help", 61, 14, 199, 138, kDialog9},
    {"DIALOG_0", "Random Number Generator Help", 79, 14, 163, 61, kDialog0},
    {"DIALOG_12", "Check My Numbers Help", 29, 14, 262, 142, kDialog12},
    {"DIALOG_C", "Is It Chance? Help", 50, 4, 220, 196, kDialogC},
    {"ABOUT", "About ", 89, 14, 141, 145, kAbout, "System", 10},
}};

} // namespace

// Compares the names from the top and stops at the first match, so two names that differ only in
// case would hide the second. The result points into the constant table: it stays valid for the
// whole run and the caller must not free it.
const ui::DialogTemplate* FindDialog(std::string_view name)
{
    // The reference matters: with a copy in the loop, the address returned below would point to a
    // variable that is gone after the return.
    for (const auto& dialog : kDialogs) {
        if (SameResourceName(dialog.name, name))
            return &dialog;
    }
    return nullptr;
}

// The entries are the very objects FindDialog points to, so addresses taken from either can be
// compared.
std::span<const ui::DialogTemplate> AllDialogs()
{
    // The array turns into a span without copying, and the table outlives every caller.
    return kDialogs;
}

} // namespace zemplor::resources
