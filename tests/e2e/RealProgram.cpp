/*
 * Starts the program under test as a child process and drives its window through X. The
 * constructor starts the process; WaitForWindow then records the window's id and place, which Key,
 * Click and Capture rely on, so it must succeed before any of them is used.
 */
#include "tests/e2e/RealProgram.h"

#include "tests/e2e/FrameCompare.h"
#include "tests/e2e/XDesktop.h"

#include <fstream>
#include <sstream>

#ifndef ZEMPLOR_APP
#error "ZEMPLOR_APP names the program under test"
#endif

namespace e2e {

EnvChanges ProgramEnvironment(const RealProgram::Options& options)
{
    // An entry of nullopt stands for a variable left unset, not for an empty value.
    EnvChanges env {
        {"ZEMPLOR_SCALE", std::to_string(options.scale)},
        {"XDG_RUNTIME_DIR", options.runtime_dir.string()},
        {"XDG_DATA_HOME", options.data_home.string()},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"SDL_VIDEODRIVER", std::nullopt},
        {"ASAN_OPTIONS", "detect_leaks=0"},
    };
    // Applied last, so the caller's entries replace the defaults above when the names match.
    for (const auto& [name, value] : options.environment)
        env[name] = value;
    return env;
}

RealProgram::RealProgram(const Options& options)
    : m_options(options), m_process(ChildProcess::Start([&] {
        std::vector<std::string> argv {ZEMPLOR_APP};
        argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
        return argv;
    }(), ProgramEnvironment(options), options.log))
{
}

bool RealProgram::WaitForWindow(std::chrono::milliseconds timeout, std::string* error)
{
    if (!m_process.started()) {
        if (error)
            *error = "the program could not be started";
        return false;
    }
    auto id = XDesktop::FindWindow(m_process.pid(), Title, timeout, error);
    if (!id)
        return false;
    m_id = *id;
    auto geometry = XDesktop::Geometry(*id, error);
    if (!geometry)
        return false;
    // Read once: Click and Capture go on using this place, so the window must not move afterwards.
    m_window = *geometry;
    return true;
}

bool RealProgram::Click(gfx::Point desktop, bool right, std::string* error)
{
    const int s = m_options.scale;
    // Half a block is added to hit its middle: at scale 2, with the window at (100, 50), desktop
    // pixel (10, 5) gives root pixel (121, 61).
    gfx::Point root {m_window.left + desktop.x * s + s / 2, m_window.top + desktop.y * s + s / 2};
    return XDesktop::Click(root, right ? 3 : 1, error);
}

bool RealProgram::Key(const std::string& name, std::string* error) { return XDesktop::Key(m_id, name, error); }

std::optional<gfx::Framebuffer> RealProgram::Capture(std::string* error)
{
    // The root window as the user sees it, cut to where the window is.
    auto shown = XDesktop::Capture(error, m_window);
    if (!shown)
        return std::nullopt;
    return Unscale(*shown, shown->rect(), m_options.scale, error);
}

std::string RealProgram::Log() const
{
    std::ifstream in(m_options.log);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

} // namespace e2e
