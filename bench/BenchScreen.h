#ifndef BENCHSCREEN_H
#define BENCHSCREEN_H

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

// What the X server shows at one pixel of a window, as 0xRRGGBB: the
// benchmarks watch the screen from a connection of their own.
inline uint32_t screenRgb(Display *display, unsigned long window, int x, int y)
{
    XImage *image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

#endif
