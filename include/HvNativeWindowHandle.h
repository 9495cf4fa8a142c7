#ifndef HVNATIVEWINDOWHANDLE_H
#define HVNATIVEWINDOWHANDLE_H

#include "HvExport.h"

struct _XDisplay;

// Names one native window on one display: the parent to embed a top-level
// widget into, or the window the toolkit created for itself.
class HV_EXPORT HvNativeWindowHandle
{
public:
    HvNativeWindowHandle() = default;
    HvNativeWindowHandle(_XDisplay *display, int screenNumber, unsigned long window)
        : display(display)
        , screenNumber(screenNumber)
        , window(window)
    {}

    _XDisplay *display = nullptr;
    int screenNumber = 0;
    unsigned long window = 0;
    double scaleFactor = 1.0;
};

#endif
