/*
 * Shows the window before each test and gives the test the back buffer's pixels in a widget's own
 * coordinates. The measuring methods build on bufferRgb, which reads one pixel; they see what was
 * last painted, so paint or run turns first.
 */
#include "support/HvWidgetTest.h"

#include <algorithm>
#include <cstdlib>

#include "HvEvent.h"
#include "HvImage.h"
#include "HvSystemWindow.h"
#include "support/HvPicture.h"
#include "widget/HvWidgetImpl.h"

namespace hvtest {

void HvWidgetTest::SetUp()
{
    ASSERT_TRUE(window.show());
}

void HvWidgetTest::TearDown()
{
    // There may be no system window left by now, and then there is no buffer to write.
    if (HvSystemWindow *systemWindow = window.window())
        writePictureOnFailure(*systemWindow->backBuffer(), "buffer");
}

void HvWidgetTest::paintNow(HvWidget *widget)
{
    HvPaintEvent paint;
    HvWidget::HvWidgetImpl::get(widget)->paint(&paint);
}

uint32_t HvWidgetTest::bufferRgb(const HvWidget *widget, const HvPoint &point)
{
    const HvPoint global = widget->mapToGlobal(point);
    const double scale = window.window()->scaleFactor();
    return pixelAt(*window.window()->backBuffer(), static_cast<int>(global.x() * scale),
                   static_cast<int>(global.y() * scale)) &
           0xFFFFFF;
}

bool HvWidgetTest::waitForBufferRgb(const HvWidget *widget, const HvPoint &point, uint32_t rgb)
{
    return window.runUntil([&] { return bufferRgb(widget, point) == rgb; });
}

HvRect HvWidgetTest::bufferInkBounds(const HvWidget *widget, const HvRect &area, uint32_t rgb)
{
    return boundsWhere(area, [&](int x, int y) { return bufferRgb(widget, HvPoint(x, y)) != rgb; });
}

// Compares channel by channel: 0x102030 against 0x100060 differs by 0, 32 and 48, so the result is
// 48. An empty area gives 0.
int HvWidgetTest::bufferContrast(const HvWidget *widget, const HvRect &area, uint32_t rgb)
{
    int strongest = 0;
    for (int y = area.top(); y < area.bottom(); ++y) {
        for (int x = area.left(); x < area.right(); ++x) {
            const uint32_t pixel = bufferRgb(widget, HvPoint(x, y));
            for (int shift : {0, 8, 16}) {
                const int difference = static_cast<int>((pixel >> shift) & 0xFF) -
                                       static_cast<int>((rgb >> shift) & 0xFF);
                strongest = std::max(strongest, std::abs(difference));
            }
        }
    }
    return strongest;
}

} // namespace hvtest
