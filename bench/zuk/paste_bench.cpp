// How long one paste on ZUK's display takes, by the clipboard's length: a number of digits that
// cannot fit (refused), and as many leading zeros before a 5 (taken, the display "5"). Both
// start on a shown result. Run: build/bin/zuk_paste_bench
#include "platform/headless/headless_platform.h"
#include "zuk/zuk.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

void Paste(benchmark::State& state, const std::string& clipboard, const char* expected) {
    platform::HeadlessPlatform p;
    zuk::MainWindow program(p);
    platform::HeadlessWindow& w = platform::HeadlessPlatform::of(program.window());
    p.setClipboardText(clipboard);
    for (auto _ : state) {
        state.PauseTiming();
        p.typeText(w, "2+3=");
        state.ResumeTiming();
        p.shortcut(w, 'v');
    }
    if (w.text(zuk::kDisplay) != expected) {
        state.SkipWithError("the paste did not leave the display expected");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(clipboard.size()));
}

void BM_PasteDigitsRefused(benchmark::State& state) {
    Paste(state, std::string(static_cast<std::size_t>(state.range(0)), '7'), "5.000000");
}

void BM_PasteLeadingZerosTaken(benchmark::State& state) {
    Paste(state, std::string(static_cast<std::size_t>(state.range(0)), '0') + "5", "5");
}

BENCHMARK(BM_PasteDigitsRefused)->RangeMultiplier(10)->Range(100, 50'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteLeadingZerosTaken)
    ->RangeMultiplier(10)
    ->Range(100, 50'000'000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
