#pragma once

#include "platform/gfx/Framebuffer.h"
#include "tests/e2e/ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The real program, `zemplor` with its SDL2 backend, running on the test display with a runtime
// directory (its single-instance lock) and a data home (its stored entries) of the test's own.
class RealProgram {
public:
    struct Options {
        std::filesystem::path runtime_dir;
        std::filesystem::path data_home;
        std::filesystem::path log;
        int scale = 2;
        std::vector<std::string> arguments; // after the program's name
        EnvChanges environment;             // on top of the session's
    };

    static constexpr const char* Title = "'Powerball' Zemplor";

    // Starts the program; the window is not looked for yet.
    explicit RealProgram(const Options& options);

    // Waits for the window and takes its place; false with the reason in *error.
    bool WaitForWindow(std::chrono::milliseconds timeout, std::string* error);
    [[nodiscard]] const gfx::Rect& window() const { return m_window; }
    [[nodiscard]] unsigned long window_id() const { return m_id; }
    [[nodiscard]] int scale() const { return m_options.scale; }

    // Input at a desktop pixel (640 x 480 space): the root pixel inside its block on screen.
    bool Click(gfx::Point desktop, bool right, std::string* error);
    bool Key(const std::string& name, std::string* error);
    // What the window shows, back at one pixel per desktop pixel.
    std::optional<gfx::Framebuffer> Capture(std::string* error);

    [[nodiscard]] ChildProcess& process() { return m_process; }
    // The program's own output so far, for failure messages.
    [[nodiscard]] std::string Log() const;

private:
    Options m_options;
    ChildProcess m_process;
    unsigned long m_id = 0;
    gfx::Rect m_window;
};

// Environment of a program start as a user's session would give it: a display, the scale, the
// two directories, and no leak report from the sanitizer (SDL and Xlib keep their allocations).
EnvChanges ProgramEnvironment(const RealProgram::Options& options);

} // namespace e2e
