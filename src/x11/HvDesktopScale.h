#ifndef HVDESKTOPSCALE_H
#define HVDESKTOPSCALE_H

#include "HvExport.h"

struct _XDisplay;

// Where a window's scale factor comes from when the program sets none: the
// desktop's Xft.dpi resource, 96 dpi being 1.0, rounded to the nearest
// quarter. The HALVANE_SCALE environment variable overrides it, and the
// program's own factor too. Each returns 0 when it has nothing to say.

// HALVANE_SCALE as a number, when it is one usable as a scale factor.
HV_HIDDEN double hvScaleFromEnvironment();
// The factor for a resolution in dots per inch; 0 for none that is finite
// and above zero. Never less than a quarter.
HV_HIDDEN double hvScaleFromDpi(double dpi);
// Xft.dpi of the root window's RESOURCE_MANAGER property as the server has
// it now (not Xlib's copy from when the connection opened).
HV_HIDDEN double hvScaleFromResources(_XDisplay *display, int screenNumber);

#endif
