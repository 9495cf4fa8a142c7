/*
 * Runs the application and the test in one process but over two connections to the server: input
 * and screen reads go through `observer`, while the toolkit reacts only in the queue turns that
 * runUntil and settle run. An input helper therefore returns before any widget has seen the input,
 * and a test runs turns afterwards. Widget and window points are converted to screen or device
 * pixels here, and show has to succeed before pixels are read.
 */
#include "HvTestWindow.h"

#include "HvNativeWindowHandle.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"
#include "support/HvDriver.h"
#include "support/HvPixels.h"
#include "support/HvWaitUntil.h"

#include <X11/Xlib.h>

namespace hvtest {

namespace {

// A colour no widget of the tests uses.
const HvColor topBackground(23, 45, 67);

} // namespace

uint32_t rgbOf(const HvColor &color)
{
    // Alpha is left out, so the result has a zero top byte: HvColor(23, 45, 67) gives 0x172D43.
    return static_cast<uint32_t>(color.red()) << 16 | static_cast<uint32_t>(color.green()) << 8 |
           color.blue();
}

// Members are built in declaration order: `calls` and `app` exist before the spy takes them, and
// `observer` is connected before the body parks the pointer. Destruction runs in reverse, so the
// log outlives the application.
HvTestWindow::HvTestWindow(const HvSize &size)
    : top(new HvSpyWidget(app, "top", &calls))
{
    top->setBackgroundColor(topBackground);
    top->setSize(size);
    parkPointer();
}

HvSystemWindow *HvTestWindow::window() const
{
    return top->systemWindow();
}

unsigned long HvTestWindow::windowId() const
{
    return window()->windowId();
}

HvWidget *HvTestWindow::find(const std::string &name) const
{
    // Several matches are no error here, unlike in findWidget: the first in tree order wins,
    // parents before children.
    const std::vector<HvWidget *> found = findWidgets(top, name);
    return found.empty() ? nullptr : found.front();
}

HvSpyWidget *HvTestWindow::addSpy(HvWidget *parent, const std::string &name, const HvRect &rect,
                                  int flags)
{
    auto *child = new HvSpyWidget(parent, name, &calls, flags);
    child->setPosition(rect.topLeft());
    child->setSize(rect.width(), rect.height());
    return child;
}

bool HvTestWindow::show()
{
    top->show();
    // The map request waits in the toolkit's connection until the next turn
    // flushes it.
    const bool viewable = runUntil([&] { return isViewable(display(), windowId()); });
    // The order matters: X refuses the input focus to a window that is not viewable.
    if (!viewable || !focusWindow(display(), windowId()))
        return false;
    // The painted frame reaches the screen in the turn that paints it: the
    // corner then shows what the back buffer holds there, whatever widget
    // covers it.
    return runUntil([&] { return !callsOf(calls, "top", "paintEvent").empty(); }) && runUntil([&] {
               // The mask drops the back buffer pixel's top byte, as screenRgb does for its own.
               return screenRgb(HvPoint(0, 0)) ==
                      (pixelAt(*window()->backBuffer(), 0, 0) & 0xFFFFFF);
           });
}

bool HvTestWindow::runUntil(const std::function<bool()> &done)
{
    return runTurnsUntil(*app.eventQueue(), done);
}

bool HvTestWindow::settle()
{
    // The test's own input must reach the server first, so that the events it causes are already
    // made when the free settle syncs the toolkit's connection.
    XSync(display(), False);
    return hvtest::settle(app);
}

uint32_t HvTestWindow::screenRgb(const HvPoint &point)
{
    const double scale = window()->scaleFactor();
    // The casts cut off fractions: at scale 1.5, x = 5 reads device pixel 7.
    return readPixel(display(), windowId(), static_cast<int>(point.x() * scale),
                     static_cast<int>(point.y() * scale)) &
           0xFFFFFF;
}

bool HvTestWindow::waitForRgb(const HvPoint &point, uint32_t rgb)
{
    // The comparison is exact, so an `rgb` with anything in its top byte would only run into the
    // deadline.
    return runUntil([&] { return screenRgb(point) == rgb; });
}

HvPoint HvTestWindow::screenPoint(const HvWidget *widget, const HvPoint &point) const
{
    return screenPointOf(display(), widget, point);
}

void HvTestWindow::movePointer(const HvWidget *widget, const HvPoint &point)
{
    const HvPoint screen = screenPoint(widget, point);
    hvtest::movePointer(display(), screen.x(), screen.y());
}

void HvTestWindow::click(const HvWidget *widget, const HvPoint &point, unsigned int button)
{
    movePointer(widget, point);
    clickButton(display(), button);
}

void HvTestWindow::parkPointer()
{
    hvtest::movePointer(display(), 1270, 1010);
}

void HvTestWindow::requestClose()
{
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = windowId();
    request.xclient.message_type = XInternAtom(display(), "WM_PROTOCOLS", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] =
        static_cast<long>(XInternAtom(display(), "WM_DELETE_WINDOW", False));
    request.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window,
    // whatever that client selected.
    XSendEvent(display(), windowId(), False, NoEventMask, &request);
    observer.sync();
}

} // namespace hvtest
