// The real program on a real X desktop: `zemplor` with its SDL2 backend is clicked and typed at
// through xdotool, its window is dumped with xwd, and every frame must equal, pixel for pixel, what
// zemplor-shot renders headlessly for the same input. Skipped without a display or the tools;
// tools/test.sh runs them under an Xvfb of its own.
#include "history/DrawDate.h"
#include "platform/ui/Desktop.h"
#include "tests/e2e/Play.h"
#include "tests/e2e/XDesktop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using e2e::Mask;
using e2e::RealProgram;
using e2e::Scenario;
namespace fs = std::filesystem;

constexpr gfx::Color Grey {192, 192, 192};
// Client pixels start at this desktop pixel on every screen.
constexpr gfx::Point ClientOrigin {1, 39};
constexpr auto WindowTimeout = 20s;
constexpr auto ExitTimeout = 10s;

gfx::Rect ClientToDesktop(const gfx::Rect& r) { return r.translated(ClientOrigin); }

std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

// The Random Numbers Generator's set comes from the clock, which the real program reads for
// itself: its five digit areas are left out of the comparison but may hold only the box's grey
// and its digit colour.
struct DigitArea {
    gfx::Rect units; // client pixels
    gfx::Rect both;
    gfx::Color digit;
};

std::vector<DigitArea> RandomDigitAreas()
{
    const gfx::Color digit[5] = {{0, 0, 255}, {255, 127, 0}, {255, 0, 255}, {255, 255, 0}, {0, 255, 0}};
    std::vector<DigitArea> out;
    for (int k = 0; k < 5; ++k) {
        const int x = 120 * k, y = k % 2 ? 198 : 0;
        out.push_back({{x + 87, y + 28, x + 117, y + 162}, {x + 44, y + 28, x + 117, y + 162}, digit[k]});
    }
    return out;
}

std::vector<Mask> RandomDigitMasks()
{
    std::vector<Mask> masks;
    for (const auto& a : RandomDigitAreas())
        masks.push_back({ClientToDesktop(a.both), {Grey, a.digit}});
    return masks;
}

// The centre of number v's cell on the Enter New Data grid, client pixels.
gfx::Point EntryCell(int v)
{
    const int c = (v - 1) / 7, r = (v - 1) % 7;
    return {41 * c + 59, 39 * r + 158};
}

class RealDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (auto why = e2e::XDesktop::Unavailable(); !why.empty())
            GTEST_SKIP() << why;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / ("zemplor-e2e-" + std::to_string(getpid())) / info->name();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }

    void TearDown() override
    {
        if (m_dir.empty())
            return;
        if (HasFailure() || std::getenv("ZEMPLOR_E2E_KEEP"))
            std::cerr << "frames and program output kept in " << m_dir << "\n";
        else
            fs::remove_all(m_dir);
    }

    // A user of our own: runtime directory (private, as a session's is) and data home.
    RealProgram::Options User(const std::string& name, int scale = 2)
    {
        RealProgram::Options o;
        o.runtime_dir = m_dir / name / "run";
        o.data_home = m_dir / name / "data";
        o.log = m_dir / name / "zemplor.log";
        o.scale = scale;
        fs::create_directories(o.runtime_dir);
        fs::create_directories(o.data_home);
        chmod(o.runtime_dir.c_str(), 0700);
        return o;
    }

    // Starts the program and waits for its window, which must be the desktop at the whole scale.
    std::unique_ptr<RealProgram> Launch(const RealProgram::Options& options)
    {
        auto program = std::make_unique<RealProgram>(options);
        std::string error;
        if (!program->WaitForWindow(WindowTimeout, &error)) {
            ADD_FAILURE() << error << "\nits output:\n" << program->Log();
            return nullptr;
        }
        EXPECT_EQ(program->window().width(), 640 * options.scale);
        EXPECT_EQ(program->window().height(), 480 * options.scale);
        return program;
    }

    fs::path MirrorDir(const std::string& name) { return m_dir / name / "mirror-data"; }

    bool Play(RealProgram& program, const Scenario& scenario, const std::string& name, const fs::path& seed = {},
        std::map<std::string, gfx::Framebuffer>* seen = nullptr)
    {
        e2e::PlayOptions options;
        options.work_dir = m_dir / name;
        options.shot_data_dir = ShotDataDir(name);
        options.seed_dir = seed;
        return e2e::Play(program, scenario, options, seen);
    }

    fs::path ShotDataDir(const std::string& name) { return m_dir / name / "shot-data"; }

    fs::path m_dir;
};

struct ScreenCase {
    int button;
    const char* label;
    int state;
    int second_level_state; // 0: the screen has no second level
};

// The ten first-level screens in the order of the main screen's buttons, and the three
// second-level ones reached through their calendars.
const ScreenCase Screens[] = {
    {1000, "frequency-analyzer", 1, 0},
    {1001, "regression-analyzer", 2, 0},
    {1002, "conjunction-analyzer", 3, 0},
    {1003, "overdue-chart", 4, 0},
    {1004, "frequency-chart-select-date", 5, 11},
    {1005, "patterns", 6, 0},
    {1008, "skipping-habit-table", 9, 0},
    {1007, "trend-graph-select-date", 8, 12},
    {1006, "enter-data-select-date", 7, 13},
    {1009, "random-generator", 10, 0},
};

TEST_F(RealDesktop, EveryScreenOpensAndLeavesAsHeadless)
{
    auto program = Launch(User("screens"));
    ASSERT_TRUE(program);
    Scenario s(MirrorDir("screens"));
    auto& state = s.mirror().program().state;
    s.Expect("main");
    for (const auto& c : Screens) {
        SCOPED_TRACE(c.label);
        s.Button(c.button);
        EXPECT_EQ(state.ScreenState, c.state);
        s.Expect(c.label, c.state == 10 ? RandomDigitMasks() : std::vector<Mask> {});
        if (c.second_level_state) {
            s.Button(1020);
            EXPECT_EQ(state.ScreenState, c.second_level_state);
            s.Expect(std::string(c.label) + "-proceeded");
            s.Button(1017);
            EXPECT_EQ(state.ScreenState, c.state);
            s.Expect(std::string(c.label) + "-back");
        }
        s.Button(1013);
        EXPECT_EQ(state.ScreenState, 0);
        s.Expect(std::string("main-after-") + c.label);
    }
    std::map<std::string, gfx::Framebuffer> seen;
    ASSERT_TRUE(Play(*program, s, "screens", {}, &seen));

    // The masked digits are there: every box shows at least its units digit.
    const auto& random = seen.at("random-generator");
    for (const auto& area : RandomDigitAreas()) {
        const gfx::Rect r = ClientToDesktop(area.units);
        int lit = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                lit += random.pixel(x, y) == area.digit;
        EXPECT_GT(lit, 0) << "no digit drawn in " << r;
    }
}

TEST_F(RealDesktop, IsItChanceFromToolsWithItsMenusAndHelp)
{
    auto program = Launch(User("chance"));
    ASSERT_TRUE(program);
    Scenario s(MirrorDir("chance"));
    auto& state = s.mirror().program().state;
    s.Menu("Tools", 1201);
    EXPECT_EQ(state.ScreenState, zemplor::ChanceScreen);
    s.Expect("is-it-chance");
    s.Menu("Number Kind", 1012);
    s.Menu("Time Period", 106);
    EXPECT_EQ(state.NumberKind, zemplor::PowerBall);
    EXPECT_EQ(state.TimePeriod, 6);
    s.Expect("is-it-chance-powerball-since-day-one");
    s.Menu("Help", 119);
    s.Expect("is-it-chance-help");
    s.Key("Return");
    s.Button(1013);
    EXPECT_EQ(state.ScreenState, 0);
    s.Expect("main-after-is-it-chance");
    ASSERT_TRUE(Play(*program, s, "chance"));
}

TEST_F(RealDesktop, MenusAndHelpDialogsByMouseAndKeys)
{
    auto program = Launch(User("menus"));
    ASSERT_TRUE(program);
    Scenario s(MirrorDir("menus"));
    auto& state = s.mirror().program().state;

    s.Button(1000);
    s.Expect("frequency-analyzer");
    s.Menu("Time Period", 102);
    EXPECT_EQ(state.TimePeriod, 2);
    s.Expect("frequency-analyzer-past-year");
    s.Menu("Help", 109);
    s.Expect("frequency-analyzer-help");
    s.Key("Return");
    s.Expect("frequency-analyzer-help-closed");
    s.Button(1013);

    // A number from a cascading pop-up of "Number to Test".
    s.Button(1001);
    s.Menu("Number to Test", 617);
    EXPECT_EQ(state.TestedNumber, 17);
    s.Expect("regression-analyzer-17");
    s.Button(1013);

    // The main screen's own menu: a help text closed with Enter, the About box with Escape.
    s.Menu("Help", 113);
    s.Expect("main-frequency-chart-help");
    s.Key("Return");
    s.Expect("main-help-closed");
    s.Menu("About", 12);
    s.Expect("about");
    s.Key("Escape");
    s.Expect("about-closed");
    ASSERT_TRUE(Play(*program, s, "menus"));
}

TEST_F(RealDesktop, EntrySavedIsStoredAndSeenAfterARestart)
{
    const auto user = User("entry");
    constexpr int Regular[] = {3, 11, 24, 30, 41};
    constexpr int PowerBall = 7;
    const fs::path stored = user.data_home / "zemplor" / "draws.txt";
    {
        auto program = Launch(user);
        ASSERT_TRUE(program);
        Scenario s(MirrorDir("entry-first"));
        auto& state = s.mirror().program().state;
        s.Button(1006);
        s.Expect("entry-select-date");
        s.Button(1022); // 1 Draw Ahead: the slot of the next drawing
        EXPECT_EQ(state.DrawCursor, 491);
        EXPECT_EQ(state.EntryRow, 209);
        s.Expect("entry-select-date-next");
        s.Button(1020);
        s.Expect("entry-empty");
        for (int v : Regular)
            s.Click(EntryCell(v).x, EntryCell(v).y);
        s.RightClick(EntryCell(PowerBall).x, EntryCell(PowerBall).y);
        s.Expect("entry-valid");
        s.Button(1000); // Save New Data and Exit
        EXPECT_EQ(state.ScreenState, 7);
        EXPECT_EQ(s.mirror().program().history.DrawCount(), 492);
        s.Expect("entry-saved");
        s.Button(1013);
        s.Expect("main-after-entry");
        s.Button(1010); // Exit Program
        ASSERT_TRUE(Play(*program, s, "entry-first"));
        EXPECT_EQ(program->process().Wait(ExitTimeout), std::optional<int>(0)) << program->Log();
    }

    // The store holds the drawing, written as the headless program writes it.
    ASSERT_TRUE(fs::exists(stored)) << stored;
    const std::string text = ReadFile(stored);
    EXPECT_NE(text.find("1997-01-04 3 11 24 30 41 7"), std::string::npos) << text;
    EXPECT_EQ(text, ReadFile(ShotDataDir("entry-first") / "draws.txt"));

    // Started again, the program has 492 drawings: the calendars and the Frequency Chart reach
    // drawing 491, Saturday January 4, 1997.
    auto program = Launch(user);
    ASSERT_TRUE(program);
    const fs::path seed = ShotDataDir("entry-first");
    Scenario s(MirrorDir("entry-again"), seed);
    auto& state = s.mirror().program().state;
    EXPECT_EQ(s.mirror().program().history.DrawCount(), 492);
    s.Expect("main-restarted");
    s.Button(1004);
    EXPECT_EQ(state.DrawCursor, 491);
    EXPECT_EQ(zemplor::DrawDateText(491), "Saturday January  4, 1997");
    s.Expect("frequency-chart-select-date-491");
    s.Button(1020);
    s.Expect("frequency-chart-491");
    s.Button(1017);
    s.Button(1013);
    s.Button(1006);
    s.Button(1020); // the stored drawing, to change
    s.Expect("entry-491");
    s.Button(1017);
    s.Button(1013);
    s.Expect("main-again");
    ASSERT_TRUE(Play(*program, s, "entry-again", seed));
}

TEST_F(RealDesktop, SecondStartExitsAtOnceWhileTheFirstRuns)
{
    const auto user = User("twice");
    auto first = Launch(user);
    ASSERT_TRUE(first);

    e2e::ChildProcess second = e2e::ChildProcess::Start({ZEMPLOR_APP}, e2e::ProgramEnvironment(user), user.log);
    EXPECT_EQ(second.Wait(ExitTimeout), std::optional<int>(0));
    EXPECT_TRUE(first->process().Running());
    EXPECT_EQ(e2e::XDesktop::CountWindows(RealProgram::Title), 1);

    // The first goes on taking input.
    Scenario s(MirrorDir("twice"));
    s.Button(1003);
    s.Expect("overdue-chart");
    s.Button(1013);
    s.Expect("main");
    ASSERT_TRUE(Play(*first, s, "twice"));
}

// SDL turns SIGTERM into the request to quit that a window manager's close gives: with numbers on
// Enter New Data that are not stored, the program asks first, as the headless one shows it, and
// ends only once the answer lets it.
TEST_F(RealDesktop, AnEndRequestedWithAnUnsavedEntryAsksFirst)
{
    const auto user = User("unsaved");
    auto program = Launch(user);
    ASSERT_TRUE(program);
    Scenario s(MirrorDir("unsaved"));
    s.Button(1006);
    s.Button(1020); // the latest drawing, 1997-01-01: 6 13 17 19 42 and 44
    s.Click(EntryCell(6).x, EntryCell(6).y);
    s.Click(EntryCell(7).x, EntryCell(7).y);
    s.Expect("entry-changed");
    ASSERT_TRUE(Play(*program, s, "unsaved"));

    // The question as the headless program draws it after the same close.
    auto& mirror = s.mirror();
    mirror.shell().desktop().dispatch(ui::Event {ui::Event::Type::Close, {}, ui::Button::Left, {}});
    mirror.Paint();
    const gfx::Framebuffer question = mirror.shell().desktop().framebuffer();
    auto shows_question = [&] {
        for (int tries = 0; tries < 100; ++tries) {
            std::string error;
            auto frame = program->Capture(&error);
            if (frame && *frame == question)
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    };

    // Esc is Cancel: the program goes on with the entry.
    ASSERT_EQ(kill(program->process().pid(), SIGTERM), 0);
    ASSERT_TRUE(shows_question()) << "the real window does not show the question";
    EXPECT_TRUE(program->process().Running());
    std::string error;
    ASSERT_TRUE(program->Key("Escape", &error)) << error;
    EXPECT_FALSE(program->process().Wait(1s).has_value()) << "the program ended on Cancel";

    // Asked again, Enter is Yes: the entry is saved and the program ends with 0.
    ASSERT_EQ(kill(program->process().pid(), SIGTERM), 0);
    ASSERT_TRUE(shows_question());
    ASSERT_TRUE(program->Key("Return", &error)) << error;
    EXPECT_EQ(program->process().Wait(ExitTimeout), std::optional<int>(0)) << program->Log();
    const std::string stored = ReadFile(user.data_home / "zemplor" / "draws.txt");
    EXPECT_EQ(stored, "1997-01-01 7 13 17 19 42 44\n");
}

struct EndCase {
    const char* name;
    void (*input)(Scenario&);
};

TEST_F(RealDesktop, ProgramEndsWithExitCodeZero)
{
    const EndCase cases[] = {
        {"exit-program-button", [](Scenario& s) { s.Button(1010); }},
        {"alt-f4", [](Scenario& s) { s.Key("alt+F4"); }},
        // The system menu stays open after a click on its box, and its Close ends the program.
        {"system-menu-click",
            [](Scenario& s) {
                s.SystemBox();
                s.Expect("system-menu-open");
                s.Item(ui::SC_CLOSE);
            }},
        {"system-menu-alt-space",
            [](Scenario& s) {
                s.Key("alt+space");
                s.Expect("system-menu-by-key");
                s.Key("Up");
                s.Key("Return");
            }},
        {"system-menu-alt-left",
            [](Scenario& s) {
                s.Key("alt");
                s.Key("Left");
                s.Expect("system-box-highlighted");
                s.Key("Down");
                s.Key("Up");
                s.Expect("system-menu-on-close");
                s.Key("Return");
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto program = Launch(User(c.name));
        ASSERT_TRUE(program);
        Scenario s(MirrorDir(c.name));
        s.Expect("main");
        c.input(s);
        ASSERT_TRUE(Play(*program, s, c.name));
        EXPECT_EQ(program->process().Wait(ExitTimeout), std::optional<int>(0)) << program->Log();
        EXPECT_EQ(e2e::XDesktop::CountWindows(RealProgram::Title), 0);
    }
}

// The pointer lands on the desktop pixel it is over, at every scale: on the Enter New Data grid a
// click on the last pixel of a cell and one on the first pixel of the next pick different
// numbers, so that a pointer one pixel off in any direction picks another one.
TEST_F(RealDesktop, ClicksLandOnTheirDesktopPixel)
{
    for (int scale : {2, 1}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const std::string name = "pixel-scale-" + std::to_string(scale);
        auto program = Launch(User(name, scale));
        ASSERT_TRUE(program);
        Scenario s(MirrorDir(name));
        auto& state = s.mirror().program().state;
        s.Expect("main");
        s.Button(1006);
        s.Button(1022);
        s.Button(1020); // the empty slot of the next drawing
        s.Click(78, 178);      // the last pixel of 1's cell
        s.Click(79, 179);      // the first pixel of 9's
        s.Click(42, 150);      // one pixel left of the grid: nothing
        s.RightClick(79, 178); // 8, of the column of 9 and the row of 1
        EXPECT_EQ(state.ScreenState, 13);
        s.Expect("entry-1-9-powerball-8");
        s.Button(1017);
        s.Button(1013);
        s.Expect("main-again");
        ASSERT_TRUE(Play(*program, s, name));
    }
}

} // namespace

namespace {

// A display number no server answers on: neither its socket nor its lock file is there.
std::string DeadDisplay()
{
    for (int n = 99; n < 1000; ++n)
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) && !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return ":" + std::to_string(n);
    return ":999";
}

// With DISPLAY naming a server that is gone, SDL would fall back to a driver that shows nothing;
// the program says that no display opened and ends at once, and holds no lock that would end
// the next start: on the real display, that one shows its window.
TEST_F(RealDesktop, ADeadDisplayEndsTheStartAndBlocksNoLaterOne)
{
    const auto user = User("dead-display");
    auto env = e2e::ProgramEnvironment(user);
    env["DISPLAY"] = DeadDisplay();
    e2e::ChildProcess dead = e2e::ChildProcess::Start({ZEMPLOR_APP}, env, user.log);
    EXPECT_EQ(dead.Wait(ExitTimeout), std::optional<int>(1)) << ReadFile(user.log);
    EXPECT_NE(ReadFile(user.log).find("no display could be opened"), std::string::npos) << ReadFile(user.log);

    auto program = Launch(user);
    ASSERT_TRUE(program);
    Scenario s(MirrorDir("dead-display"));
    s.Expect("main");
    ASSERT_TRUE(Play(*program, s, "dead-display"));
}

// A launcher or task bar finds the program's desktop entry by the window's class: WM_CLASS, both
// its names, is the entry's StartupWMClass, which is the entry's own name (the Wayland app id).
TEST_F(RealDesktop, TheWindowsClassIsTheDesktopEntrys)
{
    if (!e2e::OnPath("xprop"))
        GTEST_SKIP() << "xprop is not installed";
    const fs::path entry = ZEMPLOR_DESKTOP_ENTRY;
    std::string startup_class;
    std::istringstream lines(ReadFile(entry));
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("StartupWMClass="))
            startup_class = line.substr(std::string("StartupWMClass=").size());
    ASSERT_FALSE(startup_class.empty()) << entry << " has no StartupWMClass";
    EXPECT_EQ(startup_class, entry.stem().string());

    auto program = Launch(User("class"));
    ASSERT_TRUE(program);
    std::string error;
    auto names = e2e::XDesktop::WindowClass(program->window_id(), &error);
    ASSERT_TRUE(names) << error;
    EXPECT_EQ(names->first, startup_class);
    EXPECT_EQ(names->second, startup_class);
}

// ZEMPLOR_SCALE is held to the screen: a scale larger than fits gives the window the program
// opens when none is asked for (the largest that fits), whole and on the screen.
TEST_F(RealDesktop, AScaleTooLargeForTheScreenGivesTheLargestThatFits)
{
    std::string error;
    const auto screen = e2e::XDesktop::DisplaySize(&error);
    ASSERT_TRUE(screen) << error;
    auto open = [&](const std::string& name, std::optional<std::string> scale) -> std::optional<gfx::Rect> {
        const auto user = User(name);
        auto env = e2e::ProgramEnvironment(user);
        env["ZEMPLOR_SCALE"] = scale;
        e2e::ChildProcess program = e2e::ChildProcess::Start({ZEMPLOR_APP}, env, user.log);
        std::string why;
        auto id = e2e::XDesktop::FindWindow(program.pid(), RealProgram::Title, WindowTimeout, &why);
        auto frame = id ? e2e::XDesktop::Geometry(*id, &why) : std::nullopt;
        if (!frame)
            ADD_FAILURE() << why << "\nits output:\n" << ReadFile(user.log);
        return frame;
    };
    const auto fitting = open("scale-unset", std::nullopt);
    ASSERT_TRUE(fitting);
    const int fits = fitting->width() / 640;
    EXPECT_GE(fits, 1);
    EXPECT_EQ(fitting->width(), 640 * fits);
    EXPECT_EQ(fitting->height(), 480 * fits);
    EXPECT_TRUE(gfx::Rect::from_size(0, 0, screen->width, screen->height).contains(*fitting)) << *fitting;

    for (int asked : {fits + 1, 8}) {
        SCOPED_TRACE("ZEMPLOR_SCALE=" + std::to_string(asked));
        const auto frame = open("scale-" + std::to_string(asked), std::to_string(asked));
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->size(), fitting->size());
        EXPECT_TRUE(gfx::Rect::from_size(0, 0, screen->width, screen->height).contains(*frame)) << *frame;
    }
}

} // namespace
