#include "HvAction.h"
#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvTimer.h"
#include "app/HvEventQueueImpl.h"
#include "app/HvTimerImpl.h"
#include "support/HvQueueTools.h"
#include "support/HvWaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::system_clock;
using std::chrono::milliseconds;

constexpr uint64_t interval = 30;

// Timers against the real clock: every check below allows for a loaded
// machine by bounding times from one side only.
class Timers : public testing::Test
{
protected:
    Timers() { hvtest::registerObject(queue, &root); }

    // Makes a timer that notes the time of every timeout in `fires`.
    HvTimer *noting(HvObject *parent, std::vector<Clock::time_point> *fires, uint64_t ms = interval)
    {
        auto *timer = new HvTimer(parent, ms);
        timer->hv__add_observer_timeout(nullptr, [fires] { fires->push_back(Clock::now()); });
        return timer;
    }

    bool turnUntil(const std::function<bool()> &done) { return hvtest::runTurnsUntil(queue, done); }

    HvEventQueue queue;
    HvObject root;
};

} // namespace

TEST_F(Timers, ARunningTimerFiresOnceItsIntervalHasPassedAndRestartsAfterItsCallbacks)
{
    std::vector<Clock::time_point> fires;
    HvTimer *timer = noting(&root, &fires);
    // The period restarts after the callbacks: a slow callback delays the
    // next fire by its own duration.
    std::vector<Clock::time_point> callbackEnds;
    timer->hv__add_observer_timeout(nullptr, [&] {
        std::this_thread::sleep_for(milliseconds(5));
        callbackEnds.push_back(Clock::now());
    });
    const Clock::time_point started = Clock::now();
    timer->start();
    ASSERT_TRUE(turnUntil([&] { return fires.size() >= 3; }));

    EXPECT_GT(fires[0] - started, milliseconds(interval));
    for (size_t i = 1; i < fires.size(); ++i)
        EXPECT_GE(fires[i] - callbackEnds[i - 1], milliseconds(interval)) << i;
    EXPECT_TRUE(timer->isRunning());
}

TEST_F(Timers, StopAndStartRestartThePeriod)
{
    std::vector<Clock::time_point> fires;
    HvTimer *timer = noting(&root, &fires);
    timer->start();
    const Clock::time_point halfway = Clock::now() + milliseconds(interval / 2);
    ASSERT_TRUE(turnUntil([&] { return Clock::now() >= halfway; }));
    timer->stop();
    EXPECT_FALSE(timer->isRunning());
    EXPECT_FALSE(timer->isExpired());
    // On a loaded machine one turn may outlast the interval, so the timer
    // can fire before it is stopped; only fires after the restart count.
    fires.clear();
    const Clock::time_point restarted = Clock::now();
    timer->start();
    ASSERT_TRUE(turnUntil([&] { return !fires.empty(); }));
    EXPECT_GT(fires[0] - restarted, milliseconds(interval));
}

TEST_F(Timers, TimersThatMustNeverFireStaySilentWhileAShortOneFires)
{
    std::vector<Clock::time_point> reference;
    std::vector<Clock::time_point> silent;
    noting(&root, &reference, 5)->start();

    HvTimer *negative = noting(&root, &silent, 1);
    negative->setInterval(-1);
    EXPECT_EQ(negative->interval(), UINT64_MAX);
    negative->start();
    noting(&root, &silent, 1); // never started
    HvObject detached;         // no event queue when the timer was made
    HvTimer *unpolled = noting(&detached, &silent, 1);
    unpolled->start();

    ASSERT_TRUE(turnUntil([&] { return reference.size() >= 5; }));
    EXPECT_TRUE(silent.empty());
    EXPECT_TRUE(unpolled->isExpired()); // its state still runs; nobody polls it
}

TEST_F(Timers, CallbacksMayCreateAndDeleteTimersAndTheirOwners)
{
    std::vector<Clock::time_point> fires;
    auto *owner = new HvObject(&root);
    HvTimer *doomed = noting(owner, &fires, 0);
    doomed->start();
    std::vector<HvTimer *> made;
    int calls = 0;
    // Several timers of interval 0 expire in the same turn; whichever runs
    // first deletes the others' owner.
    for (int i = 0; i < 3; ++i) {
        auto *killer = new HvTimer(&root, 0);
        killer->hv__add_observer_timeout(nullptr, [&, killer] {
            ++calls;
            delete owner;
            owner = nullptr;
            made.push_back(noting(&root, &fires, 0));
            made.back()->start();
            delete killer;
        });
        killer->start();
    }
    ASSERT_TRUE(turnUntil([&] { return calls == 3; }));
    EXPECT_TRUE(HvEventQueue::HvEventQueueImpl::get(&queue)->timers.count(made.back()));
    EXPECT_TRUE(turnUntil([&] { return fires.size() >= 3; }));
}

TEST_F(Timers, DeletingTheParentUnregistersTheTimer)
{
    auto *parent = new HvObject(&root);
    HvTimer *timer = new HvTimer(parent, interval);
    auto &timers = HvEventQueue::HvEventQueueImpl::get(&queue)->timers;
    EXPECT_EQ(timers.count(timer), 1u);
    delete parent;
    EXPECT_EQ(timers.count(timer), 0u);
}

TEST_F(Timers, AnEmptyCallbackThrowsBeforeThePeriodRestarts)
{
    HvObject detached; // a polled timer would throw out of processQueue
    HvTimer timer(&detached, interval);
    timer.hv__add_observer_timeout(nullptr, {});
    timer.start();
    ASSERT_TRUE(turnUntil([&] { return timer.isExpired(); }));
    EXPECT_THROW(timer.timeout(), std::bad_function_call);
    EXPECT_TRUE(timer.isExpired());
}

// How long the loop may sleep for a timer, against a fixed clock reading:
// the first moment isExpired holds is the millisecond start + interval + 1.
TEST(TimerDeadline, TheTimerIsDueFromTheFirstMillisecondPastItsInterval)
{
    struct Case
    {
        const char *what;
        bool running;
        int64_t startTime;
        uint64_t interval;
        int64_t now; // microseconds
        int64_t expected;
    };
    const int64_t start = 1'700'000'000'000; // milliseconds since the epoch
    const Case cases[] = {
        {"stopped", false, start, 800, start * 1000, -1},
        {"just started", true, start, 800, start * 1000, 801'000},
        {"part of a millisecond in", true, start, 800, start * 1000 + 250, 800'750},
        {"at the interval: not yet", true, start, 800, (start + 800) * 1000 + 999, 1},
        {"one millisecond past", true, start, 800, (start + 801) * 1000, 0},
        {"long past", true, start, 800, (start + 5000) * 1000, 0},
        {"interval 0", true, start, 0, start * 1000 + 10, 990},
        {"clock set back", true, start, 800, (start - 1) * 1000, 0},
        {"negative interval: never", true, start, UINT64_MAX, start * 1000, -1},
        {"ends past the clock's range", true, start, UINT64_MAX / 2, start * 1000, -1},
    };
    HvObject parent;
    HvTimer timer(&parent, 0);
    HvTimer::HvTimerImpl *d = HvTimer::HvTimerImpl::get(&timer);
    for (const Case &c : cases) {
        d->running = c.running;
        d->startTime = c.startTime;
        d->interval = c.interval;
        EXPECT_EQ(d->microsecondsUntilDue(c.now), c.expected) << c.what;
    }
}

// Without a window the wait has only the timers and the other threads to
// end it.
TEST_F(Timers, WaitingForWorkEndsWhenTheEarliestTimerIsDue)
{
    HvEventQueue::HvEventQueueImpl *d = HvEventQueue::HvEventQueueImpl::get(&queue);
    std::vector<Clock::time_point> fires;
    HvTimer *late = noting(&root, &fires, 60'000);
    HvTimer *soon = noting(&root, &fires, interval);
    late->start();
    soon->start();
    const Clock::time_point started = Clock::now();
    d->waitForWork();
    EXPECT_TRUE(soon->isExpired());
    EXPECT_LT(Clock::now() - started, milliseconds(30'000));
    queue.processQueue();
    EXPECT_EQ(fires.size(), 1u);

    // Queued work ends the wait before it starts, whatever the timers say.
    soon->stop();
    queue.postAction(std::make_unique<HvAction>(nullptr, [] {}));
    d->waitForWork();
    queue.processQueue();
    queue.postEvent(&root, std::make_unique<HvPaintEvent>());
    d->waitForWork();
    EXPECT_LT(Clock::now() - started, milliseconds(30'000));
}
