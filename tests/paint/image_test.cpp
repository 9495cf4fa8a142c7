// Images: construction, copies, the pixel operations by their words, and
// drawing images whose pixels changed or that no longer exist.
#include "HvPainter.h"
#include "paint/PaintFixture.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Copies the pixels out as 32-bit words, which lets tests compare 0xAARRGGBB constants whatever
// the byte order of the machine. The image must have pixels, and its rows must follow each other
// without padding.
std::vector<uint32_t> wordsOf(const HvImage &image)
{
    std::vector<uint32_t> words(static_cast<size_t>(image.width()) * image.height());
    std::memcpy(words.data(), image.data(), words.size() * 4);
    return words;
}

// Builds an image from premultiplied ARGB words. The vector must hold at least width * height of
// them; the image takes a copy, so a temporary vector will do.
HvImage imageOfWords(int width, int height, const std::vector<uint32_t> &words)
{
    return HvImage(width, height, reinterpret_cast<const unsigned char *>(words.data()),
                   HvImage::ARGB32);
}

} // namespace

TEST(Image, ConstructionKeepsTheRequestedSizeAndFormatAlsoWhenNull)
{
    struct Case
    {
        int width;
        int height;
        int format;
        bool null;
    };
    // The limit is on bytes, at 4 per pixel. 23171 squared is 536895241 pixels, or 2147580964
    // bytes, just above 2147483647, while a side of 23170 would still fit. 1520000000 squared
    // times 4 is about 9.24e18, just above the signed 64-bit limit of about 9.22e18, so a check
    // done after a wrapped multiplication would see a wrong count.
    const Case cases[] = {
        {2, 2, HvImage::ARGB32, false},
        {3, 1, HvImage::RGB24, false},
        {0, 10, HvImage::ARGB32, true},
        {10, -1, HvImage::ARGB32, true},
        {10, 10, 5, true},
        {10, 10, -1, true},
        // Byte counts past the 32-bit signed range.
        {23171, 23171, HvImage::ARGB32, true},
        {1 << 30, 4, HvImage::ARGB32, true},
        // Sides whose product overflows 64 bits.
        {1520000000, 1520000000, HvImage::ARGB32, true},
        {INT_MAX, INT_MAX, HvImage::RGB24, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " format " << c.format);
        // The cast lets formats outside the enumeration, such as 5 and -1, reach the constructor,
        // which must keep them as given.
        const HvImage image(c.width, c.height, nullptr, static_cast<HvImage::Format>(c.format));
        EXPECT_EQ(image.isNull(), c.null);
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        EXPECT_EQ(image.size(), HvSize(c.width, c.height));
        EXPECT_EQ(image.format(), c.format);
        EXPECT_EQ(image.getCanvasInfo() == nullptr, c.null);
        EXPECT_EQ(image.data() == nullptr, c.null);
        // The format doesn't change the byte count: the 3 x 1 RGB24 image has 12 bytes too. The
        // size_t cast comes first so that the product isn't computed in int.
        EXPECT_EQ(image.dataCopy().size(), c.null ? 0u : size_t(c.width) * c.height * 4);
    }
    const HvImage empty;
    EXPECT_TRUE(empty.isNull());
    EXPECT_EQ(empty.size(), HvSize(0, 0));
    EXPECT_EQ(empty.format(), HvImage::ARGB32);
    EXPECT_EQ(empty.data(), nullptr);
}

TEST(Image, StartsTransparentOrWithACopyOfTheGivenBytes)
{
    const HvImage fresh(HvSize(2, 2), nullptr, HvImage::ARGB32);
    EXPECT_EQ(fresh.dataCopy(), std::vector<unsigned char>(16, 0));

    std::vector<unsigned char> bytes(2 * 3 * 4);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i + 1);
    // RGB24 leaves the fourth byte of a pixel unused, yet it must be kept as given, since all 24
    // bytes are compared.
    const HvImage image(2, 3, bytes.data(), HvImage::RGB24);
    const std::vector<unsigned char> original = bytes;
    // Changing the caller's buffer afterwards tells a copy from a shared pointer.
    bytes[0] = 99;
    EXPECT_EQ(image.dataCopy(), original);
    EXPECT_NE(image.data(), bytes.data());
}

TEST(Image, FillStoresThePremultipliedColourAsCairosPixelWordInEveryPixel)
{
    struct Case
    {
        HvColor color;
        uint32_t word;
    };
    // Each component is multiplied by alpha / 255. For (200, 100, 50) at alpha 128 that gives 100,
    // 50 and 25, or 0x64, 0x32 and 0x19. In the last row 300 is first cut to 255 and then becomes
    // 128, or 0x80.
    const Case cases[] = {
        {HvColor(255, 0, 0), 0xFFFF0000},
        {HvColor(1, 2, 3), 0xFF010203},
        {HvColor(200, 100, 50, 128), 0x80643219},
        {HvColor(255, 255, 255, 0), 0x00000000},
        // Components above 255 count as 255.
        {HvColor(300, 0, 0, 400), 0xFFFF0000},
        {HvColor(300, 0, 0, 128), 0x80800000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word);
        HvImage image(3, 2, nullptr, HvImage::ARGB32);
        image.fill(c.color);
        EXPECT_EQ(wordsOf(image), std::vector<uint32_t>(6, c.word));
    }
    HvImage null;
    // Filling a null image must do nothing, and must not give it pixels.
    null.fill(HvColor(1, 2, 3));
    EXPECT_EQ(null.data(), nullptr);
}

TEST(Image, FilledImageDrawsInItsColour)
{
    struct Case
    {
        HvColor fill;
        HvColor background;
        uint32_t drawn;
    };
    // Over opaque black the premultiplied colour is added to zero and alpha becomes full. The word
    // 0x80643219 therefore shows as 0xFF643219; premultiplying a second time would make it darker.
    const Case cases[] = {
        {HvColor(255, 0, 0), HvColor(0, 0, 0, 0), opaqueRed},
        {HvColor(0, 0, 255), HvColor(0, 0, 0, 0), opaqueBlue},
        // Half of a translucent colour over black.
        {HvColor(200, 100, 50, 128), HvColor(0, 0, 0), 0xFF643219},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.drawn);
        HvImage picture(4, 4, nullptr, HvImage::ARGB32);
        picture.fill(c.fill);
        HvImage target(8, 8, nullptr, HvImage::ARGB32);
        HvPainter painter(&target);
        painter.fillRect(HvRect(0, 0, 8, 8), c.background);
        painter.drawImage(picture, HvPoint(2, 3));
        EXPECT_EQ(hvtest::pixelAt(target, 2, 3), c.drawn);
        // The 4 x 4 picture at (2, 3) ends at pixel (5, 6), so (6, 6) is the first one beyond its
        // right edge.
        EXPECT_EQ(hvtest::pixelAt(target, 5, 6), c.drawn);
        EXPECT_NE(hvtest::pixelAt(target, 6, 6), c.drawn);
        hvtest::writePictureOnFailure(target);
    }
}

// A copy replaces the pixels under the image, translucent ones too, and
// only those; an opaque image comes out as drawing it does, at a whole
// device scale as well. The next drawing blends again.
TEST(Image, CopyImageReplacesThePixelsUnderItAndOnlyThose)
{
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        HvImage picture(static_cast<int>(4 * scale), static_cast<int>(4 * scale), nullptr,
                        HvImage::ARGB32);
        // The factor is set before a painter is made, so that the drawing below is in logical
        // units: 4 x 4 of them at either scale.
        picture.setScaleFactor(scale);
        paintOn(picture, [](HvPainter &painter) {
            painter.fillRect(HvRect(0, 0, 4, 2), HvColor(0, 0, 255));
            painter.fillRect(HvRect(0, 2, 4, 2), HvColor(0, 255, 0, 128));
        });
        // Builds a fresh red canvas on each call, so that copying and drawing start from equal
        // pixels.
        auto target = [&] {
            HvImage image(static_cast<int>(10 * scale), static_cast<int>(10 * scale), nullptr,
                          HvImage::ARGB32);
            image.setScaleFactor(scale);
            paintOn(image, [](HvPainter &painter) {
                painter.fillRect(HvRect(0, 0, 10, 10), HvColor(255, 0, 0));
            });
            return image;
        };
        HvImage copied = target();
        HvImage drawn = target();
        paintOn(copied, [&](HvPainter &painter) { painter.copyImage(picture, HvPoint(3, 4)); });
        paintOn(drawn, [&](HvPainter &painter) { painter.drawImage(picture, HvPoint(3, 4)); });
        // Reads the top left device pixel of a logical position. At scale 2, (3, 4) is read at (6,
        // 8). This works because the scales are whole numbers.
        auto at = [scale](const HvImage &image, int x, int y) {
            return hvtest::pixelAt(image, static_cast<int>(x * scale), static_cast<int>(y * scale));
        };
        EXPECT_EQ(at(copied, 3, 4), opaqueBlue);
        EXPECT_EQ(at(copied, 3, 4), at(drawn, 3, 4));
        EXPECT_EQ(at(copied, 6, 5), at(drawn, 6, 5));
        // Logical row 6 of the target is row 2 of the picture, where the translucent green begins.
        // A copy must hold the picture's own word there, alpha included, while drawing mixes it
        // with the red.
        EXPECT_EQ(at(copied, 3, 6), hvtest::pixelAt(picture, 0, static_cast<int>(2 * scale)));
        EXPECT_NE(at(drawn, 3, 6), at(copied, 3, 6));
        // The picture covers x 3 to 6 and y 4 to 7. These four positions each lie one unit outside
        // it: left, right, above and below.
        for (const auto &outside : {HvPoint(2, 4), HvPoint(7, 4), HvPoint(3, 3), HvPoint(3, 8)})
            EXPECT_EQ(at(copied, outside.x(), outside.y()), opaqueRed)
                << outside.x() << ", " << outside.y();
        // Blending a fully transparent colour changes nothing. If the copy had left its replacing
        // mode switched on in the shared context, this fill would erase the canvas.
        paintOn(copied, [](HvPainter &painter) {
            painter.fillRect(HvRect(0, 0, 10, 10), HvColor(0, 0, 0, 0));
        });
        EXPECT_EQ(at(copied, 3, 4), opaqueBlue);
        hvtest::writePictureOnFailure(copied);
    }
}

TEST(Image, ConvertToGrayTakesTheLumaAndScalesAlphaKeepingColourWithinIt)
{
    struct Case
    {
        uint32_t word;
        double factor;
        uint32_t gray;
    };
    // With the usual weights 0.299, 0.587 and 0.114, (10, 20, 30) has luma 18.15, stored as 18 or
    // 0x12. A factor of 2 acts as 1, and a negative one or NaN acts as 0. For 0x80643219 the
    // colour is first divided by its alpha, giving luma 124; at factor 0.5 alpha becomes 64 and
    // the gray 124 * 64 / 255, about 31 or 0x1F.
    const Case cases[] = {
        // Luma of (100, 200, 50) is 153 less a rounding error.
        {0xFF64C832, 0.5, 0x7F4C4C4C},
        {0xFF0A141E, 1.0, 0xFF121212},
        {0xFF0A141E, 2.0, 0xFF121212},
        {0xFF0A141E, -1.0, 0x00000000},
        {0xFF0A141E, std::nan(""), 0x00000000},
        // (200, 100, 50) at alpha 128: luma 124, premultiplied again.
        {0x80643219, 1.0, 0x803E3E3E},
        {0x80643219, 0.5, 0x401F1F1F},
        // Colour above alpha in given data counts as full.
        {0x80FFFFFF, 1.0, 0x80808080},
        {0x80FF0000, 1.0, 0x80262626},
        {0x00FFFFFF, 1.0, 0x00000000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word << " by " << c.factor);
        HvImage image = imageOfWords(2, 1, {c.word, c.word});
        image.convertToGray(c.factor);
        EXPECT_EQ(wordsOf(image), std::vector<uint32_t>(2, c.gray));
    }
}

TEST(Image, CopiesAreDeepAndKeepSizeAndFormat)
{
    HvImage original(4, 4, nullptr, HvImage::RGB24);
    original.fill(HvColor(1, 2, 3));
    HvImage copy(original);
    EXPECT_EQ(copy.size(), HvSize(4, 4));
    EXPECT_EQ(copy.format(), HvImage::RGB24);
    EXPECT_EQ(copy.dataCopy(), original.dataCopy());
    copy.fill(HvColor(9, 9, 9));
    // The original must keep its colour after the copy was refilled. The top byte is FF because
    // fill writes a full alpha to RGB24 pixels too.
    EXPECT_EQ(wordsOf(original), std::vector<uint32_t>(16, 0xFF010203));

    // A format that isn't supported gives a null image that still reports 10 x 10, so the copy has
    // a size and format to take over although there are no pixels.
    const HvImage null(10, 10, nullptr, static_cast<HvImage::Format>(5));
    const HvImage nullCopy(null);
    EXPECT_TRUE(nullCopy.isNull());
    EXPECT_EQ(nullCopy.size(), HvSize(10, 10));
    EXPECT_EQ(nullCopy.format(), 5);
}

TEST(Image, AssignmentRebuildsFromTheOtherAndSelfAssignmentKeepsThePixels)
{
    HvImage source(3, 2, nullptr, HvImage::ARGB32);
    source.fill(HvColor(0, 255, 0));
    HvImage target(10, 10, nullptr, HvImage::RGB24);
    {
        // This painter draws nothing. It is made only to give the target a context, which the
        // assignment below must not carry over.
        HvPainter painter(&target);
    }
    target = source;
    EXPECT_EQ(target.size(), HvSize(3, 2));
    EXPECT_EQ(target.format(), HvImage::ARGB32);
    EXPECT_EQ(wordsOf(target), std::vector<uint32_t>(6, opaqueGreen));
    // The rebuilt image has a context of its own again.
    EXPECT_EQ(target.getCanvasInfo()->context, nullptr);

    HvImage &alias = target;
    // An assignment that let go of its own pixels before reading the other image's would lose the
    // picture here.
    target = alias;
    EXPECT_EQ(wordsOf(target), std::vector<uint32_t>(6, opaqueGreen));

    target = HvImage();
    EXPECT_TRUE(target.isNull());
}

// An image made for scale 2 is drawn in logical units, both by a painter on
// it and where it is drawn; its factor travels with copies and moves.
TEST(Image, ScaleFactorMakesPaintersDrawInLogicalUnitsAndTravelsWithTheImage)
{
    HvImage sharp(8, 6, nullptr, HvImage::ARGB32);
    sharp.setScaleFactor(2.0);
    {
        HvPainter painter(&sharp);
        painter.fillRect(HvRect(1, 1, 2, 1), HvColor(0, 255, 0));
    }
    EXPECT_EQ(sharp.logicalSize(), HvSize(4, 3));
    // The logical rectangle (1, 1, 2, 1) doubles to device x 2 to 5 and y 2 to 3 in the 8 x 6
    // pixels.
    std::vector<uint32_t> expected(48, 0);
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 6; ++x)
            expected[y * 8 + x] = opaqueGreen;
    EXPECT_EQ(wordsOf(sharp), expected);

    // Zero, a negative number, NaN and infinity are ignored, and the factor set before stays.
    for (double unusable : {0.0, -2.0, std::nan(""), HUGE_VAL})
        sharp.setScaleFactor(unusable);
    EXPECT_EQ(sharp.scaleFactor(), 2.0);
    HvImage copy(sharp);
    EXPECT_EQ(copy.scaleFactor(), 2.0);
    HvImage moved(std::move(copy));
    EXPECT_EQ(moved.scaleFactor(), 2.0);
    EXPECT_EQ(wordsOf(moved), expected);
    // The moved-from image still takes a picture.
    copy = sharp;
    EXPECT_EQ(copy.size(), HvSize(8, 6));
    HvImage odd(5, 3, nullptr, HvImage::ARGB32);
    odd.setScaleFactor(2.0);
    // 5 / 2 = 2.5 and 3 / 2 = 1.5 come out as 3 and 2, so the logical size still covers the last
    // odd pixel.
    EXPECT_EQ(odd.logicalSize(), HvSize(3, 2));

    // Drawn on a canvas of scale 1 it covers its logical size.
    HvImage target(6, 4, nullptr, HvImage::ARGB32);
    {
        HvPainter painter(&target);
        painter.drawImage(moved, 0, 0);
    }
    // The indexes are y * width + x in the 6 x 4 target. The green is back at its logical place,
    // (1, 1) and (2, 1), and the row below it is empty.
    EXPECT_EQ(wordsOf(target)[1 * 6 + 1], opaqueGreen);
    EXPECT_EQ(wordsOf(target)[1 * 6 + 2], opaqueGreen);
    EXPECT_EQ(wordsOf(target)[2 * 6 + 1], 0u);
    EXPECT_EQ(wordsOf(target)[0], 0u);
}

TEST(Image, PixelChangesShowAfterCairoClearedTheSurface)
{
    // cairo remembers having cleared a surface and then paints it as nothing
    // at all, unless it is told that the pixels changed.
    HvImage picture(4, 4, nullptr, HvImage::ARGB32);
    // This context is made straight on the surface, not through a painter, so it belongs to the
    // test and must be destroyed here.
    cairo_t *cr = cairo_create(picture.getCanvasInfo()->surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_destroy(cr);

    const std::function<void(HvImage &)> changes[] = {
        [](HvImage &image) { image.fill(HvColor(255, 0, 0)); },
        [](HvImage &image) { image.convertToGray(1.0); },
    };
    const uint32_t expected[] = {opaqueRed, 0xFF4C4C4C};
    for (int i = 0; i < 2; ++i) {
        changes[i](picture);
        HvImage target(4, 4, nullptr, HvImage::ARGB32);
        HvPainter painter(&target);
        painter.drawImage(picture, 0, 0);
        EXPECT_EQ(hvtest::pixelAt(target, 1, 1), expected[i]) << i;
        // Clear again for the next change.
        cr = cairo_create(picture.getCanvasInfo()->surface);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_destroy(cr);
        // The refill gives convertToGray a red picture to work on. Its luma is 0.299 * 255, about
        // 76, which is the 0x4C expected for the second change.
        picture.fill(HvColor(255, 0, 0));
    }
}

TEST(Image, RecordedDrawingOfAnImageKeepsThePictureItHadThen)
{
    HvImage picture(4, 4, nullptr, HvImage::ARGB32);
    picture.fill(HvColor(255, 0, 0));
    // The null extents make the recording unbounded. It stores the paint call and runs it only
    // when it is itself used as a source.
    cairo_surface_t *recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t *cr = cairo_create(recording);
    cairo_set_source_surface(cr, picture.getCanvasInfo()->surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);

    // cairo keeps the recorded source as a snapshot, and copies its pixels only when told that
    // they are about to change. So fill has to flush the surface before it writes; telling cairo
    // afterwards would be too late, and the replay would be blue.
    picture.fill(HvColor(0, 0, 255));

    HvImage replay(4, 4, nullptr, HvImage::ARGB32);
    cr = cairo_create(replay.getCanvasInfo()->surface);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(recording);
    EXPECT_EQ(hvtest::pixelAt(replay, 2, 2), opaqueRed);
}

TEST(Image, LinesPaintedWithAnImageThatIsGoneReadItsLastPixels)
{
    // Drawing an image leaves it as the source; the pixels must outlive the
    // image for as long as that source is in use. Freed memory would show in
    // the first pixels, where allocators keep their records of free blocks,
    // or as the blue of a new image whose pixels took its place.
    const std::function<void(std::unique_ptr<HvImage> &)> endings[] = {
        [](std::unique_ptr<HvImage> &picture) { picture.reset(); },
        [](std::unique_ptr<HvImage> &picture) {
            *picture = HvImage(1, 1, nullptr, HvImage::ARGB32);
        },
    };
    for (const auto &end : endings) {
        HvImage target(20, 20, nullptr, HvImage::ARGB32);
        HvPainter painter(&target);
        // The picture is held by pointer so that an ending can destroy it while the painter is
        // still in use.
        auto picture = std::make_unique<HvImage>(20, 20, nullptr, HvImage::ARGB32);
        picture->fill(HvColor(0, 255, 0));
        painter.drawImage(*picture, 0, 0);
        end(picture);
        // The same size as the picture makes it likely that the allocator hands out the block
        // again, if it was freed.
        HvImage reuse(20, 20, nullptr, HvImage::ARGB32);
        reuse.fill(HvColor(0, 0, 255));
        // Clearing the target removes the green that drawImage left, so green found below can only
        // come from the line.
        target.fill(HvColor(0, 0, 0, 0));
        painter.drawLine(0, 0, 20, 0);
        for (int x = 1; x < 20; ++x)
            EXPECT_EQ(hvtest::pixelAt(target, x, 0), opaqueGreen) << x;
        EXPECT_EQ(hvtest::inkBounds(target).height(), 1);
        hvtest::writePictureOnFailure(target);
    }
}
