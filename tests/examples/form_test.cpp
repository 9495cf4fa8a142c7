// The form example: its screenshot mode writes the painted form, with its
// line edits and spin boxes, and exits.

#include "support/HvChildProcess.h"
#include "support/HvPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The form as the program lays it out: rows 36 pixels apart from y 16, the
// fields from x 100, 26 high, white on a (236, 238, 242) window.
const uint32_t windowRgb = 0xECEEF2;
const uint32_t fieldRgb = 0xFFFFFF;

uint32_t rgbAt(const HvImage &picture, int x, int y)
{
    return hvtest::pixelAt(picture, x, y) & 0xFFFFFF;
}

// Whether anything but the field's white shows in the rectangle.
bool hasInk(const HvImage &picture, const HvRect &area)
{
    for (int y = area.top(); y < area.bottom(); ++y) {
        for (int x = area.left(); x < area.right(); ++x) {
            if (rgbAt(picture, x, y) != fieldRgb)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(FormExample, ScreenshotModeWritesThePaintedFormAndExits)
{
    const std::string path = std::string(HV_TEST_OUTPUT_DIR) + "/form_screenshot.png";
    std::remove(path.c_str());
    hvtest::HvChildProcess form({hvtest::examplePath("form"), "--screenshot", path});
    ASSERT_EQ(form.waitForExit(), 0);

    const HvImage picture = hvtest::readPng(path);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 360);
    EXPECT_EQ(picture.height(), 210);
    EXPECT_EQ(rgbAt(picture, 5, 5), windowRgb);
    // The name field shows its text; the e-mail field is empty and, without
    // the focus, has no cursor either.
    EXPECT_EQ(rgbAt(picture, 330, 20), fieldRgb);
    EXPECT_TRUE(hasInk(picture, HvRect(104, 20, 60, 20)));
    EXPECT_EQ(rgbAt(picture, 330, 56), fieldRgb);
    EXPECT_FALSE(hasInk(picture, HvRect(104, 56, 220, 18)));
    // The age spin box shows its value beside the plus button, whose
    // 22 x 10 image has the vertical stroke at its column 11.
    EXPECT_TRUE(hasInk(picture, HvRect(120, 92, 30, 18)));
    EXPECT_EQ(rgbAt(picture, 164 + 11, 90 + 4), 0x000000u);
    EXPECT_EQ(rgbAt(picture, 164 + 11, 101 + 4), fieldRgb);
}
