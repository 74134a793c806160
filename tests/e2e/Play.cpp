/*
 * Plays a scenario on the real program while the headless driver renders the same scenario to PNG
 * files in a second process. Clicks and keys go straight to the program; at an expected frame the
 * play halts until the driver's picture is complete, then captures the window again and again
 * until it matches or time runs out. Frames are matched by their count among the Expect steps, so
 * Play's counter and the list in HeadlessRender must follow the same order. The first failure ends
 * the play.
 */
#include "tests/e2e/Play.h"

#include "platform/gfx/Png.h"
#include "tests/e2e/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#ifndef ZEMPLOR_SHOT
#error "ZEMPLOR_SHOT names the headless driver"
#endif

namespace e2e {

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// zemplor-shot renders the frames in the background while the real program plays; a frame is
// whole once the next one has been begun or the run has ended.
class HeadlessRender {
public:
    HeadlessRender(const Scenario& scenario, const PlayOptions& options, const fs::path& shot_dir)
        : m_log(options.work_dir / "zemplor-shot.log"), m_process(Start(scenario, options, shot_dir, m_log))
    {
        for (const auto& step : scenario.steps())
            if (step.kind == Scenario::Step::Kind::Expect)
                m_frames.push_back(shot_dir / (step.name + ".png"));
    }

    // Frame n (counted among the expected frames), once written.
    std::optional<gfx::Framebuffer> Frame(std::size_t n)
    {
        auto deadline = std::chrono::steady_clock::now() + 60s;
        for (;;) {
            // Looked at before the files: a driver that ended with 0 has finished all its
            // pictures, while another code makes waiting pointless.
            if (auto code = m_process.Wait(0ms)) {
                if (*code != 0) {
                    ADD_FAILURE() << "zemplor-shot exited " << *code << ": " << ReadAll(m_log);
                    return std::nullopt;
                }
                break;
            }
            // A file may exist while still being written, so the start of the next one is the
            // sign. Of three frames, 0 waits for the file of 1, 1 for that of 2, and 2 for the end
            // of the run.
            if (n + 1 < m_frames.size() && fs::exists(m_frames[n + 1]))
                break;
            if (std::chrono::steady_clock::now() >= deadline) {
                ADD_FAILURE() << "zemplor-shot did not render " << m_frames[n] << " in time";
                return std::nullopt;
            }
            std::this_thread::sleep_for(20ms);
        }
        auto frame = gfx::read_png(m_frames[n].string());
        if (!frame)
            ADD_FAILURE() << "zemplor-shot wrote no readable " << m_frames[n];
        return frame;
    }

    // The whole run, for what it leaves behind (the store of entries).
    bool Finish()
    {
        // An empty result, from a driver still running after the timeout or never started, is
        // unequal to 0 and fails like a bad exit code.
        auto code = m_process.Wait(60s);
        if (code != std::optional<int>(0)) {
            ADD_FAILURE() << "zemplor-shot " << (code ? "exited " + std::to_string(*code) : std::string("timed out")) << ": "
                          << ReadAll(m_log);
            return false;
        }
        return true;
    }

    [[nodiscard]] const fs::path& path(std::size_t n) const { return m_frames[n]; }

private:
    static ChildProcess Start(const Scenario& scenario, const PlayOptions& options, const fs::path& shot_dir, const fs::path& log)
    {
        // Whatever shot_data_dir names is deleted whole, so that entries from an earlier run
        // cannot change the pictures. Without a seed the driver begins with an empty directory.
        fs::remove_all(options.shot_data_dir);
        fs::create_directories(options.shot_data_dir);
        if (!options.seed_dir.empty())
            fs::copy(options.seed_dir, options.shot_data_dir, fs::copy_options::recursive);
        std::vector<std::string> argv {ZEMPLOR_SHOT, "--clock", std::to_string(Scenario::Clock), "--data-dir", options.shot_data_dir.string()};
        for (auto& s : scenario.ShotSteps(shot_dir))
            argv.push_back(std::move(s));
        // A leak report from a build with AddressSanitizer would turn the exit code non-zero,
        // which Frame and Finish take for a failed render. This replaces an inherited ASAN_OPTIONS
        // entirely.
        return ChildProcess::Start(argv, {{"ASAN_OPTIONS", "detect_leaks=0"}}, log);
    }

    static std::string ReadAll(const fs::path& p)
    {
        std::ifstream in(p);
        std::ostringstream o;
        o << in.rdbuf();
        return o.str();
    }

    // Must stay declared before m_process, whose initialiser already passes this path to Start.
    fs::path m_log;
    ChildProcess m_process;
    std::vector<fs::path> m_frames;
};

// Waits until the window shows the expected frame.
bool AwaitFrame(RealProgram& program, const Scenario::Step& step, HeadlessRender& render, std::size_t n, const fs::path& work_dir,
    std::chrono::milliseconds timeout, std::map<std::string, gfx::Framebuffer>* seen)
{
    const fs::path& expected_file = render.path(n);
    auto expected = render.Frame(n);
    if (!expected)
        return false;
    // Counted from when the expected picture is there, so slow rendering does not use up the
    // program's time.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string difference = "no capture";
    std::optional<gfx::Framebuffer> actual;
    for (;;) {
        // Checked in each round, so a crash is told at once with the program's output instead of
        // as a timeout.
        if (!program.process().Running()) {
            ADD_FAILURE() << "the program ended before frame \"" << step.name << "\"; its output:\n" << program.Log();
            return false;
        }
        std::string error;
        actual = program.Capture(&error);
        // A failed capture counts as a difference and is tried again; its error is reported if it
        // was the last.
        difference = actual ? CompareFrames(*actual, *expected, step.masks) : error;
        // One matching capture is enough; earlier mismatches are taken as a window not yet fully
        // painted.
        if (difference.empty()) {
            if (std::getenv("ZEMPLOR_E2E_KEEP"))
                gfx::write_png(*actual, (work_dir / "real" / (step.name + ".png")).string());
            if (seen)
                (*seen)[step.name] = *actual;
            return true;
        }
        // Tested after the comparison, so even a timeout of 0 gets one capture.
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(50ms);
    }
    const fs::path real_file = work_dir / "real" / (step.name + ".png");
    if (actual) {
        gfx::write_png(*actual, real_file.string());
        gfx::write_png(DiffPicture(*actual, *expected), (work_dir / "real" / (step.name + "-diff.png")).string());
    }
    ADD_FAILURE() << "frame \"" << step.name << "\": the real window differs from the headless render: " << difference
                  << "\n  headless: " << expected_file << "\n  real:     " << real_file;
    return false;
}

} // namespace

bool Play(RealProgram& program, const Scenario& scenario, const PlayOptions& options, std::map<std::string, gfx::Framebuffer>* seen)
{
    // Returns before a directory is made or the driver is started.
    if (!scenario.ok())
        return false;
    // The driver's pictures go into the first directory; AwaitFrame writes its captures into the
    // second and relies on it being there.
    fs::create_directories(options.work_dir / "headless");
    fs::create_directories(options.work_dir / "real");
    // Started before the first step so that both sides work at the same time. When Play returns
    // early, destroying this object kills and reaps the driver.
    HeadlessRender render(scenario, options, options.work_dir / "headless");
    std::size_t frame = 0;
    for (const auto& step : scenario.steps()) {
        std::string error;
        bool ok = true;
        switch (step.kind) {
        case Scenario::Step::Kind::Click:
        case Scenario::Step::Kind::RightClick:
            ok = program.Click(step.at, step.kind == Scenario::Step::Kind::RightClick, &error);
            break;
        case Scenario::Step::Kind::Key:
            ok = program.Key(step.name, &error);
            break;
        case Scenario::Step::Kind::Expect:
            // The counter moves on at Expect steps only, which keeps it in line with the list of
            // files. Nothing here pauses after a click or key; waiting for its effect is left to
            // the next expected frame.
            if (!AwaitFrame(program, step, render, frame++, options.work_dir, options.frame_timeout, seen))
                return false;
            break;
        }
        if (!ok) {
            ADD_FAILURE() << error;
            return false;
        }
    }
    // Matching frames are not enough: the driver must also end with 0, so that its data directory
    // is complete when the caller reads it.
    return render.Finish();
}

} // namespace e2e
