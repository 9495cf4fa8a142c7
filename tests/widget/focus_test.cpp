// Keyboard focus: the Tab chain and its order, Tab and Shift+Tab as real
// keys, the widgets that keep Tab, the focus leaving hidden and disabled
// widgets, and Escape closing a popup.

#include "Hv.h"
#include "HvEvent.h"
#include "HvRect.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"

#include "support/HvSpyWidget.h"
#include "support/HvTestWindow.h"
#include "support/HvXTest.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using hvtest::HvSpyWidget;
using hvtest::HvTestWindow;

namespace {

using Names = std::vector<std::string>;

// top
//   a        Tab
//   box      (no focus of its own)
//     b      Tab
//     c      Tab
//   d        Tab
struct Chain
{
    explicit Chain(HvTestWindow &t)
        : a(t.addSpy(t.top, "a", HvRect(10, 10, 30, 20)))
        , box(t.addSpy(t.top, "box", HvRect(10, 40, 120, 40)))
        , b(t.addSpy(box, "b", HvRect(5, 5, 30, 20)))
        , c(t.addSpy(box, "c", HvRect(45, 5, 30, 20)))
        , d(t.addSpy(t.top, "d", HvRect(10, 90, 30, 20)))
    {
        for (HvWidget *widget : {a, b, c, d})
            widget->setFocusPolicy(Hv::StrongFocus);
    }
    HvSpyWidget *a;
    HvSpyWidget *box;
    HvSpyWidget *b;
    HvSpyWidget *c;
    HvSpyWidget *d;
};

std::string nameOf(const HvWidget *widget)
{
    return widget ? widget->name() : "nobody";
}

// The focus widget after each of `count` moves.
Names walk(HvSystemWindow *window, bool forward, int count)
{
    Names visited;
    for (int i = 0; i < count; ++i) {
        window->moveFocus(forward);
        visited.push_back(nameOf(window->focusWidget()));
    }
    return visited;
}

// The focus events of the calls so far, "widget in" or "widget out".
Names focusEvents(const hvtest::HvCallLog &calls)
{
    Names events;
    for (const hvtest::HvCall &call : calls) {
        if (call.handler == "focusEvent")
            events.push_back(call.widget + (call.type == HvEvent::FocusedIn ? " in" : " out"));
    }
    return events;
}

void shiftTab(_XDisplay *display)
{
    hvtest::pressKey(display, XK_Shift_L);
    hvtest::tapKey(display, XK_Tab);
    hvtest::releaseKey(display, XK_Shift_L);
}

// Takes Tab itself, as a text editor that inserts tabs would.
class TabEater : public HvSpyWidget
{
public:
    using HvSpyWidget::HvSpyWidget;
    void keyPressEvent(HvKeyEvent *event) override
    {
        HvSpyWidget::keyPressEvent(event);
        if (event->key() == Hv::KeyTab)
            event->setAccepted(true);
    }
};

} // namespace

TEST(Focus, TheChainFollowsTheTreeAndLeavesOutWhatCannotTakeTab)
{
    HvTestWindow t;
    Chain chain(t);
    ASSERT_TRUE(t.show());
    struct Case
    {
        const char *what;
        std::function<void()> change;
        Names forward;
        Names backward;
    };
    const std::vector<Case> cases = {
        {"every widget in tree order, wrapping",
         [] {},
         {"a", "b", "c", "d", "a"},
         {"d", "c", "b", "a", "d"}},
        {"a hidden subtree is passed over",
         [&] { chain.box->hide(); },
         {"a", "d", "a"},
         {"d", "a", "d"}},
        {"so are disabled widgets and click-only ones",
         [&] {
             chain.box->show();
             chain.b->setEnabled(false);
             chain.d->setFocusPolicy(Hv::ClickFocus);
         },
         {"a", "c", "a"},
         {"c", "a", "c"}},
        {"a widget without keyboard input (a modal widget elsewhere) too",
         [&] { chain.c->disableInput(Hv::KeyboardInput); },
         {"a", "a"},
         {"a", "a"}},
        {"nothing that takes Tab: the focus stays",
         [&] { chain.a->setFocusPolicy(Hv::NoFocus); },
         {"nobody"},
         {"nobody"}},
    };
    for (const Case &step : cases) {
        SCOPED_TRACE(step.what);
        step.change();
        t.window()->setFocus(nullptr, false);
        EXPECT_EQ(walk(t.window(), true, static_cast<int>(step.forward.size())), step.forward);
        t.window()->setFocus(nullptr, false);
        EXPECT_EQ(walk(t.window(), false, static_cast<int>(step.backward.size())), step.backward);
    }
}

TEST(Focus, TabAndShiftTabMoveTheFocusWithTheEventsOfAClick)
{
    HvTestWindow t;
    Chain chain(t);
    ASSERT_TRUE(t.show());
    // Nothing has the focus yet: Tab starts the chain.
    hvtest::tapKey(t.display(), XK_Tab);
    ASSERT_TRUE(t.runUntil([&] { return chain.a->hasFocus(); }));
    hvtest::tapKey(t.display(), XK_Tab);
    ASSERT_TRUE(t.runUntil([&] { return chain.b->hasFocus(); }));
    EXPECT_TRUE(chain.b->hasVisibleFocus());
    ASSERT_TRUE(t.runUntil([&] { return focusEvents(t.calls).size() >= 3; }));
    EXPECT_EQ(focusEvents(t.calls), (Names{"a in", "a out", "b in"}));

    // A click moves the focus with the same events, and hides the ring.
    t.calls.clear();
    t.click(chain.c, HvPoint(5, 5));
    ASSERT_TRUE(t.runUntil([&] { return focusEvents(t.calls).size() >= 2; }));
    EXPECT_EQ(focusEvents(t.calls), (Names{"b out", "c in"}));
    EXPECT_FALSE(chain.c->hasVisibleFocus());

    t.calls.clear();
    shiftTab(t.display());
    ASSERT_TRUE(t.runUntil([&] { return chain.b->hasFocus(); }));
    shiftTab(t.display());
    shiftTab(t.display());
    ASSERT_TRUE(t.runUntil([&] { return chain.d->hasFocus(); }));
    ASSERT_TRUE(t.runUntil([&] { return focusEvents(t.calls).size() >= 6; }));
    EXPECT_EQ(focusEvents(t.calls), (Names{"c out", "b in", "b out", "a in", "a out", "d in"}));
    EXPECT_TRUE(chain.d->hasVisibleFocus());
}

TEST(Focus, ShortcutsSeeTabFirstAndAWidgetThatTakesTabKeepsTheFocus)
{
    HvTestWindow t;
    Chain chain(t);
    auto *eater = new TabEater(chain.box, "eater", &t.calls);
    eater->setFocusPolicy(Hv::StrongFocus);
    eater->setSize(20, 20);
    eater->show();
    HvSpyWidget *listener = t.addSpy(t.top, "listener", HvRect(150, 10, 20, 20));
    listener->addShortcut(Hv::KeyTab, 0);
    ASSERT_TRUE(t.show());

    eater->setFocus(true);
    t.calls.clear();
    hvtest::tapKey(t.display(), XK_Tab);
    ASSERT_TRUE(t.runUntil([&] { return hvtest::labels(t.calls, "keyReleaseEvent").size() >= 1; }));
    EXPECT_TRUE(eater->hasFocus());
    // The shortcut copy first, then the widget's own press; nobody above the
    // widget that took it sees the key.
    EXPECT_EQ(hvtest::labels(t.calls, "shortcutEvent").front(), "listener.shortcutEvent");
    EXPECT_EQ(hvtest::labels(t.calls, "keyPressEvent"), (Names{"eater.keyPressEvent"}));

    // A widget that does not take Tab hands it up its parents, which see
    // it, and then the focus moves.
    chain.b->setFocus(true);
    t.calls.clear();
    hvtest::tapKey(t.display(), XK_Tab);
    ASSERT_TRUE(t.runUntil([&] { return chain.c->hasFocus(); }));
    EXPECT_EQ(hvtest::labels(t.calls, "keyPressEvent"),
              (Names{"b.keyPressEvent", "box.keyPressEvent", "top.keyPressEvent"}));
}

TEST(Focus, HiddenAndDisabledWidgetsPassTheFocusOnAlongTheChain)
{
    HvTestWindow t;
    Chain chain(t);
    ASSERT_TRUE(t.show());
    struct Case
    {
        const char *what;
        HvWidget *focused;
        std::function<void()> change;
        HvWidget *focusAfter;
    };
    const std::vector<Case> cases = {
        {"a hidden focus widget", chain.a, [&] { chain.a->hide(); }, chain.b},
        {"a hidden ancestor", chain.b, [&] { chain.box->hide(); }, chain.d},
        {"a disabled focus widget, wrapping", chain.d, [&] { chain.d->setEnabled(false); },
         chain.a},
        {"a disabled ancestor", chain.c, [&] { chain.box->setEnabled(false); }, chain.d},
        {"the last one left: the top-level widget takes it", chain.a,
         [&] {
             chain.box->hide();
             chain.d->hide();
             chain.a->hide();
         },
         t.top},
    };
    for (const Case &step : cases) {
        SCOPED_TRACE(step.what);
        for (HvWidget *widget : {chain.a, chain.box, chain.d}) {
            widget->show();
            widget->setEnabled(true);
        }
        step.focused->setFocus(true);
        t.app.exec(false);
        t.calls.clear();
        step.change();
        EXPECT_EQ(nameOf(t.window()->focusWidget()), nameOf(step.focusAfter));
        t.app.exec(false);
        EXPECT_EQ(focusEvents(t.calls),
                  (Names{step.focused->name() + " out", step.focusAfter->name() + " in"}));
    }
}

TEST(Focus, EscapeClosesThePopupOpenedLast)
{
    HvTestWindow t;
    HvSpyWidget *field = t.addSpy(t.top, "field", HvRect(10, 10, 40, 20));
    t.addSpy(t.top, "first", HvRect(60, 10, 40, 40), Hv::Popup);
    HvSpyWidget *second = t.addSpy(t.top, "second", HvRect(110, 10, 40, 40), Hv::Popup);
    ASSERT_TRUE(t.show());
    field->setFocus(true);
    second->hide();
    t.calls.clear();

    // The second popup is not shown: the first one closes, and the focus
    // widget never sees the key.
    hvtest::tapKey(t.display(), XK_Escape);
    ASSERT_TRUE(t.runUntil([&] {
        return !hvtest::labels(t.calls, "closeEvent").empty() &&
               !hvtest::labels(t.calls, "keyReleaseEvent").empty();
    }));
    EXPECT_EQ(hvtest::labels(t.calls, "closeEvent"), (Names{"first.closeEvent"}));
    EXPECT_EQ(hvtest::labels(t.calls, "keyPressEvent"), Names{});

    // Without a shown popup Escape is an ordinary key again.
    t.calls.clear();
    hvtest::tapKey(t.display(), XK_Escape);
    ASSERT_TRUE(t.runUntil([&] { return !hvtest::labels(t.calls, "keyReleaseEvent").empty(); }));
    EXPECT_EQ(hvtest::labels(t.calls, "keyPressEvent"), (Names{"field.keyPressEvent"}));
    EXPECT_EQ(hvtest::labels(t.calls, "closeEvent"), Names{});
}
