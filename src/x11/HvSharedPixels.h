#ifndef HVSHAREDPIXELS_H
#define HVSHAREDPIXELS_H

#include "HvExport.h"
#include "HvImage.h"
#include "HvSize.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

// A window's back buffer in memory shared with the X server (MIT-SHM). A
// present then only names a rectangle, and the server reads the pixels
// straight from the buffer: no copy into the request, none into a segment
// of cairo's. The segment is marked for removal as soon as the server has
// attached it, so that it goes with the last process that holds it, after
// a crash too.
//
// The server reads a put when it comes to it, so a put counts as pending
// until the server has answered anything sent after it; waitUntilRead
// makes sure, before the buffer is drawn into again.
class HV_HIDDEN HvSharedPixels
{
public:
    HvSharedPixels(const HvSharedPixels &) = delete;
    HvSharedPixels &operator=(const HvSharedPixels &) = delete;

    // An image of `size` device pixels over a new segment that the server
    // of `display` has attached, with `*current` pointing at the segment
    // while it serves the window. A null image when the memory cannot be
    // shared: no MIT-SHM, a connection that is not local (a server on
    // another machine would attach a segment of its own by that number),
    // a visual whose pixels are not cairo's words, or a failed attach.
    static HvImage create(Display *display, const XVisualInfo &visual, const HvSize &size,
                          HvSharedPixels **current);

    bool holds(const HvImage &image) const;
    // Asks the server to copy a rectangle of device pixels of the buffer to
    // the same place on `window`; nothing is flushed.
    void put(Window window, GC gc, int x, int y, int width, int height);
    // Returns once the server has read the last put.
    void waitUntilRead();
    // The server lets go of the segment (the window goes, or a new buffer
    // takes over); the pixels stay for whoever still holds the image.
    void detach();

private:
    HvSharedPixels() = default;
    ~HvSharedPixels();
    static void release(void *self);

    Display *m_display = nullptr;
    XImage *m_image = nullptr;
    XShmSegmentInfo m_segment{};
    // The request number of the last put, 0 once the server has read it.
    unsigned long m_pendingPut = 0;
    HvSharedPixels **m_current = nullptr;
};

#endif
