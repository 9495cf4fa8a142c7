#include "support/HvWidgetTest.h"

#include "HvEvent.h"
#include "HvImage.h"
#include "HvSystemWindow.h"
#include "support/HvPicture.h"
#include "widget/HvWidgetImpl.h"

#include <algorithm>
#include <climits>

namespace hvtest {

void HvWidgetTest::SetUp()
{
    ASSERT_TRUE(window.show());
}

void HvWidgetTest::TearDown()
{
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
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = area.top(); y < area.bottom(); ++y) {
        for (int x = area.left(); x < area.right(); ++x) {
            if (bufferRgb(widget, HvPoint(x, y)) != rgb) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    if (left == INT_MAX)
        return HvRect();
    return HvRect(left, top, right - left, bottom - top);
}

} // namespace hvtest
