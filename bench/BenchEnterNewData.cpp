// The Enter New Data screen: its paint step, one click's update, and replaying a store of 86
// new drawings at start.

#include "analyses/Palette.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Framebuffer.h"
#include "screens/EnterNewDataScreen.h"
#include "screens/EntryEdit.h"
#include "screens/Program.h"
#include "store/EntryStore.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace zemplor;

Program OpenOnLatest()
{
    Program program;
    program.state.EntryRow = 208;
    program.state.DrawCursor = program.history.IndexOfRow(208);
    EnterNewDataOpen(program);
    return program;
}

void BM_EnterNewDataPaint(benchmark::State& bench)
{
    Program program = OpenOnLatest();
    gfx::Framebuffer fb(638, 440, palette::LightGrey);
    for (auto _ : bench) {
        gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
        EnterNewDataPaint(dc, program);
        benchmark::DoNotOptimize(fb.data());
    }
}
BENCHMARK(BM_EnterNewDataPaint);

void BM_EnterNewDataClick(benchmark::State& bench)
{
    Program program = OpenOnLatest();
    gfx::Framebuffer fb(638, 440, palette::LightGrey);
    auto cell = EntryCellOf(13);
    for (auto _ : bench) {
        EnterNewDataMouse(program, {cell.x + 60, cell.y + 158}, MouseButton::Left); // toggles 13
        gfx::DeviceContext dc(fb, {0, 0}, fb.rect());
        EnterNewDataUpdate(dc, program);
        benchmark::DoNotOptimize(fb.data());
    }
}
BENCHMARK(BM_EnterNewDataClick);

void BM_ReplayContinuation(benchmark::State& bench)
{
    std::string bytes;
    for (int i = 0; i < 86; ++i) {
        DrawRecord record;
        for (int p = 0; p < 6; ++p)
            record.n[std::size_t(p)] = std::uint8_t((i + 7 * p) % 45 + 1);
        bytes += FormatDrawLine(491 + i, record) + "\n";
    }
    for (auto _ : bench) {
        History history;
        auto lines = ParseStoreText(bytes, History());
        auto report = ApplyStoredLines(history, lines);
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(BM_ReplayContinuation);

} // namespace
