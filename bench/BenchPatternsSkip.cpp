// The paint steps and partial updates of the Patterns, Skipping Habit and Random Generator screens.

#include "analyses/Palette.h"
#include "analyses/SkippingHabitAnalysis.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Framebuffer.h"
#include "screens/GenerateRandomSet.h"
#include "screens/PatternsScreen.h"
#include "screens/Program.h"
#include "screens/RandomGeneratorScreen.h"
#include "screens/SkippingHabitScreen.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zemplor;

using Hook = void (*)(gfx::DeviceContext&, Program&);

void BenchHook(benchmark::State& bench, const ScreenType& screen_type, Hook hook, int period)
{
    Program program;
    screen_type.open(program);
    if (period != 0)
        program.state.TimePeriod = period;
    GenerateRandomSet(program);
    gfx::Framebuffer fb(638, 440, palette::LightGrey);
    for (auto _ : bench) {
        gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
        hook(dc, program);
        benchmark::DoNotOptimize(fb.data());
    }
}

void BM_PatternsPaint(benchmark::State& bench) { BenchHook(bench, PatternsType(), PatternsType().paint, 0); }
BENCHMARK(BM_PatternsPaint)->Unit(benchmark::kMicrosecond);

void BM_PatternsUpdate(benchmark::State& bench) { BenchHook(bench, PatternsType(), PatternsType().update, 0); }
BENCHMARK(BM_PatternsUpdate)->Unit(benchmark::kMicrosecond);

void BM_SkippingHabitPaint(benchmark::State& bench) { BenchHook(bench, SkippingHabitType(), SkippingHabitType().paint, 0); }
BENCHMARK(BM_SkippingHabitPaint)->Unit(benchmark::kMicrosecond);

void BM_SkippingHabitUpdateSinceDayOne(benchmark::State& bench)
{
    BenchHook(bench, SkippingHabitType(), SkippingHabitType().update, 6);
}
BENCHMARK(BM_SkippingHabitUpdateSinceDayOne)->Unit(benchmark::kMicrosecond);

void BM_CountSkipGaps(benchmark::State& bench)
{
    const History history;
    for (auto _ : bench)
        benchmark::DoNotOptimize(CountSkipGaps(history.Archive(), Regular, 1, 6, 2));
}
BENCHMARK(BM_CountSkipGaps)->Unit(benchmark::kMicrosecond);

void BM_RandomGeneratorPaint(benchmark::State& bench)
{
    BenchHook(bench, RandomGeneratorType(), RandomGeneratorType().paint, 0);
}
BENCHMARK(BM_RandomGeneratorPaint)->Unit(benchmark::kMicrosecond);

void BM_GenerateRandomSet(benchmark::State& bench)
{
    Program program;
    long reading = 0;
    program.TimeOfDay = [&reading] { return reading++; };
    for (auto _ : bench) {
        GenerateRandomSet(program);
        benchmark::DoNotOptimize(program.state.RandomSet);
    }
}
BENCHMARK(BM_GenerateRandomSet)->Unit(benchmark::kMicrosecond);

} // namespace
