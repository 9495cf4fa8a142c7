#include "x11/HvSharedPixels.h"

#include "paint/HvImagePixels.h"
#include "paint/HvPixelBuffer.h"
#include "x11/HvConnectionWatch.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>

#include <climits>
#include <cstddef>
#include <cstdint>

namespace {

// Only a connection through a socket of this machine reaches a server that
// sees this machine's segments.
bool isLocal(Display *display)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return getsockname(ConnectionNumber(display), reinterpret_cast<sockaddr *>(&address),
                       &length) == 0 &&
           address.ss_family == AF_UNIX;
}

// cairo's words: alpha, red, green and blue from the top byte down.
bool takesCairoWords(const XVisualInfo &visual)
{
    return visual.depth == 32 && visual.red_mask == 0xFF0000 && visual.green_mask == 0xFF00 &&
           visual.blue_mask == 0xFF;
}

int nativeByteOrder()
{
    const uint32_t word = 1;
    return *reinterpret_cast<const unsigned char *>(&word) == 1 ? LSBFirst : MSBFirst;
}

} // namespace

HvImage HvSharedPixels::create(Display *display, const XVisualInfo &visual, const HvSize &size,
                               HvSharedPixels **current)
{
    const int width = size.width();
    const int height = size.height();
    if (!display || width < 1 || height < 1 || width > INT_MAX / 4 / height ||
        !takesCairoWords(visual) || !isLocal(display) || !XShmQueryExtension(display))
        return HvImage();
    auto *shared = new HvSharedPixels;
    shared->m_image = XShmCreateImage(display, visual.visual, 32, ZPixmap, nullptr,
                                      &shared->m_segment, width, height);
    XImage *image = shared->m_image;
    const std::size_t words = static_cast<std::size_t>(width) * height;
    if (!image || image->bits_per_pixel != 32 || image->bytes_per_line != width * 4 ||
        image->byte_order != nativeByteOrder()) {
        delete shared;
        return HvImage();
    }
    shared->m_segment.shmid = shmget(IPC_PRIVATE, words * 4, IPC_CREAT | 0600);
    void *address =
        shared->m_segment.shmid < 0 ? nullptr : shmat(shared->m_segment.shmid, nullptr, 0);
    if (address == reinterpret_cast<void *>(-1))
        address = nullptr;
    if (address) {
        shared->m_segment.shmaddr = image->data = static_cast<char *>(address);
        shared->m_segment.readOnly = True;
        // A server that cannot reach the segment answers with an error.
        HvConnectionWatch::beginErrorTrap(display, NextRequest(display));
        const bool sent = XShmAttach(display, &shared->m_segment);
        XSync(display, False);
        const bool refused = HvConnectionWatch::endErrorTrap(display);
        if (sent && !refused)
            shared->m_display = display;
    }
    // Both sides hold it now (or never will): it goes with the last of them.
    if (shared->m_segment.shmid >= 0)
        shmctl(shared->m_segment.shmid, IPC_RMID, nullptr);
    if (!shared->m_display) {
        delete shared;
        return HvImage();
    }
    HvImage pixels = hvImageOverPixels(
        size, HvPixelBuffer(static_cast<uint32_t *>(address), words, release, shared));
    // A null image has released the segment already.
    if (pixels.isNull())
        return HvImage();
    shared->m_current = current;
    *current = shared;
    return pixels;
}

HvSharedPixels::~HvSharedPixels()
{
    detach();
    if (m_segment.shmaddr)
        shmdt(m_segment.shmaddr);
    if (m_image) {
        // The pixels and the segment record are not Xlib's to free.
        m_image->data = nullptr;
        m_image->obdata = nullptr;
        XDestroyImage(m_image);
    }
}

void HvSharedPixels::release(void *self)
{
    delete static_cast<HvSharedPixels *>(self);
}

bool HvSharedPixels::holds(const HvImage &image) const
{
    return m_display && image.data() &&
           image.data() == reinterpret_cast<const unsigned char *>(m_segment.shmaddr);
}

void HvSharedPixels::put(Window window, GC gc, int x, int y, int width, int height)
{
    if (!m_display)
        return;
    m_pendingPut = NextRequest(m_display);
    XShmPutImage(m_display, window, gc, m_image, x, y, x, y, width, height, False);
}

// Every answer, event and error carries the number of the last request the
// server had read, so that often nothing needs to be asked.
void HvSharedPixels::waitUntilRead()
{
    if (!m_pendingPut)
        return;
    if (m_display && LastKnownRequestProcessed(m_display) < m_pendingPut &&
        !HvConnectionWatch::isConnectionLost(m_display))
        XSync(m_display, False);
    m_pendingPut = 0;
}

void HvSharedPixels::detach()
{
    if (m_display && !HvConnectionWatch::isConnectionLost(m_display))
        XShmDetach(m_display, &m_segment);
    m_display = nullptr;
    m_pendingPut = 0;
    if (m_current && *m_current == this)
        *m_current = nullptr;
    m_current = nullptr;
}
