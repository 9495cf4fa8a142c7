/*
 * Asks the X server for its current pointer cursor and copies it into a plain value that tests can
 * compare. The XFixes functions are looked up by name on first use and called through typed
 * pointers; a missing library, function or extension ends in an exception.
 */
#include "HvCursorImage.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <dlfcn.h>

#include <stdexcept>

namespace hvtest {

namespace {

struct XFixes
{
    using QueryVersion = Status (*)(Display *, int *, int *);
    using GetCursorImage = XFixesCursorImage *(*)(Display *);

    XFixes()
    {
        void *library = dlopen("libXfixes.so.3", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            throw std::runtime_error("libXfixes.so.3 is not installed");
        queryVersion = reinterpret_cast<QueryVersion>(dlsym(library, "XFixesQueryVersion"));
        getCursorImage = reinterpret_cast<GetCursorImage>(dlsym(library, "XFixesGetCursorImage"));
        if (!queryVersion || !getCursorImage)
            throw std::runtime_error("libXfixes.so.3 lacks the cursor functions");
    }

    QueryVersion queryVersion = nullptr;
    GetCursorImage getCursorImage = nullptr;
};

// Loaded once and kept for the life of the test program.
const XFixes &xfixes()
{
    // If the constructor throws, the static stays unmade and the next call tries again. The
    // library is not closed after loading, as the stored pointers lead into it.
    static const XFixes loaded;
    return loaded;
}

} // namespace

HvCursorImage currentCursor(Display *display)
{
    const XFixes &functions = xfixes();
    // The server answers cursor requests only once the client has told it
    // which version of the extension it speaks.
    int major = 4, minor = 0;
    if (!functions.queryVersion(display, &major, &minor))
        throw std::runtime_error("the server has no XFixes extension");
    XFixesCursorImage *image = functions.getCursorImage(display);
    if (!image)
        throw std::runtime_error("XFixesGetCursorImage failed");
    HvCursorImage result;
    result.width = image->width;
    result.height = image->height;
    result.xHot = image->xhot;
    result.yHot = image->yhot;
    // XFixes hands out one unsigned long per pixel, so the copy keeps that type; it has to happen
    // before XFree releases the array.
    result.pixels.assign(image->pixels, image->pixels + image->width * image->height);
    XFree(image);
    return result;
}

} // namespace hvtest
