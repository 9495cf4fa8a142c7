#include "Hv.h"
#include "HvEvent.h"
#include "HvEventSourceX.h"

#include "support/HvTestDisplay.h"
#include "support/HvXTest.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

// The translation fed with events of chosen content, time stamps above all:
// each event is put back into the queue of a connection without windows, so
// the source reads exactly that event through its normal path.
class EventTranslation : public testing::Test
{
protected:
    EventTranslation() { freshSource(); }

    void freshSource()
    {
        source = std::make_unique<HvEventSourceX>();
        source->setDisplay(connection.display());
    }

    std::vector<std::unique_ptr<HvEvent>> feed(XEvent event)
    {
        event.xany.display = connection.display();
        XPutBackEvent(connection.display(), &event);
        return source->getEvents();
    }

    // The one event the source made of `event`, or null when it made none.
    std::unique_ptr<HvEvent> translate(const XEvent &event)
    {
        auto events = feed(event);
        EXPECT_LE(events.size(), 1u);
        return events.empty() ? nullptr : std::move(events.front());
    }

    template <class T>
    std::unique_ptr<T> translateTo(const XEvent &event)
    {
        std::unique_ptr<HvEvent> translated = translate(event);
        T *typed = dynamic_cast<T *>(translated.get());
        if (!typed)
            return nullptr;
        translated.release();
        return std::unique_ptr<T>(typed);
    }

    std::unique_ptr<HvMouseEvent> button(int type, unsigned int number, Time time, int x = 0,
                                         int y = 0)
    {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.button = number;
        event.xbutton.time = time;
        event.xbutton.x = x;
        event.xbutton.y = y;
        return translateTo<HvMouseEvent>(event);
    }

    std::unique_ptr<HvKeyEvent> key(int type, unsigned long symbol)
    {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.keycode = XKeysymToKeycode(connection.display(), symbol);
        return translateTo<HvKeyEvent>(event);
    }

    hvtest::HvXConnection connection;
    std::unique_ptr<HvEventSourceX> source;
};

// Double clicks, by X time stamps in milliseconds.
TEST_F(EventTranslation, APressWithin300MillisecondsOfThePreviousIsADoubleClick)
{
    const auto press = HvEvent::MouseButtonPress;
    const auto doubleClick = HvEvent::MouseDoubleClick;
    struct Press
    {
        unsigned int button;
        Time time;
        HvEvent::Type expected;
    };
    struct Case
    {
        const char *name;
        std::vector<Press> presses;
    };
    const Case cases[] = {
        {"250 ms apart", {{1, 1000, press}, {1, 1250, doubleClick}}},
        {"299 ms apart", {{1, 1000, press}, {1, 1299, doubleClick}}},
        {"300 ms apart", {{1, 1000, press}, {1, 1300, press}}},
        {"chain of three", {{1, 1000, press}, {1, 1200, doubleClick}, {1, 1400, doubleClick}}},
        {"the button is not compared", {{1, 1000, press}, {3, 1100, doubleClick}}},
        {"unknown buttons count", {{8, 1000, press}, {9, 1100, doubleClick}}},
        {"wheel sets the previous press", {{4, 1000, press}, {1, 1200, doubleClick}}},
        {"wheel is never a double click", {{1, 1000, press}, {5, 1100, press}, {4, 1150, press}}},
        {"the server clock wrapped", {{1, 4294967000u, press}, {1, 100, doubleClick}}},
        // Xlib's field is wider than the server's 32-bit clock.
        {"bits above 32 are not the server's",
         {{1, (Time(1) << 40) + 1000, press}, {1, 1100, doubleClick}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        freshSource();
        for (const Press &p : c.presses) {
            const auto event = button(ButtonPress, p.button, p.time);
            ASSERT_NE(event, nullptr);
            EXPECT_EQ(event->type(), p.expected) << "press at " << p.time;
            EXPECT_EQ(event->time().time_since_epoch().count(),
                      static_cast<int64_t>(static_cast<uint32_t>(p.time)) * 1000);
        }
    }
}

TEST_F(EventTranslation, ButtonsBeyondFiveAreUnknownAndReleasesAlwaysCarryZero)
{
    for (unsigned int number : {6u, 7u, 8u, 200u})
        EXPECT_EQ(button(ButtonPress, number, 5000)->button(), HvMouseEvent::ButtonUnknown)
            << number;
    for (unsigned int number : {1u, 3u, 4u, 8u}) {
        const auto before = HvEvent::currentTime();
        const auto release = button(ButtonRelease, number, 5000);
        EXPECT_EQ(release->type(), HvEvent::MouseButtonRelease);
        EXPECT_EQ(release->button(), HvMouseEvent::ButtonUnknown) << number;
        // A release is stamped by the system clock, not by the server.
        EXPECT_GE(release->time(), before);
        EXPECT_LE(release->time(), HvEvent::currentTime());
    }
}

TEST_F(EventTranslation, PointerCoordinatesAreTruncatedTowardZeroWithinTheRangeOfInt)
{
    struct Case
    {
        double scaleFactor;
        int x, y;
        HvPoint expected;
    };
    const Case cases[] = {
        {2.0, 5, -3, {2, -1}},
        {2.0, -1, 3, {0, 1}},
        {1.5, -10, 10, {-6, 6}},
        {0.5, 3, -3, {6, -6}},
        // Tiny factors scale past the range of int: the ends of the range,
        // and 0 for 0 even where the reciprocal is infinite.
        {1e-300, 1000, -1000, {INT_MAX, INT_MIN}},
        {1e-310, 0, 5, {0, INT_MAX}},
    };
    for (const Case &c : cases) {
        source->setScaleFactor(c.scaleFactor);
        for (int type : {ButtonPress, ButtonRelease, MotionNotify}) {
            // x and y sit at the same offsets in button and motion events.
            const auto event = button(type, 1, 100000, c.x, c.y);
            ASSERT_NE(event, nullptr);
            EXPECT_EQ(event->point(), c.expected)
                << "type " << type << " at " << c.x << ", " << c.y << " scale " << c.scaleFactor;
        }
    }
}

TEST_F(EventTranslation, UnusableScaleFactorsAreIgnored)
{
    source->setScaleFactor(2.0);
    for (const double unusable : {0.0, -2.0, std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(unusable);
        source->setScaleFactor(unusable);
        EXPECT_EQ(source->scaleFactor(), 2.0);
        const auto move = button(MotionNotify, 0, 100000, 41, -31);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->point(), HvPoint(20, -15));
    }
}

TEST_F(EventTranslation, AShiftBitStaysSetUntilItsReleaseIsSeen)
{
    EXPECT_EQ(key(KeyPress, XK_Shift_L)->modifiers(), Hv::ModifierShiftLeft);
    // The release went elsewhere (the focus moved away): letters stay capital.
    for (int round = 0; round < 2; ++round) {
        const auto letter = key(KeyPress, XK_a);
        EXPECT_EQ(letter->key(), 0x41);
        EXPECT_EQ(letter->modifiers(), Hv::ModifierShiftLeft);
    }
    const auto release = key(KeyRelease, XK_Shift_L);
    EXPECT_EQ(release->key(), Hv::KeyShiftLeft);
    EXPECT_EQ(release->modifiers(), 0);
    EXPECT_EQ(key(KeyPress, XK_a)->key(), 0x61);
}

TEST_F(EventTranslation, EventsWithoutAToolkitMeaningGiveNothing)
{
    for (int type : {KeymapNotify, MapNotify, UnmapNotify, PropertyNotify, ReparentNotify,
                     GraphicsExpose, NoExpose, SelectionNotify}) {
        XEvent event{};
        event.type = type;
        EXPECT_EQ(translate(event), nullptr) << "type " << type;
    }
}

TEST(EventSourceXWithoutDisplay, ReadsNothing)
{
    HvEventSourceX source;
    EXPECT_EQ(source.display(), nullptr);
    EXPECT_TRUE(source.getEvents().empty());
}

// Where WM_DELETE_WINDOW was never interned the look-up finds no atom; a
// message whose first word is 0 must not pass for the close request then.
TEST(EventSourceXOnAFreshServer, AZeroClientMessageIsNoCloseWhileTheAtomDoesNotExist)
{
    hvtest::HvFreshServer server;
    hvtest::HvXConnection connection(server.name().c_str());
    HvEventSourceX source;
    source.setDisplay(connection.display());
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = connection.display();
    event.xclient.format = 32;
    event.xclient.data.l[0] = 0;
    XPutBackEvent(connection.display(), &event);
    EXPECT_TRUE(source.getEvents().empty());
    EXPECT_EQ(XInternAtom(connection.display(), "WM_DELETE_WINDOW", True), None);
}
