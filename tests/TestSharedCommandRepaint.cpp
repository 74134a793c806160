// A shared command (the tested number, the kind, the period, a click on a chart) repaints only
// the chart area of the screen; what the screen then shows must be what a fresh paint of the same
// state shows, on every screen, whichever way the state was reached (outside the chart area, the
// lines cut only by the window may leave what an earlier paint drew).

#include "EarlierPaint.h"

#include "platform/ui/Desktop.h"
#include "shell/AnalyzerWindow.h"
#include "shell/Driver.h"
#include "store/GameCatalog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace zemplor;

namespace {

using Step = std::vector<std::string>;

struct Opening {
    const char* name;
    std::vector<Step> steps;
    int numbers_to_step; // Number UP this often: the screens whose lines follow the tested number
};

const Opening kOpenings[] = {
    {"Frequency Analyzer", {{"button", "1000"}}, 0},
    {"Regression Analyzer", {{"button", "1001"}}, 45},
    {"Conjunction Analyzer", {{"button", "1002"}}, 3},
    {"'OVERDUE' Chart", {{"button", "1003"}}, 0},
    {"Frequency Chart - Select Date", {{"button", "1004"}}, 0},
    {"Patterns", {{"button", "1005"}}, 3},
    {"Enter or Change - Select Date", {{"button", "1006"}}, 0},
    {"Trend Graph - Select Date", {{"button", "1007"}}, 0},
    {"Skipping Habit Table", {{"button", "1008"}}, 3},
    {"Random Numbers Generator", {{"button", "1009"}}, 0},
    {"Frequency Chart", {{"button", "1004"}, {"button", "1025"}, {"button", "1020"}}, 0},
    // From the first drawing: 600 drawings, far enough for some lines to leave the grid.
    {"Trend Graph", {{"button", "1007"}, {"button", "1025"}, {"button", "1020"}}, 45},
    {"Enter New Data", {{"button", "1006"}, {"button", "1020"}}, 0},
};

// The shared commands: kind, period, the Number to Test menu, Number DN and UP, a new random set.
const int kCommands[] = {1012, 1016, 1015, 1011, 101, 102, 103, 104, 105, 106, 617, 645, 601, 1015, 1019};

struct GameCase {
    const char* name;
    History history;
};

void ExpectFreshPaint(Driver& driver, ui::Window& screen, const std::string& after)
{
    driver.Paint();
    const gfx::Framebuffer shown = screen.client_pixels();
    screen.invalidate_client(true);
    driver.Paint();
    const gfx::Framebuffer fresh = screen.client_pixels();
    if (shown == fresh)
        return;
    const int state = driver.program().state.ScreenState;
    int differ = 0;
    gfx::Point first {-1, -1};
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            if (shown.pixel(x, y) != fresh.pixel(x, y) && !MayKeepAnEarlierPaint(state, {x, y}) && differ++ == 0)
                first = {x, y};
    if (differ == 0)
        return;
    ADD_FAILURE() << "after " << after << ": " << differ << " pixels differ from a fresh paint, the first at " << first;
}

} // namespace

TEST(SharedCommandRepaint, EveryScreenShowsWhatAFreshPaintShows)
{
    // The 1992 game, and today's Powerball: 69 numbers, three drawings a week.
    const GameCase games[] = {
        {"1992 built-in", History()},
        {"powerball-2015", GameHistory(*GameCatalog::Builtin().Find("powerball-2015"))},
    };
    for (const GameCase& g : games) {
        for (const Opening& o : kOpenings) {
            SCOPED_TRACE(std::string(g.name) + ", " + o.name);
            Driver driver(Driver::Options {36000, std::filesystem::path {}});
            driver.program().history = g.history;
            std::ostringstream out;
            for (const Step& step : o.steps)
                ASSERT_EQ(driver.Step(step, out), "");
            ui::Window* screen = driver.Front();
            ASSERT_NE(screen, nullptr);
            ExpectFreshPaint(driver, *screen, "opening");
            for (int id : kCommands) {
                driver.shell().desktop().send_command(screen, id);
                ExpectFreshPaint(driver, *screen, "command " + std::to_string(id));
            }
            for (int kind : {1011, 1012}) {
                driver.shell().desktop().send_command(screen, kind);
                for (int i = 0; i < o.numbers_to_step; ++i) {
                    driver.shell().desktop().send_command(screen, 1016);
                    ExpectFreshPaint(driver, *screen,
                        "Number UP to " + std::to_string(driver.program().state.TestedNumber) + " of kind " + std::to_string(kind));
                }
            }
        }
    }
}

// A click on the Conjunction Analyzer's chart picks a number and repaints the chart area.
TEST(SharedCommandRepaint, ConjunctionClicksShowWhatAFreshPaintShows)
{
    Driver driver(Driver::Options {36000, std::filesystem::path {}});
    std::ostringstream out;
    ASSERT_EQ(driver.Step({"button", "1002"}, out), "");
    ui::Window* screen = driver.Front();
    for (int x : {45, 200, 333, 629}) {
        ASSERT_EQ(driver.Step({"click", std::to_string(x), "200"}, out), "");
        ExpectFreshPaint(driver, *screen, "a click at x " + std::to_string(x));
    }
}
