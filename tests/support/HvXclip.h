#ifndef HVXCLIP_H
#define HVXCLIP_H

#include "HvClipboard.h"
#include "support/HvChildProcess.h"

#include <memory>
#include <string>

class HvEventQueue;
struct _XDisplay;

namespace hvtest {

// xclip, the second client of the clipboard tests, run on the test server
// while the application's loop turns, so that the application can answer it.

// Turns the loop until the program has ended; its exit status, or -1 after
// 30 seconds.
int runUntilExit(HvEventQueue &queue, HvChildProcess &program);
// Runs xclip -o for `target` of the mode's selection and returns what it
// wrote; a test failure when it does not end with 0.
std::string xclipReads(HvEventQueue &queue, HvClipboard::Mode mode, const std::string &target);
// Starts xclip offering `bytes` as `target` on the mode's selection and
// turns the loop until xclip owns it, as `observer` (a connection of the
// test) sees, and `clipboard` has heard that its own text there is gone.
std::unique_ptr<HvChildProcess> xclipOffers(HvEventQueue &queue, _XDisplay *observer,
                                            HvClipboard *clipboard, HvClipboard::Mode mode,
                                            const std::string &target, const std::string &bytes);

} // namespace hvtest

#endif
