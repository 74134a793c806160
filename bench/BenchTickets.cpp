// Ticket checks: ten tickets against the most drawings a history holds (32,001), and the Check
// My Numbers screen's repaint with ten kept tickets, as x_fill like the other screens.

#include "bench/FillBaseline.h"
#include "history/History.h"
#include "platform/ui/Desktop.h"
#include "shell/Driver.h"
#include "store/GameCatalog.h"
#include "store/TicketStore.h"
#include "tickets/TicketCheck.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>

namespace {

using namespace zemplor;
namespace fs = std::filesystem;

// `count` drawings of a game's shape on its schedule, numbers from a fixed seed.
History LongHistory(const Game& game, int count)
{
    std::mt19937 random(20261225);
    std::vector<DrawRecord> draws;
    std::vector<CivilDate> dates;
    CivilDate d = game.first_draw;
    for (int k = 0; k < count; ++k) {
        DrawRecord r;
        std::vector<int> pool(std::size_t(game.regular_max));
        for (int v = 0; v < game.regular_max; ++v)
            pool[std::size_t(v)] = v + 1;
        std::shuffle(pool.begin(), pool.end(), random);
        for (int i = 0; i < 5; ++i)
            r.n[std::size_t(i)] = std::uint8_t(pool[std::size_t(i)]);
        r.n[5] = std::uint8_t(random() % unsigned(game.bonus_max) + 1);
        draws.push_back(r);
        dates.push_back(d);
        d = game.schedule.NextAfter(d);
    }
    return History(game, ArchiveTable(draws), dates);
}

std::vector<Ticket> TenTickets()
{
    std::vector<Ticket> tickets;
    for (int i = 0; i < 10; ++i)
        tickets.push_back(Ticket {{1 + i, 12 + i, 23 + i, 34 + i, 45 + i}, {1 + i}});
    return tickets;
}

// Powerball as played since 2015, with its prize table, over 32,001 drawings.
void BM_CheckTenTickets(benchmark::State& bench)
{
    const History history = LongHistory(FindGame("powerball-2015")->game, History::LastIndexAhead + 1);
    const std::vector<Ticket> tickets = TenTickets();
    for (auto _ : bench) {
        TicketReport report = CheckTickets(history, tickets, SpanOfPeriod(history, 6));
        benchmark::DoNotOptimize(report.total.won);
    }
    bench.counters["drawings"] = history.DrawCount();
}
BENCHMARK(BM_CheckTenTickets)->Unit(benchmark::kMillisecond);

// The screen with ten kept tickets over a game's own history, repainted whole through the
// desktop's paint pass: as it opens (the past two years) and over the whole history.
void BM_CheckNumbersRepaint(benchmark::State& bench)
{
    const char* id = bench.range(0) == 0 ? "powerball-2015" : "megamillions-2025";
    const bool whole = bench.range(1) == 1;
    const CatalogGame* game = FindGame(id);
    std::string pattern = (fs::temp_directory_path() / "zemplor-bench-XXXXXX").string();
    if (!game || !::mkdtemp(pattern.data())) {
        bench.SkipWithError("no game or no scratch folder");
        return;
    }
    const fs::path dir = pattern;
    std::vector<std::string> lines;
    for (const Ticket& t : TenTickets())
        lines.push_back(TicketText(t));
    (void)WriteKeptTickets(GameStoreDir(dir, game->game), lines, false);
    {
        Driver driver(Driver::Options {36000, dir, game});
        std::ostringstream out;
        std::string error = driver.Step({"command", "1202"}, out);
        if (error.empty() && whole)
            error = driver.Step({"command", "106"}, out);
        if (!error.empty()) {
            bench.SkipWithError(error.c_str());
        } else {
            ui::Window* front = driver.Front();
            ui::Desktop& desktop = driver.shell().desktop();
            desktop.paint();
            bench.SetLabel(std::string(id) + ", Check My Numbers, 10 tickets, " + (whole ? "whole history" : "past 2 years"));
            const double fill_before = FillBaselineSeconds();
            auto start = std::chrono::steady_clock::now();
            for (auto _ : bench) {
                front->invalidate_client();
                desktop.paint();
                benchmark::DoNotOptimize(desktop.framebuffer().data());
                benchmark::ClobberMemory();
            }
            const double per = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(bench.iterations());
            const double fill = std::min(fill_before, FillBaselineSeconds());
            bench.counters["x_fill"] = per / fill;
            bench.counters["fill_us"] = fill * 1e6;
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_CheckNumbersRepaint)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"game", "whole"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
