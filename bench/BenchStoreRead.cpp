// Reading a full store at start: the default game's and another game's, which keeps the date of
// every drawing, and a store whose one refused line is a field of megabytes.
#include "history/DrawLineFormat.h"
#include "history/History.h"
#include "store/EntryStore.h"
#include "store/GameCatalog.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using namespace zemplor;

namespace {

// A store that brings `base` to MaxStoredDrawIndex + 1 drawings, one line for each drawing after
// its own, on the game's draw days.
std::string FullStore(const History& base)
{
    std::string text;
    CivilDate date = base.DateOf(base.DrawCount());
    const Game& game = base.game();
    for (int k = base.DrawCount(); k <= MaxStoredDrawIndex; ++k) {
        DrawRecord record;
        for (int p = 0; p < 5; ++p)
            record.n[std::size_t(p)] = std::uint8_t((k * 13 + 9 * p) % game.regular_max + 1);
        record.n[5] = std::uint8_t(k % game.bonus_max + 1);
        text += FormatDrawLine(date, record) + "\n";
        date = game.schedule.NextAfter(date);
    }
    return text;
}

double SecondsToRead(const History& base, const std::string& text, int& drawings)
{
    const auto start = std::chrono::steady_clock::now();
    History history = base;
    auto lines = ParseStoreText(text, base);
    ApplyStoredLines(history, lines);
    drawings = history.DrawCount();
    benchmark::DoNotOptimize(history.TwoYear());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The store of Powerball since 2015 read to 32,001 drawings, its time taken per read; x_default
// is its time over that of the default game's store of 32,001 drawings, read in turn with it.
// The goal is 2 x.
void BM_ReadFullStoreOfAnotherGame(benchmark::State& bench)
{
    const CatalogGame* game = FindGame("powerball-2015");
    if (!game) {
        bench.SkipWithError("no powerball-2015");
        return;
    }
    const History other = GameHistory(*game);
    const History builtin;
    const std::string other_text = FullStore(other);
    const std::string builtin_text = FullStore(builtin);
    double other_total = 0, builtin_total = 0;
    for (auto _ : bench) {
        int drawings = 0;
        builtin_total += SecondsToRead(builtin, builtin_text, drawings);
        const double seconds = SecondsToRead(other, other_text, drawings);
        other_total += seconds;
        if (drawings != MaxStoredDrawIndex + 1) {
            bench.SkipWithError("the store was not read whole");
            return;
        }
        bench.SetIterationTime(seconds);
    }
    bench.counters["x_default"] = builtin_total > 0 ? other_total / builtin_total : 0;
}
BENCHMARK(BM_ReadFullStoreOfAnotherGame)->UseManualTime()->Unit(benchmark::kMillisecond);

// A store of one line whose sixth number is a field of comma-joined pieces, of 600 KB and of
// 16 MB less a little (the most a store may be): the start refuses it and quotes it short.
void BM_ReadOneLongRefusedLine(benchmark::State& bench)
{
    std::string line = "1997-01-04 1 12 16 25 ";
    while (line.size() < std::size_t(bench.range(0)))
        line += "29,";
    line += " 43\n";
    for (auto _ : bench) {
        auto lines = ParseStoreText(line, History());
        benchmark::DoNotOptimize(lines.front().reason.size());
    }
    bench.SetBytesProcessed(std::int64_t(bench.iterations()) * std::int64_t(line.size()));
}
BENCHMARK(BM_ReadOneLongRefusedLine)->Arg(600 * 1024)->Arg(16 * 1024 * 1024 - 64)->Unit(benchmark::kMillisecond);

} // namespace
