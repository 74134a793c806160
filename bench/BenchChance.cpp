// The whole report of the tests of chance (every test of one kind and period, and the kind's
// scorecard walked through the whole history) for Powerball since 2015 and for a history of
// 32,001 drawings, the most the store holds. per_drawing_us lets the two be compared: the cost
// should grow no faster than the history.

#include "chance/ChancePeriod.h"
#include "chance/ChanceReport.h"
#include "chance/FairDrawing.h"
#include "store/GameCatalog.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace zemplor;

// The default game with `count` fair drawings.
History FairHistory(int count)
{
    const ChanceDrum regular {1, 45, 5};
    FairDrawing fair(regular, 32001);
    std::vector<DrawRecord> draws;
    for (int k = 0; k < count; ++k) {
        std::vector<std::uint8_t> places;
        fair.Draw(places);
        DrawRecord r {};
        for (int i = 0; i < 5; ++i)
            r.n[std::size_t(i)] = std::uint8_t(places[std::size_t(i)] + 1);
        r.n[5] = std::uint8_t(fair.Uniform(1, 45));
        draws.push_back(r);
    }
    return History(ArchiveTable(draws));
}

void BenchReport(benchmark::State& bench, const History& history, ChanceKind kind, int period)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : bench) {
        ChanceReport r = MakeChanceReport(history, kind, period);
        benchmark::DoNotOptimize(r);
    }
    const double per = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(bench.iterations());
    bench.counters["drawings"] = history.DrawCount();
    bench.counters["per_drawing_us"] = per * 1e6 / history.DrawCount();
}

void BM_ChanceReportPowerball2015(benchmark::State& bench)
{
    static const History history = GameHistory(*FindGame("powerball-2015"));
    const ChanceKind kind = bench.range(0) == 0 ? ChanceKind::RegularNumbers : ChanceKind::Bonus;
    BenchReport(bench, history, kind, int(bench.range(1)));
}
BENCHMARK(BM_ChanceReportPowerball2015)
    ->ArgsProduct({{0, 1}, {1, WholeHistory}})
    ->ArgNames({"bonus", "period"})
    ->Unit(benchmark::kMillisecond);

void BM_ChanceReport32001(benchmark::State& bench)
{
    static const History history = FairHistory(32001);
    const ChanceKind kind = bench.range(0) == 0 ? ChanceKind::RegularNumbers : ChanceKind::Bonus;
    BenchReport(bench, history, kind, int(bench.range(1)));
}
BENCHMARK(BM_ChanceReport32001)
    ->ArgsProduct({{0, 1}, {1, WholeHistory}})
    ->ArgNames({"bonus", "period"})
    ->Unit(benchmark::kMillisecond);

} // namespace
