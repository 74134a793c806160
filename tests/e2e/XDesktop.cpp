/*
 * Drives and inspects an X display for the tests by running command-line tools as child processes
 * and parsing what they print. A window is found by process and title, and the id that comes back
 * is what the geometry, class and key calls take; clicks and captures work on the whole screen
 * instead. Nothing is kept between calls, so each answer holds only for the moment its tool ran.
 * Failures come back as false or an empty optional, with the reason in the error string if the
 * caller passed one.
 */
#include "tests/e2e/XDesktop.h"

#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/XwdImage.h"

#include <cstdlib>
#include <sstream>
#include <thread>

namespace e2e::XDesktop {

namespace {

using namespace std::chrono_literals;

// No single tool run may hang a test.
constexpr auto ToolTimeout = 10s;

// Needs at least two elements in argv, since the message names the tool and its subcommand, as in
// "xdotool key: exit 1". The output is handed over only on success; after a failure the caller's
// string is unchanged.
bool Run(const std::vector<std::string>& argv, std::string* error, std::string* output = nullptr)
{
    CommandResult r = RunCommand(argv, ToolTimeout);
    if (r.timed_out || r.exit_code != 0) {
        if (error)
            *error = argv[0] + " " + argv[1] + (r.timed_out ? ": timed out" : ": exit " + std::to_string(r.exit_code)) +
                (r.errors.empty() ? "" : ": " + r.errors);
        return false;
    }
    if (output)
        *output = std::move(r.output);
    return true;
}

// xdotool matches titles by regular expression.
std::string ExactTitle(const std::string& title)
{
    // The anchors keep a longer title that merely contains this one from matching, and the
    // backslashes make punctuation literal: "Draws (2)" becomes "^Draws \(2\)$".
    std::string re = "^";
    for (char c : title) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            re += '\\';
        re += c;
    }
    return re + "$";
}

} // namespace

// An empty string means the desktop can be used; otherwise the text is the reason to skip. The
// cheap checks come first, and the last one runs a real query because DISPLAY may name a server
// that is not running.
std::string Unavailable()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return "no X display (DISPLAY is not set)";
    for (const char* tool : {"xdotool", "xwd"})
        if (!OnPath(tool))
            return std::string(tool) + " is not installed";
    if (RunCommand({"xdotool", "getdisplaygeometry"}, ToolTimeout).exit_code != 0)
        return std::string("the display ") + display + " does not answer";
    return {};
}

// With --all a window must match both the process and the title; xdotool would otherwise accept
// either. If several match, the first id printed is taken.
std::optional<unsigned long> FindWindow(pid_t pid, const std::string& title, std::chrono::milliseconds timeout, std::string* error)
{
    // search --sync waits for the window; the timeout of the run bounds the wait.
    CommandResult r = RunCommand({"xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid", std::to_string(pid), "--name",
                                     ExactTitle(title)},
        timeout);
    if (r.timed_out || r.exit_code != 0) {
        if (error)
            *error = "no window \"" + title + "\" of process " + std::to_string(pid) + " appeared" +
                (r.timed_out ? " within " + std::to_string(timeout.count()) + " ms" : ": " + r.errors);
        return std::nullopt;
    }
    std::istringstream in(r.output);
    unsigned long id = 0;
    if (!(in >> id)) {
        if (error)
            *error = "xdotool search printed no window id";
        return std::nullopt;
    }
    return id;
}

// The exit code is not looked at, because xdotool also reports failure when nothing matches, which
// here is simply a count of 0.
int CountWindows(const std::string& title)
{
    CommandResult r = RunCommand({"xdotool", "search", "--onlyvisible", "--name", ExactTitle(title)}, ToolTimeout);
    std::istringstream in(r.output);
    int n = 0;
    for (unsigned long id = 0; in >> id;)
        ++n;
    return n;
}

std::optional<gfx::Rect> Geometry(unsigned long window, std::string* error)
{
    std::string out;
    if (!Run({"xdotool", "getwindowgeometry", "--shell", std::to_string(window)}, error, &out))
        return std::nullopt;
    // Starting at -1 makes a missing key fail the check below, while 0 stays a valid position.
    int x = -1, y = -1, w = -1, h = -1;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = line.substr(0, eq);
        int v = std::atoi(line.c_str() + eq + 1);
        if (key == "X")
            x = v;
        else if (key == "Y")
            y = v;
        else if (key == "WIDTH")
            w = v;
        else if (key == "HEIGHT")
            h = v;
    }
    if (x < 0 || y < 0 || w <= 0 || h <= 0) {
        if (error)
            *error = "unreadable window geometry: " + out;
        return std::nullopt;
    }
    return gfx::Rect::from_size(x, y, w, h);
}

std::optional<gfx::Size> DisplaySize(std::string* error)
{
    std::string out;
    if (!Run({"xdotool", "getdisplaygeometry"}, error, &out))
        return std::nullopt;
    std::istringstream in(out);
    gfx::Size size;
    if (!(in >> size.width >> size.height)) {
        if (error)
            *error = "unreadable display geometry: " + out;
        return std::nullopt;
    }
    return size;
}

std::optional<std::pair<std::string, std::string>> WindowClass(unsigned long window, std::string* error)
{
    // WM_CLASS(STRING) = "instance", "class"
    std::string out;
    if (!Run({"xprop", "-id", std::to_string(window), "WM_CLASS"}, error, &out))
        return std::nullopt;
    std::vector<std::string> quoted;
    for (std::size_t at = out.find('"'); at != std::string::npos; at = out.find('"', at + 1)) {
        const std::size_t end = out.find('"', at + 1);
        if (end == std::string::npos)
            break;
        quoted.push_back(out.substr(at + 1, end - at - 1));
        // Continues after the closing quote; otherwise that quote would open a new string and the
        // ", " between the two names would count as a third.
        at = end;
    }
    if (quoted.size() != 2) {
        if (error)
            *error = "unreadable WM_CLASS: " + out;
        return std::nullopt;
    }
    return std::pair {quoted[0], quoted[1]};
}

bool Click(gfx::Point root, int button, std::string* error)
{
    return Run({"xdotool", "mousemove", "--sync", std::to_string(root.x), std::to_string(root.y), "click", std::to_string(button)}, error);
}

bool Key(unsigned long window, const std::string& name, std::string* error)
{
    // Typed keys go to the focus, which need not follow the pointer.
    return Run({"xdotool", "windowfocus", "--sync", std::to_string(window)}, error) && Run({"xdotool", "key", name}, error);
}

// Dumps the root window, so whatever covers a window on the screen shows in the frame too.
std::optional<gfx::Framebuffer> Capture(std::string* error, std::optional<gfx::Rect> part)
{
    std::string dump;
    if (!Run({"xwd", "-root", "-silent"}, error, &dump))
        return std::nullopt;
    return DecodeXwd(dump, error, part);
}

} // namespace e2e::XDesktop
