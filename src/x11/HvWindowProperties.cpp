#include "x11/HvWindowProperties.h"

#include "HvImage.h"
#include "core/HvApplicationName.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <unistd.h>

void hvSetWindowClass(Display *display, Window window, const std::string &instance,
                      const std::string &className)
{
    std::string resName = instance.empty() ? hvProgramName() : instance;
    std::string resClass = className.empty() ? hvClassNameFor(resName) : className;
    XClassHint hint;
    hint.res_name = resName.data();
    hint.res_class = resClass.data();
    XSetClassHint(display, window, &hint);
}

void hvSetWindowOwner(Display *display, Window window)
{
    const long pid = static_cast<long>(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(&pid), 1);

    // The window manager compares the machine with its own before it kills
    // the process by its pid, so both go together.
    char host[HOST_NAME_MAX + 1] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0]) {
        char *text = host;
        XTextProperty machine;
        if (XStringListToTextProperty(&text, 1, &machine)) {
            XSetWMClientMachine(display, window, &machine);
            XFree(machine.value);
        }
    }

    const Atom normal = XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
                    32, PropModeReplace, reinterpret_cast<const unsigned char *>(&normal), 1);
}

void hvSetSizeHints(Display *display, Window window, const HvSizeHints &hints)
{
    auto extent = [](int value) { return std::min(std::max(value, 0), hvLargestExtent); };
    XSizeHints sizeHints{};
    const int minimumWidth = extent(hints.minimum.width());
    const int minimumHeight = extent(hints.minimum.height());
    if (minimumWidth > 0 || minimumHeight > 0) {
        sizeHints.flags |= PMinSize;
        sizeHints.min_width = std::max(1, minimumWidth);
        sizeHints.min_height = std::max(1, minimumHeight);
    }
    // A maximum below the minimum would leave the window manager no size at
    // all; the minimum wins.
    const int maximumWidth = std::max(extent(hints.maximum.width()), minimumWidth);
    const int maximumHeight = std::max(extent(hints.maximum.height()), minimumHeight);
    if (maximumWidth < hvLargestExtent || maximumHeight < hvLargestExtent) {
        sizeHints.flags |= PMaxSize;
        sizeHints.max_width = std::max(1, maximumWidth);
        sizeHints.max_height = std::max(1, maximumHeight);
    }
    if (hints.hasPosition) {
        // Set by the program on purpose: window managers that place new
        // windows themselves leave a window with a user position where it is.
        sizeHints.flags |= USPosition | PPosition;
        sizeHints.x = hints.position.x();
        sizeHints.y = hints.position.y();
    }
    XSetWMNormalHints(display, window, &sizeHints);
}

// Each icon is its width, its height and then its pixels row by row, as
// 0xAARRGGBB with colour not premultiplied, one CARDINAL each (a long in
// Xlib's 32-bit property format). An icon that would make the property
// larger than one request can carry is left out: the server would refuse
// the request with an error that ends the program.
void hvSetWindowIcon(Display *display, Window window, const std::vector<HvImage> &icons)
{
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    long requestUnits = XExtendedMaxRequestSize(display);
    if (requestUnits == 0)
        requestUnits = XMaxRequestSize(display);
    // The request's own header takes six units.
    const std::size_t room = requestUnits > 64 ? static_cast<std::size_t>(requestUnits - 64) : 0;
    std::vector<long> data;
    for (const HvImage &icon : icons) {
        const unsigned char *bytes = icon.data();
        if (icon.isNull() || !bytes || icon.width() <= 0 || icon.height() <= 0)
            continue;
        const std::size_t count = static_cast<std::size_t>(icon.width()) * icon.height();
        if (count + 2 > room - std::min(room, data.size()))
            continue;
        const bool opaque = icon.format() == HvImage::RGB24;
        data.push_back(icon.width());
        data.push_back(icon.height());
        for (std::size_t i = 0; i < count; ++i) {
            uint32_t pixel;
            std::memcpy(&pixel, bytes + i * 4, 4);
            const uint32_t alpha = opaque ? 255 : pixel >> 24;
            uint32_t argb = alpha << 24;
            if (alpha > 0) {
                for (int shift : {16, 8, 0}) {
                    const uint32_t component = (pixel >> shift) & 0xFF;
                    argb |= std::min<uint32_t>(255, (component * 255 + alpha / 2) / alpha) << shift;
                }
            }
            data.push_back(static_cast<long>(argb));
        }
    }
    if (data.empty()) {
        XDeleteProperty(display, window, property);
        return;
    }
    XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(data.data()),
                    static_cast<int>(data.size()));
}
