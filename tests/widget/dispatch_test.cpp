// The widget dispatcher, fed events directly: which handler each event
// reaches under which input bits, and what the dispatcher does around the
// handlers.

#include "Hv.h"
#include "HvEvent.h"
#include "HvRect.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"
#include "widget/HvWidgetImpl.h"

#include "support/HvDeaths.h"
#include "support/HvSpyWidget.h"
#include "support/HvTestWindow.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using hvtest::callsOf;
using hvtest::HvSpyWidget;
using hvtest::HvTestWindow;
using hvtest::labels;

namespace {

using Labels = std::vector<std::string>;

// An event of a number that has no class of its own (9, 18).
class NumberedEvent : public HvEvent
{
public:
    // The cast admits numbers for which there is no event class, while the object itself remains a
    // plain HvEvent underneath, with none of the mouse, key or other event data.
    explicit NumberedEvent(int type)
        : HvEvent(static_cast<Type>(type))
    {}
};

// Calls the dispatcher on the spot, past the event loop and hit testing. The handler calls are in
// the log when this returns, so tests check them without a loop turn. The caller keeps ownership
// of the event, which may live on the stack.
void deliver(HvWidget *widget, HvEvent *event)
{
    HvWidget::HvWidgetImpl::get(widget)->event(event);
}

// The key is the same for every case, so the type and the shortcut flag alone decide the handler.
// With the flag set, both a press and a release are expected in shortcutEvent.
std::unique_ptr<HvEvent> key(HvEvent::Type type, bool shortcut)
{
    auto event = std::make_unique<HvKeyEvent>(type, 'q');
    event->setShortcut(shortcut);
    return event;
}

// The point is fixed at (3, 4), with unequal coordinates, so a test further down can tell whether
// it was translated on the way up.
std::unique_ptr<HvEvent> press(HvMouseEvent::ButtonType button)
{
    return std::make_unique<HvMouseEvent>(HvEvent::MouseButtonPress, HvPoint(3, 4), button);
}

// top
//   parent (10, 10) 100 x 100
//     w    (5, 5) 40 x 40
struct Fixture
{
    // Showing the window and running one loop turn gets the start-up events out of the way. The
    // log is cleared last, so a test sees just the calls it causes itself.
    Fixture()
        : parent(new HvSpyWidget(t.top, "parent", &t.calls))
        , w(new HvSpyWidget(parent, "w", &t.calls))
    {
        parent->setPosition(10, 10);
        parent->setSize(100, 100);
        w->setPosition(5, 5);
        w->setSize(40, 40);
        t.top->show();
        t.app.exec(false);
        t.calls.clear();
    }
    // Declared before the widgets because members are initialised in declaration order and both
    // widgets need t.top and t.calls. For the same reason parent comes before w.
    HvTestWindow t;
    HvSpyWidget *parent;
    HvSpyWidget *w;
};

} // namespace

TEST(Dispatch, EachTypeReachesItsHandlerWhenItsInputBitIsSet)
{
    const int all = Hv::AllInput;
    // Each mask drops one kind of input and keeps the rest, so an event that goes missing under it
    // was held back by that one bit.
    const int noKeys = all & ~Hv::KeyboardInput;
    const int noMouse = all & ~Hv::MouseInput;
    const int noClose = all & ~Hv::CloseInput;
    struct Case
    {
        const char *name;
        // A function rather than a finished event: the list's elements are copied into the vector,
        // and a unique_ptr cannot be copied.
        std::function<std::unique_ptr<HvEvent>()> make;
        // The complete set of bits w has during the case, not an addition to its defaults.
        int inputFlags;
        // Handler calls in order, from all the spy widgets. An empty list means that no handler
        // ran anywhere.
        Labels expected;
    };
    const std::vector<Case> cases = {
        {"close", [] { return std::make_unique<HvCloseEvent>(); }, all, {"w.closeEvent"}},
        {"close, bit cleared", [] { return std::make_unique<HvCloseEvent>(); }, noClose, {}},
        {"key press", [] { return key(HvEvent::KeyPressed, false); }, all, {"w.keyPressEvent"}},
        {"key release",
         [] { return key(HvEvent::KeyReleased, false); },
         all,
         {"w.keyReleaseEvent"}},
        {"shortcut press", [] { return key(HvEvent::KeyPressed, true); }, all, {"w.shortcutEvent"}},
        {"shortcut release",
         [] { return key(HvEvent::KeyReleased, true); },
         all,
         {"w.shortcutEvent"}},
        {"key, bit cleared", [] { return key(HvEvent::KeyPressed, false); }, noKeys, {}},
        {"move",
         [] { return std::make_unique<HvMouseEvent>(HvEvent::MouseMove); },
         all,
         {"w.mouseMoveEvent"}},
        {"press", [] { return press(HvMouseEvent::ButtonLeft); }, all, {"w.mouseButtonPressEvent"}},
        {"wheel up notch",
         [] { return press(HvMouseEvent::ButtonWheelUp); },
         all,
         {"w.mouseButtonPressEvent", "w.wheelEvent"}},
        {"wheel down notch",
         [] { return press(HvMouseEvent::ButtonWheelDown); },
         all,
         {"w.mouseButtonPressEvent", "w.wheelEvent"}},
        {"release",
         [] { return std::make_unique<HvMouseEvent>(HvEvent::MouseButtonRelease); },
         all,
         {"w.mouseButtonReleaseEvent"}},
        {"double click",
         [] { return std::make_unique<HvMouseEvent>(HvEvent::MouseDoubleClick); },
         all,
         {"w.mouseDoubleClickEvent", "w.mouseButtonPressEvent"}},
        {"wheel",
         [] { return std::make_unique<HvWheelEvent>(HvWheelEvent::WheelDown); },
         all,
         {"w.wheelEvent"}},
        {"press, bit cleared", [] { return press(HvMouseEvent::ButtonWheelUp); }, noMouse, {}},
        {"wheel, bit cleared",
         [] { return std::make_unique<HvWheelEvent>(HvWheelEvent::WheelUp); },
         noMouse,
         {}},
        {"type 18",
         [] { return std::make_unique<NumberedEvent>(18); },
         all,
         {"w.topWidgetEvent", "top.topWidgetEvent"}},
        {"type 18, bit cleared", [] { return std::make_unique<NumberedEvent>(18); }, noMouse, {}},
        {"type 9", [] { return std::make_unique<NumberedEvent>(9); }, all, {}},
        // Window and state events pass whatever the input bits.
        {"resize",
         [] { return std::make_unique<HvResizeEvent>(HvSize(7, 8)); },
         0,
         {"w.resizeEvent"}},
        {"paint", [] { return std::make_unique<HvPaintEvent>(); }, 0, {"w.paintEvent"}},
        {"show", [] { return std::make_unique<HvShowEvent>(); }, 0, {"w.showEvent"}},
        {"hide", [] { return std::make_unique<HvHideEvent>(); }, 0, {"w.hideEvent"}},
        {"focus in",
         [] { return std::make_unique<HvFocusEvent>(HvEvent::FocusedIn); },
         0,
         {"w.focusEvent"}},
        {"focus out",
         [] { return std::make_unique<HvFocusEvent>(HvEvent::FocusedOut); },
         0,
         {"w.focusEvent"}},
        {"hover", [] { return std::make_unique<HvHoverEvent>(true); }, 0, {"w.hoverEvent"}},
        // An event whose class does not match its number reaches nothing.
        {"hover retyped as a move",
         [] {
             auto event = std::make_unique<HvHoverEvent>(true);
             // The number now says mouse move while the object is still a hover event. Going by
             // the number alone would treat it as an HvMouseEvent, which it is not.
             event->setType(HvEvent::MouseMove);
             return std::unique_ptr<HvEvent>(std::move(event));
         },
         all,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so focus, input bits and logged calls do not carry over from
        // the one before.
        Fixture f;
        // Clearing every bit first makes the result exactly inputFlags; with 0, w is left with no
        // input at all. The parent and top keep their own bits.
        f.w->disableInput(Hv::AllInput);
        f.w->enableInput(c.inputFlags);
        std::unique_ptr<HvEvent> event = c.make();
        deliver(f.w, event.get());
        // The whole log is compared, so a call to another widget fails the case too. Type 18, for
        // example, must reach w and then top, with nothing logged for parent in between.
        EXPECT_EQ(labels(f.t.calls), c.expected);
    }
}

TEST(Dispatch, PressFocusesTheWidgetAndWheelNotchesCarryTheirDirection)
{
    Fixture f;
    std::unique_ptr<HvEvent> up = press(HvMouseEvent::ButtonWheelUp);
    deliver(f.w, up.get());
    // A wheel notch arrives as a button press, so it moves the focus as a click would.
    EXPECT_TRUE(f.w->hasFocus());
    std::unique_ptr<HvEvent> down = press(HvMouseEvent::ButtonWheelDown);
    deliver(f.w, down.get());
    // Each notch also logs a press, so the wheel calls are picked out: two notches give four
    // handler calls, two of them wheelEvent.
    const std::vector<hvtest::HvCall> wheels = callsOf(f.t.calls, "w", "wheelEvent");
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0].direction, HvWheelEvent::WheelUp);
    EXPECT_EQ(wheels[1].direction, HvWheelEvent::WheelDown);

    // Without mouse input a press neither reaches the widget nor focuses it.
    f.parent->disableInput(Hv::MouseInput);
    std::unique_ptr<HvEvent> ignored = press(HvMouseEvent::ButtonLeft);
    deliver(f.parent, ignored.get());
    // The focus w got from the notches is still there, which shows that the blocked press on
    // parent did not move it.
    EXPECT_TRUE(f.w->hasFocus());
    EXPECT_TRUE(callsOf(f.t.calls, "parent", "mouseButtonPressEvent").empty());
}

TEST(Dispatch, UnacceptedEventGoesOnToTheParentUnchanged)
{
    Fixture f;
    // Makes w's press handler leave the event unaccepted, which is what sends it on to the parent.
    f.w->declinePresses = true;
    std::unique_ptr<HvEvent> event = press(HvMouseEvent::ButtonLeft);
    deliver(f.w, event.get());
    // Nobody sets the flag again, so the press climbs to the top.
    EXPECT_EQ(labels(f.t.calls), (Labels{"w.mouseButtonPressEvent", "parent.mouseButtonPressEvent",
                                         "top.mouseButtonPressEvent"}));
    // Still in the coordinates of the widget it was made for.
    EXPECT_EQ(callsOf(f.t.calls, "parent", "mouseButtonPressEvent")[0].point, HvPoint(3, 4));
    // Translated, the point would be (8, 9) for parent, after adding w's position (5, 5), and (18,
    // 19) for top, after adding parent's (10, 10) as well.
    EXPECT_EQ(callsOf(f.t.calls, "top", "mouseButtonPressEvent")[0].point, HvPoint(3, 4));
    // Each one took the focus in turn.
    EXPECT_TRUE(f.t.top->hasFocus());
    // Focus events wait for the next loop turn, which is why the list above has none. The five
    // that follow are w in, w out, parent in, parent out and top in.
    f.t.app.exec(false);
    EXPECT_EQ(labels(f.t.calls, "focusEvent"),
              (Labels{"w.focusEvent", "w.focusEvent", "parent.focusEvent", "parent.focusEvent",
                      "top.focusEvent"}));
}

TEST(Dispatch, UnacceptedPaintIsNotHandedUp)
{
    Fixture f;
    HvPaintEvent paint;
    // The same flag state makes a press climb to the parent, so this shows that the event's type
    // matters as well.
    paint.setAccepted(false);
    deliver(f.w, &paint);
    EXPECT_EQ(labels(f.t.calls), Labels{"w.paintEvent"});
}

TEST(Dispatch, DeleteChildDeletesOnlyAChildThatIsStillThere)
{
    Fixture f;
    auto *sibling = new HvSpyWidget(f.t.top, "sibling", &f.t.calls);
    hvtest::HvDeaths deaths;
    deaths.watch(f.w);
    deaths.watch(sibling);

    // Not a child of the receiver: a grandchild and another widget's child.
    HvDeleteChild notChild(f.t.top, f.w);
    deliver(f.t.top, &notChild);
    HvDeleteChild notMine(f.parent, sibling);
    deliver(f.parent, &notMine);
    EXPECT_EQ(deaths.count, 0);

    // The same child twice, as when it was closed twice in one turn.
    HvDeleteChild first(f.parent, f.w);
    // Built while w is alive, but delivered after the first has deleted it. Its pointer may then
    // be compared with the parent's children, but not followed.
    HvDeleteChild second(f.parent, f.w);
    deliver(f.parent, &first);
    deliver(f.parent, &second);
    EXPECT_EQ(deaths.count, 1);
    EXPECT_TRUE(f.parent->children().empty());
}

TEST(Dispatch, TopLevelResizeTakesTheWindowSize)
{
    Fixture f;
    // The native window changes behind the widget's back.
    XResizeWindow(f.t.display(), f.t.windowId(), 260, 170);
    f.t.observer.sync();
    HvResizeEvent resize;
    // No loop turn has run since the window changed, so the new size can reach the widget just
    // through this event. The event itself carries (0, 0): the widget reads the size from the
    // window, and the handler still gets the event's own value.
    deliver(f.t.top, &resize);
    EXPECT_EQ(f.t.top->size(), HvSize(260, 170));
    EXPECT_EQ(f.t.top->size(), f.t.window()->size());
    EXPECT_EQ(callsOf(f.t.calls, "top", "resizeEvent")[0].size, HvSize(0, 0));
    // A child keeps its own size.
    deliver(f.w, &resize);
    // The same event with its size of (0, 0) leaves w at 40 x 40, since it has no native window
    // size to take.
    EXPECT_EQ(f.w->size(), HvSize(40, 40));
}

TEST(Dispatch, FocusMovesByTheWindowsRules)
{
    Fixture f;
    HvSystemWindow *window = f.t.window();
    // The steps share one fixture and run in order, each starting from the focus the last one
    // left. The fourth relies on this: the third has moved the focus to parent, so w no longer has
    // it.
    struct Step
    {
        const char *what;
        HvWidget *widget;
        bool focus;
        HvWidget *focusAfter;
        // The focus events of the next turn: receiver and type.
        std::vector<std::pair<std::string, int>> events;
    };
    const std::vector<Step> steps = {
        {"give w the focus", f.w, true, f.w, {{"w", HvEvent::FocusedIn}}},
        {"again: nothing", f.w, true, f.w, {}},
        {"take it from w: its parent has it, unannounced", f.w, false, f.parent, {}},
        {"take it from a widget without it: both told, nobody has it",
         f.w,
         false,
         nullptr,
         {{"parent", HvEvent::FocusedOut}, {"w", HvEvent::FocusedOut}}},
        {"give the top-level widget the focus",
         f.t.top,
         true,
         f.t.top,
         {{"top", HvEvent::FocusedIn}}},
        {"take it from the top-level widget: it keeps it", f.t.top, false, f.t.top, {}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        f.t.calls.clear();
        window->setFocus(step.widget, step.focus);
        // The focus widget changes at once, while the events about it come with the loop turn
        // below.
        EXPECT_EQ(window->focusWidget(), step.focusAfter);
        f.t.app.exec(false);
        // Receiver and type are kept together because the handler's label alone does not tell
        // focus in from focus out.
        std::vector<std::pair<std::string, int>> events;
        for (const hvtest::HvCall &call : f.t.calls) {
            if (call.handler == "focusEvent")
                events.emplace_back(call.widget, call.type);
        }
        EXPECT_EQ(events, step.events);
    }
}
