#ifndef HVCANVAS_H
#define HVCANVAS_H

#include "HvExport.h"

class HvCanvasInfo;

// Anything a painter can draw on: the system window, every widget (through
// the window's back buffer) and images.
class HV_EXPORT HvCanvas
{
public:
    virtual ~HvCanvas() = default;
    // The canvas's surface and shared context, or null when it has none.
    virtual HvCanvasInfo *getCanvasInfo() = 0;
    virtual void freeCanvasInfo() {}
    virtual bool isWindow() { return false; }
};

#endif
