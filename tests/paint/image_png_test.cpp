/*
 * Saves small pictures with savePng and loads the result with cairo's own PNG reader, so the file
 * is checked independently of HvImage. Each pixel word must survive the round trip, and a save
 * that can't be done must return false.
 */
#include "HvColor.h"
#include "HvImage.h"
#include "HvPainter.h"
#include "HvRect.h"

#include "support/HvPicture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string outputPath(const std::string &name)
{
    return std::string(HV_TEST_OUTPUT_DIR) + "/" + name;
}

} // namespace

TEST(ImagePng, SavedPictureReadsBackPixelForPixel)
{
    HvImage image(9, 5, nullptr, HvImage::ARGB32);
    // PNG stores colour without premultiplying it. Both colours here are opaque, so nothing is
    // rounded on the way out and back.
    image.fill(HvColor(10, 200, 30));
    {
        HvPainter painter(&image);
        painter.fillRect(HvRect(2, 1, 4, 3), HvColor(250, 0, 120));
    }
    const std::string path = outputPath("image_png_roundtrip.png");
    ASSERT_TRUE(image.savePng(path));

    cairo_surface_t *loaded = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(loaded), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(loaded), 9);
    EXPECT_EQ(cairo_image_surface_get_height(loaded), 5);
    // Rows lie stride bytes apart, which cairo may make more than width * 4, so offsets must use
    // it.
    const int stride = cairo_image_surface_get_stride(loaded);
    const unsigned char *bytes = cairo_image_surface_get_data(loaded);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 9; ++x) {
            const uint32_t pixel = *reinterpret_cast<const uint32_t *>(bytes + y * stride + x * 4);
            EXPECT_EQ(pixel, hvtest::pixelAt(image, x, y)) << x << ", " << y;
        }
    }
    cairo_surface_destroy(loaded);
}

TEST(ImagePng, NullImageOrUnwritablePathSavesNothing)
{
    EXPECT_FALSE(HvImage().savePng(outputPath("image_png_null.png")));
    HvImage image(4, 4, nullptr, HvImage::ARGB32);
    EXPECT_FALSE(image.savePng("/nonexistent-folder/picture.png"));
}
