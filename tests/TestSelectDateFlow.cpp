// The calendar screens as a user meets them in the running program: opening each one, every
// move redrawing the calendar at once, the proceed button opening the second-level screen with
// the calendar's menu items greyed, nothing of the covered calendar acting meanwhile, and "Exit"
// bringing the calendar back with its selection unchanged and its items enabled again.
#include "analyses/Palette.h"
#include "history/DrawDate.h"
#include "platform/font/BitmapFont.h"
#include "platform/gfx/Framebuffer.h"
#include "platform/ui/Desktop.h"
#include "screens/CalendarUpdate.h"
#include "screens/Primitives.h"
#include "screens/SelectDateScreen.h"
#include "shell/AnalyzerWindow.h"
#include "shell/Driver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace zemplor;

namespace {

// The calendar and its date half lie above the move and proceed buttons.
constexpr int kCalendarBottom = 305;

class SelectDateFlow : public ::testing::Test {
protected:
    SelectDateFlow()
        : driver(Driver::Options {36000, std::filesystem::path {}})
    {
    }

    void Run(std::vector<std::string> step)
    {
        std::ostringstream out;
        ASSERT_EQ(driver.Step(step, out), "") << step[0];
    }
    ProgramState& state() { return driver.program().state; }
    ui::Desktop& desktop() { return driver.shell().desktop(); }

    AnalyzerWindow* ScreenOf(int screen_state)
    {
        for (ui::Window* w : desktop().windows())
            if (auto* a = dynamic_cast<AnalyzerWindow*>(w); a && a->screen_type().screen_state == screen_state)
                return a;
        return nullptr;
    }

    // What the calendar paint step gives for the present ProgramState.
    gfx::Framebuffer FreshCalendar()
    {
        gfx::Framebuffer fb(638, 440, palette::LightGrey);
        gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
        SelectDatePaint(dc, driver.program());
        return fb;
    }

    // The first pixel above the buttons where the window differs from `expected`, or "".
    static std::string CalendarDifference(const gfx::Framebuffer& shown, const gfx::Framebuffer& expected)
    {
        for (int y = 0; y < kCalendarBottom; ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != expected.pixel(x, y))
                    return std::to_string(x) + "," + std::to_string(y);
        return "";
    }

    Driver driver;
};

struct CalendarScreen {
    const char* name;
    const char* opener;  // main-screen button
    int state;           // ScreenState of the calendar
    const char* caption; // of the calendar
    int cursor;          // DrawCursor on opening
    int second_state;    // ScreenState of the screen the proceed button opens
    const char* second_caption;
    std::vector<int> greyed; // the calendar's items greyed while it is covered
};

const std::vector<CalendarScreen>& Screens()
{
    static const std::vector<CalendarScreen> screens {
        {"Frequency Chart", "1004", 5, "Frequency Chart - Select Date", 490, 11, "Frequency Chart",
            {1131, 301, 302, 303, 304, 401, 402, 403, 404}},
        {"data entry", "1006", 7, "Enter New or Change Old Data - Select Date", 490, 13, "Enter New Data", {1151}},
        {"Trend Graph", "1007", 8, "Archives - Trend Graph Select Date", 0, 12, "Trend Graph",
            {1161, 301, 302, 303, 304, 401, 402, 403, 404}},
    };
    return screens;
}

} // namespace

TEST_F(SelectDateFlow, OpeningShowsTheCalendarOfTheStartingDrawing)
{
    for (const CalendarScreen& s : Screens()) {
        SCOPED_TRACE(s.name);
        // The cursor of an earlier visit does not survive.
        state().DrawCursor = 123;
        state().EntryRow = 45;
        Run({"button", s.opener});
        EXPECT_EQ(state().ScreenState, s.state);
        EXPECT_EQ(driver.Front()->caption(), s.caption);
        EXPECT_EQ(state().DrawCursor, s.cursor);
        EXPECT_EQ(state().DrawLimit, 491);
        if (s.state == EntrySelectScreen) {
            EXPECT_EQ(state().EntryRow, 208);
        }
        for (int item : s.greyed)
            EXPECT_EQ(driver.Front()->menu()->is_enabled(item), std::optional<bool>(true)) << item;
        EXPECT_EQ(CalendarDifference(driver.Front()->client_pixels(), FreshCalendar()), "");
        Run({"button", "1013"});
        EXPECT_EQ(state().ScreenState, 0);
    }
}

// Every move, through the screen's buttons and menus: the cursor lands where the move rules
// say, and the calendar shows the new selection at once, as a fresh paint would.
TEST_F(SelectDateFlow, EveryMoveRedrawsTheCalendarAtOnce)
{
    struct Move {
        const char* verb; // "button" or "command" (menu item)
        int id;
        int cursor;       // DrawCursor afterwards
        int row;          // EntryRow afterwards (screen 7), 0 elsewhere
    };
    struct Case {
        const char* opener;
        std::vector<Move> moves;
    };
    const Case cases[] = {
        {"1004",
            {{"button", 1022, 490, 0}, {"button", 1021, 489, 0}, {"button", 1023, 481, 0}, {"button", 1024, 489, 0},
                {"button", 1024, 490, 0}, {"command", 301, 390, 0}, {"command", 302, 190, 0}, {"command", 401, 290, 0},
                {"command", 402, 490, 0}, {"command", 303, 0, 0}, {"button", 1021, 0, 0}, {"button", 1022, 1, 0},
                {"button", 1023, 0, 0}, {"command", 403, 490, 0}, {"command", 304, 0, 0}, {"command", 404, 490, 0},
                {"button", 1025, 0, 0}, {"button", 1026, 490, 0}}},
        {"1007",
            {{"button", 1021, 0, 0}, {"button", 1022, 1, 0}, {"button", 1024, 9, 0}, {"button", 1023, 1, 0},
                {"button", 1023, 0, 0}, {"command", 401, 100, 0}, {"command", 301, 0, 0}, {"command", 404, 490, 0},
                {"button", 1022, 490, 0}, {"button", 1025, 0, 0}}},
        {"1006",
            {{"button", 1022, 491, 209}, {"button", 1022, 491, 209}, {"button", 1023, 483, 201},
                {"button", 1024, 491, 209}, {"button", 1026, 490, 208}, {"button", 1021, 489, 207}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        Run({"button", c.opener});
        for (const Move& m : c.moves) {
            SCOPED_TRACE(std::string(m.verb) + " " + std::to_string(m.id));
            Run({m.verb, std::to_string(m.id)});
            EXPECT_EQ(state().DrawCursor, m.cursor);
            if (m.row) {
                EXPECT_EQ(state().EntryRow, m.row);
            }
            EXPECT_EQ(CalendarDifference(driver.Front()->client_pixels(), FreshCalendar()), "");
        }
        Run({"button", "1013"});
    }
}

// "1 Draw Ahead" on the latest drawing leaves the cursor where it is but still redraws the
// calendar: the changing part only, not the whole screen.
TEST_F(SelectDateFlow, AMoveThatStaysStillRedrawsTheChangingPart)
{
    Run({"button", "1004"});
    AnalyzerWindow* calendar = ScreenOf(FrequencyChartSelectScreen);
    ASSERT_NE(calendar, nullptr);
    const int line_end = 320 + gfx::BitmapFont::system().text_width(CalendarViewOf(driver.program()).date_line);
    const int cell_end = 68 + gfx::BitmapFont::system().text_width("     ");
    {
        auto dc = calendar->get_dc();
        DrawBox(dc, 330, 96, line_end, 110, 1, palette::Black); // over the date line
        DrawBox(dc, 68, 98, cell_end, 108, 1, palette::Black); // the label of an empty cell
        DrawBox(dc, 400, 225, 410, 235, 1, palette::Black);  // a place the update does not draw
    }
    Run({"button", "1022"});
    EXPECT_EQ(state().DrawCursor, 490);
    auto shown = calendar->client_pixels();
    EXPECT_NE(shown.pixel(400, 225), palette::LightGrey); // no full repaint happened
    for (int y = 96; y < 110; ++y)
        for (int x = 330; x < line_end; ++x)
            ASSERT_NE(shown.pixel(x, y), palette::Black) << x << "," << y;
    for (int y = 98; y < 108; ++y)
        for (int x = 68; x < cell_end; ++x)
            ASSERT_NE(shown.pixel(x, y), palette::Black) << x << "," << y;
}

// Proceed, try everything the covered calendar has, repaint it, and come back with "Exit".
TEST_F(SelectDateFlow, SecondLevelScreenCoversACalendarThatDoesNothing)
{
    for (const CalendarScreen& s : Screens()) {
        SCOPED_TRACE(s.name);
        Run({"button", s.opener});
        Run({"button", "1021"}); // a selection of the user's own
        const int cursor = state().DrawCursor;
        const int row = state().EntryRow;
        AnalyzerWindow* calendar = ScreenOf(s.state);
        ASSERT_NE(calendar, nullptr);
        const gfx::Framebuffer calendar_before = calendar->client_pixels();

        Run({"button", "1020"});
        EXPECT_EQ(state().ScreenState, s.second_state);
        EXPECT_EQ(driver.Front()->caption(), s.second_caption);
        EXPECT_EQ(state().DrawCursor, cursor);
        for (int item : s.greyed) {
            EXPECT_EQ(calendar->menu()->is_enabled(item), std::optional<bool>(false)) << item;
            EXPECT_FALSE(desktop().choose_menu_command(calendar, item)) << item; // a greyed item sends nothing
        }

        // Commands that reach the covered calendar all the same change nothing and draw nothing.
        AnalyzerWindow* second = ScreenOf(s.second_state);
        ASSERT_NE(second, nullptr);
        driver.Paint();
        const gfx::Framebuffer covered = calendar->client_pixels();
        const gfx::Framebuffer front = second->client_pixels();
        const auto windows = desktop().windows();
        for (int id : {1021, 1022, 1023, 1024, 1025, 1026, 301, 302, 303, 304, 401, 402, 403, 404, 1020, 1013}) {
            SCOPED_TRACE(id);
            desktop().send_command(calendar, id);
            EXPECT_EQ(state().ScreenState, s.second_state);
            EXPECT_EQ(state().DrawCursor, cursor);
            EXPECT_EQ(state().EntryRow, row);
            EXPECT_EQ(desktop().windows(), windows);
            EXPECT_TRUE(calendar->update_rect().is_empty());
            EXPECT_TRUE(calendar->client_pixels() == covered);
            EXPECT_TRUE(second->client_pixels() == front);
        }
        // The same commands sent to the second-level screen itself do not move the cursor either.
        for (int id : {1021, 1022, 1023, 1024, 1025, 1026, 301, 404}) {
            desktop().send_command(second, id);
            EXPECT_EQ(state().DrawCursor, cursor) << id;
            EXPECT_EQ(state().EntryRow, row) << id;
        }

        // With the second-level screen moved aside, a click on "1 Draw Back" of the calendar
        // changes nothing and draws nothing in the calendar.
        auto drag = [&](gfx::Point from, gfx::Point to) {
            desktop().dispatch(ui::Event::mouse_down(from, ui::Button::Left));
            desktop().dispatch(ui::Event::mouse_move(to));
            desktop().dispatch(ui::Event::mouse_up(to, ui::Button::Left));
            driver.Paint();
        };
        drag({300, 8}, {890, 8});
        ASSERT_EQ(second->frame().left, 590);
        Run({"screen-click", "86", "369"}); // the middle of "1 Draw Back"
        EXPECT_EQ(state().ScreenState, s.second_state);
        EXPECT_EQ(state().DrawCursor, cursor);
        EXPECT_EQ(state().EntryRow, row);
        EXPECT_EQ(desktop().windows(), windows);
        EXPECT_EQ(CalendarDifference(calendar->client_pixels(), covered), "");
        drag({890, 8}, {300, 8});
        ASSERT_EQ(second->frame().left, 0);

        // Repainted meanwhile, the calendar still shows its prompt and the same selection.
        calendar->invalidate_client(true);
        driver.Paint();
        EXPECT_EQ(CalendarDifference(calendar->client_pixels(), calendar_before), "");

        // "Exit" of the second-level screen: back to the calendar, selection unchanged, items enabled.
        Run({"button", "1017"});
        EXPECT_EQ(state().ScreenState, s.state);
        EXPECT_EQ(driver.Front(), calendar);
        EXPECT_EQ(state().DrawCursor, cursor);
        EXPECT_EQ(state().EntryRow, row);
        for (int item : s.greyed)
            EXPECT_EQ(calendar->menu()->is_enabled(item), std::optional<bool>(true)) << item;
        EXPECT_EQ(CalendarDifference(calendar->client_pixels(), calendar_before), "");

        // The calendar takes its moves again and can proceed again.
        Run({"button", "1022"});
        EXPECT_EQ(state().DrawCursor, cursor + 1);
        Run({"button", "1020"});
        EXPECT_EQ(state().ScreenState, s.second_state);
        Run({"button", "1017"});
        Run({"button", "1013"});
        EXPECT_EQ(state().ScreenState, 0);
        EXPECT_EQ(desktop().windows().size(), 1u);
    }
}

// The kind buttons of the Frequency Chart and every shared command of the Trend Graph repaint
// the chart area only, and the screen shows the new figures at once.
TEST_F(SelectDateFlow, SecondLevelScreensRepaintTheirChartArea)
{
    struct Case {
        const char* opener;
        std::vector<std::vector<std::string>> steps;
    };
    const Case cases[] = {
        {"1004", {{"button", "1012"}, {"button", "1011"}}},
        {"1007", {{"button", "1016"}, {"button", "1015"}, {"button", "1012"}, {"button", "1011"}, {"command", "645"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        Run({"button", c.opener});
        Run({"button", "1020"});
        ui::Window* screen = driver.Front();
        for (const auto& step : c.steps) {
            SCOPED_TRACE(step[1]);
            driver.Paint();
            const gfx::Framebuffer before = screen->client_pixels();
            desktop().send_command(screen, std::stoi(step[1]));
            EXPECT_EQ(screen->update_rect(), (gfx::Rect {3, 3, 637, 394}));
            driver.Paint();
            const gfx::Framebuffer after = screen->client_pixels();
            EXPECT_FALSE(after == before);
        }
        Run({"button", "1017"});
        Run({"button", "1013"});
    }
    // "Number UP" on 45 gives 1, "Number DN" on 1 gives 45.
    Run({"button", "1007"});
    Run({"button", "1020"});
    Run({"command", "645"});
    Run({"button", "1016"});
    EXPECT_EQ(state().TestedNumber, 1);
    Run({"button", "1015"});
    EXPECT_EQ(state().TestedNumber, 45);
}
