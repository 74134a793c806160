// Ending the program while Enter New Data holds numbers that are not stored: the window
// manager's close asks first, and each answer does what it says.
#include "TempDir.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/StaticControls.h"
#include "screens/ScreenType.h"
#include "shell/Driver.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace zemplor;
using fixture::TempDir;

namespace {

// The client pixel inside number v's cell of the default game's grid (seven to a column).
std::vector<std::string> ClickOn(int v, const char* verb = "click")
{
    // Numbers run down the columns and count from 1, hence v - 1: 6 is in column 0, row 5, at (60,
    // 353), and 8 starts column 1 at (101, 158).
    const int c = (v - 1) / 7, r = (v - 1) % 7;
    return {verb, std::to_string(41 * c + 60), std::to_string(39 * r + 158)};
}

// Brings a new driver to the entry screen, which then holds the stored drawing 6 13 17 19 42 with
// PowerBall 44. The tests change it with clicks, close the program and examine the window in
// front.
class UnsavedEntry : public testing::Test {
protected:
    UnsavedEntry() : driver(Driver::Options {36000, dir / "data"})
    {
        Step({"button", "1006"}); // Enter New or Change Old Data: the latest drawing, 1997-01-01
        Step({"button", "1020"});
        EXPECT_EQ(driver.program().state.ScreenState, EnterNewDataScreen);
    }
    // Driver::Step returns an empty string on success. The assertion returns from this helper
    // only, so a failed step is recorded but the calling test runs on. words must not be empty, as
    // words[0] labels the failure.
    void Step(const std::vector<std::string>& words)
    {
        std::ostringstream out;
        ASSERT_EQ(driver.Step(words, out), "") << words[0];
    }
    void CloseByWindowManager()
    {
        driver.shell().desktop().dispatch(ui::Event {ui::Event::Type::Close, {}, ui::Button::Left, {}});
        driver.Paint();
    }
    bool Ended() { return driver.shell().application().finished(); }
    std::string FrontText()
    {
        ui::Window* front = driver.Front();
        if (!front)
            return {};
        for (const auto& c : front->controls())
            if (auto* text = dynamic_cast<const ui::StaticText*>(c.get()))
                return text->text();
        return {};
    }
    // Lists the button texts in control order. Unlike FrontText it needs a window in front, so
    // call it only while one is open.
    std::vector<std::string> FrontButtons()
    {
        std::vector<std::string> out;
        for (const auto& c : driver.Front()->controls())
            if (auto* b = dynamic_cast<const ui::PushButton*>(c.get()))
                out.push_back(b->text());
        return out;
    }
    std::string Stored() { return TempDir::Read(dir / "data" / "draws.txt"); }

    // dir must be declared before driver: the constructor passes its path to driver, and members
    // are built in declaration order and destroyed in reverse.
    TempDir dir;
    Driver driver;
};

TEST_F(UnsavedEntry, AnEntryLikeTheStoredDrawingEndsAtOnce)
{
    // Changed and changed back: nothing is at stake.
    Step(ClickOn(6));
    // The first click takes 6 out and the second puts it back, so the entry equals the stored
    // drawing and no question comes up.
    Step(ClickOn(6));
    CloseByWindowManager();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Stored(), "");
}

// A plain TEST lets each case build its own driver, since an answer may end the program. The suite
// has a separate name because GoogleTest does not allow TEST and TEST_F in one suite.
TEST(UnsavedEntryAnswers, EachAnswerDoesWhatItSays)
{
    struct Case {
        const char* what;
        std::vector<std::string> answer;
        bool ended;
        std::string stored;
    };
    // stored is the whole file: date, five regular numbers, PowerBall. Only the changed drawing is
    // written, not the built-in ones.
    const Case cases[] = {
        {"Yes saves and ends", {"button", std::to_string(ui::IDYES)}, true, "1997-01-01 7 13 17 19 42 44\n"},
        {"No ends without it", {"button", std::to_string(ui::IDNO)}, true, ""},
        {"Cancel goes on", {"button", std::to_string(ui::IDCANCEL)}, false, ""},
        {"Esc is Cancel", {"key", "Esc"}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder per case keeps the file saved by the first case from being seen by the
        // later ones.
        TempDir dir;
        Driver fresh(Driver::Options {36000, dir / "data"});
        std::ostringstream out;
        ASSERT_EQ(fresh.Step({"button", "1006"}, out), "");
        ASSERT_EQ(fresh.Step({"button", "1020"}, out), "");
        ASSERT_EQ(fresh.Step(ClickOn(6), out), ""); // 6 13 17 19 42 becomes 7 13 17 19 42
        ASSERT_EQ(fresh.Step(ClickOn(7), out), "");
        ui::Window* entry = fresh.Front();
        ASSERT_EQ(entry->caption(), "Enter New Data");

        fresh.shell().desktop().dispatch(ui::Event {ui::Event::Type::Close, {}, ui::Button::Left, {}});
        fresh.Paint();
        ASSERT_FALSE(fresh.shell().application().finished());
        ui::Window* box = fresh.Front();
        // The question box has the same caption as the entry window, so the pointers tell them
        // apart.
        ASSERT_NE(box, entry);
        EXPECT_EQ(box->caption(), "Enter New Data");
        std::string text;
        std::vector<std::string> buttons;
        for (const auto& control : box->controls()) {
            if (auto* t = dynamic_cast<const ui::StaticText*>(control.get()))
                text = t->text();
            if (auto* b = dynamic_cast<const ui::PushButton*>(control.get()))
                buttons.push_back(b->text());
        }
        EXPECT_EQ(text, "The numbers entered for the drawing of 1997-01-01 are not saved.\n\nSave them before the program ends?");
        EXPECT_EQ(buttons, (std::vector<std::string> {"Yes", "No", "Cancel"}));
        // A second close while the question waits changes nothing.
        fresh.shell().desktop().dispatch(ui::Event {ui::Event::Type::Close, {}, ui::Button::Left, {}});
        EXPECT_EQ(fresh.Front(), box);

        ASSERT_EQ(fresh.Step(c.answer, out), "");
        EXPECT_EQ(fresh.shell().application().finished(), c.ended);
        EXPECT_EQ(TempDir::Read(dir / "data" / "draws.txt"), c.stored);
        // After Cancel or Esc the very same entry window is in front again, still with the unsaved
        // 7 in place of 6.
        if (!c.ended) {
            EXPECT_EQ(fresh.Front(), entry);
            EXPECT_EQ(fresh.program().state.ScreenState, EnterNewDataScreen);
            EXPECT_EQ(fresh.program().state.EntryBuffer[0], 7);
        }
    }
}

TEST_F(UnsavedEntry, AnIncompleteEntryCanOnlyBeGivenUpOrKept)
{
    Step(ClickOn(6)); // four regular numbers left
    CloseByWindowManager();
    ASSERT_FALSE(Ended());
    EXPECT_EQ(FrontText(),
              "The numbers entered for the drawing of 1997-01-01 are incomplete and cannot be saved.\n\nEnd the program without them?");
    // Yes ends the program without saving here, while for a complete entry it saves first; No
    // takes the part that Cancel has there.
    EXPECT_EQ(FrontButtons(), (std::vector<std::string> {"Yes", "No"}));
    Step({"button", std::to_string(ui::IDNO)});
    EXPECT_FALSE(Ended());
    EXPECT_EQ(driver.Front()->caption(), "Enter New Data");

    // Answering No settles only that one close: the next has to ask again before Yes can end the
    // program.
    CloseByWindowManager();
    Step({"button", std::to_string(ui::IDYES)});
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Stored(), "");
}

TEST_F(UnsavedEntry, ASaveThatFailsSaysWhyAndTheProgramGoesOn)
{
    // The store's folder cannot be made: a file is in its place.
    dir.Write("data", "not a folder\n");
    // The blocking file is written after the fixture has opened the entry screen, so the trouble
    // shows up only when the save is tried.
    Step(ClickOn(6));
    Step(ClickOn(7));
    CloseByWindowManager();
    Step({"button", std::to_string(ui::IDYES)});
    EXPECT_FALSE(Ended());
    ui::Window* box = driver.Front();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->caption(), "Enter New Data");
    // The caption equals that of the entry window, so the single OK button is what identifies the
    // message.
    EXPECT_EQ(FrontButtons(), (std::vector<std::string> {"OK"}));
    Step({"key", "Enter"});
    EXPECT_EQ(driver.Front()->caption(), "Enter New Data");
    // The failed save leaves the entry as it was, so the changed number is not lost.
    EXPECT_EQ(driver.program().state.EntryBuffer[0], 7);
}

} // namespace
