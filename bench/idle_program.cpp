// What an idle window costs: the program shows a small window, lets the
// blocking loop run, and reads the loop thread's context switches and CPU
// time from /proc/self over 3 seconds in which nothing happens. A second
// thread measures, then ends the loop with postAction. Needs an X server in
// $DISPLAY (an Xvfb of your own, say). Prints the wake-ups per second and
// the CPU milliseconds.
#include "HvAction.h"
#include "HvEventQueue.h"
#include "HvMain.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

const int idleSeconds = 3;

struct ThreadCounters
{
    long switches = 0;      // voluntary and involuntary
    long long cpuNanos = 0; // time on the processor
};

ThreadCounters readCounters(long tid)
{
    ThreadCounters counters;
    const std::string task = "/proc/self/task/" + std::to_string(tid);
    std::ifstream status(task + "/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long value = 0;
        fields >> key >> value;
        if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:")
            counters.switches += value;
    }
    std::ifstream schedstat(task + "/schedstat");
    schedstat >> counters.cpuNanos;
    return counters;
}

} // namespace

int main()
{
    HvMain app;
    auto *top = new HvWidget(app);
    top->setSize(200, 150);
    auto *child = new HvWidget(top);
    child->setPosition(50, 40);
    child->setSize(100, 60);
    child->setBackgroundColor(0, 128, 64);
    if (!app.nativeWindowHandle()) {
        std::fprintf(stderr, "idle: needs an X server in DISPLAY\n");
        return 1;
    }
    top->show();

    const long loopThread = syscall(SYS_gettid);
    ThreadCounters before, after;
    HvEventQueue *queue = app.eventQueue();
    HvSystemWindow *window = top->systemWindow();
    std::thread measurer([&] {
        // The first frame and the window's own events settle first.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        before = readCounters(loopThread);
        std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
        after = readCounters(loopThread);
        queue->postAction(
            std::make_unique<HvAction>(nullptr, [window] { window->setClosed(true); }));
    });
    app.exec(true);
    measurer.join();

    const long wakeUps = after.switches - before.switches;
    std::printf("idle window, %d s: %ld wake-ups (%.1f per second), %.1f ms CPU\n", idleSeconds,
                wakeUps, static_cast<double>(wakeUps) / idleSeconds,
                (after.cpuNanos - before.cpuNanos) / 1e6);
    return 0;
}
