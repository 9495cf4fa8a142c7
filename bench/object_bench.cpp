#include "HvEventQueue.h"
#include "HvObject.h"
#include "app/HvEventQueueImpl.h"

#include <benchmark/benchmark.h>

namespace {

// Builds and deletes a tree of 100,000 objects: 100 branches of 999
// leaves under one root. With range(0) 1 the root is registered, so every
// object is registered at construction and unregistered at destruction.
void BM_CreateAndDeleteTree(benchmark::State &state)
{
    const int branches = 100;
    const int leaves = 999;
    HvEventQueue queue;
    for (auto _ : state) {
        auto *root = new HvObject;
        if (state.range(0))
            HvEventQueue::HvEventQueueImpl::get(&queue)->addObject(root);
        for (int b = 0; b < branches; ++b) {
            auto *branch = new HvObject(root);
            for (int l = 0; l < leaves; ++l)
                new HvObject(branch);
        }
        delete root;
    }
    state.SetItemsProcessed(state.iterations() * (1 + branches * (1 + leaves)));
}
BENCHMARK(BM_CreateAndDeleteTree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
