// The tests of chance over histories of growing length: the report that "Is It Chance?" and
// `zemplor-data chance` show, for the whole history. ns_per_drawing is its time over the number
// of drawings; the goal is that it does not grow with the history.
#include "chance/ChanceReport.h"
#include "history/DrawLineFormat.h"
#include "history/History.h"
#include "store/EntryStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using namespace zemplor;

namespace {

// The default game's history brought to `drawings` by a store of made-up drawings.
History HistoryOf(int drawings)
{
    History history;
    const Game& game = history.game();
    std::string text;
    for (int k = history.DrawCount(); k < drawings; ++k) {
        DrawRecord record;
        for (int p = 0; p < 5; ++p)
            record.n[std::size_t(p)] = std::uint8_t((k * 13 + 9 * p) % game.regular_max + 1);
        record.n[5] = std::uint8_t(k % game.bonus_max + 1);
        text += FormatDrawLine(k, record) + "\n";
    }
    auto lines = ParseStoreText(text, history);
    ApplyStoredLines(history, lines);
    return history;
}

void BM_ChanceReport(benchmark::State& bench)
{
    const History history = HistoryOf(int(bench.range(1)));
    const auto kind = bench.range(0) == 0 ? ChanceKind::RegularNumbers : ChanceKind::Bonus;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : bench) {
        ChanceReport report = MakeChanceReport(history, kind, 6);
        benchmark::DoNotOptimize(report.scorecard);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bench.counters["ns_per_drawing"] = seconds * 1e9 / (double(bench.iterations()) * double(history.DrawCount()));
}
BENCHMARK(BM_ChanceReport)
    ->ArgsProduct({{0, 1}, {491, 4000, 16000, 32001}})
    ->ArgNames({"bonus", "drawings"})
    ->Unit(benchmark::kMillisecond);

} // namespace
