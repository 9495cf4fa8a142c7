// Geometry far outside anything a form uses: borders, sizes, positions and
// scale factors that would overflow int arithmetic or make pixman, cairo or
// the X server give up. The window keeps working and keeps painting.

#include "HvImage.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"

#include "support/HvTestWindow.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using hvtest::HvTestWindow;
using hvtest::rgbOf;

namespace {

const HvColor red(200, 0, 0);

} // namespace

TEST(Limits, ExtremeBordersSizesAndPositionsPaintWithoutFault)
{
    struct Case
    {
        const char *what;
        int border;
        HvSize size;
        HvPoint position;
        HvColor background;
    };
    const Case cases[] = {
        {"border INT_MAX", INT_MAX, HvSize(50, 40), HvPoint(10, 10), red},
        {"border 1.07e9", 1070000000, HvSize(50, 40), HvPoint(10, 10), red},
        {"border 2e9 on a huge widget", 2000000000, HvSize(INT_MAX, INT_MAX), HvPoint(-5, -5), red},
        {"1.52e9 square, see-through", 0, HvSize(1520000000, 1520000000), HvPoint(0, 0),
         HvColor(200, 0, 0, 128)},
        {"1.52e9 square far out", 3, HvSize(1520000000, 1520000000),
         HvPoint(INT_MAX - 10, INT_MIN + 10), red},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HvTestWindow t;
        HvWidget *w = new HvWidget(t.top);
        w->setBackgroundColor(c.background);
        w->setBorderWidth(c.border);
        w->setBorderColor(0, 0, 200);
        w->setSize(c.size);
        w->setPosition(c.position);
        HvWidget *marker = new HvWidget(t.top);
        marker->setPosition(150, 100);
        marker->setSize(20, 20);
        marker->setBackgroundColor(0, 160, 0);
        ASSERT_TRUE(t.show());
        EXPECT_TRUE(t.waitForRgb(HvPoint(160, 110), rgbOf(HvColor(0, 160, 0))));
    }
}

// Scale factors whose logical or device sizes leave every range: the
// window survives, and a sane factor afterwards paints again.
TEST(Limits, ExtremeScaleFactorsAndTopLevelSizesLeaveAWorkingWindow)
{
    HvTestWindow t;
    HvWidget *marker = new HvWidget(t.top);
    marker->setPosition(20, 20);
    marker->setSize(20, 20);
    marker->setBackgroundColor(0, 160, 0);
    ASSERT_TRUE(t.show());
    testing::internal::CaptureStderr();
    for (double factor : {1e-300, 60.0, 1e6})
        t.top->setScaleFactor(factor);
    for (const HvSize &size : {HvSize(65536, 100), HvSize(40000, 40000), HvSize(1000000, 150)})
        t.top->setSize(size);
    for (int i = 0; i < 5; ++i)
        t.app.exec(false);
    t.top->setScaleFactor(1.0);
    t.top->setSize(200, 150);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(t.waitForRgb(HvPoint(30, 30), rgbOf(HvColor(0, 160, 0))));
}
