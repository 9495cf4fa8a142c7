#ifndef EXAMPLESCREENSHOT_H
#define EXAMPLESCREENSHOT_H

// The --screenshot mode every example has, so that it runs without a
// display of its own (in an Xvfb) and leaves a picture behind.

#include <Halvane.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

// The FILE of a "--screenshot FILE" argument, or null.
inline const char *screenshotPath(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0)
            return argv[i + 1];
    }
    return nullptr;
}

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

// The rest of an example's main once its window is made: the screenshot
// mode when the arguments ask for it, else the window until it is closed.
inline int runExample(HvMain &app, HvWidget &window, int argc, char **argv,
                      const std::function<bool()> &painted, const char *program)
{
    if (const char *path = screenshotPath(argc, argv))
        return writeScreenshot(app, window, painted, program, path);
    window.show();
    return app.exec(true);
}

#endif
