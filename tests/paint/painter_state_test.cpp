// Text placement, the state painters share through the canvas's context,
// the guards against degenerate input and painters on canvases without one.
#include "Hv.h"
#include "HvPainter.h"
#include "paint/PaintFixture.h"

#include <functional>

namespace {

struct CurrentPoint
{
    double x;
    double y;
};

// Cairo reports (0, 0) when the context has no current point, so the result means something only
// while cairo_has_current_point holds, as it does after text has been drawn.
CurrentPoint currentPoint(cairo_t *cr)
{
    CurrentPoint point{0, 0};
    cairo_get_current_point(cr, &point.x, &point.y);
    return point;
}

// cairo_show_text leaves the current point at the end of the text's
// advance, so the origin the text was drawn from is the current point less
// an advance that getTextWidth gives truncated.
void expectDrawnFrom(cairo_t *cr, int textWidth, int x, int y)
{
    ASSERT_TRUE(cairo_has_current_point(cr));
    const CurrentPoint end = currentPoint(cr);
    // With a real advance of 5.7 measured as 5 and x = 10, the point ends at 15.7, and the
    // difference of 5.7 lies in [5, 6).
    EXPECT_GE(end.x - x, textWidth);
    EXPECT_LT(end.x - x, textWidth + 1);
    EXPECT_EQ(end.y, y);
}

} // namespace

TEST_F(PaintTest, TextStartsOnItsBaselineAtThePointWithoutOffset)
{
    HvPainter painter(&canvas);
    const int width = painter.getTextWidth("a");
    ASSERT_GT(width, 0) << "the default font did not resolve";

    painter.drawText(10, 20, "a");
    expectDrawnFrom(context(), width, 10, 20);
    const HvRect ink = hvtest::inkBounds(canvas);
    // inkBounds gives right and bottom as one past the last inked pixel. A baseline at y = 20 puts
    // the letter in the rows up to 19, so a bottom of 21 leaves one row for its round foot to
    // overshoot.
    EXPECT_GE(ink.left(), 10);
    EXPECT_LE(ink.right(), 10 + width + 1);
    EXPECT_LE(ink.bottom(), 21);

    painter.drawText(HvPoint(3, 40), "a");
    expectDrawnFrom(context(), width, 3, 40);
}

// The baseline is expected at top + font size + (height - font size) / 2 in integer arithmetic: 0
// + 10 + 20 / 2 = 20 for the wide rectangle, 5 + 16 + 15 / 2 = 28 for the last case. The alignment
// moves the text sideways and leaves y alone, so AlignTop gives the same origin as AlignCenter.
TEST(PainterText, PlacementInARectangleCentresVerticallyByFontSize)
{
    struct Case
    {
        HvRect rect;
        int fontSize;
        int alignment;
        // Expected origin, given the measured width w.
        std::function<int(int)> x;
        int y;
    };
    const HvRect wide(0, 0, 100, 30);
    auto centred = [](int w) { return (100 - w) / 2; };
    const Case cases[] = {
        {wide, 10, 0, centred, 20},
        {wide, 10, Hv::AlignCenter, centred, 20},
        {wide, 10, Hv::AlignTop, centred, 20},
        {wide, 10, 17, centred, 20},
        {wide, 10, Hv::AlignLeft, [](int) { return 0; }, 20},
        {wide, 10, Hv::AlignRight, [](int w) { return 100 - w; }, 20},
        // Too narrow: the text overhangs both edges.
        {HvRect(0, 0, 10, 30), 10, 0, [](int w) { return (10 - w) / 2; }, 20},
        {HvRect(5, 5, 100, 31), 16, Hv::AlignLeft, [](int) { return 5; }, 5 + 16 + 7},
    };
    const std::string text = "Halvane draws";
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << index++);
        HvImage image(120, 40, nullptr, HvImage::ARGB32);
        HvPainter painter(&image);
        HvFont font;
        font.setSize(c.fontSize);
        painter.setFont(font);
        const int width = painter.getTextWidth(text);
        // The narrow case is 10 wide, so a width above 20 guarantees that its text overhangs. Its
        // origin is then negative and truncated towards zero: a width of 25 gives -15 / 2 = -7.
        ASSERT_GT(width, 20);
        painter.drawText(c.rect, text, c.alignment);
        expectDrawnFrom(image.getCanvasInfo()->context, width, c.x(width), c.y);
    }
}

// fillRect puts its colour into the context as the source and leaves it there, and drawLine
// strokes with whatever source is set. The first line is therefore red although the pen is still
// the default white one, until setPen writes a pen colour to the context again.
TEST_F(PaintTest, FillColourStaysTheSourceUntilTheNextSetPen)
{
    HvPainter painter(&canvas);
    painter.fillRect(HvRect(0, 0, 5, 5), HvColor(255, 0, 0));
    painter.drawLine(0, 10, 20, 10);
    EXPECT_EQ(pixel(10, 10), opaqueRed);

    painter.setPen(HvPen(HvPen::SolidLine, 1, HvColor(0, 0, 255)));
    painter.drawLine(0, 12, 20, 12);
    EXPECT_EQ(pixel(10, 12), opaqueBlue);
}

TEST_F(PaintTest, DrawnImageStaysTheSourceSoLinesArePaintedWithIt)
{
    HvImage green(10, 48, nullptr, HvImage::ARGB32);
    green.fill(HvColor(0, 255, 0));
    HvPainter painter(&canvas);
    // The image becomes a surface source placed at x = 30. Cairo treats it as transparent outside
    // the surface, so of the line from 0 to 45 just the part over columns 30 to 39 gets ink.
    painter.drawImage(green, 30, 0);
    painter.drawLine(0, 5, 45, 5);
    // Only where the image lies does the line show.
    EXPECT_EQ(pixel(20, 5), 0u);
    EXPECT_EQ(pixel(35, 5), opaqueGreen);
}

TEST_F(PaintTest, GuardedOperationsLeaveTheContextUntouched)
{
    HvImage nullImage;
    const std::function<void(HvPainter &)> guarded[] = {
        [](HvPainter &p) { p.drawText(5, 5, ""); },
        [](HvPainter &p) { p.drawText(HvPoint(5, 5), ""); },
        [](HvPainter &p) { p.drawText(HvRect(0, 0, 40, 40), "", 0); },
        [&](HvPainter &p) { p.drawImage(nullImage, 0, 0); },
        [&](HvPainter &p) { p.drawImage(nullImage, HvPoint(0, 0)); },
        [](HvPainter &p) { p.drawCircle(20, 20, 0); },
        [](HvPainter &p) { p.drawCircle(HvPoint(20, 20), -3); },
        [](HvPainter &p) { p.drawLine(5, 5, 5, 5); },
        [](HvPainter &p) { p.drawLine(HvPoint(5, 5), HvPoint(5, 5)); },
        [](HvPainter &p) { p.drawPolyline(std::vector<HvPoint>{}); },
        [](HvPainter &p) {
            // The element type is spelled out because drawPolyline takes vectors of HvPoint and of
            // HvPointF, and a bare braced list would fit both.
            p.drawPolyline(std::vector<HvPoint>{{5, 5}});
        },
        [](HvPainter &p) {
            p.drawPolyline(std::vector<HvPointF>{{5, 5}});
        },
        [](HvPainter &p) {
            p.drawCurve({{5, 5}});
        },
        [](HvPainter &p) {
            p.drawSpline({{5, 5}});
        },
        [](HvPainter &p) { p.fillRect(HvRect(0, 0, 0, 10), HvColor(255, 0, 0)); },
        [](HvPainter &p) { p.fillRect(HvRect(10, 10, 5, 0), HvColor(255, 0, 0)); },
    };
    HvPainter painter(&canvas);
    // Text leaves a current point, and every cairo drawing call would move or
    // clear it; a fill would also replace the source.
    painter.drawText(2, 30, "a");
    const CurrentPoint marker = currentPoint(context());
    cairo_pattern_t *source = cairo_get_source(context());
    const int ink = hvtest::inkedPixelCount(canvas);
    int index = 0;
    for (const auto &operation : guarded) {
        SCOPED_TRACE(testing::Message() << "operation " << index++);
        operation(painter);
        // Fatal, because without a current point the coordinates below would read as (0, 0), and
        // the operations after this one would be compared with a marker that is gone.
        ASSERT_TRUE(cairo_has_current_point(context()));
        EXPECT_EQ(currentPoint(context()).x, marker.x);
        EXPECT_EQ(currentPoint(context()).y, marker.y);
        EXPECT_EQ(cairo_get_source(context()), source);
        EXPECT_EQ(cairo_status(context()), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(hvtest::inkedPixelCount(canvas), ink);
    }
}

TEST(PainterCanvas, WithoutCanvasInfoReportsOnceAndDrawsNothing)
{
    HvImage nullImages[] = {HvImage(), HvImage(0, 10, nullptr, HvImage::ARGB32),
                            HvImage(10, 10, nullptr, static_cast<HvImage::Format>(5))};
    HvCanvas *canvases[] = {&nullImages[0], &nullImages[1], &nullImages[2], nullptr};
    // A valid picture, so that drawImage is stopped by the missing canvas and not by its guard
    // against null images.
    HvImage picture(4, 4, nullptr, HvImage::ARGB32);
    for (HvCanvas *canvas : canvases) {
        // gtest allows one stderr capture at a time, so this one is read before the next begins.
        // The first covers the constructor, which must print the message once; the second covers
        // the calls after it, which must stay silent.
        testing::internal::CaptureStderr();
        HvPainter painter(canvas);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[Error] HvCairoGraphicsBackend::HvCairoGraphicsBackend(HvCanvas *): can't get "
                  "canvas info\n");

        testing::internal::CaptureStderr();
        painter.setPen(HvPen());
        painter.setFont(HvFont());
        painter.drawText(HvRect(0, 0, 10, 10), "text", 0);
        painter.drawImage(picture, 0, 0);
        painter.drawCircle(5, 5, 3);
        painter.drawLine(0, 0, 5, 5);
        painter.drawRect(HvRect(0, 0, 5, 5));
        painter.drawPolyline(std::vector<HvPoint>{{0, 0}, {5, 5}});
        painter.drawPolyline(std::vector<HvPointF>{{0, 0}, {5, 5}});
        painter.drawCurve({{0, 0}, {5, 5}, {9, 0}});
        painter.drawSpline({{0, 0}, {5, 5}});
        painter.fillRect(HvRect(0, 0, 5, 5), HvColor(1, 2, 3));
        painter.paintWithOpacity(100);
        painter.translate(HvPoint(1, 1));
        painter.rotate(1);
        painter.scale(2, 2);
        painter.setAntialiasing(HvPainter::AntialiasingGray);
        EXPECT_EQ(painter.getTextWidth("text"), 0);
        EXPECT_EQ(painter.antialiasing(), HvPainter::AntialiasingNone);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // The painter still keeps its own pen and font.
        EXPECT_EQ(painter.font(), HvFont());
    }
}

TEST_F(PaintTest, EveryPainterStartsWithItsOwnPenAndFont)
{
    {
        // The inner scope ends the first painter before the second is built on the same context.
        // The second has to replace the width, dashes, colour and font size left there with its
        // own defaults.
        HvPainter first(&canvas);
        first.setPen(HvPen(HvPen::DashLine, 5, HvColor(255, 0, 0)));
        first.setFont(HvFont("Liberation Serif", 30, HvFont::WeightBold));
    }
    HvPainter second(&canvas);
    EXPECT_EQ(second.pen(), HvPen(HvPen::SolidLine, 1, HvColor(255, 255, 255, 255)));
    EXPECT_EQ(second.font(), HvFont("Arial", 10));
    cairo_matrix_t fontMatrix;
    cairo_get_font_matrix(context(), &fontMatrix);
    EXPECT_EQ(fontMatrix.xx, 10.0);

    // A leftover dash pattern would leave gaps between x = 1 and 39, and a leftover width of 5,
    // covering rows 8 to 12, would put ink in row 11.
    second.drawLine(0, 10, 40, 10);
    for (int x = 1; x < 40; ++x)
        EXPECT_EQ(pixel(x, 10), opaqueWhite) << x;
    EXPECT_EQ(pixel(20, 11), 0u);
}

TEST_F(PaintTest, TranslationOutlivesThePainterThatSetIt)
{
    {
        HvPainter first(&canvas);
        // The translation goes into the context's matrix, which a new painter does not reset, in
        // contrast to the pen and font. The second painter's rectangle at (0, 0) therefore lands
        // at (10, 0).
        first.translate(HvPoint(10, 0));
    }
    HvPainter second(&canvas);
    second.fillRect(HvRect(0, 0, 5, 5), HvColor(0, 0, 255));
    EXPECT_EQ(hvtest::inkBounds(canvas).topLeft(), HvPoint(10, 0));
    EXPECT_EQ(hvtest::inkedPixelCount(canvas), 25);
}

TEST(PainterAntialiasing, ModesMapToCairoAndReadBack)
{
    // A circle has partly covered pixels on its edge unless antialiasing is
    // off. Modes outside the enumeration change nothing.
    struct Case
    {
        // Applied in order; an empty list leaves the context's initial mode. Where there are two
        // values, the second is invalid and the first sets a known mode that has to survive it.
        std::vector<int> modes;
        int reads;
        bool partialPixels;
    };
    // The first two rows both read AntialiasingNone but differ in their pixels, because cairo's
    // default mode smooths edges and has no painter value of its own. Checking the pixels too
    // tells an ignored mode 5 from a fall back to that default.
    const Case cases[] = {
        {{}, HvPainter::AntialiasingNone, true},      {{0}, HvPainter::AntialiasingNone, false},
        {{1}, HvPainter::AntialiasingGray, true},     {{2}, HvPainter::AntialiasingSubpixel, true},
        {{3}, HvPainter::AntialiasingBest, true},     {{0, 5}, HvPainter::AntialiasingNone, false},
        {{0, 4}, HvPainter::AntialiasingNone, false}, {{0, -1}, HvPainter::AntialiasingNone, false},
        {{1, 5}, HvPainter::AntialiasingGray, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "modes " << testing::PrintToString(c.modes));
        HvImage image(30, 30, nullptr, HvImage::ARGB32);
        HvPainter painter(&image);
        for (int mode : c.modes)
            painter.setAntialiasing(static_cast<HvPainter::Antialiasing>(mode));
        EXPECT_EQ(painter.antialiasing(), c.reads);
        painter.drawCircle(15, 15, 10);
        bool partial = false;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                const uint32_t a = hvtest::alphaOf(hvtest::pixelAt(image, x, y));
                partial = partial || (a > 0 && a < 255);
            }
        }
        EXPECT_EQ(partial, c.partialPixels);
        hvtest::writePictureOnFailure(image);
    }
}

TEST_F(PaintTest, CairoModesWithoutAPainterValueReadAsNone)
{
    HvPainter painter(&canvas);
    for (cairo_antialias_t mode :
         {CAIRO_ANTIALIAS_DEFAULT, CAIRO_ANTIALIAS_FAST, CAIRO_ANTIALIAS_GOOD}) {
        // Set directly on the context, since no painter mode leads to these three. Reading
        // AntialiasingNone here does not mean that edges are drawn sharp.
        cairo_set_antialias(context(), mode);
        EXPECT_EQ(painter.antialiasing(), HvPainter::AntialiasingNone) << mode;
    }
}
