/*
 * Polls a condition about once a millisecond until it holds or the deadline passes, with a turn of
 * the event queue before each check in runTurnsUntil.
 */
#include "HvWaitUntil.h"

#include "HvEventQueue.h"

#include <thread>

namespace hvtest {

bool waitUntil(const std::function<bool()> &step, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!step()) {
        // The last try catches a condition that came true during the final sleep.
        if (std::chrono::steady_clock::now() >= end)
            return step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool runTurnsUntil(HvEventQueue &queue, const std::function<bool()> &done,
                   std::chrono::milliseconds deadline)
{
    return waitUntil(
        [&] {
            queue.processQueue();
            return done();
        },
        deadline);
}

} // namespace hvtest
