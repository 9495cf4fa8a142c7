// Another thread wakes the blocking loop with postAction.

#include "HvAction.h"
#include "HvEventQueue.h"
#include "HvMain.h"
#include "HvSystemWindow.h"

#include "support/HvTestWindow.h"
#include "support/HvWatchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using hvtest::HvTestWindow;

// Each action is posted once the previous one has run, so the loop is
// asleep, or about to sleep, when it comes; only the wake-up can end that
// sleep before the watchdog does.
TEST(LoopThreads, ActionsFromAnotherThreadWakeTheBlockingLoop)
{
    constexpr int rounds = 100;
    HvTestWindow t;
    ASSERT_TRUE(t.show());
    hvtest::HvWatchdog watchdog(t.top, 20'000);
    HvEventQueue *queue = t.app.eventQueue();
    HvSystemWindow *window = t.window();
    HvWidget *top = t.top;

    std::atomic<int> ran{0};
    std::atomic<bool> stop{false};
    std::thread poster([&] {
        for (int round = 0; round < rounds && !stop; ++round) {
            while (ran.load() < round && !stop) {
            }
            queue->postAction(std::make_unique<HvAction>(top, [&, window] {
                if (++ran == rounds)
                    window->setClosed(true);
            }));
        }
    });
    EXPECT_EQ(t.app.exec(true), 0);
    stop = true;
    poster.join();
    EXPECT_FALSE(watchdog.fired());
    EXPECT_EQ(ran.load(), rounds);
}
