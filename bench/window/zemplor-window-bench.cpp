// zemplor-window-bench: the real program in a real window, measured from outside as a user meets
// it. It starts an Xvfb of its own, then starts `zemplor` on it several times and reports the
// time from the start of the process to its first frame on the screen (the caption's colour seen
// in the window), and the resident memory of the process once that frame is shown.
//   zemplor-window-bench [--runs N] [--program PATH]
// A second row starts the program with SDL's OpenGL window surface
// (SDL_FRAMEBUFFER_ACCELERATION=1), for comparison. Ends with 0 also when Xvfb is missing (the
// measurement is skipped then), 1 when the program shows no window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#ifndef ZEMPLOR_APP
#error "ZEMPLOR_APP names the program measured"
#endif

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Both goals are held against the medians of the first row only; a missed goal prints NOT MET but
// leaves the exit status alone.
constexpr double GoalMilliseconds = 100;
constexpr double GoalMegabytes = 30;
// A pixel of the main screen's caption, between its system-menu box and its text (desktop
// pixels): navy once the first frame is shown.
constexpr int CaptionX = 100, CaptionY = 10;
// Red 0, green 0, blue 0x80, in the 24-bit form that RootPixel returns, so the two compare
// directly.
constexpr unsigned long Navy = 0x000080;

// Splits PATH at its colons and skips empty entries. The last entry has no colon after it, so the
// npos from find is cut to the length: for "/bin:/usr/bin" the ends are 4 and 13, and start = 14
// stops the loop.
bool OnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "";
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = std::min(all.find(':', start), all.size());
        if (end > start && access((all.substr(start, end - start) + "/" + name).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// A process of ours, ended and reaped when it goes.
class Child {
public:
    // An env entry with a value is set in the child and one without is removed; variables not
    // named are inherited. keep_fd is the one descriptor above stderr, among those closed here,
    // that survives into the new program.
    Child(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::optional<std::string>>>& env, int keep_fd = -1)
    {
        std::vector<std::string> args = argv;
        m_pid = fork();
        if (m_pid == 0) {
            for (const auto& [name, value] : env) {
                if (value)
                    setenv(name.c_str(), value->c_str(), 1);
                else
                    unsetenv(name.c_str());
            }
            int null = open("/dev/null", O_RDWR);
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            // Descriptors pass through exec unless closed, so without this the child would also
            // hold this process's pipe ends and its X connection.
            for (int fd = 3; fd < 256; ++fd)
                if (fd != keep_fd)
                    close(fd);
            std::vector<char*> raw;
            for (auto& a : args)
                raw.push_back(a.data());
            raw.push_back(nullptr);
            execvp(raw[0], raw.data());
            // Reached only when exec fails. _exit leaves out the exit handlers and stdio buffers
            // copied from the parent, which exit would run and flush a second time.
            _exit(127);
        }
    }
    ~Child()
    {
        // After a failed fork m_pid is -1, and kill(-1) would signal every process this user may
        // signal.
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        // Gives the process up to 200 x 10 ms = 2 s to end by itself. If the loop has reaped it,
        // the next waitpid returns -1, not 0, and SIGKILL is not sent.
        for (int i = 0; i < 200 && waitpid(m_pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(10ms);
        if (waitpid(m_pid, &status, WNOHANG) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    [[nodiscard]] pid_t pid() const { return m_pid; }
    [[nodiscard]] bool running() const
    {
        // waitpid gives 0 only while the child is alive. The call that finds it ended also reaps
        // it, and later calls get -1, which reads as not running too.
        int status = 0;
        return m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == 0;
    }

private:
    pid_t m_pid = -1;
};

// Xvfb on a display it picks itself, told back through a pipe once it takes clients.
std::optional<std::string> StartXvfb(std::unique_ptr<Child>& xvfb)
{
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    // Xvfb is told the number of the pipe's write end, and the same descriptor is passed as
    // keep_fd so that it is still open after exec.
    xvfb = std::make_unique<Child>(std::vector<std::string> {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1200x24",
                                       "-nolisten", "tcp"},
        std::vector<std::pair<std::string, std::optional<std::string>>> {}, fds[1]);
    // This copy of the write end has to go before the read loop: while it is open, read would wait
    // forever if Xvfb ended without writing a number.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty())
        return std::nullopt;
    return ":" + number;
}

// Reads one "Field:   1234 kB" line; atol skips the blanks and stops at the unit. Gives -1 when
// the process is gone or the field is not listed.
long StatusKilobytes(pid_t pid, const std::string& field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(field + ":"))
            return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

// Xlib hands out format 32 properties as an array of long, even where long has 64 bits, hence the
// cast to unsigned long rather than to a 32-bit type.
std::optional<pid_t> WindowPid(Display* x, Window w)
{
    static const Atom pid_atom = XInternAtom(x, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::optional<pid_t> out;
    if (XGetWindowProperty(x, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success && data &&
        count == 1 && format == 32)
        out = pid_t(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return out;
}

// The mapped top-level window of that process, with its place on the screen.
std::optional<XWindowAttributes> FindWindow(Display* x, pid_t pid)
{
    // Only direct children of the root are searched. That suffices because no window manager is
    // started on this Xvfb to put windows inside frames.
    Window root = DefaultRootWindow(x), parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(x, root, &root, &parent, &children, &n))
        return std::nullopt;
    std::optional<XWindowAttributes> found;
    for (unsigned int i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        if (WindowPid(x, children[i]) == pid && XGetWindowAttributes(x, children[i], &a) && a.map_state == IsViewable)
            found = a;
    }
    if (children)
        XFree(children);
    return found;
}

// Reads from the root window, so the colour is what the screen shows at that place, not what the
// program has merely drawn for itself. The mask drops any bits above the 24 of colour.
std::optional<unsigned long> RootPixel(Display* x, int px, int py)
{
    XImage* image = XGetImage(x, DefaultRootWindow(x), px, py, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return p;
}

struct Run {
    double first_frame_ms = 0;
    double rss_mb = 0;
    double peak_mb = 0;
};

// One start from an empty home to the first navy caption pixel. On failure the result is empty and
// why holds the reason; the program is ended by Child's destructor on return.
std::optional<Run> MeasureOnce(Display* x, const std::string& display, const std::string& program, bool gl, std::string& why)
{
    const fs::path home = fs::temp_directory_path() / ("zemplor-window-bench-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "run");
    fs::create_directories(home / "data");
    fs::permissions(home / "run", fs::perms::owner_all);
    // Taken before the fork, so process creation, exec and library loading all count.
    const auto start = Clock::now();
    // Without WAYLAND_DISPLAY and SDL_VIDEODRIVER, SDL is left to find the X server in DISPLAY.
    // The caller's own scale and acceleration settings are removed too, so they cannot colour the
    // figures.
    Child app({program}, {{"DISPLAY", display}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt},
                             {"ZEMPLOR_SCALE", std::nullopt}, {"XDG_RUNTIME_DIR", (home / "run").string()},
                             {"XDG_DATA_HOME", (home / "data").string()},
                             {"SDL_FRAMEBUFFER_ACCELERATION", gl ? std::optional<std::string>("1") : std::nullopt}});
    std::optional<Run> result;
    const auto deadline = start + 20s;
    std::optional<XWindowAttributes> window;
    while (Clock::now() < deadline && app.running()) {
        if (!window)
            window = FindWindow(x, app.pid());
        if (window) {
            // The window may show the 640-wide desktop enlarged. At a width of 1280 the scale is
            // 2, and caption pixel (100, 10) is read at (201, 21) from the window's corner, inside
            // its 2 x 2 block.
            const int scale = std::max(1, window->width / 640);
            auto p = RootPixel(x, window->x + CaptionX * scale + scale / 2, window->y + CaptionY * scale + scale / 2);
            if (p == Navy) {
                Run r;
                // Stored before the sleep below, so the 300 ms do not count as start time.
                r.first_frame_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                // What it holds once started and idle.
                std::this_thread::sleep_for(300ms);
                r.rss_mb = double(StatusKilobytes(app.pid(), "VmRSS")) / 1024.0;
                r.peak_mb = double(StatusKilobytes(app.pid(), "VmHWM")) / 1024.0;
                result = r;
                break;
            }
        }
        // The short pause keeps the polling from taking a whole processor while adding little to
        // the measured time.
        std::this_thread::sleep_for(200us);
    }
    if (!result)
        why = app.running() ? "no first frame within 20 s" : "the program ended without a window";
    fs::remove_all(home);
    return result;
}

// Sorts its own copy. With an even count it takes the upper of the two middle values: 1, 2, 3, 4
// gives 3.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Xlib's default handler ends the process on a protocol error. A window can vanish between
// XQueryTree and the questions about it; with this handler those calls just report failure and the
// polling goes on.
int XErrorIgnored(Display*, XErrorEvent*) { return 0; }

} // namespace

int main(int argc, char** argv)
{
    int runs = 7;
    std::string program = ZEMPLOR_APP;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--program" && i + 1 < argc) {
            program = argv[++i];
        } else {
            std::fprintf(stderr, "usage: zemplor-window-bench [--runs N] [--program PATH]\n");
            return 2;
        }
    }
    if (!OnPath("Xvfb")) {
        std::printf("zemplor-window-bench: skipped, Xvfb is not installed\n");
        return 0;
    }
    // Lives until main returns, so Xvfb is ended only after XCloseDisplay.
    std::unique_ptr<Child> xvfb;
    auto display = StartXvfb(xvfb);
    Display* x = display ? XOpenDisplay(display->c_str()) : nullptr;
    if (!x) {
        std::fprintf(stderr, "zemplor-window-bench: Xvfb did not start\n");
        return 1;
    }
    XSetErrorHandler(XErrorIgnored);

    std::printf("the real window of %s on Xvfb %s (1600 x 1200), median of %d starts\n", program.c_str(), display->c_str(), runs);
    std::printf("%-44s %16s %14s %14s\n", "", "first frame", "resident", "peak");
    int status = 0;
    for (bool gl : {false, true}) {
        std::vector<double> first, rss, peak;
        for (int i = 0; i < runs; ++i) {
            std::string why;
            auto r = MeasureOnce(x, *display, program, gl, why);
            if (!r) {
                std::fprintf(stderr, "zemplor-window-bench: %s\n", why.c_str());
                status = 1;
                // One failed start ends this row, but the starts before it are still reported and
                // the other row still runs.
                break;
            }
            first.push_back(r->first_frame_ms);
            rss.push_back(r->rss_mb);
            peak.push_back(r->peak_mb);
        }
        if (first.empty())
            continue;
        const char* what = gl ? "with SDL's GL window surface (for comparison)" : "as shipped (no GL)";
        std::printf("%-44s %13.1f ms %11.1f MB %11.1f MB\n", what, Median(first), Median(rss), Median(peak));
        if (!gl)
            std::printf("%-44s %13.0f ms %11.0f MB   %s\n", "goal", GoalMilliseconds, GoalMegabytes,
                Median(first) < GoalMilliseconds && Median(rss) < GoalMegabytes ? "met" : "NOT MET");
    }
    XCloseDisplay(x);
    return status;
}
