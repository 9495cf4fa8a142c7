// The layout example as a user meets it: the program lays out its window on
// the test server, and when the window is resized from outside the rows
// stretch, the tiles re-flow and the footer follows the bottom edge.

#include "support/HvChildProcess.h"
#include "support/HvPicture.h"
#include "support/HvWaitUntil.h"
#include "support/HvXTest.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdint>
#include <cstdio>
#include <string>

using hvtest::HvXConnection;

namespace {

const uint32_t pageRgb = 0x20242C;
const uint32_t panelRgb = 0x2C313C;
const uint32_t okRgb = 0x27AE60;
const uint32_t closeRgb = 0xC0392B;

uint32_t rgbAt(Display *display, Window window, int x, int y)
{
    return hvtest::readPixel(display, window, x, y) & 0xFFFFFF;
}

// The points that tell where the containers put things in a window of that
// size: the right end of the OK button at the bottom right and of the Close
// button at the top right, clear of their captions, and a point at the left
// edge of the tile panel, 320 pixels down, which only a panel of four rows
// of tiles reaches.
struct Landmarks
{
    Landmarks(int width, int height)
        : okX(width - 12 - 6)
        , okY(height - 12 - 15)
        , closeX(width - 12 - 6)
    {}
    int okX;
    int okY;
    int closeX;
    int closeY = 12 + 18;
    int panelX = 16;
    int panelY = 320;
};

bool shows(Display *display, Window window, const Landmarks &at, uint32_t belowTiles)
{
    return rgbAt(display, window, at.okX, at.okY) == okRgb &&
           rgbAt(display, window, at.closeX, at.closeY) == closeRgb &&
           rgbAt(display, window, at.panelX, at.panelY) == belowTiles;
}

} // namespace

TEST(LayoutExample, ResizedFromOutsideTheWindowReflows)
{
    HvXConnection observer;
    Display *display = observer.display();
    hvtest::HvChildProcess program({hvtest::examplePath("layout")});
    Window window = 0;
    ASSERT_TRUE(hvtest::waitUntil([&] {
        window = hvtest::findWindowByTitle(display, "Layout containers");
        return window && hvtest::isViewable(display, window) &&
               shows(display, window, Landmarks(560, 400), pageRgb);
    }));

    // Narrower and taller: the twelve tiles need a fourth row.
    XResizeWindow(display, window, 360, 560);
    observer.sync();
    EXPECT_TRUE(
        hvtest::waitUntil([&] { return shows(display, window, Landmarks(360, 560), panelRgb); }));

    XResizeWindow(display, window, 560, 400);
    observer.sync();
    EXPECT_TRUE(
        hvtest::waitUntil([&] { return shows(display, window, Landmarks(560, 400), pageRgb); }));
}

TEST(LayoutExample, ScreenshotModeWritesThePaintedWindowAndExits)
{
    const std::string path = std::string(HV_TEST_OUTPUT_DIR) + "/layout_screenshot.png";
    std::remove(path.c_str());
    hvtest::HvChildProcess program(
        {hvtest::examplePath("layout"), "--size", "360x560", "--screenshot", path});
    ASSERT_EQ(program.waitForExit(), 0);

    const HvImage picture = hvtest::readPng(path);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 360);
    EXPECT_EQ(picture.height(), 560);
    auto rgb = [&](int x, int y) { return hvtest::pixelAt(picture, x, y) & 0xFFFFFF; };
    const Landmarks at(360, 560);
    EXPECT_EQ(rgb(at.okX, at.okY), okRgb);
    EXPECT_EQ(rgb(at.closeX, at.closeY), closeRgb);
    EXPECT_EQ(rgb(at.panelX, at.panelY), panelRgb);
}
