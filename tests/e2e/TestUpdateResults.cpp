// "Update Results..." in the real program: the download runs beside the event loop against a
// server of the test's own that never finishes its answer; the progress dialog shows, the window
// still answers and repaints, Cancel ends it, and nothing is written.
#include "platform/font/BitmapFont.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Png.h"
#include "platform/ui/Metrics.h"
#include "tests/ResultsServer.h"
#include "tests/TempDir.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/RealProgram.h"
#include "tests/e2e/XDesktop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Where `text`, drawn in the system font in `ink` on `background`, shows in the frame, if it does.
// Its top and bottom rows are left out: a button's focus frame runs along them.
std::optional<gfx::Point> FindText(const gfx::Framebuffer& frame, const std::string& text, gfx::Color ink, gfx::Color background)
{
    const auto& font = gfx::BitmapFont::system();
    const int w = font.text_width(text), h = font.height();
    gfx::Framebuffer alone(w, h, background);
    gfx::DeviceContext dc(alone, {0, 0}, alone.rect());
    dc.draw_text(0, 0, text, ink);
    for (int y = 0; y + h <= frame.height(); ++y)
        for (int x = 0; x + w <= frame.width(); ++x) {
            bool same = true;
            for (int py = 1; py < h - 1 && same; ++py)
                for (int px = 0; px < w && same; ++px)
                    same = frame.pixel(x + px, y + py) == alone.pixel(px, py);
            if (same)
                return gfx::Point {x, y};
        }
    return std::nullopt;
}

class UpdateResultsDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (auto why = e2e::XDesktop::Unavailable(); !why.empty())
            GTEST_SKIP() << why;
        m_dir = fs::temp_directory_path() / ("zemplor-e2e-update-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "serve");
    }
    void TearDown() override
    {
        if (m_dir.empty())
            return;
        if (HasFailure())
            std::cerr << "frames and program output kept in " << m_dir << "\n";
        else
            fs::remove_all(m_dir);
    }

    // Polls the window until `found` holds for a frame; the last frame is kept as NAME.png.
    std::optional<gfx::Point> WaitFor(e2e::RealProgram& program, const std::string& name,
                                      const std::function<std::optional<gfx::Point>(const gfx::Framebuffer&)>& found)
    {
        std::optional<gfx::Framebuffer> frame;
        for (auto until = std::chrono::steady_clock::now() + 15s; std::chrono::steady_clock::now() < until;) {
            std::string error;
            frame = program.Capture(&error);
            if (frame)
                if (auto at = found(*frame))
                    return at;
            std::this_thread::sleep_for(100ms);
        }
        if (frame)
            gfx::write_png(*frame, (m_dir / (name + ".png")).string());
        return std::nullopt;
    }

    fs::path m_dir;
};

TEST_F(UpdateResultsDesktop, AStalledDownloadShowsItsDialogKeepsTheWindowAnsweringAndCancelWritesNothing)
{
    zemplor::fixture::ResultsServer server(m_dir / "serve", m_dir / "requests.log");
    ASSERT_GT(server.port(), 0);

    // A game of the user's own whose source is the stalling server.
    const fs::path config = m_dir / "config" / "zemplor" / "games";
    fs::create_directories(config);
    {
        std::ifstream shipped(std::string(ZEMPLOR_SOURCE_DIR) + "/data/games/powerball-2015.txt");
        std::ofstream history(config / "my-powerball.txt");
        std::string line;
        for (int i = 0; i < 1300 && std::getline(shipped, line); ++i)
            history << line << "\n";
        std::ofstream(config / "my-powerball.json")
            << R"({"id": "my-powerball", "name": "Powerball", "bonus_name": "PowerBall", "regular_max": 69, "bonus_max": 26,
                   "first_draw": "2015-10-07", "history": "my-powerball.txt",
                   "schedule": [{"from": "2015-10-07", "weekdays": ["Wed", "Sat"]},
                                {"from": "2021-08-23", "weekdays": ["Mon", "Wed", "Sat"]}],
                   "source": ")"
            << server.Url("/stall") << "\"}\n";
    }

    e2e::RealProgram::Options options;
    options.runtime_dir = m_dir / "run";
    options.data_home = m_dir / "data";
    options.log = m_dir / "zemplor.log";
    options.arguments = {"--game", "my-powerball"};
    options.environment = {{"XDG_CONFIG_HOME", (m_dir / "config").string()}};
    fs::create_directories(options.runtime_dir);
    fs::create_directories(options.data_home);
    chmod(options.runtime_dir.c_str(), 0700);
    e2e::RealProgram program(options);
    std::string error;
    ASSERT_TRUE(program.WaitForWindow(20s, &error)) << error << "\n" << program.Log();

    // Tools, then its third item.
    for (const char* key : {"F10", "Right", "Return", "Down", "Down", "Return"})
        ASSERT_TRUE(program.Key(key, &error)) << error;

    using namespace ui::metrics;
    auto dialog = WaitFor(program, "no-dialog", [](const gfx::Framebuffer& f) {
        return FindText(f, "Downloading the results of Powerball", Frame, DialogFace);
    });
    ASSERT_TRUE(dialog) << "the progress dialog did not appear\n" << program.Log();

    // The download is under way and stalls: the server was asked, and nothing came.
    for (int i = 0; i < 50 && zemplor::fixture::TempDir::Read(m_dir / "requests.log").find("/stall") == std::string::npos; ++i)
        std::this_thread::sleep_for(100ms);
    EXPECT_NE(zemplor::fixture::TempDir::Read(m_dir / "requests.log").find("/stall"), std::string::npos);

    // While it stalls the window answers: the Cancel button shows pressed under the mouse.
    auto cancel = WaitFor(program, "no-cancel", [](const gfx::Framebuffer& f) { return FindText(f, "Cancel", Frame, Face); });
    ASSERT_TRUE(cancel);
    const int s = program.scale();
    const gfx::Point root {program.window().left + (cancel->x + 10) * s, program.window().top + (cancel->y + 6) * s};
    auto run = [&](std::vector<std::string> argv) {
        auto r = e2e::RunCommand(argv, 10s);
        EXPECT_EQ(r.exit_code, 0) << r.errors;
    };
    run({"xdotool", "mousemove", "--sync", std::to_string(root.x), std::to_string(root.y), "mousedown", "1"});
    auto pressed = WaitFor(program, "not-pressed", [&](const gfx::Framebuffer& f) -> std::optional<gfx::Point> {
        auto at = FindText(f, "Cancel", Frame, Face);
        return at && *at != *cancel ? at : std::nullopt;
    });
    EXPECT_TRUE(pressed) << "the window did not repaint the pressed button during the download";
    run({"xdotool", "mouseup", "1"});

    auto told = WaitFor(program, "not-cancelled",
                        [](const gfx::Framebuffer& f) { return FindText(f, "Cancelled; nothing written.", Frame, DialogFace); });
    EXPECT_TRUE(told) << "no message after Cancel\n" << program.Log();
    ASSERT_TRUE(program.Key("Return", &error)) << error;

    // Nothing written, and the program goes on: it ends when asked.
    EXPECT_FALSE(fs::exists(m_dir / "data" / "zemplor" / "games" / "my-powerball" / "draws.txt"));
    EXPECT_FALSE(fs::exists(m_dir / "data" / "zemplor" / "games" / "my-powerball" / "last-download.txt"));
    EXPECT_TRUE(program.process().Running());
}

} // namespace
