/*
 * Checks that what the X server sends to a toolkit window comes out of the event source as the
 * right HvEvent objects, with the right codes, text, points, times and counts. Input is injected
 * or sent on an observer connection, while the source reads the window's own connection, so the
 * events make a full trip through the server. The fixture gathers them into one shared vector,
 * either by polling until a condition holds or by syncing both connections, and the tests then
 * filter that vector by class or type. Since events pile up there, it has to be emptied between
 * cases, or leftovers would be counted in the next one.
 */
#include "Hv.h"
#include "HvEvent.h"
#include "HvEventSourceX.h"
#include "HvNativeWindowHandle.h"
#include "HvWindowX.h"

#include "support/HvWaitUntil.h"
#include "support/HvXTest.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
// After gtest: Xlib defines macros such as None.
#include "x11/HvInputContextX.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

using hvtest::HvXConnection;

namespace {

using Events = std::vector<std::unique_ptr<HvEvent>>;

// Picks by dynamic class and keeps the order of arrival. The pointers are borrowed from `events`:
// they survive further push_backs, because only the unique_ptrs move, but not a drain(), which
// destroys the objects.
template <class T>
std::vector<const T *> eventsOf(const Events &events)
{
    std::vector<const T *> found;
    for (const auto &event : events) {
        if (const T *typed = dynamic_cast<const T *>(event.get()))
            found.push_back(typed);
    }
    return found;
}

// Goes by the type tag, not the class, so it can tell presses from releases although both are
// HvKeyEvent. Each comparison adds 0 or 1.
int countOfType(const Events &events, HvEvent::Type type)
{
    int count = 0;
    for (const auto &event : events)
        count += event->type() == type;
    return count;
}

// Gives the raw tick count of the time point, so the name holds only while the clock counts in
// microseconds. Callers divide by 1000 to compare with the server's milliseconds.
int64_t microseconds(HvEvent::TimePoint time)
{
    return time.time_since_epoch().count();
}

} // namespace

// A mapped, focused toolkit window at (0, 0) whose connection feeds the
// source, driven with real input from a second connection.
class EventSourceX : public testing::Test
{
protected:
    // The order matters: init() comes before the display handle is used, the XSync sends the map
    // request out, and the focus waits until the window is viewable, because X refuses the focus
    // to a window that is not. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(window.init());
        display = window.nativeWindowHandle()->display;
        source.setDisplay(display);
        window.show(true);
        XSync(display, False);
        ASSERT_TRUE(hvtest::waitForViewable(observer.display(), window.windowId()));
        ASSERT_TRUE(hvtest::focusWindow(observer.display(), window.windowId()));
        // drain() can only remove what has already been sent, so the first Paint is awaited before
        // it. An Expose arriving later would upset the tests that count paints or all events.
        ASSERT_TRUE(collectUntil([&] { return countOfType(events, HvEvent::Paint) > 0; }))
            << "the map's Expose never came";
        drain();
    }

    // Reads the source until `done` holds or the deadline passes.
    bool collectUntil(const std::function<bool()> &done)
    {
        // The condition is checked after a whole batch has been appended, so more events than were
        // waited for may be present when this returns true. Tests that need an exact number
        // therefore check the size again afterwards.
        return hvtest::waitUntil([&] {
            for (auto &event : source.getEvents())
                events.push_back(std::move(event));
            return done();
        });
    }

    // Everything the server has sent so far, once both connections' requests
    // have been processed.
    void settle()
    {
        // The observer goes first: once its sync returns, the server has handled the injected
        // requests and produced their events. The sync on the window's connection then brings
        // those events in ahead of its own reply. In the other order they could still be on their
        // way. As nothing is polled here, this also serves to show that an event did not come.
        observer.sync();
        XSync(display, False);
        for (auto &event : source.getEvents())
            events.push_back(std::move(event));
    }

    // Syncs before clearing, so that events still in transit from the last step do not turn up in
    // the next. Pointers obtained from eventsOf() dangle after this.
    void drain()
    {
        settle();
        events.clear();
    }

    // The caller fills in the type and the fields that go with it; the window field lies at the
    // same place in all the event structures used here, so it can be set through xany. With a
    // mask, the event goes to the clients that selected it on the window; with NoEventMask, it
    // goes to the client that created the window. Nothing is flushed here: the settle() that
    // follows sends it out.
    void sendToWindow(XEvent &event, long mask)
    {
        event.xany.window = window.windowId();
        XSendEvent(observer.display(), window.windowId(), False, mask, &event);
    }

    HvXConnection observer;
    HvWindowX window;
    // Declared after the window so that it is destroyed before the window whose display it reads.
    HvEventSourceX source;
    // Borrowed from the window's native handle in SetUp and not closed here.
    Display *display = nullptr;
    Events events;
};

// The expected bits are 0x1 and 0x2 for left and right Shift, 0x4 and 0x8 for left and right
// Control. A modifier's own press already carries its bit and its own release no longer does,
// whereas the X state field describes the moment before the event.
TEST_F(EventSourceX, KeysGiveTheirCodesAndTheShiftAndControlBits)
{
    struct Step
    {
        unsigned long symbol;
        bool press;
    };
    struct Key
    {
        HvEvent::Type type;
        int key;
        int modifiers;
    };
    // The steps must release whatever they press, because the server keeps its key state from one
    // case to the next. Here each step yields one event, so both lists have the same length.
    struct Case
    {
        const char *name;
        std::vector<Step> steps;
        std::vector<Key> expected;
    };
    const auto P = HvEvent::KeyPressed;
    const auto R = HvEvent::KeyReleased;
    // The key code follows the Shift level: with right Control and left Shift held, the bits add
    // up to 0x8 + 0x1 = 0x9 and the letter comes as 0x41 instead of 0x61. The row with the digit
    // expects 0x21 for Shift and 1, so it relies on a layout with the exclamation mark there.
    const Case cases[] = {
        {"a", {{XK_a, true}, {XK_a, false}}, {{P, 0x61, 0}, {R, 0x61, 0}}},
        {"left Shift, a",
         {{XK_Shift_L, true}, {XK_a, true}, {XK_a, false}, {XK_Shift_L, false}},
         {{P, Hv::KeyShiftLeft, 0x1}, {P, 0x41, 0x1}, {R, 0x41, 0x1}, {R, Hv::KeyShiftLeft, 0}}},
        {"right Shift, 1",
         {{XK_Shift_R, true}, {XK_1, true}, {XK_1, false}, {XK_Shift_R, false}},
         {{P, Hv::KeyShiftRight, 0x2}, {P, 0x21, 0x2}, {R, 0x21, 0x2}, {R, Hv::KeyShiftRight, 0}}},
        // Keys with one symbol keep it at the Shift level: the line edit
        // selects with Shift and the movement keys.
        {"left Shift, Left, End",
         {{XK_Shift_L, true},
          {XK_Left, true},
          {XK_Left, false},
          {XK_End, true},
          {XK_End, false},
          {XK_Shift_L, false}},
         {{P, Hv::KeyShiftLeft, 0x1},
          {P, Hv::KeyLeft, 0x1},
          {R, Hv::KeyLeft, 0x1},
          {P, Hv::KeyEnd, 0x1},
          {R, Hv::KeyEnd, 0x1},
          {R, Hv::KeyShiftLeft, 0}}},
        {"left Control, a",
         {{XK_Control_L, true}, {XK_a, true}, {XK_a, false}, {XK_Control_L, false}},
         {{P, Hv::KeyControlLeft, 0x4},
          {P, 0x61, 0x4},
          {R, 0x61, 0x4},
          {R, Hv::KeyControlLeft, 0}}},
        {"right Control, left Shift, a",
         {{XK_Control_R, true},
          {XK_Shift_L, true},
          {XK_a, true},
          {XK_a, false},
          {XK_Shift_L, false},
          {XK_Control_R, false}},
         {{P, Hv::KeyControlRight, 0x8},
          {P, Hv::KeyShiftLeft, 0x9},
          {P, 0x41, 0x9},
          {R, 0x41, 0x9},
          {R, Hv::KeyShiftLeft, 0x8},
          {R, Hv::KeyControlRight, 0}}},
        // Alt and Caps Lock have codes but no bits: the Control bit stays as
        // it was. Caps Lock goes twice so that the server's lock is off again.
        {"left Control held, Alt, Caps Lock",
         {{XK_Control_L, true},
          {XK_Alt_L, true},
          {XK_Alt_L, false},
          {XK_Caps_Lock, true},
          {XK_Caps_Lock, false},
          {XK_Caps_Lock, true},
          {XK_Caps_Lock, false},
          {XK_Control_L, false}},
         {{P, Hv::KeyControlLeft, 0x4},
          {P, Hv::KeyAltLeft, 0x4},
          {R, Hv::KeyAltLeft, 0x4},
          {P, Hv::KeyCapsLock, 0x4},
          {R, Hv::KeyCapsLock, 0x4},
          {P, Hv::KeyCapsLock, 0x4},
          {R, Hv::KeyCapsLock, 0x4},
          {R, Hv::KeyControlLeft, 0}}},
        // Caps Lock is pressed twice so that the server's lock is off again;
        // while it is on, the letter keeps its level-0 symbol.
        {"Caps Lock, a, Caps Lock",
         {{XK_Caps_Lock, true},
          {XK_Caps_Lock, false},
          {XK_a, true},
          {XK_a, false},
          {XK_Caps_Lock, true},
          {XK_Caps_Lock, false}},
         {{P, Hv::KeyCapsLock, 0},
          {R, Hv::KeyCapsLock, 0},
          {P, 0x61, 0},
          {R, 0x61, 0},
          {P, Hv::KeyCapsLock, 0},
          {R, Hv::KeyCapsLock, 0}}},
        {"Return, F1",
         {{XK_Return, true}, {XK_Return, false}, {XK_F1, true}, {XK_F1, false}},
         {{P, Hv::KeyReturn, 0},
          {R, Hv::KeyReturn, 0},
          {P, Hv::KeyUnknown, 0},
          {R, Hv::KeyUnknown, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const Step &step : c.steps) {
            if (step.press)
                hvtest::pressKey(observer.display(), step.symbol);
            else
                hvtest::releaseKey(observer.display(), step.symbol);
        }
        // Waiting stops at the expected number or more, and the size check below then catches a
        // surplus that has arrived. A timeout is not fatal here, so that check still reports how
        // many events came.
        EXPECT_TRUE(
            collectUntil([&] { return eventsOf<HvKeyEvent>(events).size() >= c.expected.size(); }));
        const auto keys = eventsOf<HvKeyEvent>(events);
        ASSERT_EQ(keys.size(), c.expected.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i]->type(), c.expected[i].type) << "event " << i;
            EXPECT_EQ(keys[i]->key(), c.expected[i].key) << "event " << i;
            EXPECT_EQ(keys[i]->modifiers(), c.expected[i].modifiers) << "event " << i;
            EXPECT_FALSE(keys[i]->isShortcut());
        }
        drain();
    }
}

// The window's input method (Xlib's own with the locale's compose sequences;
// IBus's XIM server in the hv_ibus_input test) gives the text of every
// press: characters of other scripts on key codes borrowed for them, and a
// dead key's accent on the letter after it. The key codes stay what they are
// without an input method.
TEST_F(EventSourceX, PressesCarryTheTextTheInputMethodGives)
{
    // These stay in scope for the whole test because the cases below type their symbols. Values
    // from 0x1000000 upwards are keysyms made of that offset plus a Unicode code point.
    const hvtest::HvBorrowedKey zhe(observer.display(), XK_Cyrillic_zhe);
    const hvtest::HvBorrowedKey sun(observer.display(), 0x10065E5); // U+65E5
    const hvtest::HvBorrowedKey acute(observer.display(), XK_dead_acute);
    // X key codes start at 8, so zero means there is no key to type the symbol with.
    ASSERT_NE(zhe.keyCode(), 0);
    ASSERT_NE(sun.keyCode(), 0);
    ASSERT_NE(acute.keyCode(), 0);
    struct Press
    {
        int key;
        const char *text;
    };
    // The held keys go down in order, the tapped ones are pressed and released one after the
    // other, and the held ones come up in reverse. `expected` lists only the presses, those of the
    // held keys included.
    struct Case
    {
        const char *name;
        std::vector<unsigned long> held;
        std::vector<unsigned long> tapped;
        std::vector<Press> expected;
    };
    // Key code and text are independent: Control with a keeps the code 0x61 but has no text, while
    // the borrowed characters have UTF-8 text and no known code. The composed letter has both,
    // 0xE9 and the two UTF-8 bytes of U+00E9.
    const Case cases[] = {
        {"a", {}, {XK_a}, {{0x61, "a"}}},
        {"Shift a", {XK_Shift_L}, {XK_a}, {{Hv::KeyShiftLeft, ""}, {0x41, "A"}}},
        {"Return, Left", {}, {XK_Return, XK_Left}, {{Hv::KeyReturn, ""}, {Hv::KeyLeft, ""}}},
        {"Control a", {XK_Control_L}, {XK_a}, {{Hv::KeyControlLeft, ""}, {0x61, ""}}},
        {"Cyrillic zhe, U+65E5",
         {},
         {XK_Cyrillic_zhe, 0x10065E5},
         {{Hv::KeyUnknown, "\xD0\xB6"}, {Hv::KeyUnknown, "\xE6\x97\xA5"}}},
        // The dead key types nothing and gives no press; the e comes back as
        // the composed character, with its code.
        {"dead acute, e", {}, {XK_dead_acute, XK_e}, {{0xE9, "\xC3\xA9"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (unsigned long symbol : c.held)
            hvtest::pressKey(observer.display(), symbol);
        for (unsigned long symbol : c.tapped)
            hvtest::tapKey(observer.display(), symbol);
        for (auto symbol = c.held.rbegin(); symbol != c.held.rend(); ++symbol)
            hvtest::releaseKey(observer.display(), *symbol);
        // Every key that goes down comes up again and gives a release, even one whose press the
        // input method swallows. The dead acute row thus waits for two releases but only one
        // press.
        const size_t releases = c.held.size() + c.tapped.size();
        // A server may send what it composed after the releases.
        EXPECT_TRUE(collectUntil([&] {
            return countOfType(events, HvEvent::KeyReleased) >= static_cast<int>(releases) &&
                   countOfType(events, HvEvent::KeyPressed) >= static_cast<int>(c.expected.size());
        }));
        // Only presses carry text. Releases are checked to be empty on the way and left out of the
        // comparison by index.
        std::vector<const HvKeyEvent *> presses;
        for (const HvKeyEvent *key : eventsOf<HvKeyEvent>(events)) {
            if (key->type() == HvEvent::KeyPressed)
                presses.push_back(key);
            else
                EXPECT_EQ(key->text(), "");
        }
        ASSERT_EQ(presses.size(), c.expected.size());
        for (size_t i = 0; i < presses.size(); ++i) {
            EXPECT_EQ(presses[i]->key(), c.expected[i].key) << "press " << i;
            EXPECT_EQ(presses[i]->text(), c.expected[i].text) << "press " << i;
        }
        drain();
    }
}

// The input method is not opened with the window but by its first key, which
// it already takes part in: a dead key pressed first still composes.
TEST_F(EventSourceX, TheInputMethodOpensOnTheFirstKeyAndComposesIt)
{
    // This has to be asked before the first tap. SetUp maps and focuses the window but types
    // nothing, so the context exists and is still closed.
    HvInputContextX *input = HvInputContextX::of(display, window.windowId());
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->isOpen()) << "opened before any key was pressed";
    const hvtest::HvBorrowedKey acute(observer.display(), XK_dead_acute);
    ASSERT_NE(acute.keyCode(), 0);
    hvtest::tapKey(observer.display(), XK_dead_acute);
    hvtest::tapKey(observer.display(), XK_e);
    // Both taps give a release, the dead key's too, so two releases mean that the whole sequence
    // has been read. Only one press, the composed letter, may remain.
    EXPECT_TRUE(collectUntil([&] { return countOfType(events, HvEvent::KeyReleased) >= 2; }));
    EXPECT_TRUE(input->isOpen());
    std::vector<const HvKeyEvent *> presses;
    for (const HvKeyEvent *key : eventsOf<HvKeyEvent>(events)) {
        if (key->type() == HvEvent::KeyPressed)
            presses.push_back(key);
    }
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0]->key(), 0xE9);
    EXPECT_EQ(presses[0]->text(), "\xC3\xA9");
}

TEST_F(EventSourceX, PointerMotionIsDividedByTheScaleFactorAndStampedWithServerTime)
{
    struct Case
    {
        double scaleFactor;
        int x, y;
        HvPoint expected;
    };
    // The division drops the fraction: 41 and 31 at factor 2 give 20 and 15, and 100 and 10 at 1.5
    // give 66 and 6. Each row moves to a new place, since a pointer that stays where it is gives
    // no motion event.
    const Case cases[] = {
        {1.0, 40, 30, {40, 30}},
        {2.0, 41, 31, {20, 15}},
        {2.0, 7, 90, {3, 45}},
        {1.5, 100, 10, {66, 6}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scaleFactor);
        source.setScaleFactor(c.scaleFactor);
        // The two server times enclose the motion, so the stamp must lie between them, ends
        // included.
        const unsigned long before = observer.serverTime();
        hvtest::movePointer(observer.display(), c.x, c.y);
        ASSERT_TRUE(collectUntil([&] { return countOfType(events, HvEvent::MouseMove) > 0; }));
        const unsigned long after = observer.serverTime();
        const auto *move = eventsOf<HvMouseEvent>(events).back();
        EXPECT_EQ(move->type(), HvEvent::MouseMove);
        EXPECT_EQ(move->point(), c.expected);
        EXPECT_EQ(move->button(), HvMouseEvent::ButtonUnknown);
        // Server time has millisecond resolution, so a stamp taken from it has no odd
        // microseconds. One from a local microsecond clock would nearly always have some.
        EXPECT_EQ(microseconds(move->time()) % 1000, 0);
        EXPECT_GE(microseconds(move->time()) / 1000, static_cast<int64_t>(before));
        EXPECT_LE(microseconds(move->time()) / 1000, static_cast<int64_t>(after));
        drain();
    }
}

TEST_F(EventSourceX, ButtonsKeepTheirNumbersAndEveryReleaseCarriesButtonZero)
{
    // At factor 2 the pointer at (60, 50) is expected as (30, 25). The drain removes the motion,
    // which is a mouse event too and would spoil the count of two per click.
    hvtest::movePointer(observer.display(), 60, 50);
    source.setScaleFactor(2.0);
    drain();
    for (unsigned int button = 1; button <= 5; ++button) {
        SCOPED_TRACE(button);
        const unsigned long before = observer.serverTime();
        // The release is compared with the toolkit's own clock, unlike the press, which is held
        // against server time. That is why both clocks are read before and after the click.
        const auto clockBefore = HvEvent::currentTime();
        hvtest::clickButton(observer.display(), button);
        ASSERT_TRUE(collectUntil([&] { return eventsOf<HvMouseEvent>(events).size() >= 2; }));
        const unsigned long after = observer.serverTime();
        const auto clockAfter = HvEvent::currentTime();
        const auto mouse = eventsOf<HvMouseEvent>(events);
        ASSERT_EQ(mouse.size(), 2u);

        const HvMouseEvent *press = mouse[0];
        // The clicks of this loop follow each other quickly, so a double click is accepted for
        // buttons 1 to 3. Buttons 4 and 5, the wheel, must give plain presses however fast they
        // come.
        if (button >= 4)
            EXPECT_EQ(press->type(), HvEvent::MouseButtonPress);
        else
            EXPECT_TRUE(press->type() == HvEvent::MouseButtonPress ||
                        press->type() == HvEvent::MouseDoubleClick);
        EXPECT_EQ(press->button(), static_cast<HvMouseEvent::ButtonType>(button));
        EXPECT_EQ(press->point(), HvPoint(30, 25));
        EXPECT_GE(microseconds(press->time()) / 1000, static_cast<int64_t>(before));
        EXPECT_LE(microseconds(press->time()) / 1000, static_cast<int64_t>(after));

        const HvMouseEvent *release = mouse[1];
        EXPECT_EQ(release->type(), HvEvent::MouseButtonRelease);
        EXPECT_EQ(release->button(), HvMouseEvent::ButtonUnknown);
        EXPECT_EQ(release->point(), HvPoint(30, 25));
        EXPECT_GE(release->time(), clockBefore);
        EXPECT_LE(release->time(), clockAfter);
        drain();
    }
}

TEST_F(EventSourceX, TwoQuickClicksGiveADoubleClickButWheelNotchesNever)
{
    hvtest::movePointer(observer.display(), 20, 20);
    // Real clicks are stamped when the server takes them; on a loaded machine
    // two of them can land more than 300 ms apart, which makes no double
    // click. A pair that came too far apart is clicked again.
    const auto withinDoubleClickTime = std::chrono::microseconds(299999);
    // Two clicks make four mouse events: press, release, press, release. Indices 0 and 2 are
    // therefore the presses, and their distance decides whether the pair was quick enough.
    auto clickTwice = [&](unsigned int button) {
        std::vector<const HvMouseEvent *> mouse;
        // Draining at the start of each attempt keeps the indices right, as events of a pair that
        // was too slow would shift them. If even the tenth pair is too slow it is returned as it
        // is, and the caller's time check fails.
        for (int attempt = 0; attempt < 10; ++attempt) {
            drain();
            hvtest::clickButton(observer.display(), button);
            hvtest::clickButton(observer.display(), button);
            if (!collectUntil([&] { return eventsOf<HvMouseEvent>(events).size() >= 4; }))
                break;
            mouse = eventsOf<HvMouseEvent>(events);
            if (mouse.size() == 4 && mouse[2]->time() - mouse[0]->time() <= withinDoubleClickTime)
                break;
        }
        return mouse;
    };
    struct Case
    {
        unsigned int button;
        HvEvent::Type second;
    };
    // The same quick pair is made with both buttons: the second press of button 1 turns into a
    // double click, that of button 4 stays a press.
    for (const Case c : {Case{1, HvEvent::MouseDoubleClick}, Case{4, HvEvent::MouseButtonPress}}) {
        SCOPED_TRACE(c.button);
        const auto mouse = clickTwice(c.button);
        ASSERT_EQ(mouse.size(), 4u);
        ASSERT_LE(mouse[2]->time() - mouse[0]->time(), withinDoubleClickTime);
        EXPECT_EQ(mouse[2]->type(), c.second);
        EXPECT_EQ(mouse[2]->button(), static_cast<HvMouseEvent::ButtonType>(c.button));
    }
}

TEST_F(EventSourceX, OnlyTheLastExposeOfASeriesGivesAPaint)
{
    // In an Expose event, `count` is the number of further ones that follow in the series, so zero
    // marks the last. The test plays a series of 2, 1, 0 and expects a paint for the zero only.
    auto sendExpose = [&](int count) {
        XEvent event{};
        event.xexpose.type = Expose;
        event.xexpose.width = 10;
        event.xexpose.height = 10;
        event.xexpose.count = count;
        sendToWindow(event, ExposureMask);
    };
    sendExpose(2);
    sendExpose(1);
    // Settling instead of polling: the absence of a paint means something only once the server has
    // delivered both events.
    settle();
    EXPECT_EQ(countOfType(events, HvEvent::Paint), 0);
    sendExpose(0);
    settle();
    EXPECT_EQ(countOfType(events, HvEvent::Paint), 1);

    // The window's own repaint request comes back the same way.
    drain();
    window.update();
    settle();
    EXPECT_EQ(countOfType(events, HvEvent::Paint), 1);
    // The total is checked as well, so the repaint request may bring no event of another kind
    // along.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(EventSourceX, OnlyTheDeleteWindowMessageGivesAClose)
{
    // Atoms belong to the server and not to a connection, so those interned by the observer mean
    // the same to the window.
    const Atom protocols = XInternAtom(observer.display(), "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(observer.display(), "WM_DELETE_WINDOW", False);
    const Atom other = XInternAtom(observer.display(), "HV_TEST_OTHER", False);
    struct Case
    {
        const char *name;
        Atom messageType;
        Atom firstWord;
        int closes;
    };
    // Only the first data word decides. The second row has a foreign message type and still
    // closes, while the right type with another word, or with zero, does not.
    const Case cases[] = {
        {"delete window", protocols, deleteWindow, 1},
        {"delete window, other message type", other, deleteWindow, 1},
        {"other protocol", protocols, other, 0},
        {"zero", protocols, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.message_type = c.messageType;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(c.firstWord);
        sendToWindow(event, NoEventMask);
        settle();
        EXPECT_EQ(countOfType(events, HvEvent::Close), c.closes);
        // Messages that do not close the window must give no event at all, not merely no Close.
        EXPECT_EQ(events.size(), static_cast<size_t>(c.closes));
        drain();
    }
}

TEST_F(EventSourceX, EveryConfigurationChangeGivesAnEmptyResize)
{
    // The first change comes from another client and alters both place and size. The second comes
    // from the window itself and is a move alone, from (5, 5) back to (0, 0), which still has to
    // give a Resize.
    XMoveResizeWindow(observer.display(), window.windowId(), 5, 5, 200, 150);
    observer.sync();
    ASSERT_TRUE(collectUntil([&] { return countOfType(events, HvEvent::Resize) > 0; }));
    drain();
    window.setPosition(HvPoint(0, 0));
    XSync(display, False);
    ASSERT_TRUE(collectUntil([&] { return countOfType(events, HvEvent::Resize) > 0; }));
    // The event only announces that something changed: its size is empty, so a receiver cannot
    // take the new size from it.
    for (const HvResizeEvent *resize : eventsOf<HvResizeEvent>(events))
        EXPECT_EQ(resize->size(), HvSize(0, 0));
}

TEST_F(EventSourceX, CrossingsAndFocusChangesGiveHoverAndFocusEvents)
{
    // The pointer may already be over the window, in which case moving to (100, 100) would cross
    // no border. It is first put outside, at (400, 400), and the events of that move are dropped.
    hvtest::movePointer(observer.display(), 400, 400);
    drain();
    hvtest::movePointer(observer.display(), 100, 100);
    ASSERT_TRUE(collectUntil([&] { return countOfType(events, HvEvent::Hover) > 0; }));
    EXPECT_TRUE(eventsOf<HvHoverEvent>(events).front()->isHover());
    drain();
    hvtest::movePointer(observer.display(), 400, 400);
    ASSERT_TRUE(collectUntil([&] { return countOfType(events, HvEvent::Hover) > 0; }));
    EXPECT_FALSE(eventsOf<HvHoverEvent>(events).front()->isHover());

    drain();
    // With the focus set to None no window has it, so the test needs no second window to take it
    // away. Draining before it is given back keeps the two directions apart.
    XSetInputFocus(observer.display(), None, RevertToParent, CurrentTime);
    observer.sync();
    ASSERT_TRUE(collectUntil([&] { return countOfType(events, HvEvent::FocusedOut) > 0; }));
    drain();
    XSetInputFocus(observer.display(), window.windowId(), RevertToParent, CurrentTime);
    observer.sync();
    ASSERT_TRUE(collectUntil([&] { return countOfType(events, HvEvent::FocusedIn) > 0; }));
}
