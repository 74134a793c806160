// The drawing primitives against the cheapest thing a paint can do, a plain fill of the screen.
// Each benchmark reports x_fill: its time per call as a multiple of one 640 x 480 fill.

#include "bench/FillBaseline.h"
#include "platform/font/BitmapFont.h"
#include "platform/gfx/DeviceContext.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr gfx::Color Grey = gfx::colors::LightGrey;

// Runs draw in the benchmark loop and reports its time per call relative to the fill.
template<typename Draw>
void measure(benchmark::State& state, gfx::Framebuffer& fb, Draw draw)
{
    const double baseline = FillBaselineSeconds();
    auto start = Clock::now();
    for (auto _ : state) {
        draw();
        benchmark::DoNotOptimize(fb.data());
        benchmark::ClobberMemory();
    }
    double per_call = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
    state.counters["x_fill"] = per_call / baseline;
}

struct Screen {
    gfx::Framebuffer fb {640, 480, Grey};
    gfx::DeviceContext dc {fb, {1, 39}, {1, 39, 639, 479}};
};

void BM_Fill(benchmark::State& state)
{
    Screen s;
    int i = 0;
    measure(state, s.fb, [&] { s.fb.fill(gfx::Color {std::uint8_t(++i), 0, 0}); });
}
BENCHMARK(BM_Fill);

void BM_HorizontalLine(benchmark::State& state)
{
    Screen s;
    s.dc.select_pen({gfx::PenStyle::Solid, int(state.range(0)), gfx::colors::Red});
    measure(state, s.fb, [&] {
        s.dc.move_to(20, 200);
        s.dc.line_to(620, 200);
    });
}
BENCHMARK(BM_HorizontalLine)->DenseRange(1, 5);

void BM_SlopedLine(benchmark::State& state)
{
    Screen s;
    s.dc.select_pen({gfx::PenStyle::Solid, int(state.range(0)), gfx::colors::Red});
    measure(state, s.fb, [&] {
        s.dc.move_to(20, 420);
        s.dc.line_to(620, 20);
    });
}
BENCHMARK(BM_SlopedLine)->DenseRange(1, 5);

void BM_DottedLine(benchmark::State& state)
{
    Screen s;
    s.dc.set_bk_color(Grey);
    s.dc.select_pen({gfx::PenStyle::Dotted, 1, gfx::Color {255, 0, 255}});
    measure(state, s.fb, [&] {
        s.dc.move_to(20, 200);
        s.dc.line_to(620, 200);
    });
}
BENCHMARK(BM_DottedLine);

// The outer box of a screen: a 3-pixel border and a light-grey inside.
void BM_Box600x400Pen3(benchmark::State& state)
{
    Screen s;
    s.dc.select_pen({gfx::PenStyle::Solid, 3, gfx::colors::Red});
    s.dc.select_brush({Grey, false});
    measure(state, s.fb, [&] { s.dc.rectangle(10, 10, 610, 410); });
}
BENCHMARK(BM_Box600x400Pen3);

// A closed 3-pixel outline of the same size, as a highlight frame is drawn.
void BM_Frame600x400Pen3(benchmark::State& state)
{
    Screen s;
    s.dc.select_pen({gfx::PenStyle::Solid, 3, gfx::colors::Red});
    measure(state, s.fb, [&] {
        s.dc.move_to(10, 10);
        s.dc.line_to(610, 10);
        s.dc.line_to(610, 410);
        s.dc.line_to(10, 410);
        s.dc.line_to(10, 10);
    });
}
BENCHMARK(BM_Frame600x400Pen3);

void BM_TextOut60(benchmark::State& state)
{
    Screen s;
    s.dc.set_bk_color(Grey);
    s.dc.set_text_color(gfx::colors::Blue);
    const std::string text = "Number  1 was drawn 27 times in the Past 2 Years:  12.98 %";
    (void)gfx::BitmapFont::system();
    measure(state, s.fb, [&] { s.dc.text_out(12, 100, text); });
    state.SetLabel(std::to_string(text.size()) + " characters");
}
BENCHMARK(BM_TextOut60);

} // namespace
