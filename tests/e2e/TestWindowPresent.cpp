// The frame on the real window, read back from the X server, pixel by pixel: at every scale, both
// the way the program presents and SDL's own window surface, after resizes, after frames that
// change a few rows and after the window was drawn over, and with nothing left behind once the
// window is gone (no shared-memory segment of this process).
#include "platform/gfx/Framebuffer.h"
#include "platform/sdl/SdlBackend.h"

#include <gtest/gtest.h>
// After gtest, whose names Xlib's macros (None, Bool) would replace.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every pixel differs from every other, so that a pixel from the wrong place shows.
gfx::Framebuffer DistinctFrame()
{
    gfx::Framebuffer frame(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            frame.set_pixel(x, y, gfx::Color {std::uint8_t(x), std::uint8_t(y), std::uint8_t(0x80 | (x >> 8) << 4 | y >> 8)});
    return frame;
}

unsigned long XWindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};

// Compares the whole window, as the server holds it, with the frame at that scale (black where
// the frame does not reach); the first few differences in the failure.
void ExpectWindowShows(SDL_Window* window, const gfx::Framebuffer& frame, int scale)
{
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    ASSERT_TRUE(display);
    const Window id = XWindowOf(window);
    ASSERT_NE(id, 0u);
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(display.get(), id, &a));
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    ASSERT_EQ(a.width, w);
    ASSERT_EQ(a.height, h);
    XImage* image = XGetImage(display.get(), id, 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    int wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool on_frame = x < frame.width() * scale && y < frame.height() * scale;
            const unsigned long want = on_frame ? frame.data()[std::size_t(y / scale) * 640 + std::size_t(x / scale)] & 0xFFFFFF : 0;
            const unsigned long got = XGetPixel(image, x, y) & 0xFFFFFF;
            if (got != want && wrong++ < 5)
                first << " (" << x << ", " << y << "): " << std::hex << got << " for " << want << std::dec;
        }
    }
    XDestroyImage(image);
    EXPECT_EQ(wrong, 0) << "pixels that differ, the first:" << first.str();
}

// Resizes the window and waits (a bounded while) until SDL knows its new size.
bool Resize(SDL_Window* window, int w, int h)
{
    SDL_SetWindowSize(window, w, h);
    for (int i = 0; i < 200; ++i) {
        SDL_PumpEvents();
        int nw = 0, nh = 0;
        SDL_GetWindowSize(window, &nw, &nh);
        if (nw == w && nh == h)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The System V shared-memory segments this process made that still exist.
std::vector<std::string> OwnSharedMemory()
{
    std::ifstream in("/proc/sysvipc/shm");
    std::string line;
    std::getline(in, line);
    std::istringstream header(line);
    std::vector<std::string> names;
    for (std::string n; header >> n;)
        names.push_back(n);
    std::size_t cpid = 0;
    while (cpid < names.size() && names[cpid] != "cpid")
        ++cpid;
    std::vector<std::string> own;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string f;
        for (std::size_t i = 0; i <= cpid && fields >> f; ++i) { }
        if (f == std::to_string(getpid()))
            own.push_back(line);
    }
    return own;
}

struct PresentCase {
    const char* name; // of the test
    int scale;
    bool sdl_update_only;
    const char* acceleration; // SDL_FRAMEBUFFER_ACCELERATION, null: not set
    bool direct;              // frames go to the window without SDL's update
};

const PresentCase kCases[] = {
    {"Scale1", 1, false, nullptr, true},
    {"Scale2", 2, false, nullptr, true},
    {"Scale3", 3, false, nullptr, true},
    {"Scale1SdlUpdate", 1, true, nullptr, false},
    {"Scale2SdlUpdate", 2, true, nullptr, false},
    {"Scale3SdlUpdate", 3, true, nullptr, false},
    // The user asks SDL for its own window surface.
    {"Scale2FramebufferAccelerationSet", 2, false, "0", false},
};

void PrintTo(const PresentCase& c, std::ostream* out) { *out << c.name; }

// One window a test: SDL started again in the same process after a window of its own surface
// now and then finds no X11 (ctest runs every test in a process of its own).
class WindowPresent : public testing::TestWithParam<PresentCase> {
protected:
    void SetUp() override
    {
        const char* x_display = std::getenv("DISPLAY");
        if (!x_display || !*x_display)
            GTEST_SKIP() << "no X display (DISPLAY is not set)";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        const PresentCase& c = GetParam();
        if (c.acceleration)
            setenv("SDL_FRAMEBUFFER_ACCELERATION", c.acceleration, 1);
        else
            unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        ui::SdlBackend::Options options {"zemplor-present-test", "zemplor-present-test", nullptr, c.scale};
        options.sdl_update_only = c.sdl_update_only;
        std::string error;
        backend = ui::SdlBackend::create(options, &error);
        ASSERT_TRUE(backend) << error;
        ASSERT_EQ(backend->scale(), c.scale) << "the screen is too small for this scale";
        backend->show();
    }

    // Presents a frame and waits until the window shows it.
    void Show(const gfx::Framebuffer& frame)
    {
        backend->present(frame);
        backend->finish();
        EXPECT_EQ(backend->direct_present(), GetParam().direct);
    }

    std::unique_ptr<ui::SdlBackend> backend;
};

TEST_P(WindowPresent, TheWindowShowsTheFrameScaledPixelForPixel)
{
    const int s = GetParam().scale;
    const gfx::Framebuffer frame = DistinctFrame();
    // A few frames, so that the images take turns.
    for (int i = 0; i < 3; ++i)
        backend->present(frame);
    Show(frame);
    ExpectWindowShows(backend->sdl_window(), frame, s);

    // Smaller than the frame: cut at the window's edges; then larger: black around it.
    const int w = 640 * s, h = 480 * s;
    for (const auto& [nw, nh] : {std::pair {w - 37, h - 101}, std::pair {w + 53, h + 29}, std::pair {w, h}}) {
        SCOPED_TRACE("resized to " + std::to_string(nw) + " x " + std::to_string(nh));
        ASSERT_TRUE(Resize(backend->sdl_window(), nw, nh));
        Show(frame);
        ExpectWindowShows(backend->sdl_window(), frame, s);
    }
    backend.reset();
    EXPECT_EQ(OwnSharedMemory(), std::vector<std::string> {}) << "shared memory left once the window is gone";
}

// A frame that differs from the one before in a few rows, or not at all, or one shown again on a
// window that lost what it showed, ends up on the window whole, whether each frame is waited for
// or they follow each other at once.
TEST_P(WindowPresent, ChangedFramesAndAnExposedWindowShowTheLatestFrame)
{
    const int s = GetParam().scale;
    const gfx::Framebuffer first = DistinctFrame();
    // A band across the middle, and the last and the first pixel alone, so that both ends of
    // what changed count.
    gfx::Framebuffer band = first;
    for (int y = 200; y < 231; ++y)
        for (int x = 0; x < 640; ++x)
            band.set_pixel(x, y, gfx::Color {0x10, 0x20, 0x30});
    gfx::Framebuffer corner = first;
    corner.set_pixel(639, 479, gfx::Color {0xFF, 0, 0});
    gfx::Framebuffer top = first;
    top.set_pixel(0, 0, gfx::Color {0, 0xFF, 0});
    struct Step {
        const char* what;
        const gfx::Framebuffer* frame;
    };
    const Step steps[] = {{"first", &first}, {"a band changed", &band}, {"the same again", &band}, {"back", &first},
        {"the last pixel", &corner}, {"the first pixel", &top}, {"back", &first}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        Show(*step.frame);
        ExpectWindowShows(backend->sdl_window(), *step.frame, s);
    }
    // Back to back, so that an image the server still reads is passed over and the one written
    // next holds a frame from further back: a frame changed almost everywhere, so that the server
    // is still reading it when the same frame follows, and then the first again.
    gfx::Framebuffer most = first;
    for (int y = 1; y < 479; ++y)
        for (int x = 0; x < 640; ++x)
            most.set_pixel(x, y, gfx::Color {std::uint8_t(y), 0x40, std::uint8_t(x)});
    for (int round = 0; round < 3; ++round) {
        for (const auto& step : steps)
            backend->present(*step.frame);
        backend->present(most);
        backend->present(most);
        SCOPED_TRACE("back to back, round " + std::to_string(round));
        Show(first);
        ExpectWindowShows(backend->sdl_window(), first, s);
    }

    // Something else draws over the window and the server asks for it again.
    {
        std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
        ASSERT_TRUE(display);
        const Window id = XWindowOf(backend->sdl_window());
        GC gc = XCreateGC(display.get(), id, 0, nullptr);
        XSetForeground(display.get(), gc, 0x123456);
        XFillRectangle(display.get(), id, gc, 10, 10, 300, 200);
        XFreeGC(display.get(), gc);
        XClearArea(display.get(), id, 0, 0, 0, 0, True);
        XSync(display.get(), False);
    }
    SDL_PumpEvents();
    backend->wake();
    ui::Event e;
    while (backend->wait_event(e) && e.type != ui::Event::Type::Wake) { }
    backend->finish();
    SCOPED_TRACE("exposed");
    ExpectWindowShows(backend->sdl_window(), first, s);
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowPresent, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<PresentCase>& p) { return std::string(p.param.name); });

} // namespace
