// The list example starts, scrolls and selects as its screenshot mode asks,
// and writes the picture.

#include "support/HvChildProcess.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

std::string listPath()
{
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder(self, length > 0 ? static_cast<size_t>(length) : 0);
    folder = folder.substr(0, folder.rfind('/'));
    return folder + "/../examples/list";
}

} // namespace

TEST(ListExample, ScreenshotModeWritesTheScrolledListAndExits)
{
    const std::string path = std::string(HV_TEST_OUTPUT_DIR) + "/list_screenshot.png";
    std::remove(path.c_str());
    hvtest::HvChildProcess list({listPath(), "--screenshot", path});
    ASSERT_EQ(list.waitForExit(), 0);

    cairo_surface_t *picture = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(picture), 360);
    EXPECT_EQ(cairo_image_surface_get_height(picture), 440);
    auto rgb = [&](int x, int y) {
        const unsigned char *row =
            cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
        return *reinterpret_cast<const uint32_t *>(row + x * 4) & 0xFFFFFF;
    };
    EXPECT_EQ(rgb(5, 5), 0x20242Cu) << "the window";
    EXPECT_EQ(rgb(300, 55), 0x2C313Cu) << "the list, right of its text";
    // Scrolled by 4 of 182: the slider's top at 4 x 296 / 182 + 20 = 26 in
    // the bar, in the window's background lightened by 40 + 15 + 5.
    EXPECT_EQ(rgb(330, 50 + 26 + 12), 0x5C6068u) << "the slider";
    EXPECT_EQ(rgb(330, 50 + 60), 0x484C54u) << "the track below it";
    // The fourth row shown is the selected one: white text.
    bool white = false;
    for (int y = 50 + 60; y < 50 + 80 && !white; ++y)
        for (int x = 20; x < 200 && !white; ++x)
            white = rgb(x, y) == 0xFFFFFFu;
    EXPECT_TRUE(white);
    cairo_surface_destroy(picture);
}
