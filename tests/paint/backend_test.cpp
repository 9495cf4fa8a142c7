// The graphics backend on its own: ellipses, context sharing, fonts, PNG
// files, and inputs that cairo would otherwise answer by breaking the shared
// context for good.
#include "HvCairoGraphicsBackend.h"
#include "HvPainter.h"
#include "paint/PaintFixture.h"

#include <climits>
#include <cmath>
#include <string>

TEST_F(PaintTest, EllipseOfEqualExtentsIsACircleOfHalfTheWidthTruncated)
{
    // The backend draws on the canvas with no painter in between. The extents are full widths, so
    // 7 halves to 3.5 and is cut to a radius of 3.
    HvCairoGraphicsBackend backend(&canvas);
    backend.setPen(HvPen());
    backend.drawEllipse(HvPoint(10, 10), 7, 7);

    // Radius 3: the ring covers radius 2.5 to 3.5 around (10, 10).
    const HvRect bounds = hvtest::inkBounds(canvas);
    EXPECT_EQ(bounds.topLeft(), HvPoint(6, 6));
    // The bottom right corner is exclusive: the ring ends at 13.5, so pixel 13 is the last one
    // with ink and the corner is 14.
    EXPECT_EQ(bounds.bottomRight(), HvPoint(14, 14));
    double ink = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            ink += alpha(x, y) / 255.0;
    }
    // The ring's area is pi * (3.5 * 3.5 - 2.5 * 2.5), or 6 pi, about 18.85. A radius left at 3.5
    // would give 7 pi, about 21.99, but the same bounds of 6 to 14, so only this sum shows the
    // truncation.
    EXPECT_NEAR(ink, 2 * M_PI * 3, 1.0);
}

TEST_F(PaintTest, EllipseOfUnequalExtentsReportsOncePerCallAndDrawsNothing)
{
    HvCairoGraphicsBackend backend(&canvas);
    // Capturing starts after the backend exists, so the text compared below holds only what the
    // two calls print.
    testing::internal::CaptureStderr();
    backend.drawEllipse(HvPoint(20, 20), 10, 6);
    backend.drawEllipse(HvPoint(20, 20), 6, 10);
    const std::string line = "[Error] void HvCairoGraphicsBackend::drawEllipse(const HvPoint &, "
                             "int, int): ellipse is not implemented yet\n";
    // Both orders of the unequal sides must report, and the second call must not be silenced by
    // the first.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line + line);
    EXPECT_EQ(hvtest::inkedPixelCount(canvas), 0);
}

TEST_F(PaintTest, LaterBackendsShareTheContextWithoutResettingIt)
{
    HvCairoGraphicsBackend first(&canvas);
    cairo_t *cr = first.context();
    ASSERT_NE(cr, nullptr);
    // cairo's own default line width is 2.0, so 1.0 shows that the first backend set up the
    // context it made.
    EXPECT_EQ(cairo_get_line_width(cr), 1.0);
    first.setPen(HvPen(HvPen::SolidLine, 5, HvColor(0, 0, 0)));
    first.setFont(HvFont("Arial", 20));

    // The first backend is still alive here. Had the second repeated the setup, the width would be
    // back at 1.0 instead of the pen's 5.0.
    HvCairoGraphicsBackend second(&canvas);
    EXPECT_EQ(second.context(), cr);
    EXPECT_EQ(cairo_get_line_width(cr), 5.0);
    cairo_matrix_t fontMatrix;
    cairo_get_font_matrix(cr, &fontMatrix);
    // For an unrotated font the xx entry of the font matrix is the font size, so 20.0 is the size
    // set through the first backend.
    EXPECT_EQ(fontMatrix.xx, 20.0);
}

TEST_F(PaintTest, FontStyleAndWeightMapToCairoSlantAndWeight)
{
    struct Case
    {
        int style;
        int weight;
        cairo_font_slant_t slant;
        cairo_font_weight_t cairoWeight;
    };
    // Styles 2 and 7 and weights 5, 0 and -1 are plain numbers that must come out as normal. The
    // oblique row with weight 0 shows that style and weight are mapped independently: the weight
    // falls back while the slant stays.
    const Case cases[] = {
        {HvFont::StyleNormal, HvFont::WeightNormal, CAIRO_FONT_SLANT_NORMAL,
         CAIRO_FONT_WEIGHT_NORMAL},
        {HvFont::StyleItalic, HvFont::WeightBold, CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD},
        {2, 5, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL},
        {HvFont::StyleOblique, 0, CAIRO_FONT_SLANT_OBLIQUE, CAIRO_FONT_WEIGHT_NORMAL},
        {7, -1, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL},
    };
    HvCairoGraphicsBackend backend(&canvas);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " weight " << c.weight);
        // The constructor takes the weight before the style, the reverse of the order in Case.
        backend.setFont(HvFont("Liberation Sans", 13, c.weight, c.style));
        // cairo lends this face without adding a reference, so it must not be destroyed here.
        cairo_font_face_t *face = cairo_get_font_face(context());
        // The toy getters below are meant for toy faces only, so another type has to end the test
        // at this point.
        ASSERT_EQ(cairo_font_face_get_type(face), CAIRO_FONT_TYPE_TOY);
        EXPECT_STREQ(cairo_toy_font_face_get_family(face), "Liberation Sans");
        EXPECT_EQ(cairo_toy_font_face_get_slant(face), c.slant);
        EXPECT_EQ(cairo_toy_font_face_get_weight(face), c.cairoWeight);
        cairo_matrix_t fontMatrix;
        cairo_get_font_matrix(context(), &fontMatrix);
        EXPECT_EQ(fontMatrix.xx, 13.0);
    }
}

TEST_F(PaintTest, TextWidthIsTheAdvanceTruncated)
{
    HvPainter painter(&canvas);
    EXPECT_EQ(painter.getTextWidth(""), 0);
    // At a scale the advance in user units has a fraction; rounding instead
    // of truncating would show at the fractions of one half and more.
    painter.scale(1.37, 1.37);
    bool sawLargeFraction = false;
    for (int size = 8; size <= 30; ++size) {
        HvFont font;
        font.setSize(size);
        painter.setFont(font);
        // The text starts at x 0, so the current point that cairo leaves behind it has the full
        // advance as its x, in user units and with its fraction.
        painter.drawText(0, 20, "Halvane");
        double end, baseline;
        cairo_get_current_point(context(), &end, &baseline);
        EXPECT_EQ(painter.getTextWidth("Halvane"), static_cast<int>(std::floor(end)))
            << "size " << size;
        sawLargeFraction = sawLargeFraction || end - std::floor(end) >= 0.5;
    }
    // If no size gave a fraction of one half or more, truncating and rounding would agree
    // throughout and the loop would prove nothing. An advance of 20.6, for example, must measure
    // 20 and not 21.
    EXPECT_TRUE(sawLargeFraction);
}

TEST_F(PaintTest, TextThatIsNotUtf8DrawsAsLatin1AndLeavesTheContextWorking)
{
    HvPainter painter(&canvas);
    // These two bytes are the UTF-8 form of U+00E9, the character that the single byte E9 stands
    // for in Latin-1.
    const int accented = painter.getTextWidth("\xC3\xA9");
    // Without a width above zero, the comparison below could pass with both texts measuring
    // nothing.
    ASSERT_GT(accented, 0);
    EXPECT_EQ(painter.getTextWidth("\xE9"), accented);
    // The z also ends the hex escape; a letter from a to f in its place would be read as part of
    // it.
    EXPECT_EQ(painter.getTextWidth("a\xE9z"), painter.getTextWidth("a\xC3\xA9z"));

    painter.drawText(2, 12, "\xE9");
    EXPECT_GT(hvtest::inkedPixelCount(canvas), 0);
    // The byte FF never occurs in UTF-8, so the family name needs the same care as the text. The
    // fill that follows would leave no red if the name had put the context into an error state.
    painter.setFont(HvFont("Arial\xFF", 10));
    painter.fillRect(HvRect(0, 30, 10, 10), HvColor(255, 0, 0));
    EXPECT_EQ(cairo_status(context()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(pixel(5, 35), opaqueRed);
}

TEST_F(PaintTest, PngFileIsPaintedAtItsTopLeftCornerAndAnUnreadableOneIsSkipped)
{
    HvImage green(3, 4, nullptr, HvImage::ARGB32);
    green.fill(HvColor(0, 255, 0));
    const std::string path = hvtest::writePicture(green, "green");

    HvCairoGraphicsBackend backend(&canvas);
    backend.drawImage(path, 5, 6);
    EXPECT_EQ(hvtest::inkBounds(canvas).topLeft(), HvPoint(5, 6));
    // The 3 x 4 picture covers x 5 to 7 and y 6 to 9, which makes the exclusive corner (8, 10).
    EXPECT_EQ(hvtest::inkBounds(canvas).bottomRight(), HvPoint(8, 10));
    EXPECT_EQ(pixel(6, 7), opaqueGreen);

    backend.drawImage(std::string(HV_TEST_OUTPUT_DIR) + "/no such file.png", 20, 20);
    backend.fillRect(HvRect(30, 30, 4, 4), HvColor(255, 0, 0));
    EXPECT_EQ(cairo_status(backend.context()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(pixel(31, 31), opaqueRed);
    // The count is the 3 x 4 picture plus the 4 x 4 square, so the missing file left no ink
    // anywhere.
    EXPECT_EQ(hvtest::inkedPixelCount(canvas), 12 + 16);
}

TEST(BackendCanvas, SurfaceTooWideForCairoGivesNoContextAndNothingToDraw)
{
    // cairo's image surfaces stop at 32767 pixels a side.
    testing::internal::CaptureStderr();
    HvImage wide(40000, 1, nullptr, HvImage::ARGB32);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Error] HvCairoImageBackendCanvas::HvCairoImageBackendCanvas(const HvSize &, "
              "HvImage::Format, const unsigned char *): can't create cairo surface\n");
    // Only the cairo surface is refused. The image itself is not null, so callers can't take
    // isNull() as a sign that it can be drawn on.
    ASSERT_FALSE(wide.isNull());
    EXPECT_EQ(wide.getCanvasInfo()->surface, nullptr);

    testing::internal::CaptureStderr();
    {
        HvPainter painter(&wide);
        // The line is silently dropped: the expected output holds the constructor's error and
        // nothing from this call.
        painter.drawLine(0, 0, 10, 0);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Error] HvCairoGraphicsBackend::HvCairoGraphicsBackend(HvCanvas *): can't create "
              "Cairo context\n");
    EXPECT_EQ(wide.getCanvasInfo()->context, nullptr);

    // Drawing it elsewhere paints nothing and keeps that canvas working.
    HvImage target(8, 8, nullptr, HvImage::ARGB32);
    HvPainter painter(&target);
    painter.drawImage(wide, 0, 0);
    painter.fillRect(HvRect(0, 0, 2, 2), HvColor(255, 0, 0));
    EXPECT_EQ(hvtest::pixelAt(target, 1, 1), opaqueRed);
    EXPECT_EQ(hvtest::inkedPixelCount(target), 4);
}

// Sizes FreeType refuses would break the context for good; held to the
// largest size, text still draws and measures, and later drawing works.
// Negative sizes draw nothing, and leave the context working too.
TEST_F(PaintTest, ExtremeFontSizesLeaveTheContextWorking)
{
    for (int size : {100000, -100000, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(size);
        // Each size gets its own picture, so a context broken by one size can't make the next one
        // fail. INT_MIN is in the list because negating it overflows an int.
        HvImage picture(48, 48, nullptr, HvImage::ARGB32);
        HvPainter painter(&picture);
        painter.setFont(HvFont("Arial", size));
        painter.drawText(0, 40, "Hv");
        if (size > 0) {
            // The width shows that a huge size is reduced to a large one, not dropped or replaced
            // by a small one.
            EXPECT_GT(painter.getTextWidth("Hv"), 1000);
        }
        EXPECT_EQ(cairo_status(picture.getCanvasInfo()->context), CAIRO_STATUS_SUCCESS);
        painter.fillRect(HvRect(0, 0, 4, 4), HvColor(255, 0, 0));
        EXPECT_EQ(hvtest::pixelAt(picture, 1, 1), opaqueRed);
    }
}

// Beyond what cairo's glyph count holds: the text draws as far as it shows,
// and the context keeps working.
TEST_F(PaintTest, HugeTextDrawsWhatShowsAndLeavesTheContextWorking)
{
    // This is 90 * 1048576 = 94371840 characters. At 24 bytes for a cairo glyph on a 64-bit
    // platform they need 2264924160 bytes, more than INT_MAX, 2147483647.
    const std::string huge(90u << 20, 'W');
    HvPainter painter(&canvas);
    painter.drawText(0, 20, huge);
    EXPECT_EQ(cairo_status(context()), CAIRO_STATUS_SUCCESS);
    EXPECT_GT(hvtest::inkedPixelCount(canvas), 0);
    painter.fillRect(HvRect(0, 30, 4, 4), HvColor(255, 0, 0));
    EXPECT_EQ(pixel(1, 31), opaqueRed);
}

// Something outside the backend (here a cairo call of the program's own)
// breaks the context: the next painter replaces it, with one error line.
TEST_F(PaintTest, BrokenContextIsReplacedByTheNextPainter)
{
    {
        HvPainter painter(&canvas);
        // A restore with no save to match puts the context into an error state, which cairo never
        // clears; from then on it ignores drawing calls.
        cairo_restore(context());
        ASSERT_NE(cairo_status(context()), CAIRO_STATUS_SUCCESS);
    }
    testing::internal::CaptureStderr();
    HvPainter painter(&canvas);
    painter.fillRect(HvRect(0, 0, 4, 4), HvColor(255, 0, 0));
    // This painter finds the replacement working and must keep it, so the output holds one line
    // for both painters.
    HvPainter second(&canvas);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Error] HvCairoGraphicsBackend::HvCairoGraphicsBackend(HvCanvas *): replacing a "
              "broken Cairo context: cairo_restore() without matching cairo_save()\n");
    EXPECT_EQ(cairo_status(context()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(pixel(1, 1), opaqueRed);
}
