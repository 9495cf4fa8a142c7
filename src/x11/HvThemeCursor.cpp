#include "x11/HvThemeCursor.h"

#include "Hv.h"

#include <X11/Xcursor/Xcursor.h>
#include <X11/cursorfont.h>

namespace {

struct ShapeCursor
{
    int shape;
    // Theme names: the core font's, which every theme carries for the
    // programs that ask for font cursors, first. Xcursor looks a name up in
    // the user's theme and then in the system's default theme, so the
    // first name found anywhere wins.
    const char *names[2];
    unsigned int fontGlyph;
};

const ShapeCursor shapeCursors[] = {
    {Hv::Arrow, {"left_ptr", "default"}, XC_arrow},
    {Hv::IBeam, {"xterm", "text"}, XC_xterm},
};

} // namespace

Cursor hvThemeCursor(Display *display, int shape)
{
    for (const ShapeCursor &entry : shapeCursors) {
        if (entry.shape != shape)
            continue;
        for (const char *name : entry.names) {
            if (const Cursor cursor = XcursorLibraryLoadCursor(display, name))
                return cursor;
        }
        return XCreateFontCursor(display, entry.fontGlyph);
    }
    return 0;
}
