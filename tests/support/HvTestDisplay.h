#ifndef HVTESTDISPLAY_H
#define HVTESTDISPLAY_H

#include <string>

namespace hvtest {

// Makes sure the tests talk to a private X server and never to the user's
// display. The test command starts one Xvfb for the whole run and names it in
// HALVANE_TEST_DISPLAY; a test program started on its own (by ctest, or by
// hand) starts its own Xvfb with -displayfd and stops it by its pid at exit.
// Either way DISPLAY is set to that server, so XOpenDisplay(nullptr) inside
// the library finds it. Returns the display name, e.g. ":7".
std::string ensurePrivateDisplay();

// Stops the Xvfb that ensurePrivateDisplay started, if it started one.
void stopPrivateDisplay();

} // namespace hvtest

#endif
