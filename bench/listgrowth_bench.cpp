// SPDX-License-Identifier: GPL-2.0-or-later
// Adding N items to a display list that starts as the viewer's does: time grows with N.
#include <benchmark/benchmark.h>

#include "zorvix/itemlist.h"

namespace {

void BM_AddItems(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int args[] = {100, 50};
    const phItem item(15, 2, args, "");
    for (auto _ : state) {
        TArrayAsVector<phItem> list(1000, 0, 100);
        for (int i = 0; i < n; ++i) list.Add(item);
        benchmark::DoNotOptimize(list.GetItemsInContainer());
    }
    state.SetComplexityN(n);
    state.counters["items/s"] =
        benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_AddItems)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
