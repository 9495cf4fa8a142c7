// The window's life: the close request and exec, deferred deletion, a
// top-level widget the application destroys itself, a second top-level
// widget, no display at all, and the pointer shape on screen.

#include "Hv.h"
#include "HvEvent.h"
#include "HvImage.h"
#include "HvMain.h"
#include "HvNativeWindowHandle.h"
#include "HvRect.h"
#include "HvSystemWindow.h"
#include "HvTimer.h"
#include "HvWidget.h"

#include "support/HvCursorImage.h"
#include "support/HvDeaths.h"
#include "support/HvPicture.h"
#include "support/HvScopedEnvironment.h"
#include "support/HvSpyWidget.h"
#include "support/HvTestWindow.h"
#include "support/HvWaitUntil.h"
#include "support/HvWatchdog.h"
#include "support/HvXTest.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

using hvtest::callsOf;
using hvtest::HvDeaths;
using hvtest::HvSpyWidget;
using hvtest::HvTestWindow;
using hvtest::labels;

namespace {

using Labels = std::vector<std::string>;

// A display name that no server answers to.
std::string unusedDisplay()
{
    for (int number = 60;; ++number) {
        struct stat info;
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (stat(socket.c_str(), &info) != 0 && stat(lock.c_str(), &info) != 0)
            return ":" + std::to_string(number);
    }
}

} // namespace

TEST(Lifecycle, CloseRequestEndsExecWithZero)
{
    HvTestWindow t;
    ASSERT_TRUE(t.show());
    hvtest::HvWatchdog watchdog(t.top);
    t.requestClose();
    EXPECT_EQ(t.app.exec(true), 0);
    EXPECT_FALSE(watchdog.fired());
    EXPECT_TRUE(t.window()->isClosed());
    EXPECT_EQ(labels(t.calls, "closeEvent"), Labels{"top.closeEvent"});
    // The window stays closed: a later blocking exec runs one turn.
    EXPECT_EQ(t.app.exec(true), 0);
}

TEST(Lifecycle, CloseRequestIsIgnoredWhileTheCloseBitIsCleared)
{
    HvTestWindow t;
    HvSpyWidget *marker = t.addSpy(t.top, "marker", HvRect(10, 10, 20, 20));
    ASSERT_TRUE(t.show());
    t.top->disableInput(Hv::CloseInput);
    t.requestClose();
    // The move comes after the close request in the same event stream: once
    // it arrived, the request has been handled.
    t.movePointer(marker, HvPoint(5, 5));
    ASSERT_TRUE(t.runUntil([&] { return !callsOf(t.calls, "marker", "mouseMoveEvent").empty(); }));
    EXPECT_TRUE(callsOf(t.calls, "top", "closeEvent").empty());
    EXPECT_FALSE(t.window()->isClosed());

    // The loop goes on until something else ends it.
    HvTimer *stop = new HvTimer(t.top, 20);
    int turnsAfterStart = 0;
    stop->hv__add_observer_timeout(nullptr, [&] {
        ++turnsAfterStart;
        t.window()->setClosed(true);
    });
    stop->start();
    EXPECT_EQ(t.app.exec(true), 0);
    EXPECT_EQ(turnsAfterStart, 1);
    EXPECT_TRUE(callsOf(t.calls, "top", "closeEvent").empty());
}

TEST(Lifecycle, ClosedChildIsDeletedByItsParentOneDispatchLaterAndOnlyOnce)
{
    HvTestWindow t;
    HvSpyWidget *child = t.addSpy(t.top, "child", HvRect(10, 10, 50, 50));
    HvSpyWidget *grandchild = t.addSpy(child, "grandchild", HvRect(5, 5, 10, 10));
    ASSERT_TRUE(t.show());
    HvDeaths childDeaths, grandchildDeaths;
    childDeaths.watch(child);
    grandchildDeaths.watch(grandchild);

    // Closed twice in one turn: two close events, two deletion requests.
    child->close();
    child->close();
    t.app.exec(false);
    EXPECT_EQ(labels(t.calls, "closeEvent"), (Labels{"child.closeEvent", "child.closeEvent"}));
    EXPECT_EQ(childDeaths.count, 0);
    t.app.exec(false);
    EXPECT_EQ(childDeaths.count, 1);
    EXPECT_EQ(grandchildDeaths.count, 1);
    EXPECT_EQ(t.find("child"), nullptr);
    t.app.exec(false);
    EXPECT_EQ(childDeaths.count, 1);

    // close on the top-level widget ends the loop.
    t.top->close();
    EXPECT_EQ(t.app.exec(true), 0);
}

// A widget's destruction looks at its parent widget: one moved to another
// parent must not reach the one it was made with once that died.
TEST(Lifecycle, WidgetMovedAwayOutlivesTheParentItWasMadeWith)
{
    HvTestWindow t;
    auto *first = new HvWidget(t.top);
    auto *second = new HvWidget(t.top);
    auto *moved = new HvWidget(first);
    moved->addToParent(second);
    delete first;
    EXPECT_EQ(moved->parentWidget(), nullptr);
    delete second;
    EXPECT_EQ(t.top->children().size(), 0u);
}

TEST(Lifecycle, TopLevelWidgetThatTheApplicationDestroysLeavesTheWindow)
{
    HvMain app;
    {
        // As in a first program: the widget on the stack dies before the
        // application, which must not delete it again.
        HvWidget window(app);
        HvWidget child(&window);
        window.setSize(120, 80);
        window.show();
        child.setFocus(true);
        app.exec(false);
        EXPECT_EQ(app.topWidget(), &window);
    }
    EXPECT_EQ(app.topWidget(), nullptr);
    // The loop has nothing left to run for.
    EXPECT_EQ(app.exec(true), 0);
}

TEST(Lifecycle, SecondTopLevelWidgetGetsNoWindowAndItsOperationsDoNothing)
{
    HvTestWindow t;
    ASSERT_TRUE(t.show());
    auto *second = new HvWidget(t.app);
    auto *child = new HvWidget(second, Hv::Modal);
    auto *popup = new HvWidget(second, Hv::Popup);
    EXPECT_EQ(t.app.topWidget(), t.top);
    EXPECT_EQ(second->systemWindow(), nullptr);
    EXPECT_EQ(second->eventQueue(), nullptr);
    EXPECT_EQ(child->systemWindow(), nullptr);

    second->setSize(90, 60);
    second->setPosition(30, 40);
    second->setTitle("second");
    second->setBackgroundColor(1, 2, 3);
    second->setPointerShape(Hv::IBeam);
    second->setScaleFactor(2.0);
    second->show();
    child->setFocus(true);
    child->update();
    child->close();
    popup->show();
    t.app.exec(false);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(second->size(), HvSize(90, 60));
    EXPECT_EQ(second->scaleFactor(), 1.0);
    EXPECT_FALSE(child->hasFocus());
    EXPECT_EQ(second->getCanvasInfo(), nullptr);
    // The modal child blocked its own tree, not the window's.
    EXPECT_EQ(second->inputFlags(), 0);
    EXPECT_EQ(t.top->inputFlags(), Hv::AllInput);
    delete second;
    EXPECT_EQ(t.top->inputFlags(), Hv::AllInput);
}

TEST(Lifecycle, WithoutADisplayOneLineSaysWhatToDoAndTheTreeStillWorks)
{
    hvtest::HvScopedEnvironment noServer("DISPLAY", unusedDisplay().c_str());
    testing::internal::CaptureStderr();
    int result = -1;
    {
        HvMain app;
        hvtest::HvCallLog calls;
        auto *top = new HvSpyWidget(app, "top", &calls);
        auto *child = new HvSpyWidget(top, "child", &calls);
        top->setSize(80, 60);
        top->setBackgroundColor(10, 20, 30);
        top->setTitle("nowhere");
        top->setPosition(5, 5);
        top->setPointerShape(Hv::IBeam);
        top->setScaleFactor(2.0);
        top->show();
        child->setFocus(true);
        EXPECT_EQ(app.nativeWindowHandle(), nullptr);
        EXPECT_EQ(app.topWidget(), top);

        // Posted events, paints into the back buffer and deletions go on.
        HvDeaths deaths;
        deaths.watch(child);
        child->close();
        app.exec(false);
        app.exec(false);
        EXPECT_EQ(deaths.count, 1);
        EXPECT_FALSE(callsOf(calls, "top", "paintEvent").empty());
        EXPECT_EQ(hvtest::pixelAt(*top->systemWindow()->backBuffer(), 1, 1) & 0xFFFFFF, 0x0A141Eu);

        result = app.exec(true);
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 1);
    // One line, when the window was made: which display $DISPLAY named,
    // and what to do.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(errors.rfind("[Error] Halvane: can't open the X display \"" + unusedDisplay() +
                               "\" that $DISPLAY names; start an X server there",
                           0),
              0u)
        << errors;
}

TEST(Lifecycle, WindowShowsThePointerShapeOfTheWidgetUnderThePointer)
{
    HvTestWindow t;
    HvSpyWidget *text = t.addSpy(t.top, "text", HvRect(10, 10, 60, 30));
    HvSpyWidget *plain = t.addSpy(t.top, "plain", HvRect(100, 10, 60, 30));
    text->setPointerShape(Hv::IBeam);
    ASSERT_TRUE(t.show());

    // The two shapes as the server draws them, on a window of the test's own.
    Display *display = t.display();
    XSetWindowAttributes attributes{};
    const Window reference =
        XCreateWindow(display, t.observer.root(), 600, 600, 40, 40, 0, CopyFromParent, InputOutput,
                      CopyFromParent, 0, &attributes);
    XMapWindow(display, reference);
    ASSERT_TRUE(hvtest::waitForViewable(display, reference));
    hvtest::movePointer(display, 620, 620);
    auto shapeOf = [&](unsigned int fontCursor) {
        XDefineCursor(display, reference, XCreateFontCursor(display, fontCursor));
        t.observer.sync();
        return hvtest::currentCursor(display);
    };
    const hvtest::HvCursorImage iBeam = shapeOf(XC_xterm);
    const hvtest::HvCursorImage arrow = shapeOf(XC_arrow);
    ASSERT_NE(iBeam, arrow);
    XDestroyWindow(display, reference);

    auto shows = [&](const hvtest::HvCursorImage &expected) {
        return t.runUntil([&] { return hvtest::currentCursor(display) == expected; });
    };
    t.movePointer(text, HvPoint(5, 5));
    EXPECT_TRUE(shows(iBeam));
    t.movePointer(plain, HvPoint(5, 5));
    EXPECT_TRUE(shows(arrow));
    // A change of the hovered widget's shape shows at once.
    plain->setPointerShape(Hv::IBeam);
    EXPECT_TRUE(shows(iBeam));
}

TEST(Lifecycle, EmbeddedWindowLivesInTheForeignWindowAndFollowsItsScaleFactor)
{
    // The host lends its display; the toolkit neither opens nor closes one.
    hvtest::HvXConnection host;
    Display *display = host.display();
    const Window foreign = XCreateSimpleWindow(display, host.root(), 100, 100, 500, 400, 0, 0, 0);
    XMapWindow(display, foreign);
    ASSERT_TRUE(hvtest::waitForViewable(display, foreign));
    HvNativeWindowHandle handle(display, host.screen(), foreign);
    handle.scaleFactor = 2.0;
    hvtest::movePointer(display, 1270, 1010);
    {
        HvMain app;
        hvtest::HvCallLog calls;
        auto *top = new HvSpyWidget(app, handle, "top", &calls);
        auto *square = new HvSpyWidget(top, "square", &calls);
        square->setPosition(10, 10);
        square->setSize(20, 20);
        square->setBackgroundColor(200, 0, 0);
        top->setSize(150, 100);
        top->show();
        ASSERT_EQ(app.nativeWindowHandle()->display, display);
        const unsigned long window = top->systemWindow()->windowId();
        auto turnsUntil = [&](const std::function<bool()> &done) {
            return hvtest::waitUntil([&] {
                app.exec(false);
                return done();
            });
        };
        ASSERT_TRUE(turnsUntil([&] {
            return hvtest::isViewable(display, window) &&
                   (hvtest::readPixel(display, window, 40, 40) & 0xFFFFFF) == 0xC80000;
        }));
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        XQueryTree(display, window, &root, &parent, &children, &count);
        XFree(children);
        EXPECT_EQ(parent, foreign);

        // Device pixel (30, 32) of the window is logical (15, 16): (5, 6)
        // inside the square.
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, host.root(), 30, 32, &x, &y, &child);
        hvtest::movePointer(display, x, y);
        hvtest::clickButton(display, 1);
        ASSERT_TRUE(
            turnsUntil([&] { return !callsOf(calls, "square", "mouseButtonPressEvent").empty(); }));
        EXPECT_EQ(callsOf(calls, "square", "mouseButtonPressEvent")[0].point, HvPoint(5, 6));
    }
    // The lent display is still open and usable.
    XWindowAttributes attributes{};
    EXPECT_TRUE(XGetWindowAttributes(display, foreign, &attributes));
    XDestroyWindow(display, foreign);
}

// A widget moved into the tree of another application's window goes to that
// window and its queue: it paints there, and the application it left may
// end first.
TEST(Lifecycle, AWidgetMovedIntoAnotherWindowsTreeOutlivesTheApplicationItLeft)
{
    HvTestWindow second(HvSize(120, 80));
    auto first = std::make_unique<HvTestWindow>(HvSize(120, 80));
    auto *moved = new HvWidget(first->top);
    moved->setSize(30, 20);
    moved->setBackgroundColor(HvColor(200, 30, 30));
    moved->addToParent(second.top);
    EXPECT_EQ(moved->eventQueue(), second.app.eventQueue());
    first.reset();
    ASSERT_TRUE(second.show());
    EXPECT_TRUE(second.waitForRgb(HvPoint(5, 5), 0xC81E1E));
    moved->setSize(40, 20);
    EXPECT_TRUE(second.settle());
    delete moved;
    second.top->update();
    EXPECT_TRUE(second.waitForRgb(HvPoint(5, 5), second.screenRgb(HvPoint(100, 70))));
}
