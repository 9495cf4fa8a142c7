/*
 * Measures text with a real painter and saves test images as PNG files named after the running
 * test.
 */
#include "support/HvPicture.h"

#include "HvCanvasInfo.h"
#include "HvPainter.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace hvtest {

int textWidth(const std::string &text, const HvFont &font)
{
    // Only the font's metrics matter here, so one pixel is enough to open a painter on.
    HvImage scratch(1, 1, nullptr, HvImage::ARGB32);
    HvPainter painter(&scratch);
    painter.setFont(font);
    return painter.getTextWidth(text);
}

std::string writePicture(const HvImage &image, const std::string &label)
{
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "picture";
    if (!label.empty())
        name += "." + label;
    // Names of parameterised tests contain slashes, which the path would take for folders:
    // "Sizes/Text.Fits/0" becomes "Sizes_Text.Fits_0".
    std::replace(name.begin(), name.end(), '/', '_');
    const std::string path = std::string(HV_TEST_OUTPUT_DIR) + "/" + name + ".png";
    const HvCanvasInfo *info = image.getCanvasInfo();
    if (info && info->surface)
        cairo_surface_write_to_png(info->surface, path.c_str());
    return path;
}

void writePictureOnFailure(const HvImage &image, const std::string &label)
{
    // Covers failures recorded up to this call, so it belongs after the checks.
    if (testing::Test::HasFailure()) {
        const std::string path = writePicture(image, label);
        std::fprintf(stderr, "picture written to %s\n", path.c_str());
    }
}

} // namespace hvtest
