/*
 * Puts one top-level widget on the X server and lets a test drive it with real input and read back
 * its pixels. The test's own requests go through display(), while the toolkit has a separate
 * connection, so an effect shows only once the server and then a turn of the loop have dealt with
 * it. Call show first: it waits for the mapped, focused and painted window that pointer input and
 * pixel reads rely on. Afterwards runUntil waits for one condition, and settle for the queues to
 * run empty.
 */
#include "HvTestWindow.h"

#include "HvNativeWindowHandle.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"
#include "app/HvEventQueueImpl.h"
#include "support/HvPicture.h"
#include "support/HvWaitUntil.h"

#include <X11/Xlib.h>

namespace hvtest {

namespace {

// A colour no widget of the tests uses.
const HvColor topBackground(23, 45, 67);

// Searches depth first, testing a widget before its children, so of two widgets with the same name
// the first in child order wins. Children that are not widgets are skipped together with whatever
// hangs below them.
HvWidget *findBelow(HvWidget *root, const std::string &name)
{
    if (root->name() == name)
        return root;
    for (HvObject *child : root->children()) {
        if (child->objectType() != HvObject::Widget)
            continue;
        if (HvWidget *found = findBelow(static_cast<HvWidget *>(child), name))
            return found;
    }
    return nullptr;
}

} // namespace

// Packs red into the highest of three bytes: (23, 45, 67) becomes 0x172D43.
uint32_t rgbOf(const HvColor &color)
{
    return static_cast<uint32_t>(color.red()) << 16 | static_cast<uint32_t>(color.green()) << 8 |
           color.blue();
}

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
    return findBelow(top, name);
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
    if (!viewable || !focusWindow(display(), windowId()))
        return false;
    // The painted frame reaches the screen in the turn that paints it: the
    // corner then shows what the back buffer holds there, whatever widget
    // covers it.
    return runUntil([&] { return !callsOf(calls, "top", "paintEvent").empty(); }) && runUntil([&] {
               return screenRgb(HvPoint(0, 0)) ==
                      (pixelAt(*window()->backBuffer(), 0, 0) & 0xFFFFFF);
           });
}

bool HvTestWindow::runUntil(const std::function<bool()> &done)
{
    return runTurnsUntil(*app.eventQueue(), done);
}

// Idle means three things at once: no unread X events, no posted events and no queued actions.
// Gives up with false after 100 turns, for example when a widget keeps posting events to itself.
bool HvTestWindow::settle()
{
    HvEventQueue::HvEventQueueImpl *queue = HvEventQueue::HvEventQueueImpl::get(app.eventQueue());
    HvNativeWindowHandle *handle = app.nativeWindowHandle();
    Display *own = handle ? handle->display : nullptr;
    // The server has to handle the test's input before the first turn; otherwise the queues could
    // look empty while that input is still on its way.
    XSync(display(), False);
    for (int turn = 0; turn < 100; ++turn) {
        queue->processQueue();
        // What the turn sent is done, and what it caused (an expose, the
        // events of the input sent before) is read into the connection.
        if (own)
            XSync(own, False);
        bool idle = !own || XPending(own) == 0;
        {
            // Each lock covers just the look at its own list and is released before the next
            // processQueue.
            std::lock_guard<std::mutex> lock(queue->eventsMutex);
            idle = idle && queue->postedEvents.empty();
        }
        {
            std::lock_guard<std::mutex> lock(queue->actionsMutex);
            idle = idle && queue->actions.empty();
        }
        if (idle)
            return true;
    }
    return false;
}

uint32_t HvTestWindow::screenRgb(const HvPoint &point)
{
    // Pixels are truncated, not rounded: at scale 1.5 the point (3, 5) reads pixel (4, 7).
    const double scale = window()->scaleFactor();
    return readPixel(display(), windowId(), static_cast<int>(point.x() * scale),
                     static_cast<int>(point.y() * scale)) &
           0xFFFFFF;
}

bool HvTestWindow::waitForRgb(const HvPoint &point, uint32_t rgb)
{
    return runUntil([&] { return screenRgb(point) == rgb; });
}

HvPoint HvTestWindow::screenPoint(const HvWidget *widget, const HvPoint &point) const
{
    // Goes from widget to window coordinates, then to pixels by the scale, and last to root
    // coordinates, which is what the pointer functions take.
    const HvPoint global = widget->mapToGlobal(point);
    const double scale = window()->scaleFactor();
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display(), windowId(), observer.root(),
                          static_cast<int>(global.x() * scale),
                          static_cast<int>(global.y() * scale), &x, &y, &child);
    return HvPoint(x, y);
}

void HvTestWindow::movePointer(const HvWidget *widget, const HvPoint &point)
{
    const HvPoint screen = screenPoint(widget, point);
    // The qualifier is needed because the member function of the same name hides the free one.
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

// Sends the message a window manager sends when the user closes a window. With an empty event mask
// the server delivers it to the client that created the window; the toolkit acts on it in a later
// turn.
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
    XSendEvent(display(), windowId(), False, NoEventMask, &request);
    observer.sync();
}

} // namespace hvtest
