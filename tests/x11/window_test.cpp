#include "Hv.h"
#include "HvCanvasInfo.h"
#include "HvEvent.h"
#include "HvEventSourceX.h"
#include "HvNativeWindowHandle.h"
#include "HvWindowX.h"

#include "support/HvScopedEnvironment.h"
#include "support/HvTestDisplay.h"
#include "support/HvWaitUntil.h"
#include "support/HvXTest.h"

#include <gtest/gtest.h>

#include <cairo-xlib.h>
#include <cairo.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using hvtest::HvXConnection;

namespace {

// Sends the requests the window has queued; the toolkit itself leaves that
// to the event source's next poll.
void flush(const HvWindowX &window)
{
    XSync(window.nativeWindowHandle()->display, False);
}

XWindowAttributes attributesOf(const HvXConnection &observer, const HvWindowX &window)
{
    flush(window);
    XWindowAttributes attributes{};
    XGetWindowAttributes(observer.display(), window.windowId(), &attributes);
    return attributes;
}

HvNativeWindowHandle scaledTopLevel(double scaleFactor)
{
    HvNativeWindowHandle handle;
    handle.scaleFactor = scaleFactor;
    return handle;
}

} // namespace

TEST(WindowX, NewWindowIsAnUnmappedDepth32TrueColorWindowOf250LogicalUnits)
{
    struct Case
    {
        double scaleFactor;
        int devicePixels;
    };
    for (const Case c : {Case{1.0, 250}, Case{2.0, 500}}) {
        SCOPED_TRACE(c.scaleFactor);
        const HvNativeWindowHandle parent = scaledTopLevel(c.scaleFactor);
        HvWindowX window(&parent);
        ASSERT_TRUE(window.init());
        HvXConnection observer;
        const XWindowAttributes attributes = attributesOf(observer, window);
        EXPECT_EQ(attributes.depth, 32);
        EXPECT_EQ(attributes.visual->c_class, TrueColor);
        EXPECT_EQ(attributes.x, 0);
        EXPECT_EQ(attributes.y, 0);
        EXPECT_EQ(attributes.width, c.devicePixels);
        EXPECT_EQ(attributes.height, c.devicePixels);
        EXPECT_EQ(attributes.map_state, IsUnmapped);
        EXPECT_EQ(attributes.root, observer.root());
        EXPECT_EQ(window.size(), HvSize(250, 250));
        EXPECT_EQ(window.position(), HvPoint(0, 0));

        const HvNativeWindowHandle *own = window.nativeWindowHandle();
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own->display, nullptr);
        EXPECT_EQ(own->window, window.windowId());
        EXPECT_EQ(own->scaleFactor, c.scaleFactor);

        cairo_surface_t *surface = window.getCanvasInfo()->surface;
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(cairo_xlib_surface_get_drawable(surface), window.windowId());
        EXPECT_EQ(cairo_xlib_surface_get_width(surface), c.devicePixels);
        double scaleX = 0, scaleY = 0;
        cairo_surface_get_device_scale(surface, &scaleX, &scaleY);
        EXPECT_EQ(scaleX, c.scaleFactor);
        EXPECT_EQ(scaleY, c.scaleFactor);
        EXPECT_EQ(window.getCanvasInfo()->context, nullptr);
    }
}

TEST(WindowX, SetScaleFactorKeepsTheLogicalGeometryAndScalesTheDeviceGeometry)
{
    HvWindowX window;
    ASSERT_TRUE(window.init());
    window.setSize(HvSize(300, 200));
    window.setPosition(HvPoint(10, 20));
    window.setScaleFactor(2.0);

    HvXConnection observer;
    const XWindowAttributes attributes = attributesOf(observer, window);
    EXPECT_EQ(attributes.x, 20);
    EXPECT_EQ(attributes.y, 40);
    EXPECT_EQ(attributes.width, 600);
    EXPECT_EQ(attributes.height, 400);
    EXPECT_EQ(window.position(), HvPoint(10, 20));
    EXPECT_EQ(window.size(), HvSize(300, 200));
    EXPECT_EQ(window.scaleFactor(), 2.0);
    EXPECT_EQ(window.nativeWindowHandle()->scaleFactor, 2.0);

    cairo_surface_t *surface = window.getCanvasInfo()->surface;
    EXPECT_EQ(cairo_xlib_surface_get_width(surface), 600);
    EXPECT_EQ(cairo_xlib_surface_get_height(surface), 400);
    double scaleX = 0, scaleY = 0;
    cairo_surface_get_device_scale(surface, &scaleX, &scaleY);
    EXPECT_EQ(scaleX, 2.0);
    EXPECT_EQ(scaleY, 2.0);
}

// Zero, negative and non-finite factors would give sizes that the server
// refuses with an error that ends the program. They are ignored, and a parent
// handle that carries one counts as scale 1.
TEST(WindowX, UnusableScaleFactorsAreIgnored)
{
    for (const double unusable : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(unusable);
        const HvNativeWindowHandle parent = scaledTopLevel(unusable);
        HvWindowX window(&parent);
        EXPECT_EQ(window.scaleFactor(), 1.0);
        ASSERT_TRUE(window.init());
        EXPECT_EQ(window.nativeWindowHandle()->scaleFactor, 1.0);
        HvXConnection observer;
        EXPECT_EQ(attributesOf(observer, window).width, 250);

        window.setScaleFactor(2.0);
        window.setScaleFactor(unusable);
        EXPECT_EQ(window.scaleFactor(), 2.0);
        EXPECT_EQ(window.nativeWindowHandle()->scaleFactor, 2.0);
        EXPECT_EQ(attributesOf(observer, window).width, 500);
        EXPECT_EQ(window.size(), HvSize(250, 250));
    }
}

TEST(WindowX, SetSizeIgnoresSizesBelowOnePixel)
{
    HvWindowX window;
    ASSERT_TRUE(window.init());
    window.setSize(HvSize(120, 80));
    for (const HvSize size : {HvSize(0, 50), HvSize(50, 0), HvSize(-5, 50), HvSize(0, 0)}) {
        window.setSize(size);
        EXPECT_EQ(window.size(), HvSize(120, 80)) << size.width() << " x " << size.height();
    }
    // setSize leaves the surface alone; resizeCanvas fits it.
    cairo_surface_t *surface = window.getCanvasInfo()->surface;
    EXPECT_EQ(cairo_xlib_surface_get_width(surface), 250);
    window.resizeCanvas();
    EXPECT_EQ(cairo_xlib_surface_get_width(surface), 120);
    EXPECT_EQ(cairo_xlib_surface_get_height(surface), 80);
}

// A logical size can come to less than one device pixel at a scale below 1
// (a 1 x 1 window at 0.5 would be 0 x 0), and the server refuses that with an
// error that ends the program. Such a width or height is sent as one device
// pixel, at creation and on resizing.
TEST(WindowX, ExtentsBelowOneDevicePixelAreSentAsOne)
{
    struct Case
    {
        double scaleFactor;
        HvSize size;
        int deviceWidth, deviceHeight;
    };
    for (const Case c : {Case{0.5, HvSize(1, 1), 1, 1}, Case{0.25, HvSize(3, 8), 1, 2}}) {
        SCOPED_TRACE(c.scaleFactor);
        const HvNativeWindowHandle parent = scaledTopLevel(c.scaleFactor);
        HvWindowX window(&parent);
        ASSERT_TRUE(window.init());
        window.setSize(c.size);
        HvXConnection observer;
        const XWindowAttributes attributes = attributesOf(observer, window);
        EXPECT_EQ(attributes.width, c.deviceWidth);
        EXPECT_EQ(attributes.height, c.deviceHeight);
    }
    const HvNativeWindowHandle tiny = scaledTopLevel(0.001);
    HvWindowX window(&tiny);
    ASSERT_TRUE(window.init());
    HvXConnection observer;
    EXPECT_EQ(attributesOf(observer, window).width, 1);
    EXPECT_EQ(window.size(), HvSize(1000, 1000));
    // Past the range of int the logical size stays at its end.
    const HvNativeWindowHandle vanishing = scaledTopLevel(1e-300);
    HvWindowX tiniest(&vanishing);
    ASSERT_TRUE(tiniest.init());
    EXPECT_EQ(attributesOf(observer, tiniest).width, 1);
    EXPECT_EQ(tiniest.size(), HvSize(INT_MAX, INT_MAX));
}

// Sides the server refuses (beyond 32767, or 0 in 16 bits) would end the
// program with an X error, and larger ones would wrap: they are held to
// 32767 device pixels, with one warning line each time.
TEST(WindowX, DeviceSizeIsHeldToWhatTheServerTakes)
{
    struct Case
    {
        double scaleFactor;
        HvSize size;
        int deviceWidth;
        int deviceHeight;
        HvSize held;
    };
    const Case cases[] = {
        {1.0, HvSize(65536, 100), 32767, 100, HvSize(32767, 100)},
        {1.0, HvSize(40000, 40000), 32767, 32767, HvSize(32767, 32767)},
        {1.0, HvSize(1000000, 50), 32767, 50, HvSize(32767, 50)},
        {2.0, HvSize(20000, 300), 32767, 600, HvSize(16383, 300)},
        {1.0, HvSize(32767, 32767), 32767, 32767, HvSize(32767, 32767)},
    };
    HvXConnection observer;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.size.width() << " x " << c.size.height() << " at " << c.scaleFactor);
        const HvNativeWindowHandle parent = scaledTopLevel(c.scaleFactor);
        HvWindowX window(&parent);
        ASSERT_TRUE(window.init());
        testing::internal::CaptureStderr();
        window.setSize(c.size);
        const XWindowAttributes attributes = attributesOf(observer, window);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(attributes.width, c.deviceWidth);
        EXPECT_EQ(attributes.height, c.deviceHeight);
        EXPECT_EQ(window.heldSize(c.size), c.held);
        const bool cut = c.held != c.size;
        EXPECT_EQ(log.empty(), !cut) << log;
        if (cut) {
            EXPECT_EQ(log, "[Warning] void HvWindowX::setSize(const HvSize &): the window is held "
                           "to " +
                               std::to_string(c.deviceWidth) + " x " +
                               std::to_string(c.deviceHeight) +
                               " device pixels; the X server takes no more than 32767 a side\n");
        }
    }
    // A scale factor that takes the device size past the limit: held too.
    HvWindowX window;
    ASSERT_TRUE(window.init());
    window.setSize(HvSize(630, 400));
    testing::internal::CaptureStderr();
    window.setScaleFactor(60.0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(attributesOf(observer, window).width, 32767);
    EXPECT_EQ(attributesOf(observer, window).height, 24000);
}

TEST(WindowX, EmptyTitleLeavesThePreviousTitle)
{
    HvWindowX window;
    ASSERT_TRUE(window.init());
    HvXConnection observer;
    auto title = [&] {
        flush(window);
        char *name = nullptr;
        XFetchName(observer.display(), window.windowId(), &name);
        std::string text = name ? name : "(none)";
        XFree(name);
        return text;
    };
    window.setTitle("");
    EXPECT_EQ(title(), "(none)");
    window.setTitle("Halvane");
    EXPECT_EQ(title(), "Halvane");
    window.setTitle("");
    EXPECT_EQ(title(), "Halvane");
}

// Window managers of today read the UTF-8 names; those without EWMH read
// WM_NAME, Latin-1 where the title fits in it and compound text where it does
// not. Bytes that are not UTF-8 are Latin-1
// characters, as in drawn text.
TEST(WindowX, TitlesGoOutAsUtf8AndAsLatin1ForOlderWindowManagers)
{
    HvWindowX window;
    ASSERT_TRUE(window.init());
    HvXConnection observer;
    Display *display = observer.display();
    auto property = [&](const char *name, const char *type) {
        flush(window);
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char *data = nullptr;
        XGetWindowProperty(display, window.windowId(), XInternAtom(display, name, False), 0, 1024,
                           False, AnyPropertyType, &actualType, &format, &count, &remaining, &data);
        std::string value = data ? std::string(reinterpret_cast<char *>(data), count) : "";
        XFree(data);
        EXPECT_EQ(actualType, XInternAtom(display, type, False)) << name;
        return value;
    };
    struct Case
    {
        std::string title, utf8, wmName;
        const char *wmType;
    } cases[] = {
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xFC\xDF"
         "e",
         "STRING"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC", "", "COMPOUND_TEXT"},
        {"Caf\xE9", "Caf\xC3\xA9", "Caf\xE9", "STRING"},
        {"\xC2\xA0~ \xC3\xBF", "\xC2\xA0~ \xC3\xBF", "\xA0~ \xFF", "STRING"},
        // Control characters stay what they are.
        {"a\tb\x1B", "a\tb\x1B", "a\tb\x1B", "STRING"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.utf8);
        window.setTitle(c.title);
        EXPECT_EQ(property("_NET_WM_NAME", "UTF8_STRING"), c.utf8);
        EXPECT_EQ(property("_NET_WM_ICON_NAME", "UTF8_STRING"), c.utf8);
        const std::string wmName = property("WM_NAME", c.wmType);
        EXPECT_EQ(property("WM_ICON_NAME", c.wmType), wmName);
        if (!c.wmName.empty()) {
            EXPECT_EQ(wmName, c.wmName);
        }
    }
}

TEST(WindowX, ShowMapsAndUnmapsTheWindow)
{
    HvWindowX window;
    ASSERT_TRUE(window.init());
    HvXConnection observer;
    for (int round = 0; round < 2; ++round) {
        window.show(true);
        flush(window);
        EXPECT_TRUE(hvtest::waitForViewable(observer.display(), window.windowId()));
        window.show(false);
        EXPECT_EQ(attributesOf(observer, window).map_state, IsUnmapped);
    }
}

TEST(WindowX, BorderWidthIsStoredInDevicePixels)
{
    const HvNativeWindowHandle parent = scaledTopLevel(1.5);
    HvWindowX window(&parent);
    // Before init the width is only stored; init creates the window with it.
    window.setBorderWidth(3);
    EXPECT_EQ(window.borderWidth(), 2);
    ASSERT_TRUE(window.init());
    HvXConnection observer;
    EXPECT_EQ(attributesOf(observer, window).border_width, 4);

    window.setBorderWidth(6);
    EXPECT_EQ(window.borderWidth(), 6);
    EXPECT_EQ(attributesOf(observer, window).border_width, 9);
}

TEST(WindowX, WindowManagerProtocolsHoldDeleteWindow)
{
    HvWindowX window;
    ASSERT_TRUE(window.init());
    HvXConnection observer;
    flush(window);
    Atom *protocols = nullptr;
    int count = 0;
    ASSERT_TRUE(XGetWMProtocols(observer.display(), window.windowId(), &protocols, &count));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(protocols[0], XInternAtom(observer.display(), "WM_DELETE_WINDOW", False));
    XFree(protocols);
}

// On a server where no client has interned WM_DELETE_WINDOW yet the window
// interns it itself, so the protocol is registered with a real atom.
TEST(WindowX, DeleteWindowProtocolIsRegisteredOnAFreshServer)
{
    hvtest::HvFreshServer server;
    HvXConnection observer(server.name().c_str());
    ASSERT_EQ(XInternAtom(observer.display(), "WM_DELETE_WINDOW", True), None);

    hvtest::HvScopedEnvironment display("DISPLAY", server.name().c_str());
    HvWindowX window;
    ASSERT_TRUE(window.init());
    flush(window);
    const Atom deleteWindow = XInternAtom(observer.display(), "WM_DELETE_WINDOW", True);
    ASSERT_NE(deleteWindow, None);
    Atom *protocols = nullptr;
    int count = 0;
    ASSERT_TRUE(XGetWMProtocols(observer.display(), window.windowId(), &protocols, &count));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(protocols[0], deleteWindow);
    XFree(protocols);

    // The event source finds the atom that init interned and turns the
    // window manager's request into a close.
    HvEventSourceX source;
    source.setDisplay(window.nativeWindowHandle()->display);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window.windowId();
    request.xclient.message_type = XInternAtom(observer.display(), "WM_PROTOCOLS", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = static_cast<long>(deleteWindow);
    XSendEvent(observer.display(), window.windowId(), False, NoEventMask, &request);
    observer.sync();
    bool closed = false;
    EXPECT_TRUE(hvtest::waitUntil([&] {
        for (const auto &event : source.getEvents())
            closed = closed || event->type() == HvEvent::Close;
        return closed;
    }));
}

TEST(WindowX, SetFocusMovesTheInputFocus)
{
    HvWindowX window;
    ASSERT_TRUE(window.init());
    HvXConnection observer;
    window.show(true);
    flush(window);
    ASSERT_TRUE(hvtest::waitForViewable(observer.display(), window.windowId()));
    auto observedFocus = [&] {
        flush(window);
        Window focus = 0;
        int revertTo = 0;
        XGetInputFocus(observer.display(), &focus, &revertTo);
        return focus;
    };

    window.setFocus(true);
    EXPECT_EQ(observedFocus(), window.windowId());
    EXPECT_TRUE(window.hasFocus());
    window.setFocus(false);
    EXPECT_EQ(observedFocus(), static_cast<Window>(None));
    EXPECT_FALSE(window.hasFocus());
}

// No core request reads a window's cursor back; XTest compares it with a
// given cursor id (None while the window has no cursor of its own). What is
// observable: shapes 1 and 6 each create a cursor (the id the window's
// connection handed out last) the first time and define it, and define the
// same one again later; other shapes send no request at all. The font
// cursor's glyph itself is not observable here.
TEST(WindowX, PointerShapesOneAndSixDefineACursorAndOthersChangeNothing)
{
    HvWindowX window;
    ASSERT_TRUE(window.init());
    Display *display = window.nativeWindowHandle()->display;
    HvXConnection observer;
    auto windowCursorIs = [&](XID cursor) {
        flush(window);
        return XTestCompareCursorWithWindow(observer.display(), window.windowId(), cursor);
    };
    // Xlib keeps the next id ready, taken right after the last one it gave
    // out; the flush in windowCursorIs makes it ready again.
    auto lastCreatedId = [&] { return XAllocID(display) - 1; };

    EXPECT_TRUE(windowCursorIs(None));
    window.setPointerShape(Hv::Arrow);
    const XID arrow = lastCreatedId();
    EXPECT_FALSE(windowCursorIs(None));
    EXPECT_TRUE(windowCursorIs(arrow));

    window.setPointerShape(Hv::IBeam);
    const XID beam = lastCreatedId();
    EXPECT_NE(beam, arrow);
    EXPECT_TRUE(windowCursorIs(beam));

    for (int shape : {0, 2, 7, -1}) {
        const unsigned long nextRequest = XNextRequest(display);
        window.setPointerShape(shape);
        EXPECT_EQ(XNextRequest(display), nextRequest) << "shape " << shape << " sent a request";
        EXPECT_TRUE(windowCursorIs(beam)) << "shape " << shape;
    }

    // Back to the arrow: its first cursor, and no new one on the server.
    const unsigned long nextRequest = XNextRequest(display);
    window.setPointerShape(Hv::Arrow);
    EXPECT_EQ(XNextRequest(display), nextRequest + 1) << "more than the definition was sent";
    EXPECT_TRUE(windowCursorIs(arrow));
}

TEST(WindowX, EmbeddedWindowIsAChildOfTheForeignWindowAndLeavesTheDisplayOpen)
{
    HvXConnection lender;
    const Window foreign =
        XCreateSimpleWindow(lender.display(), lender.root(), 0, 0, 400, 300, 0, 0, 0);
    HvNativeWindowHandle parent(lender.display(), lender.screen(), foreign);
    parent.scaleFactor = 2.0;
    HvXConnection observer;
    {
        HvWindowX window(parent);
        ASSERT_TRUE(window.init());
        EXPECT_EQ(window.nativeWindowHandle()->display, lender.display());
        EXPECT_EQ(window.nativeWindowHandle()->screenNumber, lender.screen());
        EXPECT_EQ(window.nativeWindowHandle()->scaleFactor, 2.0);
        lender.sync();
        Window root = 0, parentOfWindow = 0, *children = nullptr;
        unsigned int count = 0;
        XQueryTree(observer.display(), window.windowId(), &root, &parentOfWindow, &children,
                   &count);
        XFree(children);
        EXPECT_EQ(parentOfWindow, foreign);
        EXPECT_EQ(attributesOf(observer, window).width, 500);
        // The cursor goes with the window, not with the lent connection.
        window.setPointerShape(Hv::IBeam);
    }
    // The lent connection still works, and the window is gone from it.
    lender.sync();
    Window root = 0, parentOfForeign = 0, *children = nullptr;
    unsigned int count = 5;
    ASSERT_TRUE(XQueryTree(lender.display(), foreign, &root, &parentOfForeign, &children, &count));
    XFree(children);
    EXPECT_EQ(count, 0u);
    XDestroyWindow(lender.display(), foreign);
}

// Without a server the window reports once and then behaves as an empty
// window: every server operation is skipped, setters still store.
TEST(WindowX, InitWithoutADisplayReportsAndLeavesASafeEmptyWindow)
{
    hvtest::HvScopedEnvironment noDisplay("DISPLAY", nullptr);
    HvWindowX window;
    EXPECT_EQ(window.size(), HvSize(250, 250));
    EXPECT_EQ(window.position(), HvPoint(0, 0));

    testing::internal::CaptureStderr();
    EXPECT_FALSE(window.init());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Error] bool HvWindowX::init(): can't open display\n");

    EXPECT_EQ(window.nativeWindowHandle(), nullptr);
    EXPECT_EQ(window.getCanvasInfo(), nullptr);
    EXPECT_EQ(window.windowId(), 0u);
    window.show(true);
    window.setTitle("t");
    window.setPosition(HvPoint(5, 5));
    window.setSize(HvSize(10, 10));
    window.setFocus(true);
    window.setPointerShape(Hv::Arrow);
    window.update();
    window.resizeCanvas();
    window.freeCanvasInfo();
    window.setScaleFactor(2.0);
    EXPECT_EQ(window.scaleFactor(), 2.0);
    EXPECT_FALSE(window.hasFocus());
    EXPECT_EQ(window.size(), HvSize(250, 250));
    EXPECT_EQ(window.position(), HvPoint(0, 0));
    window.setBorderWidth(3);
    EXPECT_EQ(window.borderWidth(), 3);
    window.setBorderColor(HvColor(1, 2, 3));
    EXPECT_EQ(window.borderColor(), HvColor(1, 2, 3));
    window.setBackgroundColor(HvColor(4, 5, 6, 7));
    EXPECT_EQ(window.background(), HvColor(4, 5, 6, 7));
}

// Without the Composite extension the server offers no 32-bit visual.
TEST(WindowX, InitWithoutA32BitVisualReportsAndCreatesNoWindow)
{
    hvtest::HvFreshServer server({"-extension", "Composite"});
    hvtest::HvScopedEnvironment display("DISPLAY", server.name().c_str());
    HvWindowX window;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(window.init());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Error] bool HvWindowX::init(): visual info was not found\n");
    EXPECT_EQ(window.nativeWindowHandle(), nullptr);
    EXPECT_EQ(window.getCanvasInfo(), nullptr);
    EXPECT_EQ(window.windowId(), 0u);

    HvXConnection observer(server.name().c_str());
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 5;
    ASSERT_TRUE(XQueryTree(observer.display(), observer.root(), &root, &parent, &children, &count));
    XFree(children);
    EXPECT_EQ(count, 0u);
}

// The background shows in the window's contents once the server clears it;
// the border shows on the root window around it (the window sits at (0, 0),
// so the root's top left 4 x 4 pixels are border). Both are packed as
// alpha << 24 | red << 16 | green << 8 | blue.
TEST(WindowX, BorderAndBackgroundColoursReachTheServerAsPackedPixels)
{
    HvWindowX window;
    window.setBorderWidth(4);
    ASSERT_TRUE(window.init());
    EXPECT_EQ(window.background(), HvColor(255, 255, 255, 255));
    EXPECT_EQ(window.borderColor(), HvColor(255, 255, 255, 255));
    HvXConnection observer;
    window.show(true);
    flush(window);
    ASSERT_TRUE(hvtest::waitForViewable(observer.display(), window.windowId()));
    // The root shows the border once the server has composited the window.
    auto borderSettlesTo = [&](uint32_t rgb) {
        std::vector<uint32_t> pixels;
        hvtest::waitUntil([&] {
            pixels = hvtest::readRegion(observer.display(), observer.root(), 0, 0, 4, 4);
            for (uint32_t &pixel : pixels)
                pixel &= 0xFFFFFF;
            return pixels == std::vector<uint32_t>(16, rgb);
        });
        return pixels;
    };
    EXPECT_EQ(hvtest::readPixel(observer.display(), window.windowId(), 10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(borderSettlesTo(0xFFFFFF), std::vector<uint32_t>(16, 0xFFFFFF));

    window.setBackgroundColor(HvColor(10, 20, 30, 255));
    window.setBorderColor(HvColor(200, 100, 50, 255));
    EXPECT_EQ(window.background(), HvColor(10, 20, 30, 255));
    EXPECT_EQ(window.borderColor(), HvColor(200, 100, 50, 255));
    flush(window);
    XClearWindow(observer.display(), window.windowId());
    EXPECT_EQ(hvtest::readPixel(observer.display(), window.windowId(), 10, 10), 0xFF0A141Eu);
    EXPECT_EQ(borderSettlesTo(0xC86432), std::vector<uint32_t>(16, 0xC86432));

    // A component above 255 counts as 255 and leaves its neighbours alone.
    window.setBackgroundColor(HvColor(300, 0, 256, 255));
    flush(window);
    XClearWindow(observer.display(), window.windowId());
    EXPECT_EQ(hvtest::readPixel(observer.display(), window.windowId(), 10, 10), 0xFFFF00FFu);
}
