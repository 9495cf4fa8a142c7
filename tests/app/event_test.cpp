/*
 * Checks the event classes as plain values: what a freshly built event holds, what a copy keeps
 * and which numbers the enum fields can carry. No queue or loop is involved; each test builds
 * events directly and reads them back through their accessors. Where an event refers to widgets,
 * the test hands it bare addresses, so that deleting the event shows whether it owns them.
 */
#include "HvEvent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

TEST(Events, EveryClassStartsAcceptedWithItsTypeAndTheCurrentTime)
{
    struct Case
    {
        // A factory rather than a ready event, because the loop below has to read the clock just
        // before the event is constructed.
        std::function<HvEvent *()> make;
        // Spelled as a literal, so a renumbered enumerator fails the test instead of moving along
        // with it.
        int type;
    };
    const Case cases[] = {
        {[] { return new HvCloseEvent; }, 1},
        {[] { return new HvKeyEvent(HvEvent::KeyPressed); }, 2},
        {[] { return new HvKeyEvent(HvEvent::KeyReleased); }, 3},
        {[] { return new HvMouseEvent(HvEvent::MouseMove); }, 4},
        {[] { return new HvMouseEvent(HvEvent::MouseButtonPress); }, 5},
        {[] { return new HvMouseEvent(HvEvent::MouseButtonRelease); }, 6},
        {[] { return new HvMouseEvent(HvEvent::MouseDoubleClick); }, 7},
        {[] { return new HvWheelEvent(HvWheelEvent::WheelUp); }, 8},
        {[] { return new HvResizeEvent; }, 10},
        {[] { return new HvPaintEvent; }, 11},
        {[] { return new HvShowEvent; }, 12},
        {[] { return new HvHideEvent; }, 13},
        {[] { return new HvDeleteChild; }, 14},
        {[] { return new HvFocusEvent(HvEvent::FocusedIn); }, 15},
        {[] { return new HvFocusEvent(HvEvent::FocusedOut); }, 16},
        {[] { return new HvHoverEvent(true); }, 17},
    };
    for (const Case &c : cases) {
        // The two clock readings bracket the construction, so the event's own time must lie
        // between them. Both bounds are inclusive because the clock need not advance between two
        // readings.
        const HvEvent::TimePoint before = HvEvent::currentTime();
        std::unique_ptr<HvEvent> event(c.make());
        const HvEvent::TimePoint after = HvEvent::currentTime();
        EXPECT_EQ(event->type(), c.type);
        EXPECT_TRUE(event->isAccepted()) << c.type;
        EXPECT_LE(before, event->time()) << c.type;
        EXPECT_LE(event->time(), after) << c.type;
    }
}

TEST(Events, FieldsDefaultToNothingAndCopiesKeepEveryField)
{
    HvKeyEvent key(HvEvent::KeyReleased);
    EXPECT_EQ(key.key(), 0);
    EXPECT_EQ(key.modifiers(), 0);
    EXPECT_FALSE(key.isShortcut());

    // Each value set here differs from what the constructor gave, so a field missed by the copy
    // would show its default and fail below.
    key.setKey(0x73);
    key.setModifiers(0x4);
    key.setShortcut(true);
    key.setAccepted(false);
    // The count read back below is 123000 only if the time point ticks in microseconds; with a
    // nanosecond tick it would be 123000000.
    key.setTime(HvEvent::TimePoint(std::chrono::microseconds(123000)));
    const HvKeyEvent copy(key);
    EXPECT_EQ(copy.type(), HvEvent::KeyReleased);
    EXPECT_EQ(copy.key(), 0x73);
    EXPECT_EQ(copy.modifiers(), 0x4);
    EXPECT_TRUE(copy.isShortcut());
    EXPECT_FALSE(copy.isAccepted());
    EXPECT_EQ(copy.time().time_since_epoch().count(), 123000);

    HvMouseEvent mouse(HvEvent::MouseButtonRelease);
    EXPECT_EQ(mouse.button(), HvMouseEvent::ButtonUnknown);
    EXPECT_EQ(mouse.point(), HvPoint(0, 0));
    EXPECT_EQ(HvResizeEvent().size(), HvSize(0, 0));
}

TEST(Events, DeletingADeleteChildEventLeavesItsWidgetsAlone)
{
    // The widgets are only named by address; the event must not own them.
    alignas(8) static char parent[8];
    // Neither buffer holds a widget, so the casts give pointers that may be compared but never
    // dereferenced.
    alignas(8) static char child[8];
    auto *event = new HvDeleteChild(reinterpret_cast<HvWidget *>(parent),
                                    reinterpret_cast<HvWidget *>(child));
    EXPECT_EQ(event->parent(), reinterpret_cast<HvWidget *>(parent));
    EXPECT_EQ(event->child(), reinterpret_cast<HvWidget *>(child));
    delete event; // freeing either static buffer would crash here
}

// Type, button and direction are 32-bit numbers: an event may carry a
// number that has no enumerator (18 for topWidgetEvent, or an application's
// own), and reading it back gives that number.
TEST(Events, NumbersWithoutAnEnumeratorSurviveAsThirtyTwoBitValues)
{
    static_assert(sizeof(HvEvent::Type) == 4, "a 32-bit type number");
    static_assert(sizeof(HvMouseEvent::ButtonType) == 4, "a 32-bit button number");
    static_assert(sizeof(HvWheelEvent::WheelDirection) == 4, "a 32-bit direction number");
    // The values cover a gap between the enumerators, numbers beyond them, a negative one and the
    // largest. A 16-bit field would still keep 1000 but turn INT32_MAX into -1.
    for (int number : {9, 18, 1000, -1, INT32_MAX}) {
        HvMouseEvent mouse(HvEvent::MouseMove);
        mouse.setType(static_cast<HvEvent::Type>(number));
        mouse.setButton(static_cast<HvMouseEvent::ButtonType>(number));
        HvWheelEvent wheel(HvWheelEvent::WheelUp);
        wheel.setDirection(static_cast<HvWheelEvent::WheelDirection>(number));
        EXPECT_EQ(static_cast<int>(mouse.type()), number);
        EXPECT_EQ(static_cast<int>(mouse.button()), number);
        EXPECT_EQ(static_cast<int>(wheel.direction()), number);
    }
}
