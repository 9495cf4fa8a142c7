// The hello example as a user meets it: the program runs on the test server,
// real input reaches its window, the screen is read back, and the close
// request ends it.

#include "HvImage.h"
#include "support/HvChildProcess.h"
#include "support/HvPicture.h"
#include "support/HvWaitUntil.h"
#include "support/HvXTest.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using hvtest::HvXConnection;

namespace {

std::string helloPath()
{
    return hvtest::examplePath("hello");
}

uint32_t rgbAt(Display *display, Window window, int x, int y)
{
    return hvtest::readPixel(display, window, x, y) & 0xFFFFFF;
}

// The tiles as the program lays them out: 114 x 114 from x = 20, 133 apart,
// at y = 60; a point well inside each, clear of its label.
const int tileY = 70;
int tileX(int tile)
{
    return 30 + tile * 133;
}

// Waits until the program's window is on screen with its tiles painted, and
// gives it the keyboard focus; 0 when that did not happen in time.
Window waitForHelloWindow(HvXConnection &observer)
{
    Display *display = observer.display();
    Window window = 0;
    const bool shown = hvtest::waitUntil([&] {
        window = hvtest::findWindowByTitle(display, "Hello, Halvane");
        return window && hvtest::isViewable(display, window) &&
               rgbAt(display, window, tileX(1), tileY) == 0x27AE60;
    });
    return shown && hvtest::focusWindow(display, window) ? window : 0;
}

} // namespace

TEST(Hello, ScreenshotModeWritesThePaintedWindowAndExits)
{
    const std::string path = std::string(HV_TEST_OUTPUT_DIR) + "/hello_screenshot.png";
    std::remove(path.c_str());
    hvtest::HvChildProcess hello({helloPath(), "--screenshot", path});
    ASSERT_EQ(hello.waitForExit(), 0);

    const HvImage picture = hvtest::readPng(path);
    ASSERT_EQ(picture.size(), HvSize(420, 210));
    auto rgb = [&](int x, int y) { return hvtest::pixelAt(picture, x, y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(5, 5), 0x20242Cu);
    EXPECT_EQ(rgb(tileX(0), tileY), 0xD64541u);
    EXPECT_EQ(rgb(tileX(1), tileY), 0x27AE60u);
    EXPECT_EQ(rgb(tileX(2), tileY), 0x2980B9u);
}

TEST(Hello, TilesAnswerHoverAndClicksAndTheCloseRequestEndsTheProgram)
{
    HvXConnection observer;
    Display *display = observer.display();
    hvtest::movePointer(display, 1270, 1010);
    hvtest::HvChildProcess hello({helloPath()});
    const Window window = waitForHelloWindow(observer);
    ASSERT_NE(window, 0u);

    // Pointing at a tile lightens it.
    hvtest::movePointer(display, tileX(1), tileY);
    EXPECT_TRUE(
        hvtest::waitUntil([&] { return rgbAt(display, window, tileX(1), tileY) != 0x27AE60; }));
    // A click on another tile gives it its next colour (lightened, since
    // the pointer is on it) and a white focus border.
    hvtest::movePointer(display, tileX(0), tileY);
    hvtest::clickButton(display, 1);
    EXPECT_TRUE(hvtest::waitUntil([&] { return rgbAt(display, window, 21, 61) == 0xFFFFFF; }));
    // Purple (142, 68, 173), a third of the way to white.
    const uint32_t lighterPurple = 0xB585C9;
    EXPECT_TRUE(hvtest::waitUntil([&] {
        return rgbAt(display, window, tileX(0), tileY) == lighterPurple;
    })) << std::hex
        << rgbAt(display, window, tileX(0), tileY);
    // A key typed on the focused tile does what a click does: blue next.
    hvtest::tapKey(display, XK_a);
    const uint32_t lighterBlue = 0x73ACD1;
    EXPECT_TRUE(hvtest::waitUntil([&] {
        return rgbAt(display, window, tileX(0), tileY) == lighterBlue;
    })) << std::hex
        << rgbAt(display, window, tileX(0), tileY);

    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, window, False, NoEventMask, &request);
    observer.sync();
    EXPECT_EQ(hello.waitForExit(), 0);
}

TEST(Hello, EscapeEndsTheProgramBeforeAnythingWasClicked)
{
    HvXConnection observer;
    hvtest::movePointer(observer.display(), 1270, 1010);
    hvtest::HvChildProcess hello({helloPath()});
    ASSERT_NE(waitForHelloWindow(observer), 0u);
    hvtest::tapKey(observer.display(), XK_Escape);
    EXPECT_EQ(hello.waitForExit(), 0);
}
