// The step that shows a frame in the real, shown window (the scaled copy and the window's update)
// at scales 1 to 3, against a plain fill of a window surface of the same size in the same run.
// Runs on the display of DISPLAY when there is one, else on SDL's offscreen driver.
// BM_Present takes the way the program presents; BM_PresentSdlUpdate SDL's own window surface
// and update, for comparison. Each frame differs from the one before at every pixel, and from
// every frame before it in its first and last rows, so that no image already holds any of it;
// beside the whole, the copy alone, the update alone (waited for) and the update of an image sent
// before. BM_PresentBand changes a band of 24 rows a frame (a pushed button, a menu's line).

#include "platform/gfx/Framebuffer.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<ui::SdlBackend> OpenAtScale(int scale, bool sdl_update_only, std::string* error)
{
    const char* display = std::getenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 1);
    // SDL's video held for the whole run: started again for each window, it sometimes does not
    // find the display, and a repetition that cannot open its window ends the whole run.
    static const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)video;
    ui::SdlBackend::Options options {"zemplor-bench", "zemplor-bench", nullptr, scale};
    options.sdl_update_only = sdl_update_only;
    return ui::SdlBackend::create(options, error);
}

// Seconds of one call of `step` (the best of a few batches).
double BestSeconds(const std::function<void(int)>& step)
{
    double best = 1e9;
    for (int batch = 0; batch < 5; ++batch) {
        constexpr int Calls = 40;
        const auto start = Clock::now();
        for (int i = 0; i < Calls; ++i)
            step(i);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / Calls);
    }
    return best;
}

// One plain fill of the window's surface.
double SurfaceFillSeconds(SDL_Window* window)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    return BestSeconds([&](int i) {
        auto* p = static_cast<std::uint32_t*>(surface->pixels);
        std::fill(p, p + std::size_t(surface->pitch / 4) * std::size_t(surface->h), std::uint32_t(i));
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
    });
}

// Rows of the frames that change from one frame to the next.
struct Change {
    int first;
    int last;
};
constexpr Change Everywhere {0, 480};

void Present(benchmark::State& state, bool sdl_update_only, Change change)
{
    const int asked = int(state.range(0));
    std::string error;
    auto backend = OpenAtScale(asked, sdl_update_only, &error);
    if (!backend) {
        error = "no window could be opened: " + error;
        state.SkipWithError(error.c_str());
        return;
    }
    if (backend->scale() != asked) {
        state.SkipWithError("the screen is too small for this scale");
        return;
    }
    // Shown, as the program's: the server copies into a hidden window's nothing.
    backend->show();
    // Two frames that differ at every pixel of the rows that change, in turn.
    gfx::Framebuffer frames[2] = {gfx::Framebuffer(640, 480, gfx::colors::LightGrey), gfx::Framebuffer(640, 480, gfx::colors::LightGrey)};
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const auto v = std::uint8_t(y % 7 == 0 ? x : 0xC0);
            frames[0].set_pixel(x, y, gfx::Color {v, std::uint8_t(y), 0x40});
            if (y >= change.first && y < change.last)
                frames[1].set_pixel(x, y, gfx::Color {std::uint8_t(v ^ 0xFF), std::uint8_t(y ^ 0xFF), 0x80});
            else
                frames[1].set_pixel(x, y, gfx::Color {v, std::uint8_t(y), 0x40});
        }
    // Frame i of a run: the first and last changing rows also carry its number, so that it differs
    // there from every frame before it, whichever image held which.
    const auto frame = [&](int i) -> const gfx::Framebuffer& {
        gfx::Framebuffer& f = frames[i % 2];
        const auto mark = std::uint32_t(i + 1) & 0xFFFFFF;
        f.row(change.first)[0] = mark;
        f.row(change.last - 1)[639] = mark;
        return f;
    };
    int i = 0;
    backend->present(frame(i++)); // the first call makes the images the window is updated from
    backend->finish();
    const double fill = SurfaceFillSeconds(backend->sdl_window());
    const double copy = BestSeconds([&](int) {
        backend->copy_frame(frame(i++));
        benchmark::ClobberMemory();
    });
    // The update waited for until the window shows it: the server's copy and the round trip.
    double update = 1e9;
    for (int batch = 0; batch < 5; ++batch) {
        constexpr int Calls = 40;
        Clock::duration spent {};
        for (int call = 0; call < Calls; ++call) {
            backend->copy_frame(frame(i++));
            const auto start = Clock::now();
            backend->update_window();
            backend->finish();
            spent += Clock::now() - start;
        }
        update = std::min(update, std::chrono::duration<double>(spent).count() / Calls);
    }
    // The same image sent again and waited for: the server's copy from a source still in the
    // caches and one round trip, below which no present of the whole window can go.
    backend->copy_frame(frame(i++));
    const double again = BestSeconds([&](int) {
        backend->update_window();
        backend->finish();
    });
    const auto start = Clock::now();
    for (auto _ : state) {
        backend->present(frame(i++));
        benchmark::ClobberMemory();
    }
    backend->finish();
    const double per_call = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
    state.counters["x_surface_fill"] = per_call / fill;
    state.counters["fill_us"] = fill * 1e6;
    state.counters["copy_x_fill"] = copy / fill;
    state.counters["update_x_fill"] = update / fill;
    state.counters["update_again_x_fill"] = again / fill;
    state.counters["direct"] = backend->direct_present() ? 1 : 0;
}

void BM_Present(benchmark::State& state) { Present(state, false, Everywhere); }
BENCHMARK(BM_Present)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

void BM_PresentSdlUpdate(benchmark::State& state) { Present(state, true, Everywhere); }
BENCHMARK(BM_PresentSdlUpdate)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

void BM_PresentBand(benchmark::State& state) { Present(state, false, Change {200, 224}); }
BENCHMARK(BM_PresentBand)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

} // namespace
