#ifndef HVCANVASINFO_H
#define HVCANVASINFO_H

#include "HvExport.h"

struct _cairo;
struct _cairo_surface;

// The cairo surface of a canvas and the one context that all painters of
// that canvas share. The canvas that made the record owns it and both
// objects; the context is created by the first painter.
class HV_EXPORT HvCanvasInfo
{
public:
    _cairo_surface *surface = nullptr;
    _cairo *context = nullptr;
};

#endif
