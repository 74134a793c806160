// The screen framework as a user meets it: start-up, opening and leaving screens, the menu items
// greyed and enabled with them, the guards by ScreenState and the routing of internal commands.
#include "TempDir.h"
#include "analyses/Palette.h"
#include "history/TwoYearTable.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/StaticControls.h"
#include "screens/Primitives.h"
#include "shell/AnalyzerWindow.h"
#include "shell/Driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <sstream>

using namespace zemplor;

namespace {

// Ids of main-menu items that are greyed while a screen is open. The checks compare is_enabled
// with a filled optional, so an empty answer fails as surely as the wrong state does.
constexpr std::array<int, 11> kMainItems {12, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118};

// Holds the running program for the tests below. Google Test builds a new fixture object for each
// test, so every test starts with its own Driver and ProgramState, and nothing set in one carries
// over to the next.
class ShellTest : public ::testing::Test {
protected:
    ShellTest()
        : driver(Driver::Options {36000, std::filesystem::path {}})
    {
    }

    // Performs one driver step and fails on the error text it returns; the step's output is
    // dropped. The ASSERT leaves only this function, so after a failed step the calling test still
    // goes on to its next line.
    void Run(std::initializer_list<std::string> step)
    {
        std::ostringstream out;
        auto error = driver.Step(std::vector<std::string>(step), out);
        ASSERT_EQ(error, "");
    }
    ProgramState& state() { return driver.program().state; }
    AnalyzerWindow& main() { return *driver.shell().main_window(); }
    // Counts the main window too: 1 means no screen is open, 2 means one screen lies over it.
    int OpenWindows() { return int(driver.shell().desktop().windows().size()); }

    Driver driver;
};

TEST_F(ShellTest, StartUpState)
{
    EXPECT_EQ(state().ScreenState, 0);
    EXPECT_EQ(state().TestedNumber, 1);
    EXPECT_EQ(state().NumberKind, Regular);
    // Row 209 is the slot after the latest drawing, the one the save tests further down fill, so
    // it has to be empty at start.
    EXPECT_TRUE(driver.program().history.TwoYear().Row(209).IsEmpty());
    // A set drops duplicates, so a size of 5 proves that the first five numbers all differ; the
    // loop then checks their range.
    std::set<int> numbers(state().RandomSet.begin(), state().RandomSet.begin() + 5);
    EXPECT_EQ(numbers.size(), 5u);
    for (int n : numbers) {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 45);
    }
    EXPECT_EQ(main().caption(), "'Powerball' Zemplor");
    EXPECT_EQ(main().client_size(), (gfx::Size {638, 440}));
    EXPECT_EQ(main().client_origin(), (gfx::Point {1, 39}));
}

TEST_F(ShellTest, PictureOccupiesItsPlaceAndNothingElseIsDrawn)
{
    const auto& picture = driver.shell().resources().picture();
    // These sizes are asserted because the loops below index the picture with the same constants.
    ASSERT_EQ(picture.width(), 247);
    ASSERT_EQ(picture.height(), 152);
    auto client = main().client_pixels();
    // The picture covers x 196 to 442 and y 50 to 201. The probes after the loop at x 195 and 443
    // and at y 49 and 202 therefore lie exactly one pixel outside each edge.
    for (int y = 0; y < 152; ++y)
        for (int x = 0; x < 247; ++x)
            ASSERT_EQ(client.pixel(196 + x, 50 + y), picture.pixel(x, y)) << x << "," << y;
    // Just outside the picture, and above the buttons, the class background shows.
    for (gfx::Point p : {gfx::Point {195, 120}, gfx::Point {443, 120}, gfx::Point {300, 49}, gfx::Point {300, 202}, gfx::Point {5, 255}})
        EXPECT_EQ(client.pixel(p.x, p.y), palette::LightGrey) << p;
}

TEST_F(ShellTest, OpeningAScreenGreysTheMainMenuAndExitEnablesIt)
{
    Run({"button", "1000"});
    EXPECT_EQ(state().ScreenState, 1);
    EXPECT_EQ(state().TimePeriod, 1);
    for (int item : kMainItems)
        EXPECT_EQ(main().menu()->is_enabled(item), std::optional<bool>(false)) << item;
    // A greyed item sends nothing.
    EXPECT_FALSE(driver.shell().desktop().choose_menu_command(&main(), 12));
    EXPECT_EQ(driver.Front()->caption(), "Frequency Analyzer");

    Run({"button", "1013"});
    EXPECT_EQ(state().ScreenState, 0);
    for (int item : kMainItems)
        EXPECT_EQ(main().menu()->is_enabled(item), std::optional<bool>(true)) << item;
    // Only the main window is left, so the screen was closed and not merely covered.
    EXPECT_EQ(OpenWindows(), 1);
}

TEST_F(ShellTest, MainScreenButtonsDoNothingWhileAScreenIsOpen)
{
    Run({"button", "1000"});
    // The commands go straight to the main window, past its buttons and greyed menu, so only the
    // window's own check of ScreenState can stop them. 1010 is among them because on the free main
    // screen it ends the program, hence the look at is_destroyed.
    for (int id : {1001, 1004, 1009, 1010}) {
        driver.shell().desktop().send_command(&main(), id);
        EXPECT_EQ(state().ScreenState, 1) << id;
        EXPECT_EQ(OpenWindows(), 2) << id;
        EXPECT_FALSE(main().is_destroyed());
    }
}

TEST_F(ShellTest, ExitProgramEndsTheProgram)
{
    Run({"button", "1010"});
    EXPECT_TRUE(driver.shell().application().finished());
    EXPECT_EQ(driver.shell().application().exit_code(), 0);
}

// Kind and period both live in ProgramState and outlast the screen that set them. Opening a screen
// puts TimePeriod back to 1 but leaves NumberKind alone, so after 1012 and 104 the second visit
// finds PowerBall and period 1.
TEST_F(ShellTest, KindAndPeriodCarryOverButPeriodIsResetOnOpening)
{
    Run({"button", "1000"});
    Run({"button", "1012"});
    Run({"command", "104"});
    EXPECT_EQ(state().NumberKind, PowerBall);
    EXPECT_EQ(state().TimePeriod, 4);
    Run({"button", "1013"});
    Run({"button", "1000"});
    EXPECT_EQ(state().NumberKind, PowerBall);
    EXPECT_EQ(state().TimePeriod, 1);
}

TEST_F(ShellTest, NumberStepsWrapAround)
{
    struct Case {
        int from, command, to;
    };
    // 1015 steps down and 1016 steps up within 1 to 45. The first two cases wrap (1 to 45, 45 to
    // 1), the next two land on the limits without wrapping, and the last is a plain step from 17
    // to 18.
    const Case cases[] = {{1, 1015, 45}, {45, 1016, 1}, {2, 1015, 1}, {44, 1016, 45}, {17, 1016, 18}};
    for (const auto& c : cases) {
        // Set directly so that no case depends on the result of the one before. No screen is open
        // here, so the main window has to handle the step itself.
        state().TestedNumber = c.from;
        driver.shell().desktop().send_command(&main(), c.command);
        EXPECT_EQ(state().TestedNumber, c.to) << c.from << " " << c.command;
    }
}

TEST_F(ShellTest, ValueCommandRepaintsOnlyTheChartArea)
{
    Run({"button", "1000"});
    auto* screen = driver.Front();
    // Painting first uses up what opening the screen left to be repainted. Otherwise the rectangle
    // read below could include that as well as the command's own area.
    driver.Paint();
    driver.shell().desktop().send_command(screen, 1012);
    EXPECT_EQ(screen->update_rect(), (gfx::Rect {3, 3, 637, 394}));
}

// A screen of our own that counts how often its internal command is carried out.
int g_updates = 0;
// Leaves two traces, a count and a red box, so the test can tell both how often the command ran
// and which window it drew in.
void CountingUpdate(gfx::DeviceContext& dc, Program&)
{
    ++g_updates;
    DrawBox(dc, 10, 10, 20, 20, 1, palette::Red);
}

TEST_F(ShellTest, InternalCommandIsCarriedOutByTheFocusedScreen)
{
    // Static, so the description outlives the fixture's driver, which is destroyed only after the
    // test body and its locals are gone.
    static ScreenType counting;
    counting.screen_state = PatternsScreen;
    counting.caption = "Counting";
    counting.menu = "menu6";
    counting.update_command = CM_PATTERNS_UPDATE;
    counting.update = CountingUpdate;
    // Reset before the screen is opened, so the count of exactly 1 further down also shows that
    // opening and the first paint did not run the update.
    g_updates = 0;
    auto* screen = driver.shell().OpenScreen(&main(), counting);
    ASSERT_NE(screen, nullptr);
    driver.Paint();
    auto main_before = main().client_pixels();

    driver.shell().SendInternal(CM_PATTERNS_UPDATE);
    EXPECT_EQ(g_updates, 1);
    // There is no Paint between the command and this check: the red pixel has to be there as soon
    // as SendInternal returns.
    EXPECT_EQ(screen->client_pixels().pixel(10, 10), palette::Red);
    EXPECT_EQ(main().client_pixels(), main_before);
    // A command this screen does not carry out goes up to the main screen, which does not either.
    EXPECT_FALSE(driver.shell().desktop().send_command_to_focus(CM_SKIP_TABLE_UPDATE));
    EXPECT_EQ(g_updates, 1);
}

// A menu name that cannot be found makes OpenScreen return null and put up an error box. The test
// goes through this twice, because the two answers lead apart: Enter carries on with the main
// screen, while Tab and Space choose the second button and end the program.
TEST_F(ShellTest, MissingScreenResourceShowsApplicationError)
{
    static ScreenType broken;
    broken.screen_state = 1;
    broken.caption = "Broken";
    broken.menu = "no such menu";
    EXPECT_EQ(driver.shell().OpenScreen(&main(), broken), nullptr);
    driver.Paint();
    EXPECT_EQ(driver.Front()->caption(), "Application Error");
    // Main screen clicks are blocked while the box is open.
    Run({"screen-click", "100", "300"});
    EXPECT_EQ(state().ScreenState, 0);
    Run({"key", "Enter"}); // Yes: go on without the screen
    EXPECT_FALSE(driver.shell().application().finished());
    EXPECT_EQ(driver.Front()->caption(), "'Powerball' Zemplor");

    // The same description fails again in the same way, which gives a new box for the other
    // answer.
    EXPECT_EQ(driver.shell().OpenScreen(&main(), broken), nullptr);
    driver.Paint();
    Run({"key", "Tab"});
    Run({"key", "Space"}); // No: end the program with the error code
    EXPECT_TRUE(driver.shell().application().finished());
    EXPECT_EQ(driver.shell().application().exit_code(), ErrorInvalidWindow);
}

TEST_F(ShellTest, HelpDialogIsModalAndLeavesTheScreenAsItWas)
{
    // The window must be fully painted before the snapshot, or the comparison at the end would be
    // against an unfinished picture.
    driver.Paint();
    auto before = main().client_pixels();
    Run({"command", "110"});
    EXPECT_EQ(driver.Front()->caption(), "Regression Analyses Help");
    // Clicks on the main screen under the dialog do nothing.
    Run({"screen-click", "20", "300"});
    EXPECT_EQ(state().ScreenState, 0);
    Run({"key", "Esc"});
    EXPECT_EQ(driver.Front()->caption(), "'Powerball' Zemplor");
    EXPECT_EQ(main().client_pixels(), before);
}

TEST(DriverTool, BadStepsAreNamed)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each step is one argument holding its name and operands, as in "click 1", which is one
    // operand short. The last case fails on the option itself, before any step is named.
    const Case cases[] = {
        {{"--data-dir", "/nonexistent-zemplor", "frobnicate"}, "unknown step 'frobnicate'"},
        {{"--data-dir", "/nonexistent-zemplor", "click 1"}, "takes 2 operand"},
        {{"--data-dir", "/nonexistent-zemplor", "button 4242"}, "no push button 4242"},
        {{"--data-dir", "/nonexistent-zemplor", "key Hyper"}, "unknown key 'Hyper'"},
        {{"--clock", "abc"}, "--clock needs seconds"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        // Both signs of failure are required: a result other than 0 and the message in the error
        // stream. The message is searched for as a part, so text around it may change.
        EXPECT_NE(RunDriver(c.args, out, err), 0);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

TEST(DriverTool, StateAndMenuJson)
{
    std::ostringstream out, err;
    // The steps run in order within one program, so "state" and "menu 12" report what "button
    // 1000" left behind: screen 1 in front and item 12 of the main menu disabled.
    ASSERT_EQ(RunDriver({"--clock", "100", "--data-dir", "/nonexistent-zemplor", "button 1000", "state", "menu 12"}, out, err), 0) << err.str();
    std::string text = out.str();
    EXPECT_NE(text.find("\"screenState\": 1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"drawCount\": 491"), std::string::npos);
    EXPECT_NE(text.find("\"front\": \"Frequency Analyzer\""), std::string::npos);
    // Matched character by character, so a change in the spacing or key order of the JSON breaks
    // this check.
    EXPECT_NE(text.find("{\"id\": 12, \"windows\": [{\"caption\": \"'Powerball' Zemplor\", \"enabled\": false}]}"), std::string::npos) << text;
}

} // namespace

namespace {

// These two screens differ from those that mark the chart area for a later paint: their commands
// draw straight into the window and leave nothing to repaint. An empty update rectangle together
// with changed pixels shows this.
TEST(ShellPartialUpdates, SkipTableAndPatternsNeverRepaintTheWholeChart)
{
    struct Case {
        const char* button;
        std::vector<int> commands;
    };
    const Case cases[] = {
        {"1008", {601, 617, 645, 101, 106, 1011, 1012, 1015, 1016}},
        {"1005", {1011, 1012, 1015, 1016}},
    };
    for (const auto& c : cases) {
        Driver driver(Driver::Options {36000, std::filesystem::path {}});
        std::ostringstream out;
        ASSERT_EQ(driver.Step({"button", c.button}, out), "");
        auto* screen = driver.Front();
        for (int id : c.commands) {
            // Clears whatever is still waiting to be painted, so a rectangle found after the
            // command can only come from that command.
            driver.Paint();
            auto before = screen->client_pixels();
            driver.shell().desktop().send_command(screen, id);
            EXPECT_TRUE(screen->update_rect().is_empty()) << c.button << " " << id;
            // The update drew at once, outside any paint.
            if (id == 1012 || id == 645) {
                // Only 1012 and 645 have to change the picture: they move the kind from Regular to
                // PowerBall and the tested number to 45. The other commands are held only to the
                // empty rectangle.
                EXPECT_FALSE(screen->client_pixels() == before) << c.button << " " << id;
            }
        }
    }
}

} // namespace

namespace {

// Supplies a directory but no Driver, because the order matters: a test writes draws.txt before
// creating its Driver to have it read at start, or afterwards to act as an import the running
// program has not seen.
class ShellStore : public ::testing::Test {
protected:
    zemplor::fixture::TempDir dir;
};

} // namespace

TEST_F(ShellStore, AStoredLineOfMegabytesIsToldInABoxThatFitsTheDesktop)
{
    // Once the program aborted at every start on such a line; now its message quotes it short.
    dir.Write("data/draws.txt", "1997-01-04 1 12 16 25 29 43\n1997-01-08 " + std::string(3 * 1024 * 1024, '7') + " 1 2 3 4 5\n");
    Driver driver(Driver::Options {36000, dir / "data"});
    // The 491 built-in drawings plus the good first line; the overlong second line is not counted.
    EXPECT_EQ(driver.program().history.DrawCount(), 492);
    auto* box = driver.Front();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->caption(), "'Powerball' Zemplor");
    EXPECT_TRUE(driver.shell().desktop().rect().contains(box->frame()));
    const auto* text = dynamic_cast<const ui::StaticText*>(box->controls().at(0).get());
    ASSERT_NE(text, nullptr);
    EXPECT_LT(text->text().size(), 400u) << text->text();
    EXPECT_NE(text->text().find("line 2"), std::string::npos) << text->text();
}

TEST_F(ShellStore, ASaveThatBringsInMoreThanTheEntryIsToldInAMessageBox)
{
    // Started while the directory has no draws.txt, so the program holds 491 drawings and learns
    // of the two written next only when it saves.
    Driver driver(Driver::Options {36000, dir / "data"});
    // While the program runs, zemplor-data imports two drawings, the first one the entry's.
    dir.Write("data/draws.txt", "1997-01-04 2 12 16 25 29 43\n1997-01-08 7 14 22 37 45 18\n");
    std::ostringstream out;
    ASSERT_EQ(driver.Step({"button", "1006"}, out), "");
    auto& state = driver.program().state;
    // Drawings are indexed from 0, so with 491 of them the latest is 490 and the free slot is 491.
    // Cursor and row are set by hand and must agree: 490 goes with row 208, 491 with 209.
    state.DrawCursor = 491; // the slot of the next drawing
    state.EntryRow = 209;
    ASSERT_EQ(driver.Step({"button", "1020"}, out), "");
    ASSERT_EQ(state.ScreenState, EnterNewDataScreen);
    ASSERT_EQ(state.DrawCursor, 491);
    // The same numbers as the file's first line, so the save meets no conflict on that date and
    // can take in the second line as well.
    state.EntryBuffer = {2, 12, 16, 25, 29, 43};
    state.EntryValid = true;
    // The button goes to the front screen, where 1000 saves the entry; on the main screen the same
    // id opens the Frequency Analyzer.
    ASSERT_EQ(driver.Step({"button", "1000"}, out), "");

    EXPECT_EQ(state.ScreenState, EntrySelectScreen);
    // 491 + 2: the entry, which the file already held, counts once, and the imported drawing of
    // 1997-01-08 is added.
    EXPECT_EQ(driver.program().history.DrawCount(), 493);
    auto* box = driver.Front();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->caption(), "Enter New Data");
    const auto* text = dynamic_cast<const ui::StaticText*>(box->controls().at(0).get());
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text().find("1 new drawing, of 1997-01-08"), std::string::npos) << text->text();
}

namespace {

// Opens Enter New Data on the slot of the next drawing with a complete entry, and presses
// "Save New Data and Exit".
void SaveNextDrawing(Driver& driver, std::array<std::uint8_t, 6> numbers)
{
    std::ostringstream out;
    ASSERT_EQ(driver.Step({"button", "1006"}, out), "");
    auto& state = driver.program().state;
    // Taken from the history and not fixed at 491, because a caller may start with stored
    // drawings: with one stored line the slot is 492. The row is 209 either way.
    state.DrawCursor = driver.program().history.DrawCount();
    state.EntryRow = 209;
    ASSERT_EQ(driver.Step({"button", "1020"}, out), "");
    ASSERT_EQ(state.ScreenState, EnterNewDataScreen);
    // Zeroed before the copy so that anything beyond the six numbers holds no earlier entry.
    state.EntryBuffer = {};
    std::copy(numbers.begin(), numbers.end(), state.EntryBuffer.begin());
    state.EntryValid = true;
    // Presses save and stops there. The outcome is left to the caller, since a message or a
    // question may now be in front.
    ASSERT_EQ(driver.Step({"button", "1000"}, out), "");
}

// Returns a value, so it cannot use ASSERT; it records the failure, avoids the null pointers and
// returns an empty text, on which the caller's search then fails.
std::string BoxText(Driver& driver)
{
    auto* box = driver.Front();
    EXPECT_NE(box, nullptr);
    const auto* text = box ? dynamic_cast<const ui::StaticText*>(box->controls().at(0).get()) : nullptr;
    EXPECT_NE(text, nullptr);
    return text ? text->text() : "";
}

} // namespace

TEST_F(ShellStore, ASaveOverADrawingImportedMeanwhileStopsAndSaysSo)
{
    // Created before the file is written, so the drawing in the file is unknown to the program
    // until the save compares the two. Both are of 1997-01-04 but begin with 1 and 2, which is the
    // conflict.
    Driver driver(Driver::Options {36000, dir / "data"});
    const std::string imported = "1997-01-04 1 12 16 25 29 43\n";
    dir.Write("data/draws.txt", imported);
    SaveNextDrawing(driver, {2, 12, 16, 25, 29, 43});

    EXPECT_EQ(driver.Front()->caption(), "Enter New Data");
    const std::string text = BoxText(driver);
    EXPECT_NE(text.find("another drawing of 1997-01-04, 1 12 16 25 29 43"), std::string::npos) << text;
    std::ostringstream out;
    ASSERT_EQ(driver.Step({"key", "Enter"}, out), "");
    EXPECT_EQ(driver.program().state.ScreenState, EnterNewDataScreen) << "the entry stays on the screen";
    // Still 491: neither the entry nor the imported drawing has been taken into the history.
    EXPECT_EQ(driver.program().history.DrawCount(), 491);
    EXPECT_EQ(zemplor::fixture::TempDir::Read(dir / "data/draws.txt"), imported);
}

TEST_F(ShellStore, ASaveThatWouldChangeOtherLinesAsksFirst)
{
    const std::string irregular = "1997-01-04 1 12 16 25 29 43\nnot a drawing\n";
    struct Case {
        const char* what;
        std::vector<std::string> answer; // keys
        bool saved;
    };
    const Case cases[] = {
        {"Yes", {"Enter"}, true},
        {"No", {"Tab", "Space"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written afresh for each case, because the "Yes" case changes the file.
        dir.Write("data/draws.txt", irregular);
        Driver driver(Driver::Options {36000, dir / "data"});
        std::ostringstream out;
        // The box has to be answered first, so that the main screen is in front again when
        // SaveNextDrawing presses its buttons.
        ASSERT_EQ(driver.Step({"key", "Enter"}, out), ""); // the start's message about the line
        SaveNextDrawing(driver, {7, 14, 22, 37, 45, 18});

        const std::string question = BoxText(driver);
        EXPECT_NE(question.find("line 2 \"not a drawing\" becomes a note"), std::string::npos) << question;
        EXPECT_NE(question.find("Save the entry?"), std::string::npos) << question;
        EXPECT_EQ(zemplor::fixture::TempDir::Read(dir / "data/draws.txt"), irregular) << "nothing written while it asks";
        for (const auto& key : c.answer)
            ASSERT_EQ(driver.Step({"key", key}, out), "");

        const std::string now = zemplor::fixture::TempDir::Read(dir / "data/draws.txt");
        if (c.saved) {
            EXPECT_EQ(driver.program().state.ScreenState, EntrySelectScreen);
            // 491 built-in, one from the first line and the new entry; the irregular line is never
            // counted.
            EXPECT_EQ(driver.program().history.DrawCount(), 493);
            EXPECT_NE(now.find("1997-01-08 7 14 22 37 45 18\n"), std::string::npos) << now;
            // The irregular line is kept, not dropped: its text now ends a longer line, the note
            // the question spoke of.
            EXPECT_NE(now.find(": not a drawing\n"), std::string::npos) << now;
        } else {
            EXPECT_EQ(driver.program().state.ScreenState, EnterNewDataScreen);
            EXPECT_EQ(driver.program().history.DrawCount(), 492);
            // "No" leaves the file as it was to the last byte, and the entry stays open on its
            // screen.
            EXPECT_EQ(now, irregular);
        }
    }
}
