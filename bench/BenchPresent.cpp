// The step that shows a frame in the real window (the scaled copy and the window's update) at
// scales 1 to 3, against a plain fill of the same window surface in the same run. Runs on the
// display of DISPLAY when there is one, else on SDL's offscreen driver.

#include "platform/gfx/Framebuffer.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<ui::SdlBackend> OpenAtScale(int scale)
{
    const char* display = std::getenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 1);
    std::string error;
    return ui::SdlBackend::create({"zemplor-bench", "zemplor-bench", nullptr, scale}, &error);
}

// Seconds of one plain fill of the window's surface (the best of a few batches).
double SurfaceFillSeconds(SDL_Window* window)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    double best = 1e9;
    for (int batch = 0; batch < 5; ++batch) {
        constexpr int Calls = 50;
        const auto start = Clock::now();
        for (int i = 0; i < Calls; ++i) {
            auto* p = static_cast<std::uint32_t*>(surface->pixels);
            std::fill(p, p + std::size_t(surface->pitch / 4) * std::size_t(surface->h), std::uint32_t(i));
            benchmark::DoNotOptimize(p);
            benchmark::ClobberMemory();
        }
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / Calls);
    }
    return best;
}

void BM_Present(benchmark::State& state)
{
    const int asked = int(state.range(0));
    auto backend = OpenAtScale(asked);
    if (!backend) {
        state.SkipWithError("no window could be opened");
        return;
    }
    if (backend->scale() != asked) {
        state.SkipWithError("the screen is too small for this scale");
        return;
    }
    gfx::Framebuffer frame(640, 480, gfx::colors::LightGrey);
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; ++x)
            frame.set_pixel(x, y, gfx::Color {std::uint8_t(x), std::uint8_t(y), 0});
    backend->present(frame); // the first call makes the window's surface
    const double fill = SurfaceFillSeconds(backend->sdl_window());
    const auto start = Clock::now();
    for (auto _ : state) {
        backend->present(frame);
        benchmark::ClobberMemory();
    }
    const double per_call = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
    state.counters["x_surface_fill"] = per_call / fill;
}
BENCHMARK(BM_Present)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

} // namespace
