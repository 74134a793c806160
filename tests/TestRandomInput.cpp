// Long random sequences of user input through the whole headless program: clicks anywhere on the
// desktop (captions, menu bars, buttons, outside every window), keys, menu commands and drags.
// After every step the shared state must be one the open windows allow; a crash or a sanitizer
// report fails the run. Then the cases where input must reach nothing: outside every window,
// beneath a modal dialog, on a covered screen.
#include "EarlierPaint.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PopupMenuWindow.h"
#include "platform/ui/PushButton.h"
#include "resources/HelpCommands.h"
#include "resources/Menus.h"
#include "screens/EntryEdit.h"
#include "screens/ScreenRegistry.h"
#include "screens/SelectDateScreen.h"
#include "shell/AnalyzerWindow.h"
#include "shell/Driver.h"
#include "store/EntryStore.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace zemplor;

namespace {

namespace fs = std::filesystem;

constexpr std::array<int, 11> kMainItems {12, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118};

// A fresh directory for the store of entries, removed at the end.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "zemplor-random-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

void CollectCommands(const ui::PopupTemplate& popup, std::set<int>& out)
{
    for (const auto& item : popup.items) {
        if (item.submenu)
            CollectCommands(*item.submenu, out);
        else if (item.command != 0)
            out.insert(item.command);
    }
}

// Every command id that occurs in any menu.
std::vector<int> AllMenuCommands()
{
    std::set<int> ids;
    for (const auto& menu : resources::AllMenus())
        for (const auto& popup : menu.popups)
            CollectCommands(popup, ids);
    return {ids.begin(), ids.end()};
}

void CollectMenuItems(const std::vector<ui::MenuItem>& items, std::vector<int>& out)
{
    for (const auto& item : items) {
        if (item.has_submenu())
            CollectMenuItems(item.submenu, out);
        else if (item.command != 0)
            out.push_back(item.command);
    }
}

std::vector<int> CommandsOf(const ui::Window& w)
{
    std::vector<int> out;
    if (w.menu())
        for (const auto& popup : w.menu()->popups())
            CollectMenuItems(popup.items, out);
    return out;
}

// The screens open beneath any dialog, bottom to top, for a ScreenState.
std::vector<int> ExpectedScreens(int screen_state)
{
    switch (screen_state) {
    case MainScreen:
        return {MainScreen};
    case FrequencyChartScreen:
        return {MainScreen, FrequencyChartSelectScreen, FrequencyChartScreen};
    case TrendGraphScreen:
        return {MainScreen, TrendGraphSelectScreen, TrendGraphScreen};
    case EnterNewDataScreen:
        return {MainScreen, EntrySelectScreen, EnterNewDataScreen};
    default:
        return {MainScreen, screen_state};
    }
}

std::string Join(const std::vector<int>& v)
{
    std::string s;
    for (int x : v)
        s += (s.empty() ? "" : " ") + std::to_string(x);
    return "[" + s + "]";
}

bool IsLive(const std::vector<ui::Window*>& windows, const ui::Window* w)
{
    return std::find(windows.begin(), windows.end(), w) != windows.end();
}

// Empty when the program's state fits its open windows; else what does not.
std::string CheckInvariants(Driver& driver)
{
    const ProgramState& s = driver.program().state;
    ui::Desktop& desktop = driver.shell().desktop();
    std::ostringstream why;
    // The screens of the buttons and of the Tools pop-up.
    const bool tool_screen = [&] {
        for (int id = 1201; id <= 1203; ++id)
            if (const auto* type = ScreenForTool(id); type && type->screen_state == s.ScreenState)
                return true;
        return false;
    }();
    if (s.ScreenState < 0 || (s.ScreenState > 13 && !tool_screen)) {
        why << "ScreenState " << s.ScreenState;
        return why.str();
    }

    auto windows = desktop.windows();
    std::vector<int> screens;
    bool above = false;
    for (ui::Window* w : windows) {
        if (auto* screen = dynamic_cast<AnalyzerWindow*>(w)) {
            if (above)
                return "screen '" + screen->caption() + "' above a dialog or menu";
            screens.push_back(screen->screen_type().screen_state);
        } else {
            above = true;
        }
    }
    if (screens != ExpectedScreens(s.ScreenState)) {
        why << "open screens " << Join(screens) << " with ScreenState " << s.ScreenState;
        return why.str();
    }

    if (s.TestedNumber < 1 || s.TestedNumber > 45)
        why << "TestedNumber " << s.TestedNumber << "; ";
    if (s.NumberKind != Regular && s.NumberKind != PowerBall)
        why << "NumberKind " << s.NumberKind << "; ";
    if (s.TimePeriod < 0 || s.TimePeriod > 6)
        why << "TimePeriod " << s.TimePeriod << "; ";
    int draw_count = driver.program().history.DrawCount();
    if (s.DrawCursor < 0 || s.DrawCursor > draw_count)
        why << "DrawCursor " << s.DrawCursor << " of " << draw_count << "; ";
    if (s.EntryRow < 0 || s.EntryRow > 209)
        why << "EntryRow " << s.EntryRow << "; ";
    std::set<int> random(s.RandomSet.begin(), s.RandomSet.begin() + 5);
    if (random.size() != 5 || *random.begin() < 1 || *random.rbegin() > 45 || s.RandomSet[5] != 0 || s.RandomSet[6] != 0)
        why << "RandomSet " << Join({s.RandomSet.begin(), s.RandomSet.end()}) << "; ";

    // The layer's own pointers must name live windows.
    if (!driver.Front())
        why << "no front window; ";
    if (desktop.active_window() && !IsLive(windows, desktop.active_window()))
        why << "the active window is gone; ";
    if (desktop.modal() && !IsLive(windows, desktop.modal()))
        why << "the modal window is gone; ";
    for (auto* popup : desktop.open_popups())
        if (!IsLive(windows, popup))
            why << "an open drop-down menu is gone; ";

    // About and help of the main menu are greyed exactly while a screen covers it; the calendar
    // screens' jump and help items exactly while their second-level screen is open.
    for (ui::Window* w : windows) {
        auto* screen = dynamic_cast<AnalyzerWindow*>(w);
        if (!screen || !screen->menu())
            continue;
        int own = screen->screen_type().screen_state;
        if (own == MainScreen) {
            for (int item : kMainItems)
                if (screen->menu()->is_enabled(item) != std::optional<bool>(s.ScreenState == MainScreen))
                    why << "main menu item " << item << " in ScreenState " << s.ScreenState << "; ";
        }
        for (int item : ItemsGreyedOnProceed(own))
            if (screen->menu()->is_enabled(item) == std::optional<bool>(s.ScreenState != own))
                why << "item " << item << " of screen " << own << " in ScreenState " << s.ScreenState << "; ";
    }
    return why.str();
}

// A desktop point: anywhere (also off the desktop), on a caption, on a menu bar or on a row of buttons.
gfx::Point RandomDesktopPoint(std::mt19937& rng)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    switch (pick(0, 4)) {
    case 0:
        return {pick(0, 639), pick(0, 19)};   // captions
    case 1:
        return {pick(0, 639), pick(20, 38)};  // menu bars
    case 2:
        return {pick(0, 639), pick(430, 479)}; // the buttons of a screen
    case 3:
        return {pick(-40, 680), pick(-40, 520)}; // also outside the desktop
    default:
        return {pick(0, 639), pick(0, 479)};
    }
}

const char* const kKeys[] = {"Enter", "Esc", "Space", "Tab", "Shift+Tab", "Left", "Right", "Up", "Down", "Alt", "F10",
    "a", "e", "h", "n", "x", "1", "Alt+F"};

// One random input step; returns its description for the failure log.
class RandomInput {
public:
    explicit RandomInput(unsigned seed) : m_rng(seed), m_commands(AllMenuCommands()) { }

    std::string Step(Driver& driver)
    {
        ui::Window* front = driver.Front();
        std::ostringstream out;
        std::vector<std::string> words;
        auto* screen = dynamic_cast<AnalyzerWindow*>(front);
        if (screen && screen->screen_type().screen_state == EnterNewDataScreen && Pick(0, 7) == 0)
            return FillEntry(driver);
        int kind = Pick(0, 99);
        if (kind < 15 && front) {
            auto size = front->client_size();
            words = {Pick(0, 3) ? "click" : "rclick", std::to_string(Pick(-3, size.width + 2)), std::to_string(Pick(-3, size.height + 2))};
        } else if (kind < 30) {
            auto p = RandomDesktopPoint(m_rng);
            words = {Pick(0, 3) ? "screen-click" : "screen-rclick", std::to_string(p.x), std::to_string(p.y)};
        } else if (kind < 52 && front) {
            std::vector<int> buttons;
            for (const auto& c : front->controls())
                if (dynamic_cast<ui::PushButton*>(c.get()))
                    buttons.push_back(c->id());
            if (buttons.empty())
                return "no buttons";
            int id = buttons[std::size_t(Pick(0, int(buttons.size()) - 1))];
            if (id == 1010 && Pick(0, 3)) // "Exit Program": now and then, so the runs also go deep
                return "skipped Exit Program";
            words = {"button", std::to_string(id)};
        } else if (kind < 68) {
            std::string key = kKeys[Pick(0, int(std::size(kKeys)) - 1)];
            if (Pick(0, 199) == 0)
                key = "Alt+F4";
            words = {"key", key};
        } else if (kind < 90) {
            words = {"command", std::to_string(m_commands[std::size_t(Pick(0, int(m_commands.size()) - 1))])};
        } else if (kind < 99) {
            return Drag(driver);
        } else {
            if (Pick(0, 4))
                return "skipped close";
            driver.shell().desktop().dispatch({ui::Event::Type::Close, {}, ui::Button::Left, {}});
            driver.Paint();
            return "backend close";
        }
        if (words.empty())
            return "nothing";
        auto error = driver.Step(words, out);
        std::string text;
        for (const auto& w : words)
            text += (text.empty() ? "" : " ") + w;
        return error.empty() ? text : text + " -> error: " + error;
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    // On the Enter New Data screen: drops the regular numbers shown, picks five others and a
    // PowerBall number, and mostly saves, so that runs also change and add drawings.
    std::string FillEntry(Driver& driver)
    {
        std::ostringstream out;
        auto click = [&](int number, const char* verb) {
            auto cell = EntryCellOf(number);
            driver.Step({verb, std::to_string(38 + cell.x + 20), std::to_string(140 + cell.y + 19)}, out);
        };
        const auto shown = driver.program().state.EntryBuffer;
        for (int i = 0; i < 5; ++i)
            if (shown[std::size_t(i)] != 0)
                click(shown[std::size_t(i)], "click");
        std::set<int> picked;
        while (picked.size() < 5)
            picked.insert(Pick(1, 45));
        std::string text = "entry";
        for (int n : picked) {
            click(n, "click");
            text += " " + std::to_string(n);
        }
        int powerball = Pick(1, 45);
        click(powerball, "rclick");
        text += " pb " + std::to_string(powerball);
        if (Pick(0, 3)) {
            driver.Step({"button", "1000"}, out);
            text += " saved";
        }
        return text;
    }

    std::string Drag(Driver& driver)
    {
        auto& desktop = driver.shell().desktop();
        ui::Button button = Pick(0, 4) ? ui::Button::Left : ui::Button::Right;
        gfx::Point p = RandomDesktopPoint(m_rng);
        std::ostringstream text;
        text << "drag " << (button == ui::Button::Left ? "left" : "right") << " " << p;
        desktop.dispatch(ui::Event::mouse_down(p, button));
        driver.Paint();
        for (int i = Pick(0, 4); i > 0; --i) {
            p = {p.x + Pick(-200, 200), p.y + Pick(-150, 150)};
            desktop.dispatch(ui::Event::mouse_move(p));
            driver.Paint();
            text << " " << p;
        }
        desktop.dispatch(ui::Event::mouse_up(p, button));
        driver.Paint();
        return text.str();
    }

    std::mt19937 m_rng;
    std::vector<int> m_commands;
};

std::unique_ptr<Driver> NewDriver(const fs::path& data_dir, long clock)
{
    return std::make_unique<Driver>(Driver::Options {clock, data_dir});
}

TEST(RandomInput, EveryStepLeavesAStateTheOpenWindowsAllow)
{
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    constexpr int kSteps = 1500;
    for (unsigned seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u}) {
        RandomInput input(seed);
        auto driver = NewDriver(dir.path(), 3600L * seed % 86400);
        std::deque<std::string> recent;
        int restarts = 0;
        for (int n = 0; n < kSteps; ++n) {
            recent.push_back(input.Step(*driver));
            if (recent.size() > 12)
                recent.pop_front();
            auto log = [&] {
                std::string s;
                for (const auto& r : recent)
                    s += "  " + r + "\n";
                return s;
            };
            ASSERT_EQ(recent.back().find("-> error"), std::string::npos) << "seed " << seed << " step " << n << "\n" << log();
            if (driver->shell().application().finished()) {
                ++restarts;
                driver = NewDriver(dir.path(), 3600L * seed % 86400 + n);
                recent.push_back("-- new program --");
            }
            auto why = CheckInvariants(*driver);
            ASSERT_EQ(why, "") << "seed " << seed << " step " << n << " after:\n" << log();
        }
        EXPECT_LT(restarts, kSteps / 10) << "seed " << seed << ": the runs hardly get anywhere";
    }
    // The entries the runs saved make a store that loads in full.
    History history;
    auto report = LoadStoredEntries(history, dir.path());
    EXPECT_EQ(report.message, "");
    EXPECT_EQ(report.refused, 0);
    EXPECT_GT(report.applied, 0);
}

// Whether a desktop pixel may differ between what is shown and a whole repaint: a line cut only
// by the window, outside the chart area of its screen and off its buttons.
bool MayKeepAnEarlierPaintAt(Driver& driver, gfx::Point p)
{
    auto* screen = dynamic_cast<AnalyzerWindow*>(driver.shell().desktop().window_at(p));
    if (!screen)
        return false;
    gfx::Point c {p.x - screen->client_origin().x, p.y - screen->client_origin().y};
    return MayKeepAnEarlierPaint(screen->screen_type().screen_state, c) && !screen->control_at(c);
}

// A screen drawn in pieces (partial updates, uncovered areas, pressed buttons, menus that came and
// went) must look as it would if it were painted whole from the same state.
TEST(RandomInput, WhatIsShownMatchesAWholeRepaint)
{
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    for (unsigned seed : {4u, 7u, 11u, 100u}) {
        RandomInput input(seed);
        auto driver = NewDriver(dir.path(), 1234L * seed);
        std::deque<std::string> recent;
        for (int n = 0; n < 400; ++n) {
            recent.push_back(input.Step(*driver));
            if (recent.size() > 12)
                recent.pop_front();
            if (driver->shell().application().finished()) {
                driver = NewDriver(dir.path(), 1234L * seed + n);
                recent.push_back("-- new program --");
            }
            driver->Paint();
            const gfx::Framebuffer shown = driver->shell().desktop().framebuffer();
            for (ui::Window* w : driver->shell().desktop().windows()) {
                w->mark_nonclient_dirty();
                w->invalidate_client(true);
            }
            driver->Paint();
            const gfx::Framebuffer& whole = driver->shell().desktop().framebuffer();
            if (shown == whole)
                continue;
            int differ = 0;
            gfx::Point first {-1, -1};
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x)
                    if (shown.pixel(x, y) != whole.pixel(x, y) && !MayKeepAnEarlierPaintAt(*driver, {x, y}) && differ++ == 0)
                        first = {x, y};
            if (differ == 0)
                continue;
            std::string log;
            for (const auto& r : recent)
                log += "  " + r + "\n";
            FAIL() << "seed " << seed << " step " << n << ": " << differ << " pixels differ, the first at " << first << " (front '"
                   << driver->Front()->caption() << "'), after:\n" << log;
        }
    }
}

// A menu command of the front screen, chosen while another window was the active one (the main
// screen clicked where the moved calendar screen uncovered it), redraws the screen it belongs to.
TEST(RandomInput, MenuCommandRedrawsItsScreenAfterAnotherWindowWasActive)
{
    Driver driver(Driver::Options {36000, fs::path {}});
    std::ostringstream out;
    ASSERT_EQ(driver.Step({"button", "1004"}, out), "");
    auto& desktop = driver.shell().desktop();
    auto* calendar = driver.Front();
    desktop.dispatch(ui::Event::mouse_down({300, 8}, ui::Button::Left));
    desktop.dispatch(ui::Event::mouse_move({300, 108}));
    desktop.dispatch(ui::Event::mouse_up({300, 108}, ui::Button::Left));
    ASSERT_EQ(driver.Step({"screen-click", "300", "50"}, out), ""); // the main screen's picture
    ASSERT_EQ(desktop.active_window(), driver.shell().main_window());

    const int cursor = driver.program().state.DrawCursor;
    ASSERT_EQ(driver.Step({"command", "302"}, out), ""); // Go Back 200 drawings
    EXPECT_EQ(driver.program().state.DrawCursor, cursor - 200);
    EXPECT_EQ(desktop.active_window(), calendar);
    const auto shown = calendar->client_pixels();
    calendar->invalidate_client(true);
    driver.Paint();
    EXPECT_TRUE(calendar->client_pixels() == shown) << "the calendar still shows the drawing before the move";
}

// What must stay the same when input reaches nothing: the shared values, the windows with their
// places, and every pixel of the desktop.
struct Snapshot {
    std::string state;
    std::vector<std::pair<std::string, gfx::Rect>> windows;
    gfx::Framebuffer pixels;

    static Snapshot Of(Driver& driver)
    {
        driver.Paint();
        Snapshot s {driver.StateJson(), {}, driver.shell().desktop().framebuffer()};
        for (ui::Window* w : driver.shell().desktop().windows())
            s.windows.emplace_back(w->caption(), w->frame());
        return s;
    }
    bool operator==(const Snapshot&) const = default;
};

class QuietInput : public ::testing::Test {
protected:
    QuietInput() : driver(Driver::Options {36000, dir.path()}) { }

    void Run(std::initializer_list<std::string> step)
    {
        std::ostringstream out;
        ASSERT_EQ(driver.Step(std::vector<std::string>(step), out), "");
    }
    static void Press(Driver& d, gfx::Point p, ui::Button b)
    {
        d.shell().desktop().dispatch(ui::Event::mouse_down(p, b));
        d.Paint();
        d.shell().desktop().dispatch(ui::Event::mouse_up(p, b));
        d.Paint();
    }
    static void Drag(Driver& d, gfx::Point from, gfx::Point to)
    {
        auto& desktop = d.shell().desktop();
        desktop.dispatch(ui::Event::mouse_down(from, ui::Button::Left));
        desktop.dispatch(ui::Event::mouse_move(to));
        desktop.dispatch(ui::Event::mouse_up(to, ui::Button::Left));
        d.Paint();
    }
    // The desktop point at the middle of a push button of a window.
    static gfx::Point ButtonCentre(const ui::Window& w, int id)
    {
        auto r = w.control(id)->rect();
        return w.client_origin().translated(r.left + r.width() / 2, r.top + r.height() / 2);
    }

    TempDir dir;
    Driver driver;
};

TEST_F(QuietInput, EventsOutsideEveryWindowChangeNothing)
{
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> steps;
    };
    const Case cases[] = {
        {"main screen", {}},
        {"Regression Analyzer", {{"button", "1001"}}},
        {"Enter New Data", {{"button", "1006"}, {"button", "1020"}}},
        {"help dialog", {{"button", "1005"}, {"command", "114"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Driver d(Driver::Options {36000, dir.path()});
        std::ostringstream out;
        for (const auto& step : c.steps)
            ASSERT_EQ(d.Step(step, out), "");
        auto before = Snapshot::Of(d);
        auto& dk = d.shell().desktop();
        for (gfx::Point p : {gfx::Point {-1, -1}, gfx::Point {640, 480}, gfx::Point {-300, 200}, gfx::Point {700, 10},
                 gfx::Point {320, 480}, gfx::Point {639, -5}, gfx::Point {100000, -100000}}) {
            for (ui::Button b : {ui::Button::Left, ui::Button::Right}) {
                dk.dispatch(ui::Event::mouse_down(p, b));
                dk.dispatch(ui::Event::mouse_move({p.x + 5, p.y + 5}));
                dk.dispatch(ui::Event::mouse_up(p, b));
            }
        }
        EXPECT_TRUE(Snapshot::Of(d) == before);
        EXPECT_EQ(CheckInvariants(d), "");
    }
}

// Closing the main screen takes every screen over it along, however deep the stack.
TEST_F(QuietInput, ClosingTheProgramWithScreensOpen)
{
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> open;
    };
    const Case cases[] = {
        {"one screen", {{"button", "1003"}}},
        {"Frequency Chart over its calendar", {{"button", "1004"}, {"button", "1020"}}},
        {"Enter New Data over its calendar", {{"button", "1006"}, {"button", "1020"}}},
        {"Trend Graph with a drop-down menu open", {{"button", "1007"}, {"button", "1020"}, {"screen-click", "20", "30"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Driver d(Driver::Options {36000, dir.path()});
        std::ostringstream out;
        for (const auto& step : c.open)
            ASSERT_EQ(d.Step(step, out), "");
        d.shell().desktop().dispatch({ui::Event::Type::Close, {}, ui::Button::Left, {}});
        d.Paint();
        EXPECT_TRUE(d.shell().application().finished());
        EXPECT_TRUE(d.shell().desktop().windows().empty());
    }
}

TEST_F(QuietInput, DesktopUncoveredByAMovedWindowTakesNoInput)
{
    // Moving the main screen aside leaves bare desktop at the left.
    Drag(driver, {300, 8}, {600, 8});
    auto* main = driver.shell().main_window();
    ASSERT_GE(main->frame().left, 250);
    auto before = Snapshot::Of(driver);
    for (gfx::Point p : {gfx::Point {10, 10}, gfx::Point {100, 30}, gfx::Point {200, 300}, gfx::Point {5, 470}}) {
        Press(driver, p, ui::Button::Left);
        Press(driver, p, ui::Button::Right);
        Drag(driver, p, {p.x + 40, p.y + 40});
    }
    EXPECT_TRUE(Snapshot::Of(driver) == before);
    // The buttons still work where the window now is.
    Press(driver, ButtonCentre(*main, 1001), ui::Button::Left);
    EXPECT_EQ(driver.program().state.ScreenState, RegressionAnalyzerScreen);
    EXPECT_EQ(CheckInvariants(driver), "");
}

TEST_F(QuietInput, ClicksDuringAModalDialogChangeNothingBeneath)
{
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> open; // up to the screen
        int dialog_command;                         // About or the screen's help
    };
    const Case cases[] = {
        {"About on the main screen", {}, 12},
        {"help of the Regression Analyzer", {{"button", "1001"}}, 110},
        {"help of the Patterns screen", {{"button", "1005"}}, 114},
        {"help of a calendar screen", {{"button", "1004"}}, 1131},
        {"help of Enter New Data", {{"button", "1006"}, {"button", "1020"}}, 1152},
        {"help of the Random Numbers Generator", {{"button", "1009"}}, 118},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Driver d(Driver::Options {36000, dir.path()});
        std::ostringstream out;
        for (const auto& step : c.open)
            ASSERT_EQ(d.Step(step, out), "");
        auto* screen = d.Front();
        ASSERT_NE(dynamic_cast<AnalyzerWindow*>(screen), nullptr);
        ASSERT_EQ(d.Step({"command", std::to_string(c.dialog_command)}, out), "");
        auto* dialog = d.Front();
        ASSERT_NE(dialog, screen);
        ASSERT_EQ(d.shell().desktop().modal(), dialog);
        auto before = Snapshot::Of(d);
        auto state_before = d.program().state;

        auto& dk = d.shell().desktop();
        auto hit = [&](gfx::Point p, ui::Button b) {
            if (dialog->frame().contains(p))
                return;
            dk.dispatch(ui::Event::mouse_down(p, b));
            dk.dispatch(ui::Event::mouse_up(p, b));
            d.Paint();
        };
        // Every button, the menu bar, the caption and a grid over the client of the screen beneath.
        for (const auto& control : screen->controls())
            hit(screen->client_origin().translated(control->rect().left + 3, control->rect().top + 3), ui::Button::Left);
        for (int x = 2; x < 640; x += 23)
            for (int y = 2; y < 480; y += 19) {
                hit({x, y}, ui::Button::Left);
                hit({x, y}, ui::Button::Right);
            }
        dk.dispatch(ui::Event::mouse_down({300, 8}, ui::Button::Left));
        dk.dispatch(ui::Event::mouse_move({500, 200}));
        dk.dispatch(ui::Event::mouse_up({500, 200}, ui::Button::Left));
        // The screen's menu items, chosen as the user would, send nothing while the dialog is up.
        for (int id : CommandsOf(*screen))
            EXPECT_FALSE(dk.choose_menu_command(screen, id)) << id;

        EXPECT_TRUE(Snapshot::Of(d) == before);
        EXPECT_EQ(d.program().state.TestedNumber, state_before.TestedNumber);
        EXPECT_EQ(d.program().state.EntryBuffer, state_before.EntryBuffer);
        EXPECT_EQ(d.program().state.RandomSet, state_before.RandomSet);

        // Enter ends the dialog; the screen beneath is as it was and takes input again.
        ASSERT_EQ(d.Step({"key", "Enter"}, out), "");
        EXPECT_EQ(d.Front(), screen);
        EXPECT_EQ(d.shell().desktop().modal(), nullptr);
        EXPECT_EQ(d.program().state.ScreenState, state_before.ScreenState);
        EXPECT_EQ(CheckInvariants(d), "");
    }
}

// The message box about a refused stored line, shown at start, holds the main screen until it
// is answered: none of the main screen's buttons opens anything meanwhile.
TEST_F(QuietInput, StartUpMessageBoxHoldsTheMainScreen)
{
    {
        std::ofstream bad(dir.path() / "draws.txt");
        bad << "1997-01-04 1 2 3 4 99 7\n";
    }
    Driver d(Driver::Options {36000, dir.path()});
    auto& dk = d.shell().desktop();
    ASSERT_NE(dk.modal(), nullptr);
    auto* main = d.shell().main_window();
    auto before = Snapshot::Of(d);
    for (const auto& control : main->controls()) {
        auto p = ButtonCentre(*main, control->id());
        if (!dk.modal()->frame().contains(p))
            Press(d, p, ui::Button::Left);
    }
    for (int id : CommandsOf(*main))
        EXPECT_FALSE(dk.choose_menu_command(main, id)) << id;
    EXPECT_TRUE(Snapshot::Of(d) == before);

    std::ostringstream out;
    ASSERT_EQ(d.Step({"key", "Enter"}, out), "");
    EXPECT_EQ(dk.modal(), nullptr);
    ASSERT_EQ(d.Step({"button", "1000"}, out), "");
    EXPECT_EQ(d.program().state.ScreenState, FrequencyAnalyzerScreen);
}

TEST_F(QuietInput, CoveredScreenIgnoresItsCommands)
{
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> open;
        int covered; // ScreenState of the covered screen
    };
    const Case cases[] = {
        {"main screen under the Frequency Analyzer", {{"button", "1000"}}, MainScreen},
        {"main screen under the Skipping Habit Table", {{"button", "1008"}}, MainScreen},
        {"calendar under the Frequency Chart", {{"button", "1004"}, {"button", "1020"}}, FrequencyChartSelectScreen},
        {"calendar under Enter New Data", {{"button", "1006"}, {"button", "1020"}}, EntrySelectScreen},
        {"calendar under the Trend Graph", {{"button", "1007"}, {"button", "1020"}}, TrendGraphSelectScreen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Driver d(Driver::Options {36000, dir.path()});
        std::ostringstream out;
        for (const auto& step : c.open)
            ASSERT_EQ(d.Step(step, out), "");
        auto& dk = d.shell().desktop();
        AnalyzerWindow* covered = nullptr;
        for (ui::Window* w : dk.windows())
            if (auto* a = dynamic_cast<AnalyzerWindow*>(w); a && a->screen_type().screen_state == c.covered)
                covered = a;
        ASSERT_NE(covered, nullptr);
        auto* front = d.Front();
        const ProgramState before = d.program().state;
        auto stack_before = dk.windows();

        auto unchanged = [&](const std::string& what) {
            const auto& s = d.program().state;
            EXPECT_EQ(s.ScreenState, before.ScreenState) << what;
            EXPECT_EQ(s.DrawCursor, before.DrawCursor) << what;
            EXPECT_EQ(s.EntryRow, before.EntryRow) << what;
            EXPECT_EQ(dk.windows(), stack_before) << what;
            EXPECT_FALSE(d.shell().application().finished()) << what;
        };
        // Commands arriving all the same (from the keyboard, say): every button of the covered screen...
        for (const auto& control : covered->controls()) {
            if (!dynamic_cast<ui::PushButton*>(control.get()))
                continue;
            dk.send_command(covered, control->id());
            d.Paint();
            unchanged("button " + std::to_string(control->id()));
        }
        // ...and every item of its menu that the user could still choose.
        for (int id : CommandsOf(*covered)) {
            dk.choose_menu_command(covered, id);
            d.Paint();
            unchanged("menu item " + std::to_string(id));
        }
        // Moving the front screen aside uncovers the one beneath; clicks on its buttons do nothing.
        Drag(d, {300, 8}, {890, 8});
        ASSERT_EQ(front->frame().left, 590);
        int clicked = 0;
        for (const auto& control : covered->controls()) {
            auto r = control->rect();
            auto p = covered->client_origin().translated(r.left + r.width() / 2, r.top + r.height() / 2);
            if (!front->frame().contains(p) && dynamic_cast<ui::PushButton*>(control.get())) {
                Press(d, p, ui::Button::Left);
                unchanged("click on button " + std::to_string(control->id()));
                ++clicked;
            }
        }
        EXPECT_GT(clicked, 0);
        EXPECT_EQ(CheckInvariants(d), "");
    }
}

} // namespace
