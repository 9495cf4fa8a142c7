// halvane_add_png in the Halvane build itself: the test program's build runs
// hvpng2c on a PNG and puts the generated header on the program's include
// path.
#include "ToolTest.h"

#include "added_icon.h"

#include <HvImage.h>

namespace {

TEST(HalvaneAddPng, HeaderHoldsThePngAsCairoDecodesIt)
{
    const hvtest::DecodedPng png = hvtest::decodePng(HV_SOURCE_DIR "/tests/consumer/icon.png");
    ASSERT_EQ(png.format, CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(added_icon_w, png.width);
    EXPECT_EQ(added_icon_h, png.height);
    ASSERT_EQ(sizeof added_icon, png.pixels.size());
    EXPECT_TRUE(std::memcmp(added_icon, png.pixels.data(), png.pixels.size()) == 0);

    const HvImage image(added_icon_w, added_icon_h, added_icon, HvImage::ARGB32);
    EXPECT_EQ(image.dataCopy(), std::vector<unsigned char>(png.pixels.begin(), png.pixels.end()));
}

} // namespace
