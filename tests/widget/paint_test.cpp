// What reaches the screen: the paint procedure's order, hidden subtrees,
// resizes from outside and the scale factor, read back with XGetImage.

#include "HvColor.h"
#include "HvEvent.h"
#include "HvImage.h"
#include "HvPainter.h"
#include "HvRect.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"
#include "widget/HvWidgetImpl.h"

#include "support/HvPicture.h"
#include "support/HvSpyWidget.h"
#include "support/HvTestWindow.h"
#include "support/HvXTest.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using hvtest::callsOf;
using hvtest::HvSpyWidget;
using hvtest::HvTestWindow;
using hvtest::rgbOf;

namespace {

const HvColor red(200, 0, 0);
const HvColor blue(0, 0, 200);
const HvColor green(0, 200, 0);
const HvColor yellow(255, 255, 0);
const HvColor cyan(0, 255, 255);
const HvColor magenta(255, 0, 255);
const HvColor grey(250, 250, 250);

HvSpyWidget *addColoured(HvTestWindow &t, HvWidget *parent, const std::string &name,
                         const HvRect &rect, const HvColor &background)
{
    HvSpyWidget *child = t.addSpy(parent, name, rect);
    child->setBackgroundColor(background);
    return child;
}

struct Probe
{
    const char *what;
    HvPoint point; // window coordinates
    HvColor expected;
};

// Waits until the screen shows every probe's colour; reports the ones that
// differ and writes the back buffer out for a person to look at.
void expectScreen(HvTestWindow &t, const std::vector<Probe> &probes)
{
    auto matches = [&] {
        for (const Probe &p : probes) {
            if (t.screenRgb(p.point) != rgbOf(p.expected))
                return false;
        }
        return true;
    };
    if (t.runUntil(matches))
        return;
    for (const Probe &p : probes)
        EXPECT_EQ(t.screenRgb(p.point), rgbOf(p.expected))
            << p.what << " at " << p.point.x() << ", " << p.point.y();
    hvtest::writePicture(*t.window()->backBuffer(), "backbuffer");
}

// top (200 x 150)
//   panel (10, 10) 120 x 80, border 4; its paintEvent draws two green squares
//     first  (20, 20) 40 x 40
//     second (40, 30) 40 x 40, over first where they overlap
//   box (140, 10) 50 x 50, hidden explicitly
//     orphan (5, 5) 20 x 20, never hidden itself
struct Scene
{
    explicit Scene(HvTestWindow &t)
        : panel(addColoured(t, t.top, "panel", HvRect(10, 10, 120, 80), red))
        , first(addColoured(t, panel, "first", HvRect(20, 20, 40, 40), yellow))
        , second(addColoured(t, panel, "second", HvRect(40, 30, 40, 40), cyan))
        , box(addColoured(t, t.top, "box", HvRect(140, 10, 50, 50), grey))
        , orphan(addColoured(t, box, "orphan", HvRect(5, 5, 20, 20), magenta))
    {
        panel->setBorderWidth(4);
        panel->setBorderColor(0, 0, 200);
        panel->paint = [](HvPainter &painter) {
            painter.fillRect(HvRect(90, 50, 20, 20), green);
            // Partly under the first child.
            painter.fillRect(HvRect(30, 10, 20, 20), green);
        };
        box->hide();
    }
    HvSpyWidget *panel;
    HvSpyWidget *first;
    HvSpyWidget *second;
    HvSpyWidget *box;
    HvSpyWidget *orphan;
};

} // namespace

TEST(Paint, BackgroundBorderPaintEventThenChildrenInOrderAndHiddenSubtreesSkipped)
{
    HvTestWindow t;
    Scene scene(t);
    ASSERT_TRUE(t.show());
    const HvColor top = t.top->background();
    expectScreen(t, {
                        {"top-level background", HvPoint(5, 5), top},
                        {"left border", HvPoint(10, 50), blue},
                        {"left border, second pixel", HvPoint(11, 50), blue},
                        {"right border", HvPoint(129, 50), blue},
                        {"panel background", HvPoint(15, 50), red},
                        {"paintEvent drawing", HvPoint(105, 65), green},
                        {"paintEvent drawing beside a child", HvPoint(45, 25), green},
                        {"child over the paintEvent drawing", HvPoint(45, 35), yellow},
                        {"first child", HvPoint(35, 35), yellow},
                        {"later sibling over the earlier", HvPoint(60, 55), cyan},
                        {"second child", HvPoint(85, 75), cyan},
                        {"hidden box", HvPoint(185, 55), top},
                        {"child of the hidden box", HvPoint(150, 20), top},
                    });
    EXPECT_TRUE(callsOf(t.calls, "box", "paintEvent").empty());
    EXPECT_TRUE(callsOf(t.calls, "orphan", "paintEvent").empty());

    // Hiding a child repaints its parent without it; showing the box brings
    // its child along.
    scene.first->hide();
    scene.box->show();
    expectScreen(t, {
                        {"where the hidden child was", HvPoint(35, 35), red},
                        {"paintEvent drawing, uncovered", HvPoint(45, 35), green},
                        {"box shown", HvPoint(185, 55), grey},
                        {"its child along with it", HvPoint(150, 20), magenta},
                    });
}

// A 3-unit border shows 3 units on every side, over what the widget's own
// paint draws; and nothing a widget or its child draws reaches past the
// widget's rectangle.
TEST(Paint, BorderShowsItsWholeWidthOnEverySideAndPaintingStaysInsideTheWidget)
{
    HvTestWindow t;
    HvSpyWidget *framed = addColoured(t, t.top, "framed", HvRect(20, 20, 60, 40), red);
    framed->setBorderWidth(3);
    framed->setBorderColor(0, 0, 200);
    framed->paint = [](HvPainter &painter) {
        // Far larger than the widget: it must stop at the widget's edges.
        painter.fillRect(HvRect(-50, -50, 300, 300), green);
    };
    // Half outside its parent: only the half inside shows.
    addColoured(t, framed, "overhang", HvRect(40, 30, 40, 30), yellow);
    ASSERT_TRUE(t.show());
    const HvColor ground = t.top->background();
    expectScreen(t, {
                        {"left border, outer", HvPoint(20, 40), blue},
                        {"left border, inner", HvPoint(22, 40), blue},
                        {"inside the left border", HvPoint(23, 40), green},
                        {"top border, inner", HvPoint(40, 22), blue},
                        {"inside the top border", HvPoint(40, 23), green},
                        {"right border, inner", HvPoint(77, 35), blue},
                        {"inside the right border", HvPoint(76, 35), green},
                        {"bottom border, inner", HvPoint(40, 57), blue},
                        {"inside the bottom border", HvPoint(40, 56), green},
                        {"child inside its parent", HvPoint(65, 55), yellow},
                        {"past the left edge", HvPoint(19, 40), ground},
                        {"past the bottom edge", HvPoint(40, 60), ground},
                        {"child past its parent's edge", HvPoint(85, 55), ground},
                        {"child past its parent's bottom", HvPoint(65, 65), ground},
                    });
}

TEST(Paint, ResizeFromOutsideGivesTheBackBufferAndTheTopLevelWidgetTheNewSize)
{
    HvTestWindow t;
    // A stroke is centred half a unit inside the rectangle's edge, so the
    // last pixel is covered fully from a width of 4 on.
    t.top->setBorderWidth(4);
    t.top->setBorderColor(255, 0, 255);
    ASSERT_TRUE(t.show());
    t.calls.clear();
    XResizeWindow(t.display(), t.windowId(), 300, 220);
    t.observer.sync();
    ASSERT_TRUE(t.runUntil([&] { return t.top->size() == HvSize(300, 220); }));
    EXPECT_EQ(t.window()->backBuffer()->size(), HvSize(300, 220));
    const std::vector<hvtest::HvCall> resizes = callsOf(t.calls, "top", "resizeEvent");
    ASSERT_FALSE(resizes.empty());
    EXPECT_EQ(resizes.back().size, HvSize(0, 0));
    // The border is drawn at the new extent.
    expectScreen(t, {
                        {"new right border", HvPoint(299, 100), magenta},
                        {"new bottom border", HvPoint(150, 219), magenta},
                        {"inside", HvPoint(250, 200), t.top->background()},
                    });
}

TEST(Paint, ScaleFactorTwoDoublesWhatReachesTheScreen)
{
    HvTestWindow t;
    HvSpyWidget *square = addColoured(t, t.top, "square", HvRect(10, 10, 20, 20), red);
    ASSERT_TRUE(t.show());
    t.top->setScaleFactor(2.0);
    XWindowAttributes attributes{};
    ASSERT_TRUE(t.runUntil([&] {
        XGetWindowAttributes(t.display(), t.windowId(), &attributes);
        return attributes.width == 400 &&
               hvtest::readPixel(t.display(), t.windowId(), 21, 21) == (0xFF000000u | rgbOf(red));
    }));
    EXPECT_EQ(attributes.height, 300);
    EXPECT_EQ(t.top->size(), HvSize(200, 150));
    EXPECT_EQ(t.top->scaleFactor(), 2.0);
    // Device pixels 20..59 hold the 20 logical pixels from 10. The probes
    // keep a device pixel away from the edges, which a fractional position
    // would blend.
    auto device = [&](int x, int y) {
        return hvtest::readPixel(t.display(), t.windowId(), x, y) & 0xFFFFFF;
    };
    EXPECT_EQ(device(21, 21), rgbOf(red));
    EXPECT_EQ(device(58, 58), rgbOf(red));
    EXPECT_EQ(device(40, 21), rgbOf(red));
    EXPECT_EQ(device(61, 61), rgbOf(t.top->background()));
    EXPECT_EQ(device(18, 40), rgbOf(t.top->background()));
    EXPECT_EQ(device(40, 61), rgbOf(t.top->background()));

    // Pointer positions come back in logical units.
    t.calls.clear();
    t.click(square, HvPoint(5, 6));
    ASSERT_TRUE(
        t.runUntil([&] { return !callsOf(t.calls, "square", "mouseButtonPressEvent").empty(); }));
    EXPECT_EQ(callsOf(t.calls, "square", "mouseButtonPressEvent")[0].point, HvPoint(5, 6));
}

namespace {

// A widget whose paintEvent hands `draw` to the paint step that cuts at the
// widget's rectangle.
class CutWidget : public HvWidget
{
public:
    CutWidget(HvWidget *parent, std::function<void(HvPainter &)> draw)
        : HvWidget(parent)
        , m_draw(std::move(draw))
    {}
    void paintEvent(HvPaintEvent *) override
    {
        ++paints;
        HvWidget::HvWidgetImpl::get(this)->paintInside(m_draw);
    }
    int paints = 0;

private:
    std::function<void(HvPainter &)> m_draw;
};

} // namespace

// Drawing straight into the back buffer, cut at the widget, must give the
// pixels of the picture composed off-screen and copied onto the widget, the
// way the widgets drew before: for an opaque background (drawn straight) as
// for a translucent one (still composed). The drawing spills past every
// edge: a translucent image larger than the widget, text wider than it, a
// line across it.
TEST(Paint, DrawingCutAtTheWidgetGivesThePixelsOfTheComposedPicture)
{
    HvImage spill(110, 70, nullptr, HvImage::ARGB32);
    {
        HvPainter painter(&spill);
        painter.fillRect(HvRect(0, 0, 110, 70), HvColor(20, 90, 160, 140));
        painter.fillRect(HvRect(30, 10, 20, 50), HvColor(250, 200, 0, 255));
    }
    for (const HvColor &background : {HvColor(40, 160, 60, 255), HvColor(40, 160, 60, 120)}) {
        const auto draw = [&](HvPainter &painter) {
            painter.fillRect(HvRect(0, 0, 60, 30), background);
            painter.drawImage(spill, -20, -15);
            HvPen pen = painter.pen();
            pen.setColor(HvColor(10, 10, 10, 255));
            pen.setWidth(3);
            painter.setPen(pen);
            painter.drawLine(-10, 25, 80, 5);
            painter.setFont(HvFont("DejaVu Sans", 14));
            painter.drawText(4, 22, "Wider than the widget");
        };
        HvTestWindow t;
        auto *w = new CutWidget(t.top, draw);
        w->setPosition(30, 40);
        w->setSize(60, 30);
        w->setBackgroundColor(background);
        ASSERT_TRUE(t.show());
        ASSERT_TRUE(t.runUntil([&] { return w->paints > 0; }));
        // One repaint of the widget alone, over what the window holds now.
        HvImage expected = *t.window()->backBuffer();
        const int paintsBefore = w->paints;
        w->update();
        t.app.exec(false);
        ASSERT_EQ(w->paints, paintsBefore + 1);

        HvImage picture(60, 30, nullptr, HvImage::ARGB32);
        {
            HvPainter painter(&picture);
            draw(painter);
        }
        // The paint procedure fills the widget's background, then the
        // picture is copied onto the widget's place.
        {
            HvPainter painter(&expected);
            painter.fillRect(HvRect(30, 40, 60, 30), background);
            painter.drawImage(picture, 30, 40);
        }
        const HvImage &actual = *t.window()->backBuffer();
        EXPECT_EQ(actual.dataCopy(), expected.dataCopy())
            << "background alpha " << background.alpha();
        hvtest::writePictureOnFailure(actual, "actual");
        hvtest::writePictureOnFailure(expected, "expected");
    }
}

// Another client resizing the window thousands of times: the loop handles
// the last size of what it reads in a turn, not every change in turn, and
// ends at the final size with the frame on the screen.
TEST(Paint, BurstOfResizesFromAnotherClientCostsOneResizeATurn)
{
    const int burst = 2000;
    HvTestWindow t;
    addColoured(t, t.top, "inside", HvRect(10, 10, 50, 40), red);
    ASSERT_TRUE(t.show());
    t.calls.clear();
    for (int i = 0; i < burst; ++i)
        XResizeWindow(t.display(), t.windowId(), i % 2 ? 230 : 260, 150);
    t.observer.sync();
    ASSERT_TRUE(t.runUntil([&] { return t.top->size() == HvSize(230, 150); }));
    for (int i = 0; i < 20; ++i)
        t.app.exec(false);
    EXPECT_EQ(t.top->size(), HvSize(230, 150));
    EXPECT_EQ(t.window()->backBuffer()->size(), HvSize(230, 150));
    EXPECT_LT(callsOf(t.calls, "top", "resizeEvent").size(), std::size_t(burst / 20));
    EXPECT_LT(callsOf(t.calls, "inside", "paintEvent").size(), std::size_t(burst / 20));
    expectScreen(t, {{"the child after the burst", HvPoint(30, 30), red}});
}
