#include "HvAction.h"
#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvObject.h"
#include "app/HvEventQueueImpl.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

class Counting : public HvObject
{
public:
    using HvObject::HvObject;
    void event(HvEvent *) override { ++events; }
    long events = 0;
};

// A queue with a registered root and `count` registered children.
struct Tree
{
    explicit Tree(int count)
    {
        HvEventQueue::HvEventQueueImpl::get(&queue)->addObject(&root);
        for (int i = 0; i < count; ++i)
            objects.push_back(new Counting(&root));
    }
    HvEventQueue queue;
    Counting root;
    std::vector<Counting *> objects;
};

// Posting and delivering 1,000,000 show events spread over 1,000 registered
// objects, in turns of range(0) events: one huge batch, or many small ones
// as a busy interface sees them.
void BM_PostAndDeliverEvents(benchmark::State &state)
{
    Tree tree(1000);
    const int events = 1000000;
    const int perTurn = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int turn = 0; turn < events / perTurn; ++turn) {
            for (int i = 0; i < perTurn; ++i)
                tree.queue.postEvent(tree.objects[i % 1000], std::make_unique<HvShowEvent>());
            tree.queue.processQueue();
        }
    }
    state.SetItemsProcessed(state.iterations() * events);
}
BENCHMARK(BM_PostAndDeliverEvents)->Arg(1000000)->Arg(1000)->Unit(benchmark::kMillisecond);

// 100 repaint requests for each of 1,000 objects in one turn: 1,000 paints.
void BM_MergedPaintRequests(benchmark::State &state)
{
    Tree tree(1000);
    const int requests = 100;
    for (auto _ : state) {
        for (int r = 0; r < requests; ++r) {
            for (Counting *object : tree.objects)
                tree.queue.postEvent(object, std::make_unique<HvPaintEvent>());
        }
        tree.queue.processQueue();
    }
    state.SetItemsProcessed(state.iterations() * requests * 1000);
}
BENCHMARK(BM_MergedPaintRequests)->Unit(benchmark::kMillisecond);

// Four threads post 250,000 actions each while the loop thread turns until
// every one has run.
void BM_PostActionFromFourThreads(benchmark::State &state)
{
    const int threads = 4;
    const int perThread = 250000;
    HvEventQueue queue;
    for (auto _ : state) {
        long ran = 0;
        std::vector<std::thread> posters;
        for (int t = 0; t < threads; ++t) {
            posters.emplace_back([&] {
                for (int i = 0; i < perThread; ++i)
                    queue.postAction(std::make_unique<HvAction>(nullptr, [&ran] { ++ran; }));
            });
        }
        while (ran < threads * perThread)
            queue.processQueue();
        for (std::thread &poster : posters)
            poster.join();
    }
    state.SetItemsProcessed(state.iterations() * threads * perThread);
}
BENCHMARK(BM_PostActionFromFourThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
