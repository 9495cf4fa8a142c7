#ifndef HVWINDOWPROPERTIES_H
#define HVWINDOWPROPERTIES_H

#include "HvExport.h"
#include "HvPoint.h"
#include "HvSize.h"

#include <X11/Xlib.h>

#include <string>
#include <vector>

class HvImage;

// The properties by which window managers, task bars and session tools know
// a top-level window: who made it (WM_CLASS, _NET_WM_PID, WM_CLIENT_MACHINE),
// what kind of window it is (_NET_WM_WINDOW_TYPE), the sizes it accepts and
// where it wants to be (WM_NORMAL_HINTS), and its icon (_NET_WM_ICON).

// WM_CLASS with the instance and class names; an empty instance stands for
// the program's name, an empty class for hvClassNameFor(instance).
HV_HIDDEN void hvSetWindowClass(Display *display, Window window, const std::string &instance,
                                const std::string &className);
// _NET_WM_PID, WM_CLIENT_MACHINE and _NET_WM_WINDOW_TYPE (normal).
HV_HIDDEN void hvSetWindowOwner(Display *display, Window window);

// The largest window extent the server accepts, in device pixels.
constexpr int hvLargestExtent = 32767;

// WM_NORMAL_HINTS, in device pixels. A minimum of 0 in both dimensions sets
// no minimum; a maximum of hvLargestExtent (or more) in both sets no maximum.
struct HvSizeHints
{
    HvSize minimum{0, 0};
    HvSize maximum{1000000, 1000000};
    bool hasPosition = false;
    HvPoint position;
};
HV_HIDDEN void hvSetSizeHints(Display *display, Window window, const HvSizeHints &hints);

// _NET_WM_ICON from the images, in the order given; null images are left
// out, and no usable image at all removes the property.
HV_HIDDEN void hvSetWindowIcon(Display *display, Window window, const std::vector<HvImage> &icons);

#endif
