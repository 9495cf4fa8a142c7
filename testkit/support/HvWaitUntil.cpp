/*
 * Builds the kit's waits on one polling loop, waitUntil, timed by the steady clock so that changes
 * of the system time do not matter. The other two hand it a step that runs one turn and then
 * checks.
 */
#include "HvWaitUntil.h"

#include "HvEventQueue.h"
#include "HvMain.h"
#include "HvNativeWindowHandle.h"

#include <X11/Xlib.h>

#include <thread>

namespace hvtest {

bool waitUntil(const std::function<bool()> &step, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!step()) {
        // The last look catches a condition that came true while this thread was held up.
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

bool settle(HvMain &app, std::chrono::milliseconds deadline)
{
    const HvNativeWindowHandle *handle = app.nativeWindowHandle();
    Display *display = handle ? handle->display : nullptr;
    HvEventQueue &queue = *app.eventQueue();
    return waitUntil(
        [&] {
            queue.processQueue();
            // The sync follows the turn because the turn itself may send requests; XPending then
            // counts the events they caused.
            if (display)
                XSync(display, False);
            return !queue.hasPendingWork() && (!display || XPending(display) == 0);
        },
        deadline);
}

} // namespace hvtest
