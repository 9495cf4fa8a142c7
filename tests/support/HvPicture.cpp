#include "support/HvPicture.h"

#include "HvCanvasInfo.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace hvtest {

uint32_t pixelAt(const HvImage &image, int x, int y)
{
    if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return 0;
    if (const HvCanvasInfo *info = image.getCanvasInfo()) {
        if (info->surface)
            cairo_surface_flush(info->surface);
    }
    uint32_t pixel;
    std::memcpy(&pixel, image.data() + (static_cast<size_t>(y) * image.width() + x) * 4, 4);
    return pixel;
}

int inkedPixelCount(const HvImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += alphaOf(pixelAt(image, x, y)) > 0;
    }
    return count;
}

HvRect inkBounds(const HvImage &image)
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (alphaOf(pixelAt(image, x, y)) > 0) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    if (left == INT_MAX)
        return HvRect();
    return HvRect(left, top, right - left, bottom - top);
}

std::string writePicture(const HvImage &image, const std::string &label)
{
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "picture";
    if (!label.empty())
        name += "." + label;
    std::replace(name.begin(), name.end(), '/', '_');
    const std::string path = std::string(HV_TEST_OUTPUT_DIR) + "/" + name + ".png";
    const HvCanvasInfo *info = image.getCanvasInfo();
    if (info && info->surface)
        cairo_surface_write_to_png(info->surface, path.c_str());
    return path;
}

void writePictureOnFailure(const HvImage &image, const std::string &label)
{
    if (testing::Test::HasFailure()) {
        const std::string path = writePicture(image, label);
        std::fprintf(stderr, "picture written to %s\n", path.c_str());
    }
}

} // namespace hvtest
