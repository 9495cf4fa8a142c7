#ifndef HVTESTDISPLAY_H
#define HVTESTDISPLAY_H

#include <memory>
#include <string>
#include <vector>

namespace hvtest {

class HvChildProcess;

// Makes sure the tests talk to a private X server and never to the user's
// display. The test command starts one Xvfb for the whole run and names it in
// HALVANE_TEST_DISPLAY; a test program started on its own (by ctest, or by
// hand) starts its own Xvfb with -displayfd and stops it by its pid at exit.
// Either way DISPLAY is set to that server, so XOpenDisplay(nullptr) inside
// the library finds it. Returns the display name, e.g. ":7".
std::string ensurePrivateDisplay();

// The display for an application's tests: the server named in
// HALVANE_TEST_DISPLAY, else the one in DISPLAY, else a private Xvfb
// started for the process (as above). DISPLAY is set to it; returns its
// name. Throws HvTestError when there is no Xvfb on PATH to start.
std::string ensureTestDisplay();

// Stops the Xvfb that ensurePrivateDisplay or ensureTestDisplay started, if
// one did. It also stops when the process ends, by a crash too.
void stopPrivateDisplay();

// The path of an executable file named `program` in a folder of PATH, or ""
// when there is none.
std::string findOnPath(const std::string &program);

// A further Xvfb of the test's own, for cases that need a server no other
// client has touched yet (no atoms interned, no windows), or one started with
// further Xvfb arguments (say "-extension", "Composite"). Stopped by its pid
// on destruction. The test points DISPLAY at name() itself where needed.
class HvFreshServer
{
public:
    explicit HvFreshServer(const std::vector<std::string> &extraArguments = {});
    ~HvFreshServer();
    HvFreshServer(const HvFreshServer &) = delete;
    HvFreshServer &operator=(const HvFreshServer &) = delete;

    const std::string &name() const { return m_name; }

private:
    std::unique_ptr<HvChildProcess> m_server;
    std::string m_name;
};

} // namespace hvtest

#endif
