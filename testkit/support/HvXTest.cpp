/*
 * Acts on the server as a separate client: it injects input through XTest, waits for window states
 * by polling, and reads pixels and window names back. Requests that change something are followed
 * by XSync or by a query that waits for a reply, because Xlib otherwise only buffers them. The
 * helpers take any open display, and HvXConnection owns one for its lifetime.
 */
#include "HvXTest.h"

#include "HvWaitUntil.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace hvtest {

HvXConnection::HvXConnection(const char *displayName)
    : m_display(XOpenDisplay(displayName))
{
    // A constructor that throws gets no destructor call, so XCloseDisplay never sees a null
    // display.
    if (!m_display)
        throw std::runtime_error("can't open the test display");
}

HvXConnection::~HvXConnection()
{
    // Closing the connection also makes the server destroy the clock window.
    XCloseDisplay(m_display);
}

int HvXConnection::screen() const
{
    return DefaultScreen(m_display);
}

unsigned long HvXConnection::root() const
{
    return RootWindow(m_display, screen());
}

void HvXConnection::sync() const
{
    XSync(m_display, False);
}

unsigned long HvXConnection::serverTime()
{
    // The window is made on the first call and kept. It is never mapped, and its event mask is
    // what brings the property notify to this connection.
    if (!m_clockWindow) {
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        m_clockWindow = XCreateWindow(m_display, root(), 0, 0, 1, 1, 0, 0, InputOnly,
                                      CopyFromParent, CWEventMask, &attributes);
    }
    const Atom clock = XInternAtom(m_display, "HV_TEST_CLOCK", False);
    // Replacing the property with zero bytes still raises a PropertyNotify, even when it was empty
    // before.
    XChangeProperty(m_display, m_clockWindow, clock, XA_STRING, 8, PropModeReplace, nullptr, 0);
    XEvent event;
    // Flushes the request and blocks until the notify arrives; events of other windows stay
    // queued.
    XWindowEvent(m_display, m_clockWindow, PropertyChangeMask, &event);
    return event.xproperty.time;
}

void movePointer(Display *display, int x, int y)
{
    // Screen -1 stands for the screen the pointer is on.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
}

void pressButton(Display *display, unsigned int button)
{
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XSync(display, False);
}

void releaseButton(Display *display, unsigned int button)
{
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
}

void clickButton(Display *display, unsigned int button)
{
    pressButton(display, button);
    releaseButton(display, button);
}

void pressKey(Display *display, unsigned long keySymbol)
{
    // Only the key itself is pressed, no modifier: XK_A and XK_a share a key, so a test that wants
    // the capital holds Shift itself.
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keySymbol), True, CurrentTime);
    XSync(display, False);
}

void releaseKey(Display *display, unsigned long keySymbol)
{
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keySymbol), False, CurrentTime);
    XSync(display, False);
}

void tapKey(Display *display, unsigned long keySymbol)
{
    pressKey(display, keySymbol);
    releaseKey(display, keySymbol);
}

HvBorrowedKey::HvBorrowedKey(Display *display, unsigned long keySymbol)
    : m_display(display)
{
    // A symbol the keyboard already has ends the work here with `m_borrowed` false, so the
    // destructor leaves the map alone.
    m_keyCode = XKeysymToKeycode(display, keySymbol);
    if (m_keyCode != 0)
        return;
    int first = 0, last = 0, perCode = 0;
    XDisplayKeycodes(display, &first, &last);
    auto release = [](KeySym *symbols) { XFree(symbols); };
    std::unique_ptr<KeySym, decltype(release)> map(
        XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode),
        release);
    // The map holds `perCode` symbols for each code, starting at `first`: with first 8 and perCode
    // 7, code 10 begins at index 14. The search runs from the highest code down and takes the
    // first whose symbols are all NoSymbol.
    for (int code = last; code >= first && m_keyCode == 0; --code) {
        const KeySym *symbols = map.get() + (code - first) * perCode;
        if (std::all_of(symbols, symbols + perCode, [](KeySym s) { return s == NoSymbol; }))
            m_keyCode = code;
    }
    if (m_keyCode == 0)
        return;
    // The symbol fills both the plain and the shifted place, so a held Shift does not change it.
    KeySym symbols[2] = {keySymbol, keySymbol};
    XChangeKeyboardMapping(display, m_keyCode, 2, symbols, 1);
    XSync(display, False);
    // XKeysymToKeycode reads this connection's copy of the map.
    XMappingEvent changed{};
    // The event is made up locally so that Xlib drops its cached map now, without waiting to read
    // the server's own notify. Otherwise pressKey would still find no code for the symbol.
    changed.type = MappingNotify;
    changed.display = display;
    changed.request = MappingKeyboard;
    changed.first_keycode = m_keyCode;
    changed.count = 1;
    XRefreshKeyboardMapping(&changed);
    m_borrowed = true;
}

// Uses the display given at construction, which must still be open.
HvBorrowedKey::~HvBorrowedKey()
{
    if (!m_borrowed)
        return;
    KeySym symbols[2] = {NoSymbol, NoSymbol};
    XChangeKeyboardMapping(m_display, m_keyCode, 2, symbols, 1);
    XSync(m_display, False);
}

bool isViewable(Display *display, unsigned long window)
{
    XWindowAttributes attributes;
    // The attributes are filled only when the call succeeds, so the state is tested second.
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

bool waitForViewable(Display *display, unsigned long window)
{
    return waitUntil([&] { return isViewable(display, window); });
}

bool focusWindow(Display *display, unsigned long window)
{
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    // The request is sent once and only the query repeats, until the server names this very
    // window; focus on a child of it does not count.
    return waitUntil([&] {
        Window focus = 0;
        int revertTo = 0;
        XGetInputFocus(display, &focus, &revertTo);
        return focus == window;
    });
}

std::vector<uint32_t> readRegion(Display *display, unsigned long window, int x, int y, int width,
                                 int height)
{
    // XDestroyImage is a macro, so a lambda wraps it as the deleter.
    auto destroy = [](XImage *image) { XDestroyImage(image); };
    std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap), destroy);
    if (!image)
        throw std::runtime_error("XGetImage failed");
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        // The pixel at (column, row) lands at row * width + column: in a region 3 wide, column 1
        // of row 2 is value 7.
        for (int column = 0; column < width; ++column)
            pixels.push_back(static_cast<uint32_t>(XGetPixel(image.get(), column, row)));
    }
    return pixels;
}

namespace {

// The window itself is tested before its children, so a parent wins over a descendant with the
// same title. Both the name and the child list are Xlib allocations and are freed before
// returning; a window without children gives a null list.
Window findBelow(Display *display, Window window, const std::string &title)
{
    char *name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const bool match = title == name;
        XFree(name);
        if (match)
            return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = findBelow(display, children[i], title);
    if (children)
        XFree(children);
    return found;
}

} // namespace

unsigned long findWindowByTitle(Display *display, const std::string &title)
{
    return findBelow(display, DefaultRootWindow(display), title);
}

uint32_t readPixel(Display *display, unsigned long window, int x, int y)
{
    return readRegion(display, window, x, y, 1, 1).front();
}

} // namespace hvtest
