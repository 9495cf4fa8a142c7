#ifndef HVCONNECTIONWATCH_H
#define HVCONNECTIONWATCH_H

#include "HvExport.h"

#include <X11/Xlib.h>

// Keeps a lost window or a lost server from ending the program inside Xlib.
//
// Xlib's default handlers end the process: on any protocol error, such as
// one about a window that another client destroyed, and when the connection
// breaks (the server went away, or the client was killed). A watched window
// instead counts as lost once the server reports it destroyed (its
// DestroyNotify, or an error about it), and every later protocol error of
// its connection is dropped. A watched connection that the toolkit opened
// itself counts as lost when it breaks, and Xlib returns from the failed
// call instead of ending the program; Xlib makes no request on a broken
// connection, and closing it only frees its memory. Errors and breaks of
// connections not watched go to the handlers installed before.
class HV_HIDDEN HvConnectionWatch
{
public:
    // `ownsConnection`: the toolkit opened the display and decides what a
    // break means; a display lent by the application keeps Xlib's (or the
    // application's) behaviour on a break.
    static void watch(Display *display, Window window, bool ownsConnection);
    static void unwatch(Display *display, Window window);
    // Returns whether `window` is a watched window of `display`.
    static bool windowDestroyed(Display *display, Window window);
    static bool isWindowLost(Display *display, Window window);
    static bool isConnectionLost(Display *display);
    // Another client's window that the toolkit writes to (a selection's
    // requestor): it may be gone by the time a request reaches the server,
    // and errors about it are dropped. The last few windows named count.
    static void tolerate(Display *display, Window window);
    // Drops every protocol error of `display` about the requests from
    // `sequence` on (a request that may fail, such as attaching shared
    // memory), until endErrorTrap, which tells whether one came. Traps of
    // one display do not nest.
    static void beginErrorTrap(Display *display, unsigned long sequence);
    static bool endErrorTrap(Display *display);
};

#endif
