// The step that shows a frame in the real, shown window (the scaled copy and the window's update)
// at scales 1 to 3, against a plain fill of a window surface of the same size in the same run.
// Runs on the display of DISPLAY when there is one, else on SDL's offscreen driver.
// BM_Present takes the way the program presents; BM_PresentSdlUpdate SDL's own window surface
// and update, for comparison.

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

void Present(benchmark::State& state, bool sdl_update_only)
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
    gfx::Framebuffer frame(640, 480, gfx::colors::LightGrey);
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; ++x)
            frame.set_pixel(x, y, gfx::Color {std::uint8_t(x), std::uint8_t(y), 0});
    backend->present(frame); // the first call makes the images the window is updated from
    backend->finish();
    const double fill = SurfaceFillSeconds(backend->sdl_window());
    const double copy = BestSeconds([&](int) {
        backend->copy_frame(frame);
        benchmark::ClobberMemory();
    });
    // The update waited for until the window shows it: the server's copy and the round trip.
    const double update = BestSeconds([&](int) {
        backend->update_window();
        backend->finish();
    });
    const auto start = Clock::now();
    for (auto _ : state) {
        backend->present(frame);
        benchmark::ClobberMemory();
    }
    backend->finish();
    const double per_call = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
    state.counters["x_surface_fill"] = per_call / fill;
    state.counters["fill_us"] = fill * 1e6;
    state.counters["copy_x_fill"] = copy / fill;
    state.counters["update_x_fill"] = update / fill;
    state.counters["direct"] = backend->direct_present() ? 1 : 0;
}

void BM_Present(benchmark::State& state) { Present(state, false); }
BENCHMARK(BM_Present)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

void BM_PresentSdlUpdate(benchmark::State& state) { Present(state, true); }
BENCHMARK(BM_PresentSdlUpdate)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

} // namespace
