// zemplor-data update against a server of the benchmark's own on the loopback address (the
// tests' results_server.py), with the published Powerball file made from the shipped history:
// a whole update (download, reading 1,420 lines, the check against the history, the write of 90
// drawings under the lock) and an update with nothing new, which is one conditional request
// answered 304. Each is also given as x_download, its time as a multiple of a plain download of
// the same file in the same run.

#include "store/GameCatalog.h"
#include "tests/PublishedResults.h"
#include "tests/ResultsServer.h"
#include "update/CurlDownload.h"
#include "update/ResultsUpdate.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace zemplor;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Setup {
    fs::path dir;
    std::unique_ptr<fixture::ResultsServer> server;
    History base;
    std::string url;

    Setup()
    {
        std::string pattern = (fs::temp_directory_path() / "zemplor-bench-update-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        fs::create_directories(dir / "serve");
        auto shipped = fixture::ReadShipped("powerball-2015.txt");
        auto earlier = fixture::ReadShipped("powerball-2012.txt");
        std::vector<fixture::ShippedDrawing> all(earlier.end() - 30, earlier.end());
        all.insert(all.end(), shipped.begin(), shipped.end());
        std::ofstream(dir / "serve" / "pb.csv", std::ios::binary)
            << fixture::PublishedFile(all, fixture::Layout::Powerball, fixture::Order::NewestFirst);
        server = std::make_unique<fixture::ResultsServer>(dir / "serve", dir / "requests.log");
        url = server->Url("/file/pb.csv");
        const CatalogGame& g = *FindGame("powerball-2015");
        std::vector<DrawRecord> draws(g.draws.begin(), g.draws.end() - 90);
        std::vector<CivilDate> dates(g.dates.begin(), g.dates.end() - 90);
        base = History(g.game, ArchiveTable(draws), dates);
    }
    ~Setup()
    {
        server.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

DownloadResult Download(const DownloadRequest& r, const DownloadProgress& p) { return CurlDownload(r, p); }

double PlainDownloadSeconds(const std::string& url)
{
    DownloadRequest r;
    r.url = url;
    const auto t0 = Clock::now();
    auto got = CurlDownload(r);
    benchmark::DoNotOptimize(got.body.data());
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_UpdateWhole(benchmark::State& state)
{
    Setup& s = TheSetup();
    const fs::path store = s.dir / "store";
    double update = 0, plain = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(store);
        state.ResumeTiming();
        UpdateSettings settings;
        settings.url = s.url;
        const auto t0 = Clock::now();
        UpdateResult r = RunUpdate(s.base, store, settings, Download);
        update += std::chrono::duration<double>(Clock::now() - t0).count();
        if (!r.written)
            state.SkipWithError(r.line.c_str());
        state.PauseTiming();
        plain += PlainDownloadSeconds(s.url);
        state.ResumeTiming();
    }
    state.counters["x_download"] = update / plain;
}
BENCHMARK(BM_UpdateWhole)->Unit(benchmark::kMillisecond);

void BM_UpdateUpToDate(benchmark::State& state)
{
    Setup& s = TheSetup();
    const fs::path store = s.dir / "store-current";
    UpdateSettings settings;
    settings.url = s.url;
    fs::remove_all(store);
    if (!RunUpdate(s.base, store, settings, Download).written)
        state.SkipWithError("the first update wrote nothing");
    double update = 0, plain = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        UpdateResult r = RunUpdate(s.base, store, settings, Download);
        update += std::chrono::duration<double>(Clock::now() - t0).count();
        if (!r.ok || r.written)
            state.SkipWithError(r.line.c_str());
        state.PauseTiming();
        plain += PlainDownloadSeconds(s.url);
        state.ResumeTiming();
    }
    state.counters["x_download"] = update / plain;
}
BENCHMARK(BM_UpdateUpToDate)->Unit(benchmark::kMillisecond);

} // namespace
