#include "HvAction.h"
#include "HvEventQueue.h"
#include "HvTimer.h"
#include "app/HvEventQueueImpl.h"
#include "support/HvQueueTools.h"
#include "support/HvWaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

TEST(QueueThreads, ActionsPostedFromManyThreadsRunOnceEachInPostingOrder)
{
    constexpr int threads = 8;
    constexpr int perThread = 100000;
    HvEventQueue queue;
    HvObject root;
    hvtest::registerObject(queue, &root);

    // Touched by the loop thread only, inside the actions.
    std::vector<int> runs(threads * perThread, 0);
    std::vector<int> nextInThread(threads, 0);
    int outOfOrder = 0;
    int total = 0;

    std::atomic<int> ready{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t) {
        posters.emplace_back([&, t] {
            ++ready;
            while (ready < threads) {
            }
            for (int i = 0; i < perThread; ++i) {
                HvObject *object = i % 2 ? &root : nullptr;
                queue.postAction(std::make_unique<HvAction>(object, [&, t, i] {
                    ++runs[t * perThread + i];
                    outOfOrder += nextInThread[t] != i;
                    nextInThread[t] = i + 1;
                    ++total;
                }));
            }
        });
    }
    // The loop turns while the threads post.
    const bool done = hvtest::runTurnsUntil(
        queue, [&] { return total == threads * perThread; }, std::chrono::seconds(60));
    for (std::thread &poster : posters)
        poster.join();
    queue.processQueue(); // anything posted twice would run now

    EXPECT_TRUE(done);
    EXPECT_EQ(total, threads * perThread);
    EXPECT_EQ(outOfOrder, 0);
    int wrong = 0;
    for (int count : runs)
        wrong += count != 1;
    EXPECT_EQ(wrong, 0);
}

// The loop sleeps with nothing to do; an action posted from another thread
// must end the sleep. Each round the poster waits until the loop is about
// to sleep, so most posts land during the sleep and the rest just before
// it. A lost wake-up would leave the loop asleep until the long timer.
TEST(QueueThreads, AnActionPostedFromAnotherThreadEndsTheLoopsSleep)
{
    constexpr int rounds = 200;
    HvEventQueue queue;
    HvObject root;
    hvtest::registerObject(queue, &root);
    HvEventQueue::HvEventQueueImpl *d = HvEventQueue::HvEventQueueImpl::get(&queue);
    int boundFired = 0;
    auto *bound = new HvTimer(&root, 20'000);
    bound->hv__add_observer_timeout(nullptr, [&] { ++boundFired; });
    bound->start();

    std::atomic<int> sleeping{-1}; // the round the loop is about to sleep in
    int ran = 0;                   // loop thread only
    std::thread poster([&] {
        for (int round = 0; round < rounds; ++round) {
            while (sleeping.load() < round) {
            }
            queue.postAction(std::make_unique<HvAction>(&root, [&] { ++ran; }));
        }
    });
    for (int round = 0; round < rounds && boundFired == 0; ++round) {
        sleeping.store(round);
        while (ran == round && boundFired == 0) {
            d->waitForWork();
            queue.processQueue();
        }
    }
    // A stuck round would leave the poster spinning: let it finish.
    sleeping.store(rounds);
    poster.join();
    EXPECT_EQ(boundFired, 0);
    EXPECT_EQ(ran, rounds);
}

// The queue dies while other threads post. The first action's death stops
// the posters and waits for them, so none posts into the freed queue; every
// action, the ones posted while the queue died included, is dropped unrun.
TEST(QueueThreads, AQueueDyingWhileThreadsPostDropsEveryAction)
{
    constexpr int threads = 4;
    auto queue = std::make_unique<HvEventQueue>();
    std::atomic<bool> stop{false};
    std::atomic<int> posted{0};
    std::atomic<int> dropped{0};
    std::atomic<int> ran{0};
    std::vector<std::thread> posters;

    // Counts its own death, and the first one's stops the posters.
    struct Token
    {
        std::function<void()> onDeath;
        ~Token() { onDeath(); }
    };
    auto first = std::make_shared<Token>();
    first->onDeath = [&] {
        stop = true;
        for (std::thread &poster : posters)
            poster.join();
        ++dropped;
    };
    queue->postAction(std::make_unique<HvAction>(nullptr, [first, &ran] { ++ran; }));
    first.reset();
    HvEventQueue *target = queue.get();
    for (int t = 0; t < threads; ++t) {
        posters.emplace_back([&, target] {
            while (!stop) {
                auto token = std::make_shared<Token>();
                token->onDeath = [&dropped] { ++dropped; };
                target->postAction(std::make_unique<HvAction>(nullptr, [token, &ran] { ++ran; }));
                ++posted;
            }
        });
    }
    while (posted < 1000) {
    }
    queue.reset();
    EXPECT_TRUE(stop);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(dropped, posted + 1);
}
