#include "support/HvWidgetTest.h"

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

} // namespace hvtest
