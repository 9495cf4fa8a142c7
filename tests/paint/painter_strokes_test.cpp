// Strokes and fills of the painter, checked pixel by pixel on an image.
#include "paint/PaintFixture.h"

#include <cmath>
#include <functional>

namespace {

// A point of a cubic Bezier segment.
HvPointF cubicAt(const HvPointF &p0, const HvPointF &p1, const HvPointF &p2, const HvPointF &p3,
                 double t)
{
    const double s = 1.0 - t;
    auto mix = [&](double a, double b, double c, double d) {
        return s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d;
    };
    return {mix(p0.x(), p1.x(), p2.x(), p3.x()), mix(p0.y(), p1.y(), p2.y(), p3.y())};
}

} // namespace

TEST_F(PaintTest, OneUnitLineOnIntegerCoordinatesFillsItsPixelRow)
{
    HvPainter painter(&canvas);
    // The painter moves the coordinates by half a pixel: the stroke runs from (0.5, 0.5) to (10.5,
    // 0.5), and its width of 1 covers y from 0 to 1, exactly row 0. Without the shift it would
    // straddle two rows at half strength.
    painter.drawLine(0, 0, 10, 0);
    for (int x = 1; x <= 9; ++x) {
        EXPECT_EQ(pixel(x, 0), opaqueWhite) << "x " << x;
        EXPECT_EQ(pixel(x, 1), 0u) << "x " << x;
    }
    // Butt caps end the stroke half-way into the end pixels.
    EXPECT_NEAR(alpha(0, 0), 128, 2);
    EXPECT_NEAR(alpha(10, 0), 128, 2);
    EXPECT_EQ(pixel(11, 0), 0u);
}

TEST_F(PaintTest, RectOutlineRunsThroughItsCornerPixelsAndTheOnesPastItsEnd)
{
    HvPainter painter(&canvas);
    // The outline is stroked between (0.5, 0.5) and (10.5, 10.5), so it touches rows and columns 0
    // to 10, one more than a fill of the same rectangle. That makes 11 x 11 - 9 x 9 = 40 pixels,
    // with the corners filled out by the joins.
    painter.drawRect(HvRect(0, 0, 10, 10));
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(pixel(i, 0), opaqueWhite) << i;
        EXPECT_EQ(pixel(i, 10), opaqueWhite) << i;
        EXPECT_EQ(pixel(0, i), opaqueWhite) << i;
        EXPECT_EQ(pixel(10, i), opaqueWhite) << i;
    }
    EXPECT_EQ(alpha(5, 5), 0u);
    EXPECT_EQ(hvtest::inkedPixelCount(canvas), 40);
}

TEST(PainterFill, CoversExactlyTheRectanglePixels)
{
    struct Case
    {
        const char *name;
        HvRect rect;
        HvRect covered;
    };
    // Corners in the wrong order still fill from left/top with the extents.
    const Case cases[] = {
        {"origin", HvRect(0, 0, 10, 10), HvRect(0, 0, 10, 10)},
        {"inside", HvRect(5, 7, 3, 2), HvRect(5, 7, 3, 2)},
        {"swapped", HvRect(20, 20, -10, -10), HvRect(20, 20, 10, 10)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HvImage image(48, 48, nullptr, HvImage::ARGB32);
        paintOn(image, [&](HvPainter &painter) { painter.fillRect(c.rect, HvColor(0, 0, 255)); });
        // Bounds alone would miss holes; together with a count equal to the area, 3 x 2 = 6 for
        // "inside", they show that the whole rectangle is inked.
        const HvRect bounds = hvtest::inkBounds(image);
        EXPECT_EQ(bounds.topLeft(), c.covered.topLeft());
        EXPECT_EQ(bounds.bottomRight(), c.covered.bottomRight());
        EXPECT_EQ(hvtest::inkedPixelCount(image), c.covered.width() * c.covered.height());
        EXPECT_EQ(hvtest::pixelAt(image, c.covered.left(), c.covered.top()), opaqueBlue);
        hvtest::writePictureOnFailure(image, c.name);
    }
}

TEST_F(PaintTest, PenGivesStrokeWidthAndColourWithComponentsAbove255Saturating)
{
    HvPainter painter(&canvas);
    painter.setPen(HvPen(HvPen::SolidLine, 3, HvColor(0, 255, 0)));
    painter.drawLine(0, 10, 20, 10);
    // 300 is clamped to 255; cut to eight bits it would come out as 44, a dark red.
    painter.setPen(HvPen(HvPen::SolidLine, 1, HvColor(300, 0, 0)));
    painter.drawLine(0, 30, 20, 30);

    for (int y = 9; y <= 11; ++y)
        EXPECT_EQ(pixel(10, y), opaqueGreen) << "y " << y;
    EXPECT_EQ(pixel(10, 8), 0u);
    EXPECT_EQ(pixel(10, 12), 0u);
    EXPECT_EQ(pixel(10, 30), opaqueRed);
}

// The stroke starts at x = 0.5, which shifts each pattern by half a pixel. Dashes of 12 with gaps
// of 8 cover 0.5 to 12.5 and 20.5 to 32.5, so their edges cut pixels 0, 12, 20 and 32.
TEST(PainterPen, StylesGiveDashesDotsOrContinuousLines)
{
    // Expected alpha of pixel x on row 0 of a line from (0, 0) to (40, 0);
    // -1 where the pattern's edge falls inside the pixel.
    auto dashes = [](int x) { return x % 20 == 0 || x % 20 == 12 ? -1 : x % 20 < 12 ? 255 : 0; };
    // Dots of 1 with gaps of 2 cover 0.5 to 1.5, then 3.5 to 4.5: pixels 0 and 1 are half covered,
    // pixel 2 is empty, and this repeats every 3 pixels.
    auto dots = [](int x) { return x % 3 == 2 ? 0 : 128; };
    auto solid = [](int x) { return x == 0 ? -1 : 255; };
    struct Case
    {
        int style;
        std::function<int(int)> expected;
    };
    const Case cases[] = {
        {HvPen::DashLine, dashes},
        {HvPen::DotLine, dots},
        {HvPen::SolidLine, solid},
        {0, solid},
        {7, solid},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        HvImage image(48, 4, nullptr, HvImage::ARGB32);
        paintOn(image, [&](HvPainter &painter) {
            painter.setPen(HvPen(c.style, 1, HvColor(255, 255, 255)));
            painter.drawLine(0, 0, 40, 0);
        });
        for (int x = 0; x < 40; ++x) {
            const int expected = c.expected(x);
            if (expected >= 0) {
                EXPECT_NEAR(static_cast<int>(hvtest::alphaOf(hvtest::pixelAt(image, x, 0))),
                            expected, 2)
                    << "x " << x;
            }
        }
        hvtest::writePictureOnFailure(image, std::to_string(c.style));
    }
}

TEST_F(PaintTest, CircleIsAOneUnitRingOfTheRadiusAroundItsCentre)
{
    HvPainter painter(&canvas);
    // Unlike a line, the circle is placed without the half-pixel shift. Its extent is 9.5 to 30.5,
    // which inks pixels 9 to 30, and inkBounds gives the end as one past, 31.
    painter.drawCircle(HvPoint(20, 20), 10);

    // The ring runs from radius 9.5 to 10.5 around the corner point (20, 20).
    const HvRect bounds = hvtest::inkBounds(canvas);
    EXPECT_EQ(bounds.topLeft(), HvPoint(9, 9));
    EXPECT_EQ(bounds.bottomRight(), HvPoint(31, 31));
    double ink = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            // Measured from the pixel's centre. A pixel reaches at most about 0.71 from there, so
            // nearer than 8.5 or farther than 11.5 it cannot touch the ring.
            const double distance = std::hypot(x + 0.5 - 20, y + 0.5 - 20);
            if (distance < 8.5 || distance > 11.5) {
                EXPECT_EQ(alpha(x, y), 0u) << x << "," << y;
            }
            ink += alpha(x, y) / 255.0;
        }
    }
    // The summed coverage is the ring's area: pi x (10.5^2 - 9.5^2) = pi x 20, about 62.8.
    EXPECT_NEAR(ink, 2 * M_PI * 10, 2.0);
}

TEST(PainterPolyline, IntegerAndRealPointsStrokeTheSameCornerSkippingRepeats)
{
    const std::vector<HvPoint> integerPoints{{0, 0}, {0, 0}, {10, 0}, {10, 10}};
    const std::vector<HvPointF> realPoints{{0, 0}, {0, 0}, {10, 0}, {10, 10}};
    const std::function<void(HvPainter &)> draws[] = {
        [&](HvPainter &painter) { painter.drawPolyline(integerPoints); },
        [&](HvPainter &painter) { painter.drawPolyline(realPoints); },
    };
    int index = 0;
    for (const auto &draw : draws) {
        SCOPED_TRACE(index == 0 ? "integer" : "real");
        HvImage image(20, 20, nullptr, HvImage::ARGB32);
        paintOn(image, draw);
        for (int i = 1; i <= 10; ++i) {
            EXPECT_EQ(hvtest::pixelAt(image, i, 0), opaqueWhite) << i;
            EXPECT_EQ(hvtest::pixelAt(image, 10, i - 1), opaqueWhite) << i;
        }
        // A path closed back to its start would cross (5, 5) on the diagonal.
        EXPECT_EQ(hvtest::pixelAt(image, 5, 5), 0u);
        EXPECT_EQ(hvtest::inkBounds(image).bottomRight(), HvPoint(11, 11));
        hvtest::writePictureOnFailure(image, std::to_string(index++));
    }
}

TEST_F(PaintTest, RealPolylineKeepsFractionalCoordinates)
{
    HvPainter painter(&canvas);
    painter.drawPolyline(std::vector<HvPointF>{{0, 2.5}, {20, 2.5}});
    // The stroke centred on y = 3 covers half of rows 2 and 3.
    EXPECT_NEAR(alpha(10, 2), 128, 2);
    EXPECT_NEAR(alpha(10, 3), 128, 2);
}

TEST_F(PaintTest, CurveOfThreePointsStartsWithItsOwnStartAsFirstControlPoint)
{
    HvPainter painter(&canvas);
    painter.drawCurve({{0, 0}, {20, 40}, {40, 0}});

    // One cubic segment with control points p0, p0, p1 and end p2: it peaks
    // below y = 19 (a curve with p1 as its only control point would reach 20).
    const HvPointF p0(0.5, 0.5), p1(20.5, 40.5), p2(40.5, 0.5);
    for (double t : {0.2, 0.5, 0.8}) {
        const HvPointF on = cubicAt(p0, p0, p1, p2, t);
        // The stroke's coverage can be split between neighbouring pixels, so the strongest of the
        // 3 x 3 around the point is taken.
        uint32_t strongest = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx)
                strongest = std::max(
                    strongest, alpha(static_cast<int>(on.x()) + dx, static_cast<int>(on.y()) + dy));
        }
        EXPECT_GT(strongest, 150u) << "t " << t;
    }
    // The curve's y is 0.5 + 40 x 3(1 - t)t^2, greatest at t = 2/3 with about 18.3, so even with
    // half the stroke width added it stays above 19.
    EXPECT_LE(hvtest::inkBounds(canvas).bottom(), 20);
}

TEST_F(PaintTest, CurveOfFourPointsEndsWithAStraightSegmentToTheLastPoint)
{
    HvPainter painter(&canvas);
    // The first cubic uses up three points and ends at (20, 0). The columns tested start past that
    // join and stop before the half covered end pixel 40.
    painter.drawCurve({{0, 0}, {10, 20}, {20, 0}, {40, 0}});
    // The left-over segment (p2, p3, p3) is the straight line from (20, 0).
    for (int x = 22; x <= 38; ++x) {
        EXPECT_EQ(pixel(x, 0), opaqueWhite) << x;
        EXPECT_EQ(pixel(x, 1), 0u) << x;
    }
}

TEST_F(PaintTest, SplinePassesThroughItsPointsOnACurveNotAlongTheCorner)
{
    HvPainter painter(&canvas);
    painter.drawSpline({{10, 10}, {30, 10}, {30, 30}});

    EXPECT_GT(alpha(10, 10), 100u);
    EXPECT_GT(alpha(30, 10), 100u);
    EXPECT_GT(alpha(30, 30), 100u);
    // Half-way along each segment the curve bulges out of the corner: above
    // row 10 in the first, right of column 30 in the second.
    EXPECT_GT(alpha(20, 9), 150u);
    // A straight stroke from (10, 10) to (30, 10) would make this pixel opaque.
    EXPECT_LT(alpha(20, 10), 20u);
    EXPECT_GT(alpha(31, 20), 150u);
    EXPECT_LT(alpha(30, 20), 20u);
}

TEST(PainterCurves, TwoPointsGiveAStraightStroke)
{
    const std::function<void(HvPainter &)> draws[] = {
        [](HvPainter &painter) {
            painter.drawCurve({{0, 5}, {30, 5}});
        },
        [](HvPainter &painter) {
            painter.drawSpline({{0, 5}, {30, 5}});
        },
    };
    int index = 0;
    for (const auto &draw : draws) {
        SCOPED_TRACE(index == 0 ? "curve" : "spline");
        HvImage image(40, 10, nullptr, HvImage::ARGB32);
        paintOn(image, draw);
        for (int x = 1; x <= 29; ++x)
            EXPECT_EQ(hvtest::pixelAt(image, x, 5), opaqueWhite) << x;
        EXPECT_EQ(hvtest::inkedPixelCount(image), 31);
        hvtest::writePictureOnFailure(image, std::to_string(index++));
    }
}

TEST_F(PaintTest, PaintWithOpacityPaintsTheCurrentSourceOverTheWholeCanvas)
{
    HvPainter painter(&canvas);
    // The fill is needed to make red the current source, which paintWithOpacity then uses.
    painter.fillRect(HvRect(0, 0, 5, 5), HvColor(255, 0, 0));
    painter.paintWithOpacity(128);

    // ARGB32 pixels are premultiplied: red at opacity 128 over nothing stores 128 in both alpha
    // and red. Over the opaque red square the sum is 128 + 127 = 255, so it stays opaque.
    const uint32_t outside = pixel(30, 30);
    EXPECT_NEAR(static_cast<int>(hvtest::alphaOf(outside)), 128, 1);
    EXPECT_NEAR(static_cast<int>(outside >> 16 & 0xFF), 128, 1);
    EXPECT_EQ(outside & 0xFFFF, 0u);
    EXPECT_EQ(pixel(2, 2), opaqueRed);
}

TEST_F(PaintTest, ScaleAndRotateTransformLaterDrawing)
{
    {
        HvPainter painter(&canvas);
        painter.scale(2, 2);
        painter.fillRect(HvRect(0, 0, 5, 5), HvColor(255, 0, 0));
        // Scaling multiplies into the current matrix, so 2 x 0.5 brings it back to the identity
        // before the rotation.
        painter.scale(0.5, 0.5);
        // A quarter turn maps (x, y) to (-y, x).
        painter.rotate(M_PI / 2);
        // x from 30 to 35 and y from -40 to -30 land on x 30 to 40 and y 30 to 35, hence the
        // corner (40, 35) below.
        painter.fillRect(HvRect(30, -40, 5, 10), HvColor(0, 0, 255));
    }
    EXPECT_EQ(hvtest::inkBounds(canvas).bottomRight(), HvPoint(40, 35));
    EXPECT_EQ(pixel(9, 9), opaqueRed);
    EXPECT_EQ(pixel(10, 9), 0u);
    EXPECT_EQ(pixel(35, 32), opaqueBlue);
    EXPECT_EQ(pixel(29, 32), 0u);
}

TEST(PainterTransform, StepsCairoCannotInvertAreIgnoredAndDrawingGoesOn)
{
    // Cairo answers a matrix it cannot invert with an error status that sticks to the context and
    // stops later drawing, so such steps must not take effect there. Scaling by 1e-200 both ways
    // belongs here because the determinant, 1e-400, underflows to 0; an infinite angle has NaN as
    // its sine.
    const std::function<void(HvPainter &)> steps[] = {
        [](HvPainter &painter) { painter.scale(0, 1); },
        [](HvPainter &painter) { painter.scale(1, NAN); },
        [](HvPainter &painter) { painter.scale(INFINITY, 1); },
        [](HvPainter &painter) { painter.scale(1e-200, 1e-200); },
        [](HvPainter &painter) { painter.rotate(INFINITY); },
        [](HvPainter &painter) { painter.rotate(NAN); },
    };
    int index = 0;
    for (const auto &step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << index);
        HvImage image(20, 20, nullptr, HvImage::ARGB32);
        paintOn(image, [&](HvPainter &painter) {
            step(painter);
            painter.fillRect(HvRect(2, 3, 5, 5), HvColor(255, 0, 0));
        });
        EXPECT_EQ(cairo_status(image.getCanvasInfo()->context), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(hvtest::inkBounds(image).topLeft(), HvPoint(2, 3));
        EXPECT_EQ(hvtest::inkedPixelCount(image), 25);
        hvtest::writePictureOnFailure(image, std::to_string(index++));
    }
}
