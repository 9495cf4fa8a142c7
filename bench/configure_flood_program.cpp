// A burst of COUNT (default 20,000) window changes from another client: a
// second connection to the X server ($DISPLAY, an Xvfb of your own say)
// resizes the window COUNT times, alternating two widths, and then sends it
// COUNT Expose events; the program measures how long its loop takes to
// work through each burst, until the window has its last size and nothing
// is left to read. The window holds 400 widgets. Prints both times and the
// paints each burst cost.
//   hv_configure_flood_program [COUNT]
#include "HvMain.h"
#include "HvNativeWindowHandle.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long paints = 0;
long resizes = 0;

class CountingWidget : public HvWidget
{
public:
    using HvWidget::HvWidget;
    void paintEvent(HvPaintEvent *) override { ++paints; }
    void resizeEvent(HvResizeEvent *) override { ++resizes; }
};

// Turns until the window has `width` and the connection has stayed quiet
// for 50 turns of a millisecond; the quiet turns do not count.
double drain(HvMain &app, HvWidget *top, int width)
{
    Display *display = app.nativeWindowHandle()->display;
    const Clock::time_point start = Clock::now();
    Clock::time_point lastWork = start;
    for (int quiet = 0; quiet < 50;) {
        const bool pending = XPending(display) > 0;
        app.exec(false);
        if (pending || top->width() != width) {
            quiet = 0;
            lastWork = Clock::now();
        } else {
            ++quiet;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return std::chrono::duration<double, std::milli>(lastWork - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
    HvMain app;
    auto *top = new CountingWidget(app);
    top->setSize(640, 480);
    for (int i = 0; i < 400; ++i) {
        auto *widget = new CountingWidget(top);
        widget->setSize(28, 20);
        widget->setPosition(32 * (i % 20), 24 * (i / 20));
        widget->setBackgroundColor(60 + i % 20 * 9, 120, 200 - i / 20 * 9);
    }
    Display *observer = XOpenDisplay(nullptr);
    if (!app.nativeWindowHandle() || !observer) {
        std::fprintf(stderr, "configure_flood: needs an X server in DISPLAY\n");
        return 1;
    }
    top->show();
    const Window window = top->systemWindow()->windowId();
    drain(app, top, 640);

    long before = paints;
    const long resizesBefore = resizes;
    for (int i = 0; i < count; ++i)
        XResizeWindow(observer, window, i % 2 ? 640 : 660, 480);
    XSync(observer, False);
    const double configureMs = drain(app, top, count % 2 ? 660 : 640);
    std::printf("%d ConfigureNotify: %.1f ms, %ld resize events, %ld paints\n", count, configureMs,
                resizes - resizesBefore, paints - before);

    before = paints;
    XEvent expose{};
    expose.xexpose.type = Expose;
    expose.xexpose.window = window;
    expose.xexpose.width = 640;
    expose.xexpose.height = 480;
    for (int i = 0; i < count; ++i)
        XSendEvent(observer, window, False, ExposureMask, &expose);
    XSync(observer, False);
    const double exposeMs = drain(app, top, top->width());
    std::printf("%d Expose: %.1f ms, %ld paints\n", count, exposeMs, paints - before);
    XCloseDisplay(observer);
    return 0;
}
