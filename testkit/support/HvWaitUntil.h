#ifndef HVWAITUNTIL_H
#define HVWAITUNTIL_H

#include <chrono>
#include <functional>

class HvEventQueue;
class HvMain;

namespace hvtest {

// Calls `step` until it returns true or the deadline passes; returns whether
// it succeeded. `step` does one unit of work (read the events, run one turn)
// and checks the condition, so a test waits exactly as long as the server
// needs and fails instead of hanging. Between calls it pauses for a
// millisecond so that a poll does not spin.
bool waitUntil(const std::function<bool()> &step,
               std::chrono::milliseconds deadline = std::chrono::seconds(5));

// Runs turns of `queue` as the blocking main loop does (a turn, then a
// millisecond's pause) until `done` holds after a turn or the deadline has
// passed; returns whether `done` held. Every wait of a test that needs the
// loop to advance is this one.
bool runTurnsUntil(HvEventQueue &queue, const std::function<bool()> &done,
                   std::chrono::milliseconds deadline = std::chrono::seconds(5));

// Runs turns of the application's queue until nothing more is pending: no
// posted event or deferred action, and no event waiting on the window's
// connection, which is synced before each look so that what the server has
// made for it (input, the window's own exposes) has arrived. Timers that
// still run do not count. Returns false when the deadline passed first.
bool settle(HvMain &app, std::chrono::milliseconds deadline = std::chrono::seconds(5));

} // namespace hvtest

#endif
