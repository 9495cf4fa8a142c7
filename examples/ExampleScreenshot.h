#ifndef EXAMPLESCREENSHOT_H
#define EXAMPLESCREENSHOT_H

// The --screenshot mode every example has, so that it runs without a
// display of its own (in an Xvfb) and leaves a picture behind.

#include <Halvane.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

// Shows the window, runs turns until `painted` holds, then writes the back
// buffer to `path` as a PNG. Returns the program's exit status; `program`
// names it in the messages.
inline int writeScreenshot(HvMain &app, HvWidget &window, const std::function<bool()> &painted,
                           const char *program, const char *path)
{
    window.show();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!painted() && std::chrono::steady_clock::now() < deadline) {
        app.exec(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!painted()) {
        std::fprintf(stderr, "%s: the window was not painted in time\n", program);
        return 1;
    }
    if (!window.systemWindow()->backBuffer()->savePng(path)) {
        std::fprintf(stderr, "%s: can't write %s\n", program, path);
        return 1;
    }
    return 0;
}

#endif
