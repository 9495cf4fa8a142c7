#include "HvImage.h"
#include "HvMain.h"
#include "HvNativeWindowHandle.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"
#include "HvWindowX.h"
#include "x11/HvDesktopScale.h"

#include "Hv.h"
#include "support/HvChildProcess.h"
#include "support/HvCursorImage.h"
#include "support/HvScopedEnvironment.h"
#include "support/HvSpyWidget.h"
#include "support/HvTestDisplay.h"
#include "support/HvTestWindow.h"
#include "support/HvWaitUntil.h"
#include "support/HvXTest.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// The window among other clients of a desktop: a real window manager
// (openbox) on an X server of these tests' own, a second client that reads
// the window's properties and acts on it, and the application's answers.

using hvtest::HvChildProcess;
using hvtest::HvFreshServer;
using hvtest::HvScopedEnvironment;
using hvtest::HvTestWindow;

namespace {

// The server and its window manager, shared by the tests of this file.
struct Desktop
{
    HvFreshServer server;
    std::unique_ptr<HvChildProcess> windowManager;
};
Desktop *desktop = nullptr;

std::vector<long> cardinals(Display *display, Window window, const char *name, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *value = nullptr;
    std::vector<long> result;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, LONG_MAX / 4,
                           False, type, &actualType, &format, &count, &remaining,
                           &value) == Success &&
        value && actualType == type && format == 32) {
        const long *longs = reinterpret_cast<const long *>(value);
        result.assign(longs, longs + count);
    }
    XFree(value);
    return result;
}

std::string text(Display *display, Window window, Atom property)
{
    XTextProperty value{};
    std::string result;
    if (XGetTextProperty(display, window, &value, property) && value.value)
        result.assign(reinterpret_cast<const char *>(value.value), value.nitems);
    XFree(value.value);
    return result;
}

// What a pager or a task bar asks of the window manager, as EWMH words it.
void askWindowManager(Display *display, Window window, const char *message, std::vector<long> words)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, message, False);
    event.xclient.format = 32;
    for (std::size_t i = 0; i < words.size() && i < 5; ++i)
        event.xclient.data.l[i] = words[i];
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
}

HvSize windowSize(Display *display, Window window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    return HvSize(attributes.width, attributes.height);
}

void setResources(Display *display, const char *resources)
{
    if (resources)
        XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char *>(resources),
                        static_cast<int>(std::string(resources).size()));
    else
        XDeleteProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER);
    XSync(display, False);
}

class DesktopTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        desktop = new Desktop;
        HvScopedEnvironment onDesktop("DISPLAY", desktop->server.name().c_str());
        desktop->windowManager =
            std::make_unique<HvChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"},
                                             HvChildProcess::Options{HvChildProcess::Discarded});
        // openbox is ready once it manages a window: it lists it among its
        // clients. (It names itself on the root window before that.)
        hvtest::HvXConnection observer;
        Display *display = observer.display();
        const Window probe = XCreateSimpleWindow(display, observer.root(), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(display, probe);
        const bool running = hvtest::waitUntil(
            [&] {
                const std::vector<long> clients =
                    cardinals(display, observer.root(), "_NET_CLIENT_LIST", XA_WINDOW);
                return std::find(clients.begin(), clients.end(), static_cast<long>(probe)) !=
                       clients.end();
            },
            std::chrono::seconds(10));
        XDestroyWindow(display, probe);
        observer.sync();
        if (!running) {
            delete desktop;
            desktop = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete desktop;
        desktop = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(desktop, nullptr) << "openbox did not start (is the openbox package installed?)";
    }
    void TearDown() override
    {
        if (desktop)
            setResources(hvtest::HvXConnection().display(), nullptr);
    }

    // Every connection of the test, the application's too, goes to the
    // desktop's server.
    HvScopedEnvironment m_display{"DISPLAY", desktop ? desktop->server.name().c_str() : ":0"};
    HvScopedEnvironment m_noOverride{"HALVANE_SCALE", nullptr};
    std::unique_ptr<HvTestWindow> window =
        desktop ? std::make_unique<HvTestWindow>(HvSize(200, 150)) : nullptr;
};

TEST_F(DesktopTest, WindowTellsTheDesktopWhoMadeItAndWhatItIs)
{
    Display *display = window->display();
    const Window id = window->windowId();
    const std::string program = program_invocation_short_name;
    const std::string programClass = char(std::toupper(program[0])) + program.substr(1);

    struct Names
    {
        const char *name;
        const char *className;
        const char *instanceShown;
        const char *classShown;
    };
    // The first row is the window as it was made.
    for (const Names &names :
         {Names{nullptr, nullptr, program.c_str(), programClass.c_str()},
          Names{"notes", "", "notes", "Notes"}, Names{"notes", "NoteTaker", "notes", "NoteTaker"},
          Names{"", "", program.c_str(), programClass.c_str()}}) {
        if (names.name) {
            window->app.setApplicationName(names.name);
            window->app.setApplicationClassName(names.className);
        }
        XSync(window->window()->nativeWindowHandle()->display, False);
        XClassHint hint{};
        ASSERT_TRUE(XGetClassHint(display, id, &hint));
        EXPECT_STREQ(hint.res_name, names.instanceShown);
        EXPECT_STREQ(hint.res_class, names.classShown);
        EXPECT_EQ(window->app.applicationName(), names.instanceShown);
        EXPECT_EQ(window->app.applicationClassName(), names.classShown);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }

    EXPECT_EQ(cardinals(display, id, "_NET_WM_PID", XA_CARDINAL), std::vector<long>{getpid()});
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    EXPECT_EQ(text(display, id, XA_WM_CLIENT_MACHINE), host);
    EXPECT_EQ(cardinals(display, id, "_NET_WM_WINDOW_TYPE", XA_ATOM),
              std::vector<long>{
                  static_cast<long>(XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", False))});

    // The close protocol is still the one registered.
    Atom *protocols = nullptr;
    int count = 0;
    ASSERT_TRUE(XGetWMProtocols(display, id, &protocols, &count));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(protocols[0], XInternAtom(display, "WM_DELETE_WINDOW", False));
    XFree(protocols);
}

// Pixels go out as 0xAARRGGBB without premultiplied colour; a null image
// is left out, and no image at all takes the icon away.
TEST_F(DesktopTest, WindowIconCarriesEveryImageUnpremultiplied)
{
    Display *display = window->display();
    // Half-transparent red, premultiplied as cairo keeps it, then opaque
    // blue.
    const uint32_t pixels[2] = {0x80800000, 0xFF0000FF};
    const HvImage small(2, 1, reinterpret_cast<const unsigned char *>(pixels), HvImage::ARGB32);
    HvImage large(HvSize(16, 8), nullptr, HvImage::ARGB32);
    large.fill(HvColor(0, 255, 0, 255));

    window->top->setWindowIcon({small, HvImage(), large});
    window->observer.sync();
    XSync(window->window()->nativeWindowHandle()->display, False);
    const std::vector<long> icon =
        cardinals(display, window->windowId(), "_NET_WM_ICON", XA_CARDINAL);
    ASSERT_EQ(icon.size(), 2u + 2 + 2 + 16 * 8);
    EXPECT_EQ(icon[0], 2);
    EXPECT_EQ(icon[1], 1);
    EXPECT_EQ(static_cast<uint32_t>(icon[2]), 0x80FF0000u);
    EXPECT_EQ(static_cast<uint32_t>(icon[3]), 0xFF0000FFu);
    EXPECT_EQ(icon[4], 16);
    EXPECT_EQ(icon[5], 8);
    EXPECT_EQ(static_cast<uint32_t>(icon[6]), 0xFF00FF00u);

    window->top->setWindowIcon(std::vector<HvImage>{});
    XSync(window->window()->nativeWindowHandle()->display, False);
    EXPECT_TRUE(cardinals(display, window->windowId(), "_NET_WM_ICON", XA_CARDINAL).empty());
}

// The limits reach WM_NORMAL_HINTS in device pixels, and the window manager
// holds a resize asked of it (as a pager asks) to them.
TEST_F(DesktopTest, WindowManagerKeepsTheWindowWithinTheTopLevelWidgetsLimits)
{
    Display *display = window->display();
    const Window id = window->windowId();
    HvWidget *top = window->top;
    top->setMinimumSize(HvSize(150, 120));
    top->setMaximumWidth(400);
    ASSERT_TRUE(window->show());

    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(display, id, &hints, &supplied));
    EXPECT_EQ(hints.flags & (PMinSize | PMaxSize), PMinSize | PMaxSize);
    EXPECT_EQ(HvSize(hints.min_width, hints.min_height), HvSize(150, 120));
    EXPECT_EQ(HvSize(hints.max_width, hints.max_height), HvSize(400, 32767));

    const long sizeFromPager = 1 << 10 | 1 << 11 | 2 << 12;
    askWindowManager(display, id, "_NET_MOVERESIZE_WINDOW", {sizeFromPager, 0, 0, 50, 40});
    EXPECT_TRUE(window->runUntil([&] { return windowSize(display, id) == HvSize(150, 120); }))
        << "the window manager gave " << windowSize(display, id).width() << " x "
        << windowSize(display, id).height();
    EXPECT_TRUE(window->runUntil([&] { return top->size() == HvSize(150, 120); }));

    askWindowManager(display, id, "_NET_MOVERESIZE_WINDOW", {sizeFromPager, 0, 0, 900, 300});
    EXPECT_TRUE(window->runUntil([&] { return windowSize(display, id) == HvSize(400, 300); }));

    // At scale 2 the same logical limits are twice the pixels.
    top->setScaleFactor(2.0);
    XSync(window->window()->nativeWindowHandle()->display, False);
    ASSERT_TRUE(XGetWMNormalHints(display, id, &hints, &supplied));
    EXPECT_EQ(HvSize(hints.min_width, hints.min_height), HvSize(300, 240));
    EXPECT_EQ(hints.max_width, 800);
}

// A position the program sets is a user position: the window manager puts
// the frame there instead of placing the window itself.
TEST_F(DesktopTest, WindowManagerKeepsThePositionTheProgramSets)
{
    Display *display = window->display();
    const Window id = window->windowId();
    window->top->setPosition(300, 200);
    ASSERT_TRUE(window->show());

    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(display, id, &hints, &supplied));
    EXPECT_TRUE(hints.flags & USPosition);
    EXPECT_EQ(HvPoint(hints.x, hints.y), HvPoint(300, 200));

    std::vector<long> extents;
    ASSERT_TRUE(window->runUntil([&] {
        extents = cardinals(display, id, "_NET_FRAME_EXTENTS", XA_CARDINAL);
        return extents.size() == 4;
    }));
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, id, window->observer.root(), 0, 0, &x, &y, &child);
    EXPECT_EQ(HvPoint(x - static_cast<int>(extents[0]), y - static_cast<int>(extents[2])),
              HvPoint(300, 200));
}

TEST_F(DesktopTest, CloseThroughTheWindowManagerEndsExec)
{
    ASSERT_TRUE(window->show());
    askWindowManager(window->display(), window->windowId(), "_NET_CLOSE_WINDOW", {CurrentTime, 2});
    EXPECT_TRUE(window->runUntil([&] { return window->window()->isClosed(); }));
    EXPECT_EQ(window->app.exec(), 0);
    EXPECT_FALSE(callsOf(window->calls, "top", "closeEvent").empty());
}

// The application still sends requests about the window (a resize, a
// repaint) before it reads that the window is gone; the errors they bring
// end nothing.
TEST_F(DesktopTest, WindowDestroyedByAnotherClientClosesTheApplication)
{
    ASSERT_TRUE(window->show());
    XDestroyWindow(window->display(), window->windowId());
    window->observer.sync();
    window->top->setSize(HvSize(120, 90));
    window->top->update();
    window->app.exec(false);
    EXPECT_TRUE(window->window()->isWindowLost());
    EXPECT_EQ(window->app.exec(), 0);
    EXPECT_FALSE(callsOf(window->calls, "top", "closeEvent").empty());

    // Nothing more reaches the server, and the objects go as usual.
    window->top->setTitle("gone");
    window->top->show(false);
    window->app.exec(false);
    window.reset();
}

TEST_F(DesktopTest, KilledConnectionEndsExecWithOneErrorLine)
{
    ASSERT_TRUE(window->show());
    XKillClient(window->display(), window->windowId());
    window->observer.sync();

    testing::internal::CaptureStderr();
    const int status = window->app.exec();
    // Widgets and the application work on without a server, and die safely.
    window->top->setSize(HvSize(100, 100));
    window->top->setTitle("after");
    window->top->update();
    EXPECT_EQ(window->app.exec(false), 1);
    window.reset();
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors, "[Error] int HvMain::HvMainImpl::exec(bool): the connection to the X "
                      "server was lost\n");
}

// The desktop's resolution sets the factor of a window whose program sets
// none, at creation and when the desktop changes it; HALVANE_SCALE wins over
// the desktop and the program.
TEST_F(DesktopTest, ScaleFactorFollowsTheDesktopResolutionUntilTheProgramSetsOne)
{
    Display *display = window->display();
    setResources(display, "Xft.antialias:\t1\nXft.dpi:\t192\n");
    {
        HvWindowX native;
        ASSERT_TRUE(native.init());
        EXPECT_EQ(native.scaleFactor(), 2.0);
        XSync(native.nativeWindowHandle()->display, False);
        EXPECT_EQ(windowSize(display, native.windowId()), HvSize(500, 500));
    }
    {
        HvMain app;
        hvtest::HvCallLog calls;
        auto *top = new hvtest::HvSpyWidget(app, "top", &calls);
        EXPECT_EQ(top->scaleFactor(), 2.0);
        top->show();
        setResources(display, "Xft.dpi: 144\n");
        EXPECT_TRUE(
            hvtest::runTurnsUntil(*app.eventQueue(), [&] { return top->scaleFactor() == 1.5; }));
        top->setScaleFactor(1.0);
        setResources(display, "Xft.dpi: 288\n");
        // The change is announced before the server answers this sync, so
        // the next turn reads it.
        XSync(top->systemWindow()->nativeWindowHandle()->display, False);
        app.exec(false);
        EXPECT_EQ(top->scaleFactor(), 1.0);
    }
    {
        HvScopedEnvironment forced("HALVANE_SCALE", "1.75");
        HvMain app;
        hvtest::HvCallLog calls;
        auto *top = new hvtest::HvSpyWidget(app, "top", &calls);
        EXPECT_EQ(top->scaleFactor(), 1.75);
        top->setScaleFactor(3.0);
        EXPECT_EQ(top->scaleFactor(), 1.75);
    }
}

// A theme of the user's own (under ~/.icons) whose arrow has a size no other
// cursor has: the window shows that picture while the pointer is over it.
// A shape the theme lacks still gets a cursor, from elsewhere.
TEST(ThemeCursor, PointerShapesComeFromTheUsersCursorTheme)
{
    char home[] = "/tmp/hvcursorsXXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);
    const std::filesystem::path cursors = std::filesystem::path(home) / ".icons/hvtest/cursors";
    std::filesystem::create_directories(cursors);
    XcursorImages *images = XcursorImagesCreate(1);
    XcursorImage *image = XcursorImageCreate(9, 7);
    image->xhot = 4;
    image->yhot = 3;
    std::fill(image->pixels, image->pixels + 9 * 7, 0xFFFF00FFu);
    images->images[images->nimage++] = image;
    ASSERT_TRUE(XcursorFilenameSaveImages((cursors / "left_ptr").c_str(), images));
    XcursorImagesDestroy(images);

    {
        HvScopedEnvironment ownHome("HOME", home);
        HvScopedEnvironment theme("XCURSOR_THEME", "hvtest");
        HvWindowX window;
        ASSERT_TRUE(window.init());
        window.show(true);
        window.setPointerShape(Hv::Arrow);
        XSync(window.nativeWindowHandle()->display, False);
        hvtest::HvXConnection observer;
        ASSERT_TRUE(hvtest::waitForViewable(observer.display(), window.windowId()));
        hvtest::movePointer(observer.display(), 100, 100);
        auto cursorSize = [&] {
            const hvtest::HvCursorImage cursor = hvtest::currentCursor(observer.display());
            return HvSize(cursor.width, cursor.height);
        };
        EXPECT_TRUE(hvtest::waitUntil([&] { return cursorSize() == HvSize(9, 7); }));
        const hvtest::HvCursorImage arrow = hvtest::currentCursor(observer.display());
        EXPECT_EQ(HvPoint(arrow.xHot, arrow.yHot), HvPoint(4, 3));
        EXPECT_EQ(static_cast<uint32_t>(arrow.pixels.front()), 0xFFFF00FFu);

        window.setPointerShape(Hv::IBeam);
        XSync(window.nativeWindowHandle()->display, False);
        EXPECT_TRUE(hvtest::waitUntil([&] {
            const HvSize size = cursorSize();
            return size.width() > 0 && size != HvSize(9, 7);
        }));
    }
    std::filesystem::remove_all(home);
}

TEST(DesktopScale, DotsPerInchGoToTheNearestQuarterOf96)
{
    struct Case
    {
        double dpi;
        double scale;
    };
    for (const Case &c : {Case{96, 1.0}, Case{100, 1.0}, Case{108, 1.25}, Case{120, 1.25},
                          Case{144, 1.5}, Case{192, 2.0}, Case{10, 0.25}, Case{0, 0}, Case{-96, 0},
                          Case{NAN, 0}, Case{INFINITY, 0}})
        EXPECT_EQ(hvScaleFromDpi(c.dpi), c.scale) << c.dpi << " dpi";

    for (const char *unusable : {"", "two", "0", "-1", "nan", "2x"}) {
        HvScopedEnvironment forced("HALVANE_SCALE", unusable);
        EXPECT_EQ(hvScaleFromEnvironment(), 0) << '"' << unusable << '"';
    }
    HvScopedEnvironment forced("HALVANE_SCALE", "1.5");
    EXPECT_EQ(hvScaleFromEnvironment(), 1.5);
}

} // namespace
