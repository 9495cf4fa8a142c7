// Repaints send only the rows they changed: which bands count as changed,
// and what reaches the screen when a repaint changes nothing, something, or
// the window is exposed.

#include "HvColor.h"
#include "HvImage.h"
#include "HvPainter.h"
#include "HvRect.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"
#include "widget/HvPresentedRows.h"

#include "support/HvSpyWidget.h"
#include "support/HvTestWindow.h"
#include "support/HvXTest.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <array>
#include <vector>

using hvtest::HvTestWindow;
using hvtest::rgbOf;

namespace {

void paintRows(HvImage &image, int top, int rows, const HvColor &color)
{
    HvPainter painter(&image);
    painter.fillRect(HvRect(0, top, image.width(), rows), color);
}

using Box = std::array<int, 4>; // left, top, width, height

std::vector<Box> boxes(const std::vector<HvRect> &bands)
{
    std::vector<Box> out;
    for (const HvRect &band : bands)
        out.push_back({band.left(), band.top(), band.width(), band.height()});
    return out;
}

} // namespace

// Each step paints some rows, then asks for the bands of an area.
TEST(PresentedRows, OnlyRowsThatDifferFromTheLastWholeSendAreBands)
{
    const HvColor ground(250, 250, 250);
    HvImage image(40, 20, nullptr, HvImage::ARGB32);
    paintRows(image, 0, 20, ground);
    HvPresentedRows rows;
    rows.reset(image.height());
    const HvRect whole(0, 0, 40, 20);
    const Box all{0, 0, 40, 20};
    // Nothing is known at first; the area is held to the image.
    EXPECT_EQ(boxes(rows.changedBands(image, HvRect(-5, -5, 100, 100))), std::vector<Box>{all});
    EXPECT_TRUE(rows.changedBands(image, whole).empty());

    paintRows(image, 3, 1, HvColor(255, 0, 0));
    paintRows(image, 5, 2, HvColor(0, 255, 0));
    EXPECT_EQ(boxes(rows.changedBands(image, whole)),
              (std::vector<Box>{{0, 3, 40, 1}, {0, 5, 40, 2}}));
    EXPECT_TRUE(rows.changedBands(image, whole).empty());
    // Painted again the same: nothing to send.
    paintRows(image, 3, 1, HvColor(255, 0, 0));
    EXPECT_TRUE(rows.changedBands(image, HvRect(0, 0, 40, 10)).empty());

    // Sent in part, a row stays unknown until it goes whole: as it is, and
    // back as it was before.
    paintRows(image, 10, 2, HvColor(0, 0, 255));
    EXPECT_EQ(boxes(rows.changedBands(image, HvRect(5, 8, 10, 6))),
              (std::vector<Box>{{5, 10, 10, 2}}));
    EXPECT_EQ(boxes(rows.changedBands(image, whole)), (std::vector<Box>{{0, 10, 40, 2}}));
    paintRows(image, 10, 2, HvColor(0, 0, 255));
    EXPECT_TRUE(rows.changedBands(image, whole).empty());
    EXPECT_EQ(boxes(rows.changedBands(image, HvRect(5, 8, 10, 6))), std::vector<Box>{});
    paintRows(image, 10, 1, ground);
    EXPECT_EQ(boxes(rows.changedBands(image, HvRect(0, 10, 20, 1))),
              (std::vector<Box>{{0, 10, 20, 1}}));
    paintRows(image, 10, 1, HvColor(0, 0, 255));
    EXPECT_EQ(boxes(rows.changedBands(image, whole)), (std::vector<Box>{{0, 10, 40, 1}}));

    // A new buffer: nothing known again.
    rows.reset(image.height());
    EXPECT_EQ(boxes(rows.changedBands(image, HvRect(0, 2, 40, 3))),
              (std::vector<Box>{{0, 2, 40, 3}}));
    EXPECT_TRUE(rows.changedBands(image, HvRect(0, 0, 0, 0)).empty());
}

// Another client draws into the window: a repaint that leaves every pixel
// as it was sends nothing, so that drawing stays; a widget that changes
// colour reaches the screen at once, and only it is sent; an expose
// copies the whole back buffer again.
TEST(PresentedRows, ARepaintSendsOnlyTheRowsItChanged)
{
    HvTestWindow t;
    hvtest::HvSpyWidget *box = t.addSpy(t.top, "box", HvRect(10, 60, 50, 20));
    box->setBackgroundColor(200, 0, 0);
    ASSERT_TRUE(t.show());
    ASSERT_TRUE(t.settle());

    Display *observer = t.display();
    XGCValues values{};
    values.foreground = 0xFF00FF00;
    GC gc = XCreateGC(observer, t.windowId(), GCForeground, &values);
    XFillRectangle(observer, t.windowId(), gc, 100, 10, 40, 100);
    XFreeGC(observer, gc);
    t.observer.sync();
    ASSERT_EQ(t.screenRgb(HvPoint(120, 20)), 0x00FF00u);

    t.top->update();
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.screenRgb(HvPoint(120, 20)), 0x00FF00u);

    box->setBackgroundColor(0, 0, 200);
    box->update();
    EXPECT_TRUE(t.waitForRgb(HvPoint(30, 70), 0x0000C8u));
    // Only the box went: the drawing beside it stays.
    EXPECT_EQ(t.screenRgb(HvPoint(120, 70)), 0x00FF00u);
    EXPECT_EQ(t.screenRgb(HvPoint(120, 20)), 0x00FF00u);

    XClearArea(observer, t.windowId(), 0, 0, 0, 0, True);
    t.observer.sync();
    EXPECT_TRUE(t.waitForRgb(HvPoint(120, 20), rgbOf(t.top->background())));
    EXPECT_EQ(t.screenRgb(HvPoint(30, 70)), 0x0000C8u);
}
