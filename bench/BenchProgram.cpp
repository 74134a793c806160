// The whole program: a repaint of each screen's entire client area through the desktop's paint
// pass (paint steps, buttons and the compose of every window), the first frame after start, the
// memory the program holds, and the real zemplor-shot with and without saving a picture. Repaints
// report x_fill, their time as a multiple of one plain 640 x 480 fill measured in the same run.

#include "bench/FillBaseline.h"
#include "platform/gfx/Framebuffer.h"
#include "platform/gfx/Png.h"
#include "platform/ui/Desktop.h"
#include "screens/Program.h"
#include "shell/Driver.h"
#include "shell/Shell.h"
#include "store/EntryStore.h"
#include "store/GameCatalog.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace zemplor;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct ScreenPath {
    const char* name;
    std::vector<std::vector<std::string>> steps; // from the main screen
};

const std::vector<ScreenPath>& Screens()
{
    static const std::vector<ScreenPath> screens {
        {"main screen", {}},
        {"Frequency Analyzer", {{"button", "1000"}}},
        {"Regression Analyzer", {{"button", "1001"}}},
        {"Conjunction Analyzer", {{"button", "1002"}}},
        {"'OVERDUE' Chart", {{"button", "1003"}}},
        {"Frequency Chart - Select Date", {{"button", "1004"}}},
        {"Patterns", {{"button", "1005"}}},
        {"Enter New or Change Old Data - Select Date", {{"button", "1006"}}},
        {"Archives - Trend Graph Select Date", {{"button", "1007"}}},
        {"Skipping Habit Table", {{"button", "1008"}}},
        {"Random Numbers Generator", {{"button", "1009"}}},
        {"Frequency Chart", {{"button", "1004"}, {"button", "1020"}}},
        {"Trend Graph", {{"button", "1007"}, {"button", "1020"}}},
        {"Enter New Data", {{"button", "1006"}, {"button", "1020"}}},
        {"Is It Chance?", {{"command", "1201"}}},
    };
    return screens;
}

Driver::Options Fixed() { return Driver::Options {36000, fs::path {}}; }

// Repaints the front window of `path` opened from the main screen of `options`' game, reporting
// x_fill.
void RepaintScreen(benchmark::State& bench, const Driver::Options& options, const ScreenPath& path, const std::string& label)
{
    Driver driver(options);
    std::ostringstream out;
    for (const auto& step : path.steps)
        if (auto error = driver.Step(step, out); !error.empty()) {
            bench.SkipWithError(error.c_str());
            return;
        }
    ui::Window* front = driver.Front();
    ui::Desktop& desktop = driver.shell().desktop();
    desktop.paint();
    bench.SetLabel(label);
    const double fill_before = FillBaselineSeconds();
    auto start = Clock::now();
    for (auto _ : bench) {
        front->invalidate_client();
        desktop.paint();
        benchmark::DoNotOptimize(desktop.framebuffer().data());
        benchmark::ClobberMemory();
    }
    double per = std::chrono::duration<double>(Clock::now() - start).count() / double(bench.iterations());
    // The fill on both sides of the repaints: the better of the two is what the machine did then.
    const double fill = std::min(fill_before, FillBaselineSeconds());
    bench.counters["x_fill"] = per / fill;
    bench.counters["fill_us"] = fill * 1e6;
}

void BM_ScreenRepaint(benchmark::State& bench)
{
    const ScreenPath& path = Screens()[std::size_t(bench.range(0))];
    RepaintScreen(bench, Fixed(), path, path.name);
}
BENCHMARK(BM_ScreenRepaint)->DenseRange(0, 14)->ArgName("screen")->Unit(benchmark::kMicrosecond);

// The same repaints for other games: the largest five-plus-one one (70 regular numbers), one of
// three drawings a week (periods of 312 drawings), the longest history of another shape (Lotto
// 6/49: 4458 drawings of six numbers and a bonus ball) and the most numbers a drawing (Oz Lotto:
// seven and three supplementary ones), each from its own history.
constexpr std::array<const char*, 4> OtherGames {"megamillions-2025", "powerball-2015", "lotto649-1982", "oz-lotto-2022"};

void BM_GameScreenRepaint(benchmark::State& bench)
{
    const char* id = OtherGames[std::size_t(bench.range(0))];
    const CatalogGame* game = FindGame(id);
    if (!game) {
        bench.SkipWithError("no such game");
        return;
    }
    const ScreenPath& path = Screens()[std::size_t(bench.range(1))];
    Driver::Options options = Fixed();
    options.game = game;
    RepaintScreen(bench, options, path, std::string(id) + ", " + path.name);
}
BENCHMARK(BM_GameScreenRepaint)
    ->ArgsProduct({{0, 1, 2, 3}, benchmark::CreateDenseRange(0, 14, 1)})
    ->ArgNames({"game", "screen"})
    ->Unit(benchmark::kMicrosecond);

// From nothing to the first frame on the screen: the history and its tables, the desktop, the
// main screen, start-up state, the first paint pass. The goal is under 50 ms.
void BM_FirstFrame(benchmark::State& bench)
{
    for (auto _ : bench) {
        Program program;
        program.TimeOfDay = [] { return 3600000L; };
        Shell shell(program);
        shell.Start();
        shell.desktop().paint();
        benchmark::DoNotOptimize(shell.desktop().framebuffer().data());
    }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

// "VmRSS" or "VmHWM" of this process in kB, 0 when /proc has no such line.
long StatusKilobytes(const std::string& field)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(field + ":"))
            return std::atol(line.c_str() + field.size() + 1);
    return 0;
}

// Resident memory of this process once the program has started and painted (the benchmark
// harness included). The goal is under 30 MB.
void BM_ResidentAfterStart(benchmark::State& bench)
{
    Program program;
    program.TimeOfDay = [] { return 3600000L; };
    Shell shell(program);
    shell.Start();
    shell.desktop().paint();
    long rss = 0;
    for (auto _ : bench) {
        rss = StatusKilobytes("VmRSS");
        benchmark::DoNotOptimize(rss);
    }
    bench.counters["VmRSS_MB"] = double(rss) / 1024.0;
    bench.counters["VmHWM_MB"] = double(StatusKilobytes("VmHWM")) / 1024.0;
}
BENCHMARK(BM_ResidentAfterStart)->Iterations(1);

// The zemplor-shot built beside the benchmarks, or an empty path.
fs::path ShotProgram()
{
    std::error_code ec;
    fs::path shot = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "zemplor-shot";
    return !ec && fs::exists(shot) ? shot : fs::path {};
}

struct ShotRun {
    bool ok = false;
    double seconds = 0;
    long peak_kb = 0;
};

// Runs zemplor-shot with a fixed clock, an empty store in data_dir and the given steps, its
// output dropped; its wall time from start to exit and its peak resident memory.
ShotRun RunShot(const fs::path& shot, const std::string& data_dir, const std::vector<std::string>& steps)
{
    std::vector<std::string> args {"zemplor-shot", "--clock", "36000", "--data-dir", data_dir};
    args.insert(args.end(), steps.begin(), steps.end());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    auto start = Clock::now();
    pid_t child = ::fork();
    if (child == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0)
            ::dup2(null, 1);
        ::execv(shot.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage {};
    ShotRun run;
    run.ok = child > 0 && ::wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.peak_kb = long(usage.ru_maxrss);
    return run;
}

// A temporary directory for the store and the pictures of the runs, removed at the end.
struct TempDir {
    std::string path = (fs::temp_directory_path() / "zemplor-bench-XXXXXX").string();
    bool made = ::mkdtemp(path.data()) != nullptr;
    ~TempDir()
    {
        std::error_code ec;
        if (made)
            fs::remove_all(path, ec);
    }
};

// Whether there is a zemplor-shot to run and a scratch directory for it; if not, the benchmark
// is skipped with the reason.
bool ReadyToShoot(benchmark::State& bench, const fs::path& shot, const TempDir& dir)
{
    if (shot.empty()) {
        bench.SkipWithError("zemplor-shot is not built beside the benchmarks");
        return false;
    }
    if (!dir.made) {
        bench.SkipWithError("no temporary directory");
        return false;
    }
    return true;
}

// Every screen of the default game and of Powerball since 2015 as the program writes its picture,
// against the same picture after `optipng -o2` (skipped without optipng): x_optipng is the largest
// ratio of the two sizes, total_x_optipng that of the sums. The goal is at most 1.2 x.
void BM_PictureSize(benchmark::State& bench)
{
    TempDir dir;
    if (!dir.made || std::system("optipng -v >/dev/null 2>&1") != 0) {
        bench.SkipWithError("no optipng or no scratch folder");
        return;
    }
    double worst = 0;
    std::uintmax_t ours_total = 0, optimised_total = 0;
    for (auto _ : bench) {
        for (const char* id : {"powerball-1992", "powerball-2015"}) {
            for (const ScreenPath& path : Screens()) {
                Driver::Options options = Fixed();
                options.game = FindGame(id);
                Driver driver(options);
                std::ostringstream out;
                for (const auto& step : path.steps)
                    (void)driver.Step(step, out);
                driver.shell().desktop().paint();
                const std::string ours = dir.path + "/ours.png", optimised = dir.path + "/optimised.png";
                if (!gfx::write_png(driver.shell().desktop().framebuffer(), ours)
                    || std::system(("optipng -quiet -o2 -out " + optimised + " " + ours).c_str()) != 0) {
                    bench.SkipWithError("a picture could not be written or optimised");
                    return;
                }
                const auto a = fs::file_size(ours), b = fs::file_size(optimised);
                ours_total += a;
                optimised_total += b;
                worst = std::max(worst, double(a) / double(b));
                fs::remove(optimised);
            }
        }
    }
    bench.counters["x_optipng"] = worst;
    bench.counters["total_x_optipng"] = double(ours_total) / double(optimised_total);
}
BENCHMARK(BM_PictureSize)->Iterations(1)->Unit(benchmark::kMillisecond);

const std::vector<std::string> TrendGraphSteps {"button 1007", "button 1020", "state"};

// The real zemplor-shot process, started beside this one, opening the Trend Graph: its peak
// resident memory and its wall time from start to exit.
void BM_ShotProcess(benchmark::State& bench)
{
    const fs::path shot = ShotProgram();
    TempDir dir;
    if (!ReadyToShoot(bench, shot, dir))
        return;
    long peak_kb = 0;
    for (auto _ : bench) {
        ShotRun run = RunShot(shot, dir.path, TrendGraphSteps);
        if (!run.ok) {
            bench.SkipWithError("zemplor-shot failed");
            break;
        }
        peak_kb = std::max(peak_kb, run.peak_kb);
    }
    bench.counters["peak_RSS_MB"] = double(peak_kb) / 1024.0;
}
BENCHMARK(BM_ShotProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same run saving one picture of the screen ("shot FILE") against the run without it, the
// two taken in turn so that both meet the same load. x_without is the median over the pairs of
// the time with the picture divided by the time without; the goal is at most 2.
void BM_ShotPicture(benchmark::State& bench)
{
    const fs::path shot = ShotProgram();
    TempDir dir;
    if (!ReadyToShoot(bench, shot, dir))
        return;
    std::vector<std::string> with_picture = TrendGraphSteps;
    with_picture.push_back("shot " + dir.path + "/trend-graph.png");
    std::vector<double> without_s, with_s, ratios;
    for (auto _ : bench) {
        ShotRun without = RunShot(shot, dir.path, TrendGraphSteps);
        ShotRun with = RunShot(shot, dir.path, with_picture);
        if (!without.ok || !with.ok) {
            bench.SkipWithError("zemplor-shot failed");
            return;
        }
        without_s.push_back(without.seconds);
        with_s.push_back(with.seconds);
        ratios.push_back(with.seconds / without.seconds);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    bench.counters["without_ms"] = median(without_s) * 1e3;
    bench.counters["with_ms"] = median(with_s) * 1e3;
    bench.counters["x_without"] = median(ratios);
}
BENCHMARK(BM_ShotPicture)->Unit(benchmark::kMillisecond)->Iterations(21);

// A fresh zemplor-shot process: the time from its start to the first byte of the "state" it
// prints once its first frame is painted, and to its exit.
struct FreshRun {
    bool ok = false;
    double first_frame_s = 0;
    double process_s = 0;
};

FreshRun RunFresh(const fs::path& shot, const std::string& data_dir)
{
    std::vector<std::string> args {"zemplor-shot", "--clock", "36000", "--data-dir", data_dir, "state"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipe_fds[2];
    FreshRun run;
    if (::pipe(pipe_fds) != 0)
        return run;
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_fds[0]);
        ::dup2(pipe_fds[1], 1);
        ::execv(shot.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    char buf[4096];
    bool first = true;
    for (ssize_t n; (n = ::read(pipe_fds[0], buf, sizeof buf)) > 0;)
        if (first) {
            run.first_frame_s = std::chrono::duration<double>(Clock::now() - start).count();
            first = false;
        }
    ::close(pipe_fds[0]);
    int status = 0;
    run.ok = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !first;
    run.process_s = std::chrono::duration<double>(Clock::now() - start).count();
    return run;
}

// A fresh process (zemplor-shot ... state) with a store that brings the default game's history
// to range(0) drawings (491: the built-in history alone, no store), taken in turn with one of the
// built-in history, so that both meet the same load. first_x_builtin and process_x_builtin are
// the medians over the pairs of its first frame and its whole run divided by those of the
// built-in history; the goals for 32,001 drawings are 2 x and 1.5 x.
void BM_FreshStart(benchmark::State& bench)
{
    const fs::path shot = ShotProgram();
    TempDir with_store, builtin_dir;
    if (!ReadyToShoot(bench, shot, with_store) || !ReadyToShoot(bench, shot, builtin_dir))
        return;
    const int drawings = int(bench.range(0));
    const History builtin;
    if (drawings > builtin.DrawCount()) {
        std::string text;
        const Game& game = builtin.game();
        for (int k = builtin.DrawCount(); k < drawings; ++k) {
            DrawRecord record;
            for (int p = 0; p < 5; ++p)
                record.n[std::size_t(p)] = std::uint8_t((k * 13 + 9 * p) % game.regular_max + 1);
            record.n[5] = std::uint8_t(k % game.bonus_max + 1);
            text += FormatDrawLine(k, record) + "\n";
        }
        if (!WriteStoreFile(StoreFilePath(with_store.path), text).ok) {
            bench.SkipWithError("the store could not be written");
            return;
        }
    }
    std::vector<double> first_s, process_s, first_x, process_x;
    for (auto _ : bench) {
        const FreshRun with = RunFresh(shot, with_store.path);
        const FreshRun alone = RunFresh(shot, builtin_dir.path);
        if (!with.ok || !alone.ok) {
            bench.SkipWithError("zemplor-shot failed");
            return;
        }
        bench.SetIterationTime(with.process_s);
        first_s.push_back(with.first_frame_s);
        process_s.push_back(with.process_s);
        first_x.push_back(with.first_frame_s / alone.first_frame_s);
        process_x.push_back(with.process_s / alone.process_s);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    bench.counters["first_frame_ms"] = median(first_s) * 1e3;
    bench.counters["process_ms"] = median(process_s) * 1e3;
    bench.counters["first_x_builtin"] = median(first_x);
    bench.counters["process_x_builtin"] = median(process_x);
}
BENCHMARK(BM_FreshStart)->Arg(491)->Arg(4000)->Arg(16000)->Arg(32001)->ArgName("drawings")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(15);

// The first frame, as BM_FirstFrame takes it, in data_dir (empty: no store).
void FirstFrame(const fs::path& data_dir)
{
    Program program;
    program.TimeOfDay = [] { return 3600000L; };
    program.DataDir = data_dir;
    Shell shell(program);
    shell.Start();
    shell.desktop().paint();
    benchmark::DoNotOptimize(shell.desktop().framebuffer().data());
}

// What it measures: the first frame in a warm heap, inside this process; not a fresh start
// (BM_FreshStart is that). The first frame with a store that brings the history to the most
// drawings it can hold (31,510 lines after the 491 built-in drawings, 32,001 drawings in all),
// over and over in a heap that already holds the pages of the runs before, so what it shows is
// the reading of the lines and the building of the tables, without the page faults of a fresh
// heap or the start of a process. x_builtin is the median over pairs of
// its time divided by that of the first frame of the built-in history alone, in the same heap.
void BM_FirstFrameWithStore(benchmark::State& bench)
{
    TempDir dir;
    if (!dir.made) {
        bench.SkipWithError("no temporary directory");
        return;
    }
    std::string text;
    const int builtin = History().DrawCount();
    for (int k = builtin; k <= MaxStoredDrawIndex; ++k) {
        DrawRecord record;
        for (int p = 0; p < 5; ++p)
            record.n[std::size_t(p)] = std::uint8_t((k * 13 + 9 * p) % 45 + 1);
        record.n[5] = std::uint8_t(k % 45 + 1);
        text += FormatDrawLine(k, record) + "\n";
    }
    if (!WriteStoreFile(StoreFilePath(dir.path), text).ok) {
        bench.SkipWithError("the store could not be written");
        return;
    }
    {
        Program program;
        program.DataDir = dir.path;
        Shell shell(program);
        shell.Start();
        if (program.history.DrawCount() != MaxStoredDrawIndex + 1) {
            bench.SkipWithError("the store was not read whole");
            return;
        }
    }
    // The two taken in turn, so that both meet the same load and the same state of the heap
    // (a process that has freed the large blocks of a store keeps them, and its next frames
    // fault in fewer pages).
    std::vector<double> with_s, builtin_s, ratios;
    for (auto _ : bench) {
        auto t0 = Clock::now();
        FirstFrame(dir.path);
        auto t1 = Clock::now();
        FirstFrame({});
        auto t2 = Clock::now();
        const double with = std::chrono::duration<double>(t1 - t0).count();
        const double without = std::chrono::duration<double>(t2 - t1).count();
        bench.SetIterationTime(with);
        with_s.push_back(with);
        builtin_s.push_back(without);
        ratios.push_back(with / without);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    bench.counters["with_store_ms"] = median(with_s) * 1e3;
    bench.counters["builtin_ms"] = median(builtin_s) * 1e3;
    bench.counters["x_builtin"] = median(ratios);
}
BENCHMARK(BM_FirstFrameWithStore)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
