// The widget's own state: visibility and its events, modality and input
// bits, and the geometry setters' rules, in a running window.

#include "Hv.h"
#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvFont.h"
#include "HvMain.h"
#include "HvRect.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"
#include "app/HvEventQueueImpl.h"

#include "support/HvSpyWidget.h"
#include "support/HvTestWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using hvtest::callsOf;
using hvtest::HvSpyWidget;
using hvtest::HvTestWindow;
using hvtest::labels;

namespace {

using Labels = std::vector<std::string>;

// The show, hide and paint calls of one turn.
Labels visibilityCalls(HvTestWindow &t)
{
    // The log is emptied after the caller has acted, so a call counts only if the coming turn
    // delivers it; a handler run directly inside show() or hide() would be lost here.
    t.calls.clear();
    t.app.exec(false);
    Labels result;
    for (const hvtest::HvCall &call : t.calls) {
        // Other handlers are left out, so the expected lists need to name only these three; the
        // order of the calls is kept.
        if (call.handler == "showEvent" || call.handler == "hideEvent" ||
            call.handler == "paintEvent")
            result.push_back(call.label());
    }
    return result;
}

// The receivers of the events waiting in the queue, in posting order.
Labels postedReceivers(HvTestWindow &t)
{
    Labels result;
    // This reads the toolkit's own queue without running it, so the events stay posted for the
    // next turn. Each label is the receiver's name and the event type as a number, such as
    // "panel.11". Receiver and event are both dereferenced, so neither may be null.
    for (const auto &posted : HvEventQueue::HvEventQueueImpl::get(t.app.eventQueue())->postedEvents)
        result.push_back(posted.receiver->name() + "." + std::to_string(posted.event->type()));
    return result;
}

} // namespace

// Runs a chain of show and hide steps on a panel and its child, each starting from the state the
// step before left, so the order of the table matters. After each step one turn is run and its
// calls are compared exactly, which also catches an extra event or a wrong order.
TEST(Widget, ShowAndHideFollowTheParentWithoutEventsForDescendants)
{
    HvTestWindow t;
    ASSERT_TRUE(t.show());
    // Made after the top-level widget was shown: hidden until shown.
    HvSpyWidget *panel = t.addSpy(t.top, "panel", HvRect(10, 10, 100, 100));
    // The item is never shown by hand before the first step, yet it appears with the panel: a
    // child counts as hidden by its own doing only after hide() was called on it.
    HvSpyWidget *item = t.addSpy(panel, "item", HvRect(5, 5, 20, 20));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(item->isVisible());
    // Placing the panel repainted its parent.
    EXPECT_EQ(visibilityCalls(t), Labels{"top.paintEvent"});

    struct Step
    {
        const char *what;
        std::function<void()> act;
        // An empty list means that the turn must deliver no show, hide or paint call at all.
        Labels calls;
        bool panelVisible;
        bool itemVisible;
    };
    const std::vector<Step> steps = {
        {"show the panel: its child comes along, painted with it",
         [&] { panel->show(); },
         {"panel.showEvent", "panel.paintEvent", "item.paintEvent"},
         true,
         true},
        {"show it again: nothing", [&] { panel->show(); }, {}, true, true},
        {"hide the child: the parent repaints without it",
         [&] { item->hide(); },
         {"item.hideEvent", "panel.paintEvent"},
         true,
         false},
        {"hide the panel",
         [&] { panel->hide(); },
         {"panel.hideEvent", "top.paintEvent"},
         false,
         false},
        {"show the panel: the child hidden by hand stays hidden",
         [&] { panel->show(); },
         {"panel.showEvent", "panel.paintEvent"},
         true,
         false},
        {"hide the panel, then show the child: it waits for its parent",
         [&] {
             // Both calls come before the turn, so one list covers them. Showing the item under a
             // hidden panel adds no call and leaves isVisible() false; its effect is seen only in
             // the next step, when the panel is shown.
             panel->hide();
             item->show();
         },
         {"panel.hideEvent", "top.paintEvent"},
         false,
         false},
        {"show the panel: the child appears without a show event of its own",
         [&] { panel->show(); },
         {"panel.showEvent", "panel.paintEvent", "item.paintEvent"},
         true,
         true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // This call also runs the turn, so the visibility checks below see the state after the
        // events were delivered.
        EXPECT_EQ(visibilityCalls(t), step.calls);
        EXPECT_EQ(panel->isVisible(), step.panelVisible);
        EXPECT_EQ(item->isVisible(), step.itemVisible);
    }
}

// Follows one modal dialog from creation to deletion: it takes the input bits from everything
// outside its subtree, keeps its own, and gives all of them back when it dies.
TEST(Widget, ModalChildBlocksTheRestOfTheWindowUntilItDies)
{
    HvTestWindow t;
    HvSpyWidget *a = t.addSpy(t.top, "a", HvRect(10, 10, 40, 40));
    HvSpyWidget *b = t.addSpy(t.top, "b", HvRect(60, 10, 40, 40));
    HvSpyWidget *b1 = t.addSpy(b, "b1", HvRect(5, 5, 10, 10));
    ASSERT_TRUE(t.show());
    // One bit is cleared by hand before the dialog exists, so that the end of the test can tell
    // setting every bit from restoring the earlier ones.
    a->disableInput(Hv::KeyboardInput);

    HvSpyWidget *dialog = t.addSpy(t.top, "dialog", HvRect(110, 10, 60, 60), Hv::Modal);
    HvSpyWidget *field = t.addSpy(dialog, "field", HvRect(5, 5, 20, 20));
    dialog->show();
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->modality(), Hv::ModalTopWidget);
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (HvWidget *blocked : {static_cast<HvWidget *>(t.top), static_cast<HvWidget *>(a),
                              static_cast<HvWidget *>(b), static_cast<HvWidget *>(b1)})
        EXPECT_EQ(blocked->inputFlags(), 0) << blocked->name();
    EXPECT_EQ(dialog->inputFlags(), Hv::AllInput);
    EXPECT_EQ(field->inputFlags(), Hv::AllInput);

    // A click outside the dialog reaches nothing and moves no focus; one
    // inside it does.
    t.click(a, HvPoint(5, 5));
    // The click on the field is sent second on purpose. Once it has given the field the focus, the
    // earlier click on a has had its turn too, so finding no press there means it was blocked and
    // not merely late.
    t.click(field, HvPoint(5, 5));
    ASSERT_TRUE(t.runUntil([&] { return field->hasFocus(); }));
    EXPECT_TRUE(callsOf(t.calls, "a", "mouseButtonPressEvent").empty());
    EXPECT_FALSE(callsOf(t.calls, "field", "mouseButtonPressEvent").empty());

    // Disabling a modal widget leaves its input alone.
    dialog->setEnabled(false);
    // For a modal widget the enabled state and the input bits part ways: isEnabled() turns false
    // while the bits stay set.
    EXPECT_FALSE(dialog->isEnabled());
    EXPECT_EQ(dialog->inputFlags(), Hv::AllInput);

    // Its death sets every bit on the whole tree, also those cleared by hand.
    delete dialog;
    // The field belonged to the dialog and died with it, so neither pointer may be used from here
    // on. For a, AllInput means that its keyboard bit came back as well.
    for (HvWidget *freed : {static_cast<HvWidget *>(t.top), static_cast<HvWidget *>(a),
                            static_cast<HvWidget *>(b), static_cast<HvWidget *>(b1)})
        EXPECT_EQ(freed->inputFlags(), Hv::AllInput) << freed->name();
    // The focus went from the dying field to the window, not to its dying
    // parent.
    EXPECT_EQ(t.window()->focusWidget(), t.top);
}

// Nests one modal widget in another and deletes the inner one. The window is never shown here, so
// the bits must change as soon as a modal widget is created.
TEST(Widget, ModalChildOfAModalWidgetGivesBackOnlyItsParentsSubtree)
{
    HvTestWindow t;
    HvSpyWidget *a = t.addSpy(t.top, "a", HvRect(10, 10, 40, 40));
    HvSpyWidget *outer = t.addSpy(t.top, "outer", HvRect(60, 10, 80, 80), Hv::Modal);
    HvSpyWidget *label = t.addSpy(outer, "label", HvRect(5, 5, 10, 10));
    HvSpyWidget *inner = t.addSpy(outer, "inner", HvRect(20, 20, 40, 40), Hv::Modal);
    EXPECT_EQ(a->inputFlags(), 0);
    // The window's top disables its tree again, passing over both modal
    // subtrees.
    EXPECT_EQ(label->inputFlags(), Hv::AllInput);
    // Without this line the label would still have all its bits, and the check after the deletion
    // would pass even if nothing were given back.
    label->disableInput(Hv::AllInput);
    delete inner;
    EXPECT_EQ(label->inputFlags(), Hv::AllInput);
    // The outer widget is still alive and modal, so everything outside it stays blocked.
    EXPECT_EQ(a->inputFlags(), 0);
    EXPECT_EQ(t.top->inputFlags(), 0);
}

TEST(Widget, InputBits)
{
    HvTestWindow t;
    HvSpyWidget *w = t.addSpy(t.top, "w", HvRect(0, 0, 10, 10));
    w->disableInput(Hv::AllInput);
    w->enableInput(Hv::KeyboardInput);
    EXPECT_TRUE(w->isInputEnabled());
    w->disableInput(Hv::KeyboardInput);
    w->enableInput(Hv::MouseInput | Hv::CloseInput);
    // Only the mouse and close bits are left, which together make 6; the keyboard bit was set and
    // then cleared again.
    EXPECT_EQ(w->inputFlags(), 6);
    // isInputEnabled() goes by the keyboard bit: it was true above with that bit alone, and is
    // false here although two others are set.
    EXPECT_FALSE(w->isInputEnabled());

    // Enabling and disabling reach the whole subtree.
    HvSpyWidget *child = t.addSpy(w, "child", HvRect(0, 0, 5, 5));
    w->setEnabled(false);
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(w->inputFlags(), 0);
    EXPECT_EQ(child->inputFlags(), 0);
    // Enabling sets every bit and does not restore the earlier value: w had 6 before it was
    // disabled and has AllInput afterwards.
    w->setDisabled(false);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->inputFlags(), Hv::AllInput);
    EXPECT_EQ(child->inputFlags(), Hv::AllInput);
    w->setDisabled(true);
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(child->inputFlags(), 0);
}

TEST(Widget, TreeQuestions)
{
    HvTestWindow t;
    HvSpyWidget *a = t.addSpy(t.top, "a", HvRect(0, 0, 50, 50));
    HvSpyWidget *b = t.addSpy(a, "b", HvRect(0, 0, 20, 20));
    HvSpyWidget *c = t.addSpy(t.top, "c", HvRect(60, 0, 50, 50));
    struct Case
    {
        HvWidget *ancestor;
        HvWidget *widget;
        bool expected;
    };
    const std::vector<Case> cases = {
        {a, b, true},     // parent
        {t.top, b, true}, // the top-level widget holds every widget
        {t.top, nullptr, false},
        {b, a, false}, // below, not above
        {a, c, false}, // a sibling's subtree
        {a, a, false}, // not its own ancestor
    };
    for (const Case &k : cases) {
        // One case asks about a null widget, so its name is read only after a check.
        SCOPED_TRACE(k.ancestor->name() + " of " + (k.widget ? k.widget->name() : "null"));
        EXPECT_EQ(k.ancestor->isAncestorOf(k.widget), k.expected);
    }
    // isChild() looks one level down only: b is in a, so the top-level widget answers no, although
    // isAncestorOf() answers yes for the same pair.
    EXPECT_TRUE(a->isChild(b));
    EXPECT_FALSE(t.top->isChild(b));
    EXPECT_EQ(b->topWidget(), t.top);
    EXPECT_EQ(b->parentWidget(), a);
    EXPECT_EQ(t.top->parentWidget(), nullptr);
    EXPECT_TRUE(t.top->isTopWidget());
    EXPECT_FALSE(b->isTopWidget());
}

// Setting one side of a widget that has no size yet changes nothing, and
// says so.
TEST(Widget, OneSideOfAWidgetWithoutASizeIsIgnoredWithAWarning)
{
    HvTestWindow t;
    auto *w = new HvWidget(t.top);
    // Setting a width of 0 is the silent case: it asks for what the widget already has, so there
    // is nothing to warn about.
    const struct
    {
        std::function<void()> set;
        const char *warning;
    } cases[] = {
        {[w] { w->setWidth(100); }, "[Warning] void HvWidget::setWidth(int): ignored"},
        {[w] { w->setHeight(30); }, "[Warning] void HvWidget::setHeight(int): ignored"},
        {[w] { w->setWidth(0); }, ""},
    };
    for (const auto &c : cases) {
        testing::internal::CaptureStderr();
        c.set();
        // Fetching the text also ends the capture, which has to happen before the next round
        // starts another.
        const std::string said = testing::internal::GetCapturedStderr();
        // Only the start of the output is compared, since the rest of the message is not fixed
        // here. For an empty warning this compares two empty strings and cannot fail, so the next
        // check is the one that catches unexpected output.
        EXPECT_EQ(said.substr(0, std::string(c.warning).size()), c.warning);
        EXPECT_EQ(said.empty(), std::string(c.warning).empty()) << said;
        EXPECT_EQ(w->size(), HvSize(0, 0));
    }
    // Once both sides have a size, a single side can be set without a warning.
    w->setSize(100, 30);
    testing::internal::CaptureStderr();
    w->setWidth(120);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(w->size(), HvSize(120, 30));
}

TEST(Widget, SizeSettersIgnoreEmptySizesAndDoNotClamp)
{
    HvTestWindow t;
    auto *w = new HvSpyWidget(t.top, "w", &t.calls);
    EXPECT_EQ(w->size(), HvSize(0, 0));
    EXPECT_EQ(t.top->size(), HvSize(200, 150));
    w->setWidth(100); // the height is still 0
    EXPECT_EQ(w->size(), HvSize(0, 0));
    w->setSize(100, 30);
    EXPECT_EQ(w->size(), HvSize(100, 30));
    // One bad side rejects the whole size: HvSize(10, -1) does not set the width to 10 either.
    for (const HvSize ignored : {HvSize(0, 10), HvSize(10, -1)}) {
        w->setSize(ignored);
        EXPECT_EQ(w->size(), HvSize(100, 30));
    }
    w->setMaximumSize(HvSize(100, 100));
    // The maximum of 100 by 100 is stored but does not hold back an explicit setSize().
    w->setSize(5000, 5000);
    EXPECT_EQ(w->size(), HvSize(5000, 5000));

    w->setSize(50, 20);
    // Fixing the width sets the minimum, the maximum and the current width to 80. The heights keep
    // their values: 0 for the minimum, 100 from the maximum set above, and 20 for the widget.
    w->setFixedWidth(80);
    EXPECT_EQ(w->minimumSize(), HvSize(80, 0));
    EXPECT_EQ(w->maximumSize(), HvSize(80, 100));
    EXPECT_EQ(w->size(), HvSize(80, 20));
    // The one-sided setters ignore 0 and negative values, so the minimum width stays 80; only
    // setMinimumSize() below takes it back to 0.
    w->setMinimumWidth(0);
    w->setMinimumHeight(-3);
    EXPECT_EQ(w->minimumSize(), HvSize(80, 0));
    w->setMinimumSize(HvSize(0, 0));
    EXPECT_EQ(w->minimumSize(), HvSize(0, 0));

    // Each channel is limited to 0 to 255, so 300 becomes 255 and -5 becomes 0, and the alpha is
    // filled in as 255.
    w->setBorderColor(300, -5, 128);
    EXPECT_EQ(w->borderColor(), HvColor(255, 0, 128, 255));
    w->setBackgroundColor(HvColor(1, 2, 3, 4));
    EXPECT_EQ(w->background(), HvColor(1, 2, 3, 4));
}

// Widgets that never change their title, limits, border colour, text colour,
// colour, font or pointer shape share one set of defaults: a change made to one widget must
// stay with that widget, also when it sets a value back to the default.
TEST(Widget, RarelyChangedStateStaysWithTheWidgetThatChangedIt)
{
    // No test window is needed, since only stored values are read; the application object has to
    // exist before the top-level widget that takes it.
    HvMain app;
    auto *top = new HvWidget(app);
    auto *changed = new HvWidget(top);
    auto *untouched = new HvWidget(top);
    auto *backAgain = new HvWidget(top);

    changed->setTitle("changed");
    changed->setMinimumSize(HvSize(5, 6));
    // Only the width is limited, so the height must keep its default of 1000000 when the maximum
    // size is read below.
    changed->setMaximumWidth(70);
    changed->setBorderColor(1, 2, 3);
    changed->setColor(HvColor(4, 5, 6, 7));
    changed->setTextColor(HvColor(8, 9, 10, 11));
    changed->setFont(HvFont("DejaVu Sans", 17));
    changed->setPointerShape(Hv::IBeam);
    // The maximum size goes away from the default and back again, while the border colour, font
    // and pointer shape are set straight to their defaults. Neither way may disturb the shared
    // values.
    backAgain->setMaximumSize(HvSize(10, 10));
    backAgain->setMaximumSize(HvSize(1000000, 1000000));
    backAgain->setBorderColor(255, 255, 255);
    backAgain->setFont(HvFont());
    backAgain->setPointerShape(Hv::Arrow);

    EXPECT_EQ(changed->title(), "changed");
    EXPECT_EQ(changed->minimumSize(), HvSize(5, 6));
    EXPECT_EQ(changed->maximumSize(), HvSize(70, 1000000));
    EXPECT_EQ(changed->borderColor(), HvColor(1, 2, 3, 255));
    EXPECT_EQ(changed->color(), HvColor(4, 5, 6, 7));
    EXPECT_EQ(changed->textColor(), HvColor(8, 9, 10, 11));
    EXPECT_EQ(changed->font(), HvFont("DejaVu Sans", 17));
    EXPECT_EQ(changed->pointerShape(), Hv::IBeam);
    // Both widgets must read as defaults: untouched would show a change that leaked out of another
    // widget, backAgain one that was not fully undone.
    for (HvWidget *w : {untouched, backAgain}) {
        EXPECT_EQ(w->title(), "");
        EXPECT_EQ(w->minimumSize(), HvSize(0, 0));
        EXPECT_EQ(w->maximumSize(), HvSize(1000000, 1000000));
        EXPECT_EQ(w->borderColor(), HvColor(255, 255, 255, 255));
        EXPECT_EQ(w->color(), HvColor(0, 0, 0, 255));
        EXPECT_EQ(w->textColor(), HvColor(0, 0, 0, 255));
        EXPECT_EQ(w->font(), HvFont());
        EXPECT_EQ(w->pointerShape(), Hv::Arrow);
    }
    // A widget made after the changes starts from the defaults too.
    auto *later = new HvWidget(top);
    EXPECT_EQ(later->maximumSize(), HvSize(1000000, 1000000));
    EXPECT_EQ(later->title(), "");
}

TEST(Widget, SizeAndPositionChangesPostWhatTheyShould)
{
    HvTestWindow t;
    HvSpyWidget *panel = t.addSpy(t.top, "panel", HvRect(0, 0, 100, 100));
    HvSpyWidget *w = t.addSpy(panel, "w", HvRect(10, 20, 30, 30));
    ASSERT_TRUE(t.show());
    // One more turn empties the queue of what showing the window left behind, so the lists below
    // hold only what the setters post.
    t.app.exec(false);
    ASSERT_EQ(postedReceivers(t), Labels{});
    // The widget is already at x 10, so nothing is posted.
    w->setX(10);
    EXPECT_EQ(postedReceivers(t), Labels{});
    // A move repaints the parent only; a resize tells the widget too.
    w->setX(15);
    EXPECT_EQ(postedReceivers(t), Labels{"panel.11"});
    t.app.exec(false);
    w->setSize(40, 40);
    // Type 10 goes to the resized widget and type 11 to its parent, in that order.
    EXPECT_EQ(postedReceivers(t), (Labels{"w.10", "panel.11"}));
    t.app.exec(false);
    // The log is not cleared in this test, so the newest resize call is the one to look at.
    EXPECT_EQ(callsOf(t.calls, "w", "resizeEvent").back().size, HvSize(40, 40));
}

TEST(Widget, GlobalCoordinatesStartAtTheWindowWhereverItIs)
{
    HvTestWindow t;
    HvSpyWidget *w = t.addSpy(t.top, "w", HvRect(10, 20, 30, 30));
    // The panel-free sum is 10 + 5 and 20 + 5: the widget's position in the window plus the point.
    EXPECT_EQ(w->mapToGlobal(HvPoint(5, 5)), HvPoint(15, 25));
    EXPECT_EQ(w->mapFromGlobal(HvPoint(15, 25)), HvPoint(5, 5));

    // Moving the window keeps painting and routing in window coordinates.
    t.top->setPosition(300, 200);
    EXPECT_EQ(t.top->position(), HvPoint(300, 200));
    EXPECT_EQ(w->mapToGlobal(HvPoint(5, 5)), HvPoint(15, 25));
    ASSERT_TRUE(t.show());
    // screenPoint() does include the window's position, unlike mapToGlobal(), which gave the same
    // result before and after the move.
    EXPECT_EQ(t.screenPoint(t.top, HvPoint(0, 0)), HvPoint(300, 200));
    EXPECT_EQ(t.window()->position(), HvPoint(300, 200));
    w->setBackgroundColor(0, 200, 0);
    w->update();
    // The point is the widget's (5, 5) in window coordinates, and 0x00C800 is the green of 200 set
    // above.
    EXPECT_TRUE(t.waitForRgb(HvPoint(15, 25), 0x00C800));
    t.click(w, HvPoint(5, 6));
    // The wait makes sure that a press was logged before the first entry is read.
    ASSERT_TRUE(
        t.runUntil([&] { return !callsOf(t.calls, "w", "mouseButtonPressEvent").empty(); }));
    // The press arrives in the widget's own coordinates; the uneven point would also show x and y
    // being swapped.
    EXPECT_EQ(callsOf(t.calls, "w", "mouseButtonPressEvent")[0].point, HvPoint(5, 6));
}
