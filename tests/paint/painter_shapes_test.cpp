// The filled shapes of the style: where they fill, and input that must not
// break the shared context.

#include "PaintFixture.h"

#include <cmath>
#include <limits>

namespace {

using ShapesTest = PaintTest;

const HvColor red(255, 0, 0);

TEST_F(ShapesTest, FrameFillsTheBandInsideTheEdgeOnly)
{
    paintOn(canvas, [](HvPainter &p) { p.fillRoundedFrame(HvRect(4, 4, 40, 40), 0.0, 3.0, red); });
    for (int x : {3, 4, 6, 7, 43, 44}) {
        const bool inBand = (x >= 4 && x < 7) || (x >= 41 && x < 44);
        EXPECT_EQ(pixel(x, 20), inBand ? opaqueRed : 0u) << "x " << x;
    }
    EXPECT_EQ(pixel(20, 20), 0u);
}

TEST_F(ShapesTest, GradientRunsFromTopToBottom)
{
    paintOn(canvas, [](HvPainter &p) {
        p.fillRoundedRect(HvRect(0, 0, 48, 48), 0.0, HvColor(0, 0, 0), HvColor(0, 0, 255));
    });
    EXPECT_LT(pixel(24, 1) & 0xFF, 16u);
    EXPECT_GT(pixel(24, 46) & 0xFF, 239u);
    EXPECT_EQ(alpha(24, 24), 255u);
}

// A coordinate that is not a number would put the context into an error
// state for good: such shapes draw nothing, and drawing goes on.
TEST_F(ShapesTest, ShapesThatAreNotNumbersDrawNothingAndLeaveTheContextWorking)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    paintOn(canvas, [&](HvPainter &p) {
        p.fillPolygon({{0, 0}, {nan, 10}, {10, 10}}, red);
        p.fillCircle(HvPointF(nan, 4), 3.0, red);
        p.fillCircle(HvPointF(4, 4), nan, red);
        p.strokePolyline({{0, 0}, {10, 10}}, nan, red);
        p.fillRoundedRect(HvRect(0, 0, 10, 10), nan, red);
        p.fillRoundedFrame(HvRect(0, 0, 10, 10), 2.0, nan, red);
    });
    EXPECT_EQ(hvtest::inkedPixelCount(canvas), 100); // the square, radius treated as 0
    paintOn(canvas, [](HvPainter &p) { p.fillCircle(HvPointF(30, 30), 5.0, red); });
    EXPECT_EQ(pixel(30, 30), opaqueRed);
}

} // namespace
