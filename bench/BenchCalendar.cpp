// The calendar screens and the two screens opened from them, each into a client-sized framebuffer.

#include "analyses/Palette.h"
#include "history/DrawDate.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Framebuffer.h"
#include "screens/CalendarUpdate.h"
#include "screens/FrequencyChartScreen.h"
#include "screens/Program.h"
#include "screens/SelectDateScreen.h"
#include "screens/TrendGraphScreen.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zemplor;

void BM_DrawDateText(benchmark::State& bench)
{
    int k = 0;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(DrawDateText(k));
        k = (k + 1) % 50000;
    }
}
BENCHMARK(BM_DrawDateText);

void BM_SelectDatePaint(benchmark::State& bench)
{
    Program program;
    FrequencyChartSelectType().open(program);
    gfx::Framebuffer fb(638, 440, palette::LightGrey);
    for (auto _ : bench) {
        gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
        SelectDatePaint(dc, program);
        benchmark::DoNotOptimize(fb.data());
    }
}
BENCHMARK(BM_SelectDatePaint)->Unit(benchmark::kMicrosecond);

// A move and its update, as the "1 Draw Back" button does it.
void BM_CalendarMoveAndUpdate(benchmark::State& bench)
{
    Program program;
    FrequencyChartSelectType().open(program);
    gfx::Framebuffer fb(638, 440, palette::LightGrey);
    for (auto _ : bench) {
        if (program.state.DrawCursor == 0)
            MoveDrawCursor(program, 1026);
        MoveDrawCursor(program, 1021);
        gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
        CalendarUpdate(dc, program);
        benchmark::DoNotOptimize(fb.data());
    }
}
BENCHMARK(BM_CalendarMoveAndUpdate)->Unit(benchmark::kMicrosecond);

void BM_FrequencyChartPaint(benchmark::State& bench, int kind)
{
    Program program;
    FrequencyChartSelectType().open(program);
    FrequencyChartType().open(program);
    program.state.NumberKind = kind;
    gfx::Framebuffer fb(638, 440, palette::LightGrey);
    for (auto _ : bench) {
        gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
        FrequencyChartPaint(dc, program);
        benchmark::DoNotOptimize(fb.data());
    }
}
BENCHMARK_CAPTURE(BM_FrequencyChartPaint, Regular, Regular)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrequencyChartPaint, PowerBall, PowerBall)->Unit(benchmark::kMicrosecond);

void BM_TrendGraphPaint(benchmark::State& bench)
{
    Program program;
    TrendGraphSelectType().open(program); // start at Day One: the longest line
    TrendGraphType().open(program);
    gfx::Framebuffer fb(638, 440, palette::LightGrey);
    for (auto _ : bench) {
        gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
        TrendGraphPaint(dc, program);
        benchmark::DoNotOptimize(fb.data());
    }
}
BENCHMARK(BM_TrendGraphPaint)->Unit(benchmark::kMicrosecond);

} // namespace
