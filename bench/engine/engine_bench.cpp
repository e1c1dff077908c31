// How fast the engine handles keys, and that handling a key allocates nothing.
//
// The view copies the texts into fixed buffers, as cheaply as a window could take them, so the
// figures are the engine's own. Every operator new in this binary is counted; the counters
// "allocs_per_key" must stay 0 (a benchmark that sees one stops with an error).
#include "zorbel/engine/calc.h"
#include "zorbel/engine/history.h"

#include <benchmark/benchmark.h>

#include "alloc_counter.h"

#include <cstring>
#include <memory>

namespace {

using zorbel::TCalc;

class BufferView : public zorbel::CalcView {
  public:
    void setEntryText(const char* text) override { std::strncpy(entry, text, sizeof entry - 1); }
    void setStackText(const char* text) override { std::strncpy(stack, text, sizeof stack - 1); }
    int scrollPos() const override { return scroll; }
    void setScrollPos(int pos) override { scroll = pos < 0 ? 0 : (pos > 100 ? 100 : pos); }
    void setRadioChecked(int, bool) override {}
    void messageBox(const char*, const char*) override { ++boxes; }
    void help(const char*, int, unsigned long) override {}

    char entry[81] = {};
    char stack[512] = {};
    int scroll = 0;
    long boxes = 0;
};

// 20 entries, so the stack display shows its full 18 lines.
void FillStack(TCalc& calc) {
    calc.ndx = 20;
    for (int i = 0; i < 20; ++i)
        calc.ds[i] = 1.0 + i * 0.37;
}

// One round of typing, stack work, arithmetic, functions, statistics and mode changes that ends
// with as many entries as it began with.
constexpr unsigned char kMixedScript[] = {
    '1',
    '2',
    '.',
    '5',
    TCalc::KeyPush, // +1
    '3',
    TCalc::KeyPush, // +1
    TCalc::KeyMul,  // -1
    TCalc::KeySwap,
    TCalc::KeyRot, //
    TCalc::KeyDupe,
    TCalc::KeyAdd, // +1 -1
    TCalc::KeySqrt,
    TCalc::KeySin, //
    TCalc::KeySub, // -1
    '4',
    'e',
    '2',
    TCalc::KeyPush, // +1
    TCalc::KeyDiv,  // -1
    TCalc::KeySum,
    TCalc::KeyPop,        // +1 -1
    TCalc::KeyClearEntry, //
    TCalc::KeyDown,
    TCalc::KeyUp, //
    TCalc::KeySci,
    TCalc::KeyDec, //
    '7',
    TCalc::KeyBackspace,
    '8',
    TCalc::KeyPush, // +1
};
constexpr int kMixedLength = sizeof kMixedScript;

void BM_MixedKeys(benchmark::State& state) {
    BufferView view;
    TCalc calc(view);
    FillStack(calc);
    double start[TCalc::StackSlots];
    std::memcpy(start, calc.ds, sizeof start);

    long keys = 0;
    long allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        // Back to the starting values each round so the numbers stay ordinary.
        std::memcpy(calc.ds, start, sizeof start);
        calc.ndx = 20;
        for (unsigned char key : kMixedScript)
            calc.CalcKey(key);
        keys += kMixedLength;
        benchmark::DoNotOptimize(view.stack);
    }
    long allocations = bench::AllocationCount() - allocationsBefore;
    state.SetItemsProcessed(keys);
    state.counters["allocs_per_key"] =
        static_cast<double>(allocations) / static_cast<double>(keys ? keys : 1);
    state.counters["boxes_per_round"] =
        static_cast<double>(view.boxes) / static_cast<double>(state.iterations());
    if (allocations != 0)
        state.SkipWithError("heap allocation while handling keys");
}
BENCHMARK(BM_MixedKeys);

// The same round through the undo history, as the window hands keys over: each key also saves
// the state it started from and compares it with the state after.
void BM_MixedKeysThroughHistory(benchmark::State& state) {
    BufferView view;
    TCalc calc(view);
    FillStack(calc);
    auto history = std::make_unique<zorbel::History>(calc);
    double start[TCalc::StackSlots];
    std::memcpy(start, calc.ds, sizeof start);

    long keys = 0;
    long allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        std::memcpy(calc.ds, start, sizeof start);
        calc.ndx = 20;
        for (unsigned char key : kMixedScript)
            history->Key(key);
        keys += kMixedLength;
        benchmark::DoNotOptimize(view.stack);
    }
    long allocations = bench::AllocationCount() - allocationsBefore;
    state.SetItemsProcessed(keys);
    state.counters["allocs_per_key"] =
        static_cast<double>(allocations) / static_cast<double>(keys ? keys : 1);
    if (allocations != 0)
        state.SkipWithError("heap allocation while handling keys");
}
BENCHMARK(BM_MixedKeysThroughHistory);

// PUSH with 18 lines shown: parse, insert, the entry refresh and the full stack rebuild. Each
// push brings a value not seen before, so its line is formatted afresh.
void BM_PushFullRefresh(benchmark::State& state) {
    BufferView view;
    TCalc calc(view);
    FillStack(calc);

    unsigned long counter = 1000;
    long allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        if (calc.ndx >= 96)
            calc.ndx = 20;
        // The entry as typed: the counter's digits, then ".25".
        char digits[24];
        int n = 0;
        for (unsigned long c = ++counter; c != 0; c /= 10)
            digits[n++] = static_cast<char>('0' + c % 10);
        for (int i = 0; i < n; ++i)
            calc.Number[i] = digits[n - 1 - i];
        std::memcpy(calc.Number + n, ".25", 4);
        calc.Cstate = zorbel::WITHNUM;
        calc.CalcKey(TCalc::KeyPush);
        benchmark::DoNotOptimize(view.stack);
    }
    long allocations = bench::AllocationCount() - allocationsBefore;
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_key"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() ? state.iterations() : 1);
    if (view.boxes != 0)
        state.SkipWithError("PUSH was refused");
    if (allocations != 0)
        state.SkipWithError("heap allocation while handling keys");
}
BENCHMARK(BM_PushFullRefresh)->Repetitions(9)->ReportAggregatesOnly(true);

// A digit: the entry refresh alone.
void BM_DigitEntryRefresh(benchmark::State& state) {
    BufferView view;
    TCalc calc(view);
    FillStack(calc);
    for (auto _ : state) {
        calc.Clear();
        calc.CalcKey('5');
        benchmark::DoNotOptimize(view.entry);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DigitEntryRefresh);

} // namespace

BENCHMARK_MAIN();
