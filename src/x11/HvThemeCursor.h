#ifndef HVTHEMECURSOR_H
#define HVTHEMECURSOR_H

#include "HvExport.h"

#include <X11/Xlib.h>

// The cursor of an Hv::PointerShape from the user's cursor theme (the
// XCURSOR_THEME and XCURSOR_SIZE variables, or the Xcursor resources), or
// the core cursor font's glyph when the theme has none; 0 for a shape
// without a cursor.
HV_HIDDEN Cursor hvThemeCursor(Display *display, int shape);

#endif
