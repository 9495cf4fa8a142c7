#ifndef HVTESTWINDOW_H
#define HVTESTWINDOW_H

#include "HvColor.h"
#include "HvMain.h"
#include "HvPoint.h"
#include "HvRect.h"
#include "HvSize.h"
#include "support/HvSpyWidget.h"
#include "support/HvXTest.h"

#include <cstdint>
#include <functional>
#include <string>

class HvSystemWindow;
class HvWidget;

namespace hvtest {

// 0xRRGGBB of a colour, as the screen shows an opaque one.
uint32_t rgbOf(const HvColor &color);

// A running application with a spy as its top-level widget, and a second
// connection to the test server that drives the window with real input and
// reads the screen back. The loop advances only when a test runs turns of
// the queue, so every wait is a deadline loop over turns (runTurnsUntil).
class HvTestWindow
{
public:
    // The top-level widget "top" gets the size and a background colour that
    // nothing else uses; the pointer is parked outside the window.
    explicit HvTestWindow(const HvSize &size = HvSize(200, 150));
    HvTestWindow(const HvTestWindow &) = delete;
    HvTestWindow &operator=(const HvTestWindow &) = delete;

    HvCallLog calls;
    HvMain app;
    HvSpyWidget *top;
    HvXConnection observer;

    HvSystemWindow *window() const;
    unsigned long windowId() const;
    _XDisplay *display() const { return observer.display(); }
    // The widget of that name below the top-level widget (or the top-level
    // widget itself), or null.
    HvWidget *find(const std::string &name) const;
    // A new spy child of `parent` at the rectangle, logging into `calls`.
    HvSpyWidget *addSpy(HvWidget *parent, const std::string &name, const HvRect &rect,
                        int flags = 0);

    // Shows the top-level widget and runs turns until the window is on
    // screen with the top-level widget painted and has the input focus.
    bool show();
    // Runs turns until `done` holds; false when the deadline passed first.
    bool runUntil(const std::function<bool()> &done);
    // For "nothing happened" checks: waits until the server has handled
    // every request of the test's connection (XTest input included) and of
    // the toolkit's, and runs turns until they cause no more: no event of
    // the server waits, and the queue holds no posted event or action.
    // Timers that are not due yet are not waited for. False when the turns
    // kept finding work (a widget that repaints itself without end).
    bool settle();
    // The screen's colour (0xRRGGBB) at a point in window coordinates,
    // scaled to device pixels.
    uint32_t screenRgb(const HvPoint &point);
    bool waitForRgb(const HvPoint &point, uint32_t rgb);

    // Where a point of a widget (its own coordinates) is on the screen.
    HvPoint screenPoint(const HvWidget *widget, const HvPoint &point) const;
    void movePointer(const HvWidget *widget, const HvPoint &point);
    void click(const HvWidget *widget, const HvPoint &point, unsigned int button = 1);
    // Moves the pointer to where no window is.
    void parkPointer();
    // Asks the window to close as a window manager does: a WM_PROTOCOLS
    // client message carrying WM_DELETE_WINDOW, sent from the test's own
    // connection.
    void requestClose();
};

} // namespace hvtest

#endif
