// The paint steps of the analyses of the last two years, each into a client-sized framebuffer.

#include "analyses/Palette.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Framebuffer.h"
#include "screens/ConjunctionAnalyzerScreen.h"
#include "screens/FrequencyAnalyzerScreen.h"
#include "screens/OverdueChartScreen.h"
#include "screens/Program.h"
#include "screens/RegressionAnalyzerScreen.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zemplor;

void BenchPaint(benchmark::State& bench, const ScreenType& screen_type)
{
    Program program;
    screen_type.open(program);
    gfx::Framebuffer fb(638, 440, palette::LightGrey);
    for (auto _ : bench) {
        gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
        screen_type.paint(dc, program);
        benchmark::DoNotOptimize(fb.data());
    }
}

void BM_FrequencyAnalyzerPaint(benchmark::State& bench) { BenchPaint(bench, FrequencyAnalyzerType()); }
BENCHMARK(BM_FrequencyAnalyzerPaint)->Unit(benchmark::kMicrosecond);

void BM_RegressionAnalyzerPaint(benchmark::State& bench) { BenchPaint(bench, RegressionAnalyzerType()); }
BENCHMARK(BM_RegressionAnalyzerPaint)->Unit(benchmark::kMicrosecond);

void BM_ConjunctionAnalyzerPaint(benchmark::State& bench) { BenchPaint(bench, ConjunctionAnalyzerType()); }
BENCHMARK(BM_ConjunctionAnalyzerPaint)->Unit(benchmark::kMicrosecond);

void BM_OverdueChartPaint(benchmark::State& bench) { BenchPaint(bench, OverdueChartType()); }
BENCHMARK(BM_OverdueChartPaint)->Unit(benchmark::kMicrosecond);

} // namespace
