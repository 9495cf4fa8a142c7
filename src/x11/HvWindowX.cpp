#include "HvWindowX.h"

#include "Hv.h"
#include "HvCanvasInfo.h"
#include "HvImage.h"
#include "HvLog.h"
#include "HvNativeWindowHandle.h"
#include "HvRect.h"
#include "paint/HvValidUtf8.h"
#include "x11/HvCharacterLocale.h"
#include "x11/HvConnectionWatch.h"
#include "x11/HvDesktopScale.h"
#include "x11/HvInputContextX.h"
#include "x11/HvLatin1.h"
#include "x11/HvScaleFactor.h"
#include "x11/HvSharedPixels.h"
#include "x11/HvThemeCursor.h"
#include "x11/HvWindowProperties.h"

#include <cairo-xlib.h>
#include <cairo.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

class HV_HIDDEN HvWindowX::HvWindowXImpl
{
public:
    explicit HvWindowXImpl(const HvNativeWindowHandle &parent)
        : parentHandle(parent)
        , display(parent.display)
        , screenNumber(parent.screenNumber)
        , scaleFactor(hvIsUsableScaleFactor(parent.scaleFactor) ? parent.scaleFactor : 1.0)
    {}

    // A window that another client destroyed, or whose connection broke,
    // takes no more requests.
    bool hasWindow() const
    {
        return display && window && !HvConnectionWatch::isWindowLost(display, window);
    }
    // A window of its own under the root window, not one embedded into a
    // foreign window: the desktop's window manager looks after it.
    bool isTopLevel() const { return !parentHandle.display; }
    void applyDesktopProperties();
    void sendSizeHints();
    int toDevice(int value) const { return hvScaled(value, scaleFactor); }
    int toLogical(int value) const { return hvScaled(value, 1.0 / scaleFactor); }
    // The server refuses a window without area, or wider or taller than
    // 32767 pixels, with an error that ends the program, and the protocol
    // carries sizes in 16 bits (a million would arrive as 16960): each side
    // is held to 1..32767 device pixels.
    int toDeviceExtent(int value) const
    {
        return std::clamp(toDevice(value), 1, largestDeviceExtent);
    }
    // Positions and border widths travel as 16-bit numbers too.
    int toDevicePosition(int value) const { return std::clamp(toDevice(value), -32768, 32767); }

    static constexpr int largestDeviceExtent = 32767;

    // The window's geometry as the server has it now, in device pixels.
    bool readAttributes(XWindowAttributes &attributes) const
    {
        return hasWindow() && XGetWindowAttributes(display, window, &attributes);
    }

    HvNativeWindowHandle parentHandle;
    Display *display;
    int screenNumber;
    Window window = 0;
    Atom deleteWindowAtom = 0;
    int borderWidth = 0;
    HvColor borderColor{255, 255, 255, 255};
    HvColor background{255, 255, 255, 255};
    std::unique_ptr<HvCanvasInfo> canvasInfo;
    std::unique_ptr<HvNativeWindowHandle> ownHandle;
    XVisualInfo visualInfo{};
    double scaleFactor;
    // The font cursors of the pointer shapes, made on first use: made anew on
    // every change of shape they would pile up on the server for as long as
    // the connection lasts.
    Cursor arrowCursor = 0;
    Cursor beamCursor = 0;
    // WM_CLASS; empty names stand for the program's.
    std::string instanceName;
    std::string className;
    // WM_NORMAL_HINTS in logical units, sent in device pixels.
    HvSize minimumSize{0, 0};
    HvSize maximumSize{1000000, 1000000};
    bool hasPosition = false;
    HvPoint requestedPosition;
    std::unique_ptr<HvInputContextX> inputContext;
    // The back buffer the server reads straight from, while there is one.
    HvSharedPixels *sharedPixels = nullptr;
    // For the copies from it, made on first use.
    GC copyContext = nullptr;
};

namespace {

// Components above 255 count as 255, as they do in drawing; unclamped they
// would spill into the neighbouring channel.
unsigned long channel(uint16_t component)
{
    return component > 255 ? 255 : component;
}

unsigned long packedPixel(const HvColor &color)
{
    return channel(color.alpha()) << 24 | channel(color.red()) << 16 | channel(color.green()) << 8 |
           channel(color.blue());
}

// The user's override, else the desktop's resolution, else `fallback`.
double desktopFactor(Display *display, int screenNumber, double fallback)
{
    if (const double forced = hvScaleFromEnvironment())
        return forced;
    const double desktop = hvScaleFromResources(display, screenNumber);
    return desktop > 0 ? desktop : fallback;
}

} // namespace

HvWindowX::HvWindowX(const HvNativeWindowHandle *parent)
    : m_impl(std::make_unique<HvWindowXImpl>(parent ? *parent : HvNativeWindowHandle()))
{}

HvWindowX::HvWindowX(const HvNativeWindowHandle &parent)
    : m_impl(std::make_unique<HvWindowXImpl>(parent))
{}

HvWindowX::~HvWindowX()
{
    HvWindowXImpl &d = *m_impl;
    if (!d.display)
        return;
    // The back buffer may outlive the window: the server lets go of it now.
    if (d.sharedPixels)
        d.sharedPixels->detach();
    // Xlib's memory for the copy context goes either way; on a broken
    // connection no request leaves.
    if (d.copyContext)
        XFreeGC(d.display, d.copyContext);
    // A broken connection takes no requests. Closing it only frees Xlib's
    // memory and tells cairo that the display is gone, so that the surface
    // then dies without waiting for answers that never come.
    if (HvConnectionWatch::isConnectionLost(d.display)) {
        HvConnectionWatch::unwatch(d.display, d.window);
        d.inputContext.reset();
        if (!d.parentHandle.display)
            XCloseDisplay(d.display);
        freeCanvasInfo();
        return;
    }
    // The surface and the input context go before the window and the
    // connection they use.
    freeCanvasInfo();
    d.inputContext.reset();
    for (const Cursor cursor : {d.arrowCursor, d.beamCursor}) {
        if (cursor)
            XFreeCursor(d.display, cursor);
    }
    if (d.hasWindow())
        XDestroyWindow(d.display, d.window);
    if (d.window) {
        // Errors about what was made on a window that is gone come back
        // while it is still watched, so that they are dropped.
        if (HvConnectionWatch::isWindowLost(d.display, d.window))
            XSync(d.display, False);
        HvConnectionWatch::unwatch(d.display, d.window);
    }
    // A display lent by the parent handle belongs to whoever lent it.
    if (!d.parentHandle.display)
        XCloseDisplay(d.display);
}

bool HvWindowX::init()
{
    return init(nullptr);
}

namespace {

// The error line of init, or the sentence for whoever asked for it.
bool fail(std::string *failure, const char *message, const std::string &explained)
{
    if (failure)
        *failure = explained;
    else
        hvLog(Hv::LogError, "bool HvWindowX::init()", message);
    return false;
}

std::string displayAdvice()
{
    const char *named = XDisplayName(nullptr);
    if (!named || !*named)
        return "no X display to open: $DISPLAY is not set; set it to a running X server "
               "(for example DISPLAY=:0)";
    return std::string("can't open the X display \"") + named +
           "\" that $DISPLAY names; start an X server there, or set DISPLAY to one that runs "
           "and lets this user connect";
}

} // namespace

bool HvWindowX::init(std::string *failure)
{
    HvWindowXImpl &d = *m_impl;
    Window parentWindow;
    if (d.parentHandle.display) {
        parentWindow = d.parentHandle.window;
    } else {
        hvChooseCharacterLocale();
        d.display = XOpenDisplay(nullptr);
        if (!d.display)
            return fail(failure, "can't open display", displayAdvice());
        d.screenNumber = DefaultScreen(d.display);
        parentWindow = RootWindow(d.display, d.screenNumber);
    }
    // The desktop's factor unless the program gave one (or the user's
    // override, which wins over both).
    if (const double forced = hvScaleFromEnvironment())
        d.scaleFactor = forced;
    else if (d.isTopLevel() && d.scaleFactor == 1.0)
        d.scaleFactor = desktopFactor(d.display, d.screenNumber, 1.0);

    if (!XMatchVisualInfo(d.display, d.screenNumber, 32, TrueColor, &d.visualInfo)) {
        return fail(failure, "visual info was not found",
                    "the X server offers no 32-bit TrueColor visual for the window");
    }
    Colormap colormap = XCreateColormap(d.display, parentWindow, d.visualInfo.visual, AllocNone);

    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.background_pixel = packedPixel(d.background);
    attributes.border_pixel = packedPixel(d.borderColor);
    attributes.override_redirect = False;
    attributes.colormap = colormap;
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            EnterWindowMask | LeaveWindowMask | PointerMotionMask |
                            KeymapStateMask | ExposureMask | StructureNotifyMask | FocusChangeMask |
                            PropertyChangeMask;

    const HvPoint origin = position();
    const HvSize extent = size();
    d.window = XCreateWindow(d.display, parentWindow, d.toDevicePosition(origin.x()),
                             d.toDevicePosition(origin.y()), d.toDeviceExtent(extent.width()),
                             d.toDeviceExtent(extent.height()), d.borderWidth, d.visualInfo.depth,
                             InputOutput, d.visualInfo.visual,
                             CWBackPixel | CWBorderPixel | CWEventMask | CWColormap, &attributes);
    if (!d.window)
        return fail(failure, "can't create window", "the X server refused to create the window");

    // Interned even when nobody has yet, so that the close protocol is always
    // registered.
    d.deleteWindowAtom = XInternAtom(d.display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d.display, d.window, &d.deleteWindowAtom, 1);
    HvConnectionWatch::watch(d.display, d.window, d.isTopLevel());
    if (d.isTopLevel())
        d.applyDesktopProperties();

    d.inputContext = std::make_unique<HvInputContextX>(d.display, d.window, attributes.event_mask);

    createCanvasInfo();
    d.ownHandle = std::make_unique<HvNativeWindowHandle>(d.display, d.screenNumber, d.window);
    d.ownHandle->scaleFactor = d.scaleFactor;
    return true;
}

void HvWindowX::createCanvasInfo()
{
    HvWindowXImpl &d = *m_impl;
    d.canvasInfo = std::make_unique<HvCanvasInfo>();
    const HvSize extent = size();
    // Without a window cairo has nothing to draw on (and no display to ask).
    cairo_surface_t *surface =
        d.hasWindow()
            ? cairo_xlib_surface_create(d.display, d.window, d.visualInfo.visual,
                                        d.toDevice(extent.width()), d.toDevice(extent.height()))
            : nullptr;
    // cairo hands out an error surface rather than null when it fails.
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        hvLog(Hv::LogError, "void HvWindowX::createCanvasInfo()",
              "can't create the window surface");
        return;
    }
    cairo_surface_set_device_scale(surface, d.scaleFactor, d.scaleFactor);
    d.canvasInfo->surface = surface;
}

HvPoint HvWindowX::position() const
{
    XWindowAttributes attributes;
    if (!m_impl->readAttributes(attributes))
        return {0, 0};
    return {m_impl->toLogical(attributes.x), m_impl->toLogical(attributes.y)};
}

HvPoint HvWindowX::screenPosition() const
{
    const HvWindowXImpl &d = *m_impl;
    int x = 0;
    int y = 0;
    Window child = 0;
    if (d.hasWindow())
        XTranslateCoordinates(d.display, d.window, RootWindow(d.display, d.screenNumber), 0, 0, &x,
                              &y, &child);
    return {x, y};
}

std::string HvWindowX::rootWindowProperty(const char *name) const
{
    const HvWindowXImpl &d = *m_impl;
    if (!d.display)
        return {};
    const Atom property = XInternAtom(d.display, name, True);
    if (property == None)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    std::string text;
    if (XGetWindowProperty(d.display, RootWindow(d.display, d.screenNumber), property, 0, 4096,
                           False, AnyPropertyType, &type, &format, &count, &remaining,
                           &data) == Success &&
        data && format == 8)
        text.assign(reinterpret_cast<const char *>(data), count);
    if (data)
        XFree(data);
    return text;
}

HvSize HvWindowX::size() const
{
    XWindowAttributes attributes;
    if (!m_impl->readAttributes(attributes))
        return {250, 250};
    return {m_impl->toLogical(attributes.width), m_impl->toLogical(attributes.height)};
}

void HvWindowX::setPosition(const HvPoint &position)
{
    HvWindowXImpl &d = *m_impl;
    if (!d.hasWindow())
        return;
    XMoveWindow(d.display, d.window, d.toDevicePosition(position.x()),
                d.toDevicePosition(position.y()));
    if (d.isTopLevel()) {
        d.hasPosition = true;
        d.requestedPosition = position;
        d.sendSizeHints();
    }
}

void HvWindowX::setSize(const HvSize &size)
{
    HvWindowXImpl &d = *m_impl;
    if (!d.hasWindow() || size.width() < 1 || size.height() < 1)
        return;
    const int width = d.toDeviceExtent(size.width());
    const int height = d.toDeviceExtent(size.height());
    if (d.toDevice(size.width()) > width || d.toDevice(size.height()) > height)
        hvLog(Hv::LogWarning, "void HvWindowX::setSize(const HvSize &)",
              "the window is held to " + std::to_string(width) + " x " + std::to_string(height) +
                  " device pixels; the X server takes no more than 32767 a side");
    XResizeWindow(d.display, d.window, width, height);
}

HvSize HvWindowX::heldSize(const HvSize &size) const
{
    const HvWindowXImpl &d = *m_impl;
    auto held = [&d](int value) {
        return d.toDevice(value) > d.largestDeviceExtent
                   ? std::max(1, d.toLogical(d.largestDeviceExtent))
                   : value;
    };
    return HvSize(held(size.width()), held(size.height()));
}

void HvWindowX::setBorderWidth(int width)
{
    HvWindowXImpl &d = *m_impl;
    d.borderWidth = std::clamp(d.toDevice(width), 0, 32767);
    if (d.hasWindow())
        XSetWindowBorderWidth(d.display, d.window, d.borderWidth);
}

int HvWindowX::borderWidth() const
{
    return m_impl->toLogical(m_impl->borderWidth);
}

void HvWindowX::setScaleFactor(double scaleFactor)
{
    HvWindowXImpl &d = *m_impl;
    if (!hvIsUsableScaleFactor(scaleFactor))
        return;
    const HvPoint oldPosition = position();
    const HvSize oldSize = size();
    d.scaleFactor = scaleFactor;
    if (d.ownHandle)
        d.ownHandle->scaleFactor = scaleFactor;
    setPosition(oldPosition);
    setSize(oldSize);
    resizeCanvas();
    // The limits are logical too: the device pixels they come to change.
    if (d.hasWindow() && d.isTopLevel())
        d.sendSizeHints();
}

double HvWindowX::scaleFactor() const
{
    return m_impl->scaleFactor;
}

void HvWindowX::show(bool visible)
{
    HvWindowXImpl &d = *m_impl;
    if (!d.hasWindow())
        return;
    if (visible)
        XMapRaised(d.display, d.window);
    else
        XUnmapWindow(d.display, d.window);
}

namespace {

// Whether every character is a printable one of Latin-1, which Xlib would
// send as STRING as it is.
bool isPrintableLatin1(const std::string &latin1)
{
    return std::all_of(latin1.begin(), latin1.end(), [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return (code >= 0x20 && code < 0x7F) || code >= 0xA0;
    });
}

} // namespace

// The title goes out twice: as UTF-8 in _NET_WM_NAME, which window managers
// of today show, and as WM_NAME in the ICCCM's encodings (Latin-1 when the
// title fits, compound text otherwise, "?" for what neither holds) for those
// without EWMH. The icon names follow the title. A printable Latin-1 title is
// encoded here: Xlib's conversion would first load the locale's converters,
// a millisecond at the start of every program.
void HvWindowX::setTitle(const std::string &title)
{
    HvWindowXImpl &d = *m_impl;
    if (!d.hasWindow() || title.empty())
        return;
    std::string text = hvValidUtf8(title);
    if (std::string latin1 = hvLatin1FromUtf8(text);
        hvUtf8FromLatin1(latin1) == text && isPrintableLatin1(latin1)) {
        XTextProperty property{reinterpret_cast<unsigned char *>(&latin1[0]), XA_STRING, 8,
                               latin1.size()};
        XSetWMName(d.display, d.window, &property);
        XSetWMIconName(d.display, d.window, &property);
    } else {
        char *list[] = {&text[0]};
        XTextProperty property{};
        if (Xutf8TextListToTextProperty(d.display, list, 1, XStdICCTextStyle, &property) >=
            Success) {
            XSetWMName(d.display, d.window, &property);
            XSetWMIconName(d.display, d.window, &property);
            XFree(property.value);
        }
    }
    // One round trip for the three atoms.
    char *names[] = {const_cast<char *>("UTF8_STRING"), const_cast<char *>("_NET_WM_NAME"),
                     const_cast<char *>("_NET_WM_ICON_NAME")};
    Atom atoms[3] = {};
    XInternAtoms(d.display, names, 3, False, atoms);
    for (const Atom name : {atoms[1], atoms[2]})
        XChangeProperty(d.display, d.window, name, atoms[0], 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(text.data()),
                        static_cast<int>(text.size()));
}

void HvWindowX::setBorderColor(const HvColor &color)
{
    HvWindowXImpl &d = *m_impl;
    d.borderColor = color;
    if (d.hasWindow())
        XSetWindowBorder(d.display, d.window, packedPixel(color));
}

HvColor HvWindowX::borderColor() const
{
    return m_impl->borderColor;
}

void HvWindowX::setBackgroundColor(const HvColor &color)
{
    HvWindowXImpl &d = *m_impl;
    d.background = color;
    if (d.hasWindow())
        XSetWindowBackground(d.display, d.window, packedPixel(color));
}

HvColor HvWindowX::background() const
{
    return m_impl->background;
}

void HvWindowX::update()
{
    HvWindowXImpl &d = *m_impl;
    if (!d.hasWindow())
        return;
    const HvSize extent = size();
    XEvent event{};
    event.xexpose.type = Expose;
    event.xexpose.display = d.display;
    event.xexpose.window = d.window;
    event.xexpose.send_event = 0;
    event.xexpose.x = 0;
    event.xexpose.y = 0;
    event.xexpose.width = d.toDevice(extent.width());
    event.xexpose.height = d.toDevice(extent.height());
    event.xexpose.count = 0;
    XSendEvent(d.display, d.window, True, ExposureMask, &event);
}

// A copy, not a blend: the window shows exactly the back buffer's pixels.
// A shared back buffer of the window's resolution goes by name: the server
// reads the rectangle's device pixels from it (with a fractional scale
// factor, every pixel the area touches). Any other image goes through
// cairo's Xlib surface, whose clip is not antialiased, so that with a
// fractional scale factor its edge pixels are copied rather than blended.
void HvWindowX::present(const HvImage &image, const HvRect &area)
{
    HvWindowXImpl &d = *m_impl;
    const HvCanvasInfo *source = image.getCanvasInfo();
    if (!d.hasWindow() || !d.canvasInfo || !d.canvasInfo->surface || !source || !source->surface)
        return;
    const int left = std::max(0, std::min(area.left(), area.right()));
    const int top = std::max(0, std::min(area.top(), area.bottom()));
    const HvSize extent = image.logicalSize();
    const int right = std::min(extent.width(), std::max(area.left(), area.right()));
    const int bottom = std::min(extent.height(), std::max(area.top(), area.bottom()));
    if (left >= right || top >= bottom)
        return;
    if (sharesPixels(image)) {
        const double scale = d.scaleFactor;
        const int x = static_cast<int>(std::floor(left * scale));
        const int y = static_cast<int>(std::floor(top * scale));
        const int width = std::min(image.width(), static_cast<int>(std::ceil(right * scale))) - x;
        const int height =
            std::min(image.height(), static_cast<int>(std::ceil(bottom * scale))) - y;
        if (!d.copyContext)
            d.copyContext = XCreateGC(d.display, d.window, 0, nullptr);
        d.sharedPixels->put(d.window, d.copyContext, x, y, width, height);
        XFlush(d.display);
        return;
    }
    cairo_t *context = cairo_create(d.canvasInfo->surface);
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_surface(context, source->surface, 0, 0);
    cairo_rectangle(context, left, top, right - left, bottom - top);
    cairo_clip(context);
    cairo_paint(context);
    cairo_destroy(context);
    cairo_surface_flush(d.canvasInfo->surface);
    XFlush(d.display);
}

HvImage HvWindowX::newBackBuffer(const HvSize &devicePixels)
{
    HvWindowXImpl &d = *m_impl;
    if (d.sharedPixels)
        d.sharedPixels->detach();
    HvImage shared = d.hasWindow() ? HvSharedPixels::create(d.display, d.visualInfo, devicePixels,
                                                            &d.sharedPixels)
                                   : HvImage();
    if (!shared.isNull())
        return shared;
    return HvImage(devicePixels, nullptr, HvImage::ARGB32);
}

bool HvWindowX::sharesPixels(const HvImage &image) const
{
    const HvWindowXImpl &d = *m_impl;
    return d.sharedPixels && d.sharedPixels->holds(image) && image.scaleFactor() == d.scaleFactor;
}

void HvWindowX::waitForPresent()
{
    if (m_impl->sharedPixels)
        m_impl->sharedPixels->waitUntilRead();
}

void HvWindowX::resizeCanvas()
{
    HvWindowXImpl &d = *m_impl;
    // A failed init leaves no surface to fit.
    if (!d.canvasInfo || !d.canvasInfo->surface)
        return;
    resizeCanvas(size());
}

void HvWindowX::resizeCanvas(const HvSize &extent)
{
    HvWindowXImpl &d = *m_impl;
    if (!d.canvasInfo || !d.canvasInfo->surface)
        return;
    cairo_xlib_surface_set_size(d.canvasInfo->surface, d.toDevice(extent.width()),
                                d.toDevice(extent.height()));
    cairo_surface_set_device_scale(d.canvasInfo->surface, d.scaleFactor, d.scaleFactor);
}

void HvWindowX::setFocus(bool focus)
{
    HvWindowXImpl &d = *m_impl;
    if (d.hasWindow())
        XSetInputFocus(d.display, focus ? d.window : None, RevertToParent, CurrentTime);
}

bool HvWindowX::hasFocus() const
{
    HvWindowXImpl &d = *m_impl;
    if (!d.hasWindow())
        return false;
    Window focusWindow = 0;
    int revertTo = 0;
    XGetInputFocus(d.display, &focusWindow, &revertTo);
    return focusWindow == d.window;
}

void HvWindowX::setPointerShape(int shape)
{
    HvWindowXImpl &d = *m_impl;
    if (!d.hasWindow())
        return;
    Cursor *cursor;
    if (shape == Hv::Arrow)
        cursor = &d.arrowCursor;
    else if (shape == Hv::IBeam)
        cursor = &d.beamCursor;
    else
        return;
    if (!*cursor)
        *cursor = hvThemeCursor(d.display, shape);
    XDefineCursor(d.display, d.window, *cursor);
}

HvNativeWindowHandle *HvWindowX::nativeWindowHandle() const
{
    return m_impl->ownHandle.get();
}

unsigned long HvWindowX::windowId() const
{
    return m_impl->window;
}

HvCanvasInfo *HvWindowX::getCanvasInfo() const
{
    return m_impl->canvasInfo.get();
}

void HvWindowX::freeCanvasInfo()
{
    HvCanvasInfo *info = m_impl->canvasInfo.get();
    if (!info)
        return;
    if (info->context)
        cairo_destroy(info->context);
    cairo_surface_destroy(info->surface);
    info->context = nullptr;
    info->surface = nullptr;
}

void HvWindowX::HvWindowXImpl::applyDesktopProperties()
{
    hvSetWindowClass(display, window, instanceName, className);
    hvSetWindowOwner(display, window);
    sendSizeHints();
    // The desktop announces a change of its resources (a new Xft.dpi among
    // them) by changing this property of the root window.
    XWindowAttributes root{};
    if (XGetWindowAttributes(display, RootWindow(display, screenNumber), &root))
        XSelectInput(display, RootWindow(display, screenNumber),
                     root.your_event_mask | PropertyChangeMask);
}

void HvWindowX::HvWindowXImpl::sendSizeHints()
{
    auto device = [this](const HvSize &size, int unlimited) {
        auto extent = [&](int value) {
            return value >= unlimited ? hvLargestExtent : toDevice(std::max(0, value));
        };
        return HvSize(extent(size.width()), extent(size.height()));
    };
    HvSizeHints hints;
    hints.minimum = device(minimumSize, INT_MAX);
    hints.maximum = device(maximumSize, 1000000);
    hints.hasPosition = hasPosition;
    hints.position = HvPoint(toDevice(requestedPosition.x()), toDevice(requestedPosition.y()));
    hvSetSizeHints(display, window, hints);
}

void HvWindowX::setApplicationName(const std::string &instanceName, const std::string &className)
{
    HvWindowXImpl &d = *m_impl;
    d.instanceName = instanceName;
    d.className = className;
    if (d.hasWindow() && d.isTopLevel())
        hvSetWindowClass(d.display, d.window, instanceName, className);
}

void HvWindowX::setSizeLimits(const HvSize &minimum, const HvSize &maximum)
{
    HvWindowXImpl &d = *m_impl;
    d.minimumSize = minimum;
    d.maximumSize = maximum;
    if (d.hasWindow() && d.isTopLevel())
        d.sendSizeHints();
}

void HvWindowX::setIcon(const std::vector<HvImage> &icons)
{
    HvWindowXImpl &d = *m_impl;
    if (d.hasWindow())
        hvSetWindowIcon(d.display, d.window, icons);
}

double HvWindowX::desktopScaleFactor() const
{
    const HvWindowXImpl &d = *m_impl;
    if (!d.hasWindow() || !d.isTopLevel())
        return d.scaleFactor;
    return desktopFactor(d.display, d.screenNumber, d.scaleFactor);
}

double HvWindowX::userScaleFactor()
{
    return hvScaleFromEnvironment();
}

bool HvWindowX::isWindowLost() const
{
    const HvWindowXImpl &d = *m_impl;
    return d.display && d.window && HvConnectionWatch::isWindowLost(d.display, d.window);
}

bool HvWindowX::isConnectionLost() const
{
    const HvWindowXImpl &d = *m_impl;
    return d.display && HvConnectionWatch::isConnectionLost(d.display);
}
