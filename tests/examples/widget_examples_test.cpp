// The widget examples start, show their window and write its picture in
// screenshot mode, each with the widgets where the program puts them.

#include "HvImage.h"
#include "support/HvChildProcess.h"
#include "support/HvPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Runs four example programs one after another in screenshot mode and spot-checks the pictures
// they write. Each table entry names a program, the picture size it must produce and a handful of
// pixels, each with its expected colour and a few words that identify it when the check fails. For
// every entry the loop removes the old picture, runs the program to its end, reads the PNG back
// and compares the size before it looks at a pixel.
struct Pixel
{
    int x, y;
    uint32_t rgb;
    const char *what;
};

struct Example
{
    const char *name;
    int width, height;
    std::vector<Pixel> pixels;
};

TEST(WidgetExamples, ScreenshotModeShowsEachExamplesWidgets)
{
    const Example examples[] = {
        {"labels",
         400,
         260,
         {{5, 5, 0x2C303A, "window"},
          {215, 24, 0xECEFF4, "an aligned label, clear of its text"},
          {251, 21, 0xE74C3C, "the picture's top band"},
          {251, 121, 0x3498DB, "the picture's bottom band"}}},
        {"buttons",
         400,
         230,
         {{5, 5, 0x2C303A, "window"},
          {20, 30, 0x1D4073, "the push button's frame"},
          {24, 34, 0x3474D1, "the push button's face"},
          {24, 94, 0x787C82, "the disabled button"}}},
        {"progress",
         400,
         200,
         {{5, 5, 0x2C303A, "window"},
          {21, 40, 0x3474D1, "the horizontal bar under way"},
          {318, 40, 0x1E2128, "the horizontal bar's empty end"},
          {360, 31, 0x27AE60, "the vertical bar under way"},
          {360, 168, 0x1E2128, "the vertical bar's empty end"}}},
        {"form",
         360,
         210,
         {{5, 5, 0xECEEF2, "window"},
          {330, 20, 0xFFFFFF, "the name field, clear of its text"},
          {330, 56, 0xFFFFFF, "the e-mail field"},
          {175, 94, 0x000000, "the vertical stroke of the age box's plus"},
          {175, 104, 0xFFFFFF, "the age box's minus, which has none"},
          {175, 142, 0x000000, "the stroke of the size box's minus"}}},
    };
    for (const Example &example : examples) {
        SCOPED_TRACE(example.name);
        const std::string path =
            std::string(HV_TEST_OUTPUT_DIR) + "/" + example.name + "_screenshot.png";
        // Without this, a picture from an earlier run could stand in for one the program failed to
        // write.
        std::remove(path.c_str());
        hvtest::HvChildProcess program({hvtest::examplePath(example.name), "--screenshot", path});
        ASSERT_EQ(program.waitForExit(), 0);
        const HvImage picture = hvtest::readPng(path);
        // A wrong size ends the whole test, so the examples after it are not run; the pixel checks
        // below only record a failure and go on.
        ASSERT_EQ(picture.size(), HvSize(example.width, example.height));
        for (const Pixel &pixel : example.pixels) {
            EXPECT_EQ(hvtest::pixelAt(picture, pixel.x, pixel.y) & 0xFFFFFF, pixel.rgb)
                << pixel.what << std::hex;
        }
    }
}

} // namespace
