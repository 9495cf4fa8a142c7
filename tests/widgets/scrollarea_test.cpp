// The scroll area: its bars and viewport for every size of content, the
// content it sizes, and scrolling by wheel, keys and bar with real input.

#include "HvEvent.h"
#include "HvScrollArea.h"
#include "support/HvWaitUntil.h"
#include "support/HvWidgetTest.h"
#include "support/HvXTest.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

// Puts a page into the viewport of a 200 x 150 scroll area and checks how bars, viewport and
// scroll position follow the page's size, direct calls and real input. Scrolling places the page
// at the negative of the scroll position. After a test resizes the page it calls updateGeometry
// before it reads the layout. Real events arrive in later turns, so the input tests show the
// window and wait with runUntil.
const HvColor paper(250, 250, 250);
const HvColor ink(30, 60, 200);

// Counts its paints, to show which widgets the viewport leaves out.
class Tile : public HvWidget
{
public:
    Tile(HvWidget *parent, const HvRect &rect)
        : HvWidget(parent)
    {
        setPosition(rect.left(), rect.top());
        setSize(rect.width(), rect.height());
        setBackgroundColor(ink);
        show();
    }
    // Draws nothing itself: the ink that the pixel checks find is the background colour, filled
    // outside this handler.
    void paintEvent(HvPaintEvent *) override { ++paints; }
    int paints = 0;
};

class ScrollAreaTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        area = new HvScrollArea(top);
        area->setPosition(10, 10);
        area->setSize(200, 150);
        area->show();
        page = new HvWidget(area->viewport());
        page->setBackgroundColor(paper);
        // Larger than the area both ways, so the tests start with both bars shown.
        page->setSize(500, 1000);
        area->setContent(page);
    }

    HvScrollArea *area = nullptr;
    HvWidget *page = nullptr;
};

TEST_F(ScrollAreaTest, BarsAppearForTheDirectionsTheContentDoesNotFit)
{
    const int t = HvScrollArea::barThickness();
    // For 195 x 151 the height overflows 150 by one, so the vertical bar appears; the 200 - t it
    // leaves is less than 195, so the horizontal bar follows.
    const struct
    {
        HvSize content;
        bool vertical, horizontal;
        HvSize viewport;
    } cases[] = {
        {{100, 100}, false, false, {200, 150}},
        {{200, 150}, false, false, {200, 150}},
        {{100, 151}, true, false, {200 - t, 150}},
        {{201, 100}, false, true, {200, 150 - t}},
        // Each bar takes room that makes the other one needed.
        {{195, 145}, false, false, {200, 150}},
        {{195, 151}, true, true, {200 - t, 150 - t}},
        {{500, 1000}, true, true, {200 - t, 150 - t}},
    };
    for (const auto &c : cases) {
        page->setSize(c.content);
        area->updateGeometry();
        EXPECT_EQ(area->isVerticalBarShown(), c.vertical) << c.content.width();
        EXPECT_EQ(area->isHorizontalBarShown(), c.horizontal) << c.content.width();
        EXPECT_EQ(area->viewport()->size(), c.viewport) << c.content.width();
        // For 100 x 151 the viewport stays 150 high, so the position can go down by 1; the width
        // fits, and its limit is 0 rather than negative.
        const HvPoint most = area->maximumScrollPosition();
        EXPECT_EQ(most, HvPoint(std::max(0, c.content.width() - c.viewport.width()),
                                std::max(0, c.content.height() - c.viewport.height())));
    }
}

TEST_F(ScrollAreaTest, TheScrollPositionStaysWithinTheContentAndMovesIt)
{
    std::vector<HvPoint> scrolled;
    hvBind<HvScrollArea::hv__observer_scrolled>(area, &spy,
                                                [&](HvPoint at) { scrolled.push_back(at); });
    const HvPoint most = area->maximumScrollPosition();
    area->setScrollPosition(HvPoint(50, 60));
    EXPECT_EQ(page->position(), HvPoint(-50, -60));
    area->setScrollPosition(HvPoint(-5, 100000));
    EXPECT_EQ(area->scrollPosition(), HvPoint(0, most.y()));
    area->setScrollPosition(HvPoint(0, most.y()));
    EXPECT_EQ(scrolled, (std::vector<HvPoint>{{50, 60}, {0, most.y()}}));

    // Shown whole with the least scrolling: below, then above.
    area->setScrollPosition(HvPoint(0, 0));
    // The rectangle ends at y 320, so the viewport's bottom edge moves there; its x range, 10 to
    // 30, shows already and x stays 0.
    area->ensureVisible(HvRect(10, 300, 20, 20));
    EXPECT_EQ(area->scrollPosition(), HvPoint(0, 320 - area->viewport()->height()));
    area->ensureVisible(HvRect(10, 100, 20, 20));
    EXPECT_EQ(area->scrollPosition(), HvPoint(0, 100));
    area->ensureVisible(HvRect(10, 110, 20, 20));
    EXPECT_EQ(area->scrollPosition(), HvPoint(0, 100)) << "shows already";

    // A content that shrinks pulls the position back.
    page->setSize(100, 200);
    area->updateGeometry();
    // At 100 wide the page needs no horizontal bar, so the viewport is 150 high again and the
    // limit is 200 - 150 = 50, below the old 100.
    EXPECT_EQ(area->scrollPosition(), HvPoint(0, 50));
}

TEST_F(ScrollAreaTest, AResizedContentFillsTheViewportButNotBelowItsMinimum)
{
    area->setResizesContent(true);
    page->setMinimumSize(HvSize(100, 100));
    area->updateGeometry();
    EXPECT_EQ(page->size(), HvSize(200, 150));
    EXPECT_FALSE(area->isVerticalBarShown());

    page->setMinimumSize(HvSize(100, 400));
    area->updateGeometry();
    const int t = HvScrollArea::barThickness();
    EXPECT_EQ(page->size(), HvSize(200 - t, 400)) << "as wide as the viewport beside the bar";
    EXPECT_TRUE(area->isVerticalBarShown());
    EXPECT_FALSE(area->isHorizontalBarShown());

    // Below its minimum size the area scrolls both ways.
    area->setSize(60, 50);
    // No updateGeometry here: the area lays itself out after its own resize, within the turns this
    // wait runs.
    ASSERT_TRUE(window.runUntil([&] { return area->viewport()->width() == 60 - t; }));
    EXPECT_EQ(page->size(), HvSize(100, 400));
    EXPECT_TRUE(area->isHorizontalBarShown());
}

TEST_F(ScrollAreaTest, OnlyWidgetsThatShowInTheViewportArePainted)
{
    auto *near = new Tile(page, HvRect(10, 10, 40, 40));
    auto *far = new Tile(page, HvRect(10, 600, 40, 40));
    paintNow(top);
    EXPECT_EQ(near->paints, 1);
    EXPECT_EQ(far->paints, 0);
    EXPECT_EQ(bufferRgb(area, HvPoint(20, 20)), hvtest::rgbOf(ink));

    // Puts far at 600 - 580 = 20 in the viewport and near at -570, above it; near keeps its count
    // of 1 from the first paint.
    area->setScrollPosition(HvPoint(0, 580));
    paintNow(top);
    EXPECT_EQ(far->paints, 1);
    EXPECT_EQ(near->paints, 1);
    EXPECT_EQ(bufferRgb(area, HvPoint(20, 40)), hvtest::rgbOf(ink));
    // Nothing of the content shows outside the area.
    EXPECT_NE(bufferRgb(top, HvPoint(5, 5)), hvtest::rgbOf(paper));
}

TEST_F(ScrollAreaTest, TheWheelOverTheContentAndTheKeysScroll)
{
    auto *label = new Tile(page, HvRect(0, 0, 100, 100));
    ASSERT_TRUE(window.show());
    window.click(label, HvPoint(50, 50), 5);
    ASSERT_TRUE(window.runUntil([&] { return area->scrollPosition().y() == 60; }));
    // Scrolled by 60, the tile shows only from its own y 60 down, so this click aims at 70; 50
    // would lie above the viewport.
    window.click(label, HvPoint(50, 70), 4);
    ASSERT_TRUE(window.runUntil([&] { return area->scrollPosition().y() == 0; }));

    // Keys reach the area through the viewport that a click focused.
    page->setSize(100, 1000);
    area->updateGeometry();
    window.click(area->viewport(), HvPoint(150, 100));
    ASSERT_TRUE(window.runUntil([&] { return area->viewport()->hasFocus(); }));
    // Each key starts where the one before it stopped: Down gives 20, a page of 130 more gives
    // 150, End goes to the limit of 850, Up takes 20 off, and Home returns to 0.
    const struct
    {
        unsigned long key;
        int y;
    } keys[] = {
        {XK_Down, 20}, {XK_Next, 20 + 130}, {XK_End, 1000 - 150}, {XK_Up, 830}, {XK_Home, 0}};
    for (const auto &k : keys) {
        hvtest::tapKey(window.display(), k.key);
        EXPECT_TRUE(window.runUntil([&] { return area->scrollPosition().y() == k.y; }))
            << k.key << ": " << area->scrollPosition().y();
    }
}

TEST_F(ScrollAreaTest, TheBarsPageAndDrag)
{
    ASSERT_TRUE(window.show());
    HvWidget *bar = nullptr;
    for (HvObject *child : area->children()) {
        auto *widget = dynamic_cast<HvWidget *>(child);
        // The cast skips children that are not widgets; the vertical bar is told from the
        // horizontal one by its x near the right edge.
        if (widget && widget != area->viewport() && widget->x() > 100)
            bar = widget;
    }
    ASSERT_NE(bar, nullptr);
    // A click in the groove below the handle moves a page.
    window.click(bar, HvPoint(5, bar->height() - 5));
    ASSERT_TRUE(window.runUntil([&] { return area->scrollPosition().y() == 138; }));
    // Dragging the handle to the bottom scrolls to the end.
    const HvPoint grip = window.screenPoint(bar, HvPoint(5, 30));
    hvtest::movePointer(window.display(), grip.x(), grip.y());
    hvtest::pressButton(window.display(), 1);
    // The press reaches the bar before the pointer moves on.
    hvtest::runTurnsUntil(
        *window.app.eventQueue(), [] { return false; }, std::chrono::milliseconds(200));
    const int most = area->maximumScrollPosition().y();
    // Moves in steps of 10 measured from the grip, giving each one time to scroll, and stops at
    // the limit or after a bar's height.
    for (int dy = 10; dy <= bar->height() && area->scrollPosition().y() < most; dy += 10) {
        const int before = area->scrollPosition().y();
        hvtest::movePointer(window.display(), grip.x(), grip.y() + dy);
        window.runUntil([&] { return area->scrollPosition().y() != before; });
    }
    EXPECT_EQ(area->scrollPosition().y(), most);
    hvtest::releaseButton(window.display(), 1);
}

TEST_F(ScrollAreaTest, ContentThatIsNotInTheViewportOrDiesIsLetGo)
{
    // A child of top, not of the viewport, so setContent turns it down and keeps the page.
    auto *stranger = new HvWidget(top);
    area->setContent(stranger);
    EXPECT_EQ(area->content(), page);
    delete page;
    // The area learns of the deletion by itself: content, bar and limit are up to date with no
    // updateGeometry call.
    EXPECT_EQ(area->content(), nullptr);
    EXPECT_FALSE(area->isVerticalBarShown());
    EXPECT_EQ(area->maximumScrollPosition(), HvPoint(0, 0));
    // Any size of the area is safe, also without content.
    for (const HvSize size : {HvSize(1, 1), HvSize(8192, 8192), HvSize(5, 3000)}) {
        area->setSize(size);
        area->updateGeometry();
        EXPECT_GE(area->viewport()->width(), 1);
    }
}

} // namespace
