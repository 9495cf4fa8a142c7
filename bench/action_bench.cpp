#include "HvObject.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

class Sender : public HvObject
{
public:
    HV_ACTION(fired, int);
};

void Sender::fired(int value)
{
    hvEmit<hv__observer_fired>(this, value);
}

// Emitting to `range(0)` observers, each adding its argument to a sum.
void BM_EmitAction(benchmark::State &state)
{
    Sender sender;
    HvObject receiver;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i)
        hvBind<Sender::hv__observer_fired>(&sender, &receiver, [&sum](int v) { sum += v; });
    for (auto _ : state) {
        sender.fired(1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EmitAction)->Arg(1)->Arg(10);

// The callbacks alone, called through the same wrapper: the cost an
// emission adds is BM_EmitAction per observer minus this.
void BM_CallCallbacksDirectly(benchmark::State &state)
{
    long sum = 0;
    std::vector<std::function<void(int)>> callbacks(state.range(0), [&sum](int v) { sum += v; });
    for (auto _ : state) {
        int value = 1;
        for (const auto &callback : callbacks)
            callback(value);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CallCallbacksDirectly)->Arg(1)->Arg(10);

} // namespace
