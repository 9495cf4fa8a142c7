// The list example starts, scrolls and selects as its screenshot mode asks,
// and writes the picture.

#include "support/HvChildProcess.h"
#include "support/HvPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

TEST(ListExample, ScreenshotModeWritesTheScrolledListAndExits)
{
    const std::string path = std::string(HV_TEST_OUTPUT_DIR) + "/list_screenshot.png";
    std::remove(path.c_str());
    hvtest::HvChildProcess list({hvtest::examplePath("list"), "--screenshot", path});
    ASSERT_EQ(list.waitForExit(), 0);

    const HvImage picture = hvtest::readPng(path);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 360);
    EXPECT_EQ(picture.height(), 440);
    auto rgb = [&](int x, int y) { return hvtest::pixelAt(picture, x, y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(5, 5), 0x20242Cu) << "the window";
    EXPECT_EQ(rgb(300, 55), 0x2C313Cu) << "the list, right of its text";
    // Scrolled by 4 of 182: the slider's top at 4 x 296 / 182 + 20 = 26 in
    // the bar. On the dark bar (the window's background lightened by 40) the
    // style's groove is 30 lighter, and the handle 95 lighter than the
    // slider's ground (lightened by 40 + 15 + 5).
    EXPECT_EQ(rgb(330, 50 + 26 + 12), 0xBBBFC7u) << "the slider's handle";
    EXPECT_EQ(rgb(330, 50 + 60), 0x666A72u) << "the groove below it";
    // The fourth row shown is the selected one: white text.
    bool white = false;
    for (int y = 50 + 60; y < 50 + 80 && !white; ++y)
        for (int x = 20; x < 200 && !white; ++x)
            white = rgb(x, y) == 0xFFFFFFu;
    EXPECT_TRUE(white);
}
