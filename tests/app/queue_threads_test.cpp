#include "HvAction.h"
#include "HvEventQueue.h"
#include "support/HvQueueTools.h"
#include "support/HvWaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
