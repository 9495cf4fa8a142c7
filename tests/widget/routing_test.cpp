// Native input routed to widgets: real XTest input on the test server, the
// handler calls recorded by spy widgets.

#include "Hv.h"
#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvRect.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"
#include "widget/HvWidgetImpl.h"

#include "support/HvDeaths.h"
#include "support/HvSpyWidget.h"
#include "support/HvTestWindow.h"
#include "support/HvXTest.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <memory>
#include <string>
#include <vector>

using hvtest::callsOf;
using hvtest::HvCall;
using hvtest::HvSpyWidget;
using hvtest::HvTestWindow;
using hvtest::labels;

namespace {

using Labels = std::vector<std::string>;

// top (200 x 150)
//   left   (10, 10) 80 x 100
//     inner  (20, 30) 40 x 40     -> window (30, 40) .. (70, 80)
//   right  (110, 10) 80 x 100
struct Tree
{
    explicit Tree(HvTestWindow &t)
        : left(t.addSpy(t.top, "left", HvRect(10, 10, 80, 100)))
        , inner(t.addSpy(left, "inner", HvRect(20, 30, 40, 40)))
        , right(t.addSpy(t.top, "right", HvRect(110, 10, 80, 100)))
    {}
    HvSpyWidget *left;
    HvSpyWidget *inner;
    HvSpyWidget *right;
};

// The calls of one handler, past the set-up, once at least `count` came.
bool waitForCalls(HvTestWindow &t, const std::string &handler, size_t count)
{
    return t.runUntil([&] { return labels(t.calls, handler).size() >= count; });
}

// The mouse, hover and key calls, without the paints and focus changes that
// follow them a turn later.
Labels inputLabels(const hvtest::HvCallLog &log)
{
    Labels result;
    for (const HvCall &call : log) {
        if (call.handler != "paintEvent" && call.handler != "focusEvent")
            result.push_back(call.label());
    }
    return result;
}

} // namespace

TEST(Routing, PressReachesTheDeepestVisibleWidgetInItsOwnCoordinates)
{
    HvTestWindow t;
    Tree tree(t);
    ASSERT_TRUE(t.show());
    struct Case
    {
        HvWidget *widget;
        HvPoint point;
        std::string receiver;
        HvPoint local;
    };
    const std::vector<Case> cases = {
        {tree.inner, HvPoint(5, 7), "inner", HvPoint(5, 7)},
        {tree.left, HvPoint(3, 4), "left", HvPoint(3, 4)},
        {tree.right, HvPoint(50, 90), "right", HvPoint(50, 90)},
        // Only the top-level widget is under the point.
        {t.top, HvPoint(100, 130), "top", HvPoint(100, 130)},
        // The right and bottom edges belong to the widget.
        {t.top, HvPoint(70, 80), "inner", HvPoint(40, 40)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.receiver);
        t.calls.clear();
        t.click(c.widget, c.point);
        ASSERT_TRUE(waitForCalls(t, "mouseButtonReleaseEvent", 1));
        const std::vector<HvCall> presses = callsOf(t.calls, c.receiver, "mouseButtonPressEvent");
        ASSERT_EQ(presses.size(), 1u) << ::testing::PrintToString(labels(t.calls));
        EXPECT_EQ(presses[0].point, c.local);
        EXPECT_EQ(presses[0].button, HvMouseEvent::ButtonLeft);
        EXPECT_EQ(labels(t.calls, "mouseButtonPressEvent"),
                  Labels{c.receiver + ".mouseButtonPressEvent"});
    }
}

TEST(Routing, GrabHoldsEveryMouseEventUntilTheRelease)
{
    HvTestWindow t;
    Tree tree(t);
    ASSERT_TRUE(t.show());
    t.movePointer(tree.left, HvPoint(40, 90));
    hvtest::pressButton(t.display(), 1);
    // Drag across the other widget and out over the top-level widget.
    t.movePointer(tree.right, HvPoint(30, 30));
    t.movePointer(t.top, HvPoint(100, 140));
    hvtest::releaseButton(t.display(), 1);
    ASSERT_TRUE(waitForCalls(t, "mouseButtonReleaseEvent", 1));

    std::vector<HvCall> moves = callsOf(t.calls, "left", "mouseMoveEvent");
    ASSERT_GE(moves.size(), 3u);
    // In the grabbing widget's coordinates, also outside its rectangle.
    EXPECT_EQ(moves[moves.size() - 2].point, HvPoint(130, 30));
    EXPECT_EQ(moves.back().point, HvPoint(90, 130));
    const std::vector<HvCall> releases = callsOf(t.calls, "left", "mouseButtonReleaseEvent");
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].point, HvPoint(90, 130));
    for (const char *other : {"right", "top", "inner"}) {
        EXPECT_TRUE(callsOf(t.calls, other, "mouseMoveEvent").empty()) << other;
        EXPECT_TRUE(callsOf(t.calls, other, "hoverEvent").empty()) << other;
    }

    // After the release the pointer's widget is the target again.
    ASSERT_TRUE(waitForCalls(t, "focusEvent", 1));
    t.calls.clear();
    t.movePointer(tree.right, HvPoint(10, 10));
    ASSERT_TRUE(waitForCalls(t, "hoverEvent", 2));
    EXPECT_EQ(inputLabels(t.calls),
              (Labels{"right.mouseMoveEvent", "left.hoverEvent", "right.hoverEvent"}));
}

TEST(Routing, ChangingWidgetUnderThePointerGivesHoverOutThenHoverIn)
{
    HvTestWindow t;
    Tree tree(t);
    ASSERT_TRUE(t.show());
    struct Step
    {
        HvWidget *widget;
        HvPoint point;
        Labels expected;
    };
    const std::vector<Step> steps = {
        {tree.left, HvPoint(5, 5), {"left.mouseMoveEvent", "left.hoverEvent"}},
        {tree.left, HvPoint(6, 6), {"left.mouseMoveEvent"}},
        {tree.inner,
         HvPoint(1, 1),
         {"inner.mouseMoveEvent", "left.hoverEvent", "inner.hoverEvent"}},
        {tree.right,
         HvPoint(1, 1),
         {"right.mouseMoveEvent", "inner.hoverEvent", "right.hoverEvent"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.expected.front());
        t.calls.clear();
        t.movePointer(step.widget, step.point);
        ASSERT_TRUE(waitForCalls(t, "mouseMoveEvent", 1));
        t.runUntil([&] { return inputLabels(t.calls).size() >= step.expected.size(); });
        EXPECT_EQ(inputLabels(t.calls), step.expected);
    }
    const std::vector<HvCall> hovers = callsOf(t.calls, "inner", "hoverEvent");
    ASSERT_EQ(hovers.size(), 1u);
    EXPECT_FALSE(hovers[0].isHover);
    EXPECT_TRUE(callsOf(t.calls, "right", "hoverEvent")[0].isHover);

    // Leaving the window is a hover-out, so a button does not stay lit;
    // coming back is a hover-in again.
    t.calls.clear();
    t.parkPointer();
    ASSERT_TRUE(t.runUntil([&] { return !t.window()->hoverWidget(); }));
    t.movePointer(tree.right, HvPoint(2, 2));
    ASSERT_TRUE(waitForCalls(t, "mouseMoveEvent", 1));
    t.runUntil([&] { return inputLabels(t.calls).size() >= 3; });
    EXPECT_EQ(inputLabels(t.calls),
              (Labels{"right.hoverEvent", "right.mouseMoveEvent", "right.hoverEvent"}));
    const std::vector<HvCall> back = callsOf(t.calls, "right", "hoverEvent");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_FALSE(back[0].isHover);
    EXPECT_TRUE(back[1].isHover);
    EXPECT_EQ(t.window()->hoverWidget(), tree.right);
}

// The window remembers its hover, grab and focus widgets by address. A
// widget that dies under the pointer while it holds all three must take them
// with it: the newcomer below is built in the dead widget's very storage, so
// it has its address whatever the allocator (or ASan's quarantine) does.
TEST(Routing, AWidgetMadeWhereADeadOneWasInheritsNoneOfItsHoverGrabOrFocus)
{
    HvTestWindow t;
    ASSERT_TRUE(t.show());
    void *storage = ::operator new(sizeof(HvSpyWidget));
    auto *dead = new (storage) HvSpyWidget(t.top, "dead", &t.calls);
    dead->setPosition(20, 20);
    dead->setSize(60, 60);
    dead->show();
    t.movePointer(dead, HvPoint(10, 10));
    hvtest::pressButton(t.display(), 1);
    ASSERT_TRUE(waitForCalls(t, "focusEvent", 1));
    ASSERT_EQ(t.window()->hoverWidget(), dead);
    ASSERT_EQ(t.window()->focusWidget(), dead);

    dead->~HvSpyWidget();
    auto *newcomer = new (storage) HvSpyWidget(t.top, "newcomer", &t.calls);
    ASSERT_EQ(static_cast<void *>(newcomer), storage);
    newcomer->setPosition(100, 20);
    newcomer->setSize(60, 60);
    newcomer->show();
    ASSERT_TRUE(t.runUntil([&] { return !callsOf(t.calls, "newcomer", "showEvent").empty(); }));
    t.calls.clear();

    // Still pressed, over where the dead widget was: the top-level widget's.
    t.movePointer(t.top, HvPoint(30, 30));
    hvtest::releaseButton(t.display(), 1);
    ASSERT_TRUE(waitForCalls(t, "mouseButtonReleaseEvent", 1));
    hvtest::tapKey(t.display(), XK_a);
    ASSERT_TRUE(waitForCalls(t, "keyReleaseEvent", 1));
    EXPECT_EQ(inputLabels(t.calls),
              (Labels{"top.mouseMoveEvent", "top.hoverEvent", "top.mouseButtonReleaseEvent",
                      "top.keyPressEvent", "top.keyReleaseEvent"}));
    EXPECT_FALSE(newcomer->hasFocus());
}

TEST(Routing, PopupClosesOnAPressOutsideAndStaysOpenOnAPressInside)
{
    HvTestWindow t;
    Tree tree(t);
    HvSpyWidget *popup = t.addSpy(t.top, "popup", HvRect(100, 40, 60, 60), Hv::Popup);
    HvSpyWidget *item = t.addSpy(popup, "item", HvRect(10, 10, 20, 20));
    popup->show();
    ASSERT_TRUE(t.show());
    const std::vector<HvWidget *> &popups = t.window()->popupWidgets();
    ASSERT_EQ(popups, std::vector<HvWidget *>{popup});

    // Inside: on the popup itself (over the right widget, which it covers)
    // and on its child.
    struct Case
    {
        HvWidget *widget;
        HvPoint point;
        std::string receiver;
    };
    for (const Case &c :
         {Case{popup, HvPoint(50, 50), "popup"}, Case{item, HvPoint(5, 5), "item"}}) {
        t.calls.clear();
        t.click(c.widget, c.point);
        ASSERT_TRUE(waitForCalls(t, "mouseButtonReleaseEvent", 1));
        EXPECT_EQ(labels(t.calls, "mouseButtonPressEvent"),
                  Labels{c.receiver + ".mouseButtonPressEvent"});
        EXPECT_EQ(popups.size(), 1u) << c.receiver;
    }

    // Outside: the press goes to the ordinary tree and closes the popup,
    // whose parent then deletes it.
    hvtest::HvDeaths deaths;
    deaths.watch(popup);
    t.calls.clear();
    t.click(tree.left, HvPoint(5, 5));
    ASSERT_TRUE(t.runUntil([&] { return deaths.count == 1; }));
    EXPECT_EQ(labels(t.calls, "mouseButtonPressEvent"), Labels{"left.mouseButtonPressEvent"});
    EXPECT_EQ(labels(t.calls, "closeEvent"), Labels{"popup.closeEvent"});
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(t.find("popup"), nullptr);

    // A quick second press is a double click, and closes a popup all the
    // same; other mouse events do not.
    HvSpyWidget *second = t.addSpy(t.top, "second", HvRect(100, 40, 60, 60), Hv::Popup);
    second->show();
    for (HvEvent::Type type : {HvEvent::MouseMove, HvEvent::MouseButtonRelease}) {
        t.app.eventQueue()->postEvent(tree.left, std::make_unique<HvMouseEvent>(type));
        t.app.exec(false);
    }
    EXPECT_EQ(popups, std::vector<HvWidget *>{second});
    t.app.eventQueue()->postEvent(tree.left,
                                  std::make_unique<HvMouseEvent>(HvEvent::MouseDoubleClick));
    t.app.exec(false);
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(t.runUntil([&] { return t.find("second") == nullptr; }));
}

TEST(Routing, FocusFollowsClicksAndKeysReachTheFocusWidget)
{
    HvTestWindow t;
    Tree tree(t);
    ASSERT_TRUE(t.show());
    t.calls.clear();
    t.click(tree.left, HvPoint(5, 5));
    ASSERT_TRUE(waitForCalls(t, "focusEvent", 1));
    EXPECT_TRUE(tree.left->hasFocus());
    hvtest::tapKey(t.display(), XK_a);
    ASSERT_TRUE(waitForCalls(t, "keyReleaseEvent", 1));

    t.click(tree.right, HvPoint(5, 5));
    ASSERT_TRUE(waitForCalls(t, "focusEvent", 3));
    EXPECT_TRUE(tree.right->hasFocus());
    EXPECT_FALSE(tree.left->hasFocus());
    hvtest::tapKey(t.display(), XK_Return);
    ASSERT_TRUE(waitForCalls(t, "keyReleaseEvent", 2));

    // The press comes first; focus events are posted and follow it.
    Labels order;
    for (const HvCall &call : t.calls) {
        if (call.handler == "mouseButtonPressEvent" || call.handler == "focusEvent" ||
            call.handler == "keyPressEvent")
            order.push_back(call.label());
    }
    EXPECT_EQ(order, (Labels{"left.mouseButtonPressEvent", "left.focusEvent", "left.keyPressEvent",
                             "right.mouseButtonPressEvent", "left.focusEvent", "right.focusEvent",
                             "right.keyPressEvent"}));
    const std::vector<HvCall> focus = callsOf(t.calls, "left", "focusEvent");
    EXPECT_EQ(focus[0].type, HvEvent::FocusedIn);
    EXPECT_EQ(focus[1].type, HvEvent::FocusedOut);
    EXPECT_EQ(callsOf(t.calls, "left", "keyPressEvent")[0].key, 'a');
    EXPECT_EQ(callsOf(t.calls, "right", "keyPressEvent")[0].key, Hv::KeyReturn);
}

// A widget class with an implementation of its own, as every concrete
// widget has.
class OwnImplementationWidget : public HvWidget
{
public:
    OwnImplementationWidget(HvWidget *parent, int flags)
        : HvWidget(std::make_unique<HvWidgetImpl>(this, parent, flags))
    {}
};

TEST(Routing, PopupOfAWidgetClassWithItsOwnImplementationJoinsAndLeavesThePopupList)
{
    HvTestWindow t;
    const std::vector<HvWidget *> &popups = t.window()->popupWidgets();
    auto *popup = new OwnImplementationWidget(t.top, Hv::Popup);
    auto *plain = new OwnImplementationWidget(t.top, 0);
    EXPECT_EQ(popups, std::vector<HvWidget *>{popup});
    delete popup;
    delete plain;
    EXPECT_TRUE(popups.empty());
}

TEST(Routing, PopupNotShownYetTakesNoClicks)
{
    HvTestWindow t;
    Tree tree(t);
    ASSERT_TRUE(t.show());
    // Made after its parent was shown, so hidden until shown itself.
    HvSpyWidget *popup = t.addSpy(t.top, "popup", HvRect(100, 0, 100, 150), Hv::Popup);
    ASSERT_FALSE(popup->isVisible());
    t.calls.clear();
    t.click(tree.right, HvPoint(20, 20));
    ASSERT_TRUE(waitForCalls(t, "mouseButtonReleaseEvent", 1));
    EXPECT_EQ(labels(t.calls, "mouseButtonPressEvent"), Labels{"right.mouseButtonPressEvent"});
}

TEST(Routing, HiddenWindowKeepsNoGrab)
{
    HvTestWindow t;
    Tree tree(t);
    ASSERT_TRUE(t.show());
    t.movePointer(tree.left, HvPoint(5, 5));
    hvtest::pressButton(t.display(), 1);
    ASSERT_TRUE(waitForCalls(t, "mouseButtonPressEvent", 1));
    // Hidden while the button is down: the release never reaches the
    // widgets, so it cannot end the grab.
    t.top->hide();
    ASSERT_TRUE(t.runUntil([&] { return !hvtest::isViewable(t.display(), t.windowId()); }));
    hvtest::releaseButton(t.display(), 1);
    ASSERT_TRUE(t.show());

    t.calls.clear();
    t.click(tree.right, HvPoint(5, 5));
    ASSERT_TRUE(waitForCalls(t, "mouseButtonReleaseEvent", 1));
    EXPECT_EQ(labels(t.calls, "mouseButtonPressEvent"), Labels{"right.mouseButtonPressEvent"});
    EXPECT_EQ(labels(t.calls, "mouseButtonReleaseEvent"), Labels{"right.mouseButtonReleaseEvent"});
}

TEST(Routing, WheelPressSetsNoGrab)
{
    HvTestWindow t;
    Tree tree(t);
    ASSERT_TRUE(t.show());
    t.movePointer(tree.left, HvPoint(5, 5));
    // The wheel button held down while the pointer moves on.
    hvtest::pressButton(t.display(), 4);
    ASSERT_TRUE(waitForCalls(t, "wheelEvent", 1));
    t.calls.clear();
    t.movePointer(tree.right, HvPoint(5, 5));
    ASSERT_TRUE(waitForCalls(t, "mouseMoveEvent", 1));
    hvtest::releaseButton(t.display(), 4);
    EXPECT_EQ(labels(t.calls, "mouseMoveEvent"), Labels{"right.mouseMoveEvent"});
    EXPECT_EQ(callsOf(t.calls, "right", "mouseMoveEvent")[0].point, HvPoint(5, 5));
}

TEST(Routing, HitTestFindsTheDeepestVisibleWidgetAndTheLaterSiblingWins)
{
    HvTestWindow t;
    // under  (10, 10) 60 x 60
    //   deep   (5, 5) 10 x 10      -> window (15, 15) .. (25, 25)
    // over   (40, 40) 60 x 60, made later, painted over `under`
    // beside (100, 40) 30 x 20, touching `over`'s right edge at x = 100
    // hidden (0, 0) 200 x 150, last of all but hidden: never hit
    HvSpyWidget *under = t.addSpy(t.top, "under", HvRect(10, 10, 60, 60));
    HvSpyWidget *deep = t.addSpy(under, "deep", HvRect(5, 5, 10, 10));
    HvSpyWidget *over = t.addSpy(t.top, "over", HvRect(40, 40, 60, 60));
    HvSpyWidget *beside = t.addSpy(t.top, "beside", HvRect(100, 40, 30, 20));
    new HvObject(t.top); // not a widget: passed over
    t.top->show();
    HvSpyWidget *hidden = t.addSpy(t.top, "hidden", HvRect(0, 0, 200, 150));
    ASSERT_FALSE(hidden->isVisible());
    struct Case
    {
        HvPoint point;
        HvWidget *expected;
    };
    const std::vector<Case> cases = {
        {HvPoint(20, 20), deep},
        {HvPoint(25, 25), deep}, // right and bottom edges belong to the widget
        {HvPoint(26, 26), under},
        {HvPoint(50, 50), over},    // the overlap goes to the later sibling
        {HvPoint(100, 50), beside}, // so does an edge two siblings share
        {HvPoint(150, 140), t.top},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x()) + ", " + std::to_string(c.point.y()));
        EXPECT_EQ(t.window()->findWidget(t.top, c.point), c.expected);
    }
    // The root is never tested against the point.
    EXPECT_EQ(t.window()->findWidget(deep, HvPoint(190, 140)), deep);
}
