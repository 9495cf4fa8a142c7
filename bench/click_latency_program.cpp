// Latency from a real click to changed pixels on the screen. The program
// makes a window whose child changes colour on every press and runs the
// blocking loop; a second thread, on a second connection to the X server
// ($DISPLAY, e.g. an Xvfb of your own), clicks it 50 times with XTest and
// reads the screen back with XGetImage until the new colour shows, then ends
// the loop with postAction. Prints the median and the spread in
// microseconds.
#include "BenchProgram.h"
#include "BenchScreen.h"
#include "HvAction.h"
#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvMain.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const int clicks = 50;

class Target : public HvWidget
{
public:
    explicit Target(HvWidget *parent)
        : HvWidget(parent)
    {
        setBackgroundColor(0, 128, 64);
    }
    void mouseButtonPressEvent(HvMouseEvent *) override
    {
        ++presses;
        setBackgroundColor(presses * 5 & 0xFF, 128, 64);
        update();
    }
    int presses = 0;
};

uint32_t expectedRgb(int pressCount)
{
    return static_cast<uint32_t>(pressCount * 5 & 0xFF) << 16 | 128 << 8 | 64;
}

bool isViewable(Display *display, unsigned long window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Clicks the point (root coordinates) and waits for each new colour; false
// when one never came.
bool clickAll(Display *observer, unsigned long window, int x, int y, std::vector<double> &latencies)
{
    for (int i = 1; i <= clicks; ++i) {
        XTestFakeMotionEvent(observer, -1, x, y, CurrentTime);
        XSync(observer, False);
        const Clock::time_point start = Clock::now();
        XTestFakeButtonEvent(observer, 1, True, CurrentTime);
        XTestFakeButtonEvent(observer, 1, False, CurrentTime);
        XSync(observer, False);
        while (screenRgb(observer, window, 100, 70) != expectedRgb(i)) {
            if (Clock::now() - start > std::chrono::seconds(5)) {
                std::fprintf(stderr, "click_latency: click %d never reached the screen\n", i);
                return false;
            }
        }
        latencies.push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return true;
}

} // namespace

int main()
{
    HvMain app;
    auto *top = new HvWidget(app);
    top->setSize(200, 150);
    auto *target = new Target(top);
    target->setPosition(50, 40);
    target->setSize(100, 60);
    Display *observer = XOpenDisplay(nullptr);
    if (!app.nativeWindowHandle() || !observer) {
        std::fprintf(stderr, "click_latency: needs an X server in DISPLAY\n");
        return 1;
    }
    top->show();
    const unsigned long window = top->systemWindow()->windowId();
    const auto setUpDeadline = Clock::now() + std::chrono::seconds(10);
    while (!isViewable(observer, window) ||
           screenRgb(observer, window, 100, 70) != expectedRgb(0)) {
        if (Clock::now() > setUpDeadline) {
            std::fprintf(stderr, "click_latency: the window did not appear\n");
            return 1;
        }
        app.exec(false);
    }
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(observer, window, DefaultRootWindow(observer), 100, 70, &x, &y, &child);

    // From here on the observer connection belongs to the clicking thread.
    std::vector<double> latencies;
    bool complete = false;
    HvEventQueue *queue = app.eventQueue();
    HvSystemWindow *system = top->systemWindow();
    std::thread clicker([&] {
        complete = clickAll(observer, window, x, y, latencies);
        queue->postAction(
            std::make_unique<HvAction>(nullptr, [system] { system->setClosed(true); }));
    });
    app.exec(true);
    clicker.join();
    XCloseDisplay(observer);
    if (!complete)
        return 1;

    const std::string what = "click to pixels, " + std::to_string(clicks) + " clicks";
    printSpread(what.c_str(), latencies);
    return 0;
}
