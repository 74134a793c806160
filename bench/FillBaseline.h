#pragma once

#include "platform/gfx/Framebuffer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

// Seconds per plain fill of a 640 x 480 framebuffer: the best of a few batches, so that a hiccup
// does not shrink every ratio. Measured anew at each call, beside the benchmark that divides by it,
// since the fill's own time drifts within a process. Benchmarks report their time as a multiple of
// it.
inline double FillBaselineSeconds()
{
    const double seconds = [] {
        using Clock = std::chrono::steady_clock;
        gfx::Framebuffer fb(640, 480);
        double best = 1e9;
        for (int batch = 0; batch < 7; ++batch) {
            constexpr int Calls = 200;
            auto start = Clock::now();
            for (int i = 0; i < Calls; ++i) {
                fb.fill(gfx::Color {std::uint8_t(i), 0, 0});
                benchmark::DoNotOptimize(fb.data());
                benchmark::ClobberMemory();
            }
            best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / Calls);
        }
        return best;
    }();
    return seconds;
}
