#ifndef HVWIDGETTEST_H
#define HVWIDGETTEST_H

#include "HvPoint.h"
#include "HvRect.h"
#include "support/HvActionSpy.h"
#include "support/HvTestWindow.h"

#include <gtest/gtest.h>

#include <cstdint>

class HvWidget;

namespace hvtest {

// The fixture of widget tests: a shown window whose top-level widget is the
// parent of the widgets under test, a spy for their actions, and the
// pixels of the back buffer and the screen. When a test fails, the back
// buffer is written out as a picture.
//
// Three ways to check a widget, from cheapest to most complete:
//   state: call the widget's operations and look at its getters and the
//     spy, with no turn of the loop;
//   painting: paintNow(widget) runs the widget's paint procedure into the
//     back buffer at once, and bufferRgb reads the result;
//   input: window.click / window.movePointer send real input through
//     XTest, and window.runUntil turns the loop until its effect shows.
class HvWidgetTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Paints `widget` and its visible children into the back buffer, as
    // the paint event of a turn would.
    void paintNow(HvWidget *widget);
    // 0xRRGGBB of the back buffer at a point of `widget` (its own
    // coordinates).
    uint32_t bufferRgb(const HvWidget *widget, const HvPoint &point);
    // Runs turns until the back buffer shows `rgb` at that point.
    bool waitForBufferRgb(const HvWidget *widget, const HvPoint &point, uint32_t rgb);
    // The smallest rectangle (in `widget`'s coordinates) holding every pixel
    // of `area` whose colour in the back buffer is not `rgb`: where text or
    // a picture left ink on a plain ground. A default rectangle when there
    // is none.
    HvRect bufferInkBounds(const HvWidget *widget, const HvRect &area, uint32_t rgb);
    // How far the back buffer within `area` of `widget` stands out from
    // `rgb` at most: the largest difference of one colour channel. The
    // look's tests hold chrome that must show to visibleContrast.
    int bufferContrast(const HvWidget *widget, const HvRect &area, uint32_t rgb);
    static constexpr int visibleContrast = 40;

    HvTestWindow window{HvSize(320, 240)};
    HvWidget *top = window.top;
    // Declared after the window: it dies first and cuts its connections.
    HvActionSpy spy;
};

} // namespace hvtest

#endif
