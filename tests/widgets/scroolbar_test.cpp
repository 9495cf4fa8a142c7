// The scroll bar: its geometry, the steps of its arrows, track, wheel and
// slider, and settings at the edges of what an int holds. State first, then
// painting, then real input.

#include "HvButton.h"
#include "HvEvent.h"
#include "HvScroolbar.h"
#include "SliderButton.h"
#include "support/HvWidgetTest.h"
#include "support/HvXTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

using hvtest::Records;
using hvtest::rgbOf;

namespace {

HvColor lightened(const HvColor &color, int n)
{
    auto raise = [n](int component) { return std::min(component, 255 - n) + n; };
    return HvColor(raise(color.red()), raise(color.green()), raise(color.blue()));
}

class ScroolbarTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        bar = new HvScroolbar(top);
        bar->setName("bar");
        bar->setMaximum(100);
        bar->setPosition(40, 20);
        bar->show();
        resize(20, 200);
        spy.watch<HvScroolbar::hv__observer_onScrool>(bar, "onScrool");
    }

    // The layout follows the resize event, a turn later.
    void resize(int width, int height)
    {
        bar->setSize(width, height);
        ASSERT_TRUE(window.runUntil([&] {
            return bar->downButton()->y() == height - bar->downButton()->height() &&
                   bar->upButton()->width() == width;
        }));
    }

    void pressBar(int y, HvMouseEvent::ButtonType button = HvMouseEvent::ButtonLeft)
    {
        HvMouseEvent event(HvEvent::MouseButtonPress, HvPoint(10, y), button);
        bar->mouseButtonPressEvent(&event);
    }
    void pressButton(HvButton *button)
    {
        HvMouseEvent press(HvEvent::MouseButtonPress, HvPoint(1, 1), HvMouseEvent::ButtonLeft);
        button->mouseButtonPressEvent(&press);
        HvMouseEvent release(HvEvent::MouseButtonRelease, HvPoint(1, 1));
        button->mouseButtonReleaseEvent(&release);
    }
    // A drag straight into the slider's handlers, by `travel` pixels.
    void drag(int travel)
    {
        SliderButton *slider = bar->slider();
        HvMouseEvent press(HvEvent::MouseButtonPress, HvPoint(5, 0), HvMouseEvent::ButtonLeft);
        slider->mouseButtonPressEvent(&press);
        HvMouseEvent move(HvEvent::MouseMove, HvPoint(5, travel));
        slider->mouseMoveEvent(&move);
        HvMouseEvent release(HvEvent::MouseButtonRelease, HvPoint(5, travel));
        slider->mouseButtonReleaseEvent(&release);
    }
    // Waits for the n-th onScrool in all.
    bool waitForScrools(std::size_t count)
    {
        return window.runUntil([&] { return spy.records().size() >= count; });
    }

    HvScroolbar *bar = nullptr;
};

TEST_F(ScroolbarTest, LaysOutTheWorkedExample)
{
    bar->setValue(50);
    HvButton *up = bar->upButton();
    HvButton *down = bar->downButton();
    SliderButton *slider = bar->slider();
    EXPECT_EQ(up->position(), HvPoint(0, 0));
    EXPECT_EQ(up->size(), HvSize(20, 20));
    EXPECT_EQ(down->position(), HvPoint(0, 180));
    EXPECT_EQ(down->size(), HvSize(20, 20));
    // The track is 200 - 24 - 2 x 20 = 136 long: 50 x 136 / 100 + 20.
    EXPECT_EQ(slider->position(), HvPoint(3, 88));
    EXPECT_EQ(slider->size(), HvSize(14, 24));
    EXPECT_EQ(slider->minY(), 20);
    EXPECT_EQ(slider->maxY(), 156);
    // 83.92, truncated.
    bar->setValue(47);
    EXPECT_EQ(slider->y(), 83);
    EXPECT_EQ(bar->sliderPosition(), 83);
    EXPECT_TRUE(spy.take().empty());
}

TEST_F(ScroolbarTest, StartsAtZeroWithTheStepsOfOne)
{
    auto *fresh = new HvScroolbar(top);
    EXPECT_EQ(fresh->maximum(), 0);
    EXPECT_EQ(fresh->pageSize(), 0);
    EXPECT_EQ(fresh->singleStep(), 1);
    EXPECT_EQ(fresh->pageStep(), 1);
    EXPECT_EQ(fresh->value(), 0);
    EXPECT_EQ(fresh->background(), lightened(top->background(), 40));
    EXPECT_EQ(fresh->slider()->size(), HvSize(24, 24));
    EXPECT_EQ(fresh->upButton()->type(), HvButton::ButtonPush);
    EXPECT_EQ(fresh->slider()->type(), HvButton::ButtonPush);

    // Without a parent widget, from the default white.
    auto *orphan = new HvScroolbar(nullptr);
    EXPECT_EQ(orphan->background(), HvColor(255, 255, 255));
    delete orphan;
}

TEST_F(ScroolbarTest, SetValueLimitsToTheSpanAndEmitsNothing)
{
    bar->setPageSize(10);
    const struct
    {
        int asked;
        int stored;
        int sliderY;
    } cases[] = {{500, 90, 156}, {-5, 0, 20}, {45, 45, 88}, {INT_MAX, 90, 156}, {INT_MIN, 0, 20}};
    for (const auto &c : cases) {
        bar->setValue(c.asked);
        EXPECT_EQ(bar->value(), c.stored) << "asked " << c.asked;
        EXPECT_EQ(bar->slider()->y(), c.sliderY) << "asked " << c.asked;
    }
    EXPECT_TRUE(spy.take().empty());
}

TEST_F(ScroolbarTest, SettingsNeitherMoveTheSliderNorEmit)
{
    bar->setValue(50);
    bar->setMaximum(300);
    bar->setPageSize(20);
    bar->setSingleStep(7);
    bar->setPageStep(3);
    EXPECT_EQ(bar->slider()->y(), 88);
    EXPECT_EQ(bar->maximum(), 300);
    EXPECT_EQ(bar->pageSize(), 20);
    EXPECT_EQ(bar->singleStep(), 7);
    EXPECT_EQ(bar->pageStep(), 3);
    EXPECT_TRUE(spy.take().empty());
    // The next resize places it for the new span: 50 x 136 / 280 + 20.
    resize(20, 200 + 1);
    EXPECT_EQ(bar->slider()->y(), 44);
}

TEST_F(ScroolbarTest, ALoweredMaximumStillKeepsTheSliderInsideTheBar)
{
    bar->setValue(90);
    bar->setMaximum(10);
    resize(20, 210);
    EXPECT_EQ(bar->slider()->y(), bar->slider()->maxY());
    EXPECT_EQ(bar->sliderPosition(), bar->slider()->maxY());
    // The value is brought within the span by the next request.
    bar->setValue(90);
    EXPECT_EQ(bar->value(), 10);
}

TEST_F(ScroolbarTest, TrackPressesPageOnlyStrictlyBetweenTheChildren)
{
    bar->setPageSize(10);
    bar->setPageStep(2);
    bar->setValue(40);
    // The slider is at 40 x 136 / 90 + 20 = 80, down to 104.
    ASSERT_EQ(bar->slider()->y(), 80);
    const struct
    {
        int y;
        HvMouseEvent::ButtonType button;
        Records records;
    } cases[] = {
        {20, HvMouseEvent::ButtonLeft, {}},
        {21, HvMouseEvent::ButtonLeft, {"onScrool(20)"}},
        {104, HvMouseEvent::ButtonLeft, {}},
        {105, HvMouseEvent::ButtonLeft, {"onScrool(60)"}},
        {80, HvMouseEvent::ButtonLeft, {}},
        {179, HvMouseEvent::ButtonLeft, {"onScrool(60)"}},
        {180, HvMouseEvent::ButtonLeft, {}},
        {10, HvMouseEvent::ButtonLeft, {}},
        {150, HvMouseEvent::ButtonRight, {}},
        {150, HvMouseEvent::ButtonMiddle, {}},
        {150, HvMouseEvent::ButtonWheelUp, {"onScrool(39)"}},
        {10, HvMouseEvent::ButtonWheelDown, {"onScrool(41)"}},
    };
    for (const auto &c : cases) {
        // Each case starts from the slider at 80 (value 40).
        bar->setValue(40);
        pressBar(c.y, c.button);
        EXPECT_EQ(spy.take(), c.records) << "y " << c.y << ", button " << c.button;
    }
}

TEST_F(ScroolbarTest, ArrowClicksStepBySingleStepAndEmitEvenWhenNothingChanged)
{
    bar->setPageSize(10);
    window.click(bar->upButton(), HvPoint(10, 10));
    ASSERT_TRUE(waitForScrools(1));
    for (std::size_t n = 2; n <= 4; ++n) {
        window.click(bar->downButton(), HvPoint(10, 10));
        ASSERT_TRUE(waitForScrools(n));
    }
    EXPECT_EQ(spy.take(), (Records{"onScrool(0)", "onScrool(1)", "onScrool(2)", "onScrool(3)"}));
}

TEST_F(ScroolbarTest, TrackClicksPageAndADoubleClickPagesTwice)
{
    bar->setPageSize(10);
    bar->setPageStep(2);
    // Quick clicks: the second is a double click, handled as a press.
    window.click(bar, HvPoint(10, 150));
    window.click(bar, HvPoint(10, 150));
    ASSERT_TRUE(waitForScrools(2));
    EXPECT_EQ(spy.take(), (Records{"onScrool(20)", "onScrool(40)"}));
    // Above the slider, now at 80.
    window.click(bar, HvPoint(10, 40));
    ASSERT_TRUE(waitForScrools(1));
    EXPECT_EQ(spy.take(), (Records{"onScrool(20)"}));
}

TEST_F(ScroolbarTest, WheelNotchesStepBySingleStep)
{
    bar->setSingleStep(5);
    // Over the track: one step, one onScrool.
    window.movePointer(bar, HvPoint(10, 150));
    hvtest::clickButton(window.display(), 5);
    ASSERT_TRUE(waitForScrools(1));
    EXPECT_EQ(spy.take(), (Records{"onScrool(5)"}));
    // Over an arrow button it is a press of that button, whatever the
    // direction of the wheel.
    window.movePointer(bar->downButton(), HvPoint(10, 10));
    hvtest::clickButton(window.display(), 4);
    ASSERT_TRUE(waitForScrools(1));
    EXPECT_EQ(spy.take(), (Records{"onScrool(10)"}));
    // Over the slider it is a press of the slider, which the bar gets too;
    // the notch's release ends the drag it started.
    window.movePointer(bar->slider(), HvPoint(5, 5));
    hvtest::clickButton(window.display(), 4);
    ASSERT_TRUE(waitForScrools(1));
    EXPECT_TRUE(window.runUntil([&] { return !bar->slider()->isDragging(); }));
    EXPECT_EQ(spy.take(), (Records{"onScrool(5)"}));
}

TEST_F(ScroolbarTest, DraggingTheSliderToItsEndsGivesZeroAndTheSpan)
{
    bar->setPageSize(10);
    bar->setValue(45);
    SliderButton *slider = bar->slider();
    window.movePointer(slider, HvPoint(7, 12));
    hvtest::pressButton(window.display(), 1);
    ASSERT_TRUE(window.runUntil([&] { return slider->isDragging(); }));
    // Far past the bottom: the slider stops at maxY, the value is the span.
    window.movePointer(bar, HvPoint(10, 400));
    ASSERT_TRUE(window.runUntil([&] { return bar->value() == 90; }));
    EXPECT_EQ(slider->y(), 156);
    EXPECT_EQ(spy.records().back(), "onScrool(90)");
    // Past the top: minY and 0.
    window.movePointer(bar, HvPoint(10, -15));
    ASSERT_TRUE(window.runUntil([&] { return bar->value() == 0; }));
    EXPECT_EQ(slider->y(), 20);
    EXPECT_EQ(spy.records().back(), "onScrool(0)");
    hvtest::releaseButton(window.display(), 1);
    EXPECT_TRUE(window.runUntil([&] { return !slider->isDragging(); }));
}

TEST_F(ScroolbarTest, TheSlidersPressReachesTheBarATurnLater)
{
    SliderButton *slider = bar->slider();
    HvMouseEvent notch(HvEvent::MouseButtonPress, HvPoint(5, 5), HvMouseEvent::ButtonWheelDown);
    slider->mouseButtonPressEvent(&notch);
    EXPECT_TRUE(slider->isDragging());
    EXPECT_TRUE(spy.records().empty());
    window.app.exec(false);
    EXPECT_EQ(spy.take(), (Records{"onScrool(1)"}));
    HvMouseEvent release(HvEvent::MouseButtonRelease, HvPoint(5, 5));
    slider->mouseButtonReleaseEvent(&release);
    EXPECT_FALSE(slider->isDragging());
}

TEST_F(ScroolbarTest, ExtremeSettingsStayInRange)
{
    const struct
    {
        const char *name;
        int maximum;
        int pageSize;
        int singleStep;
        int pageStep;
        int height;
    } cases[] = {
        {"a span near the int limit", 2000000000, 200000000, 1, 1, 200},
        {"a single step of INT_MAX", 100, 10, INT_MAX, 1, 200},
        {"huge steps on a huge span", INT_MAX, 0, INT_MAX, INT_MAX, 200},
        {"a negative single step of INT_MIN", 100, 10, INT_MIN, INT_MIN, 200},
        {"a negative page size", INT_MAX, -5, 1, 1, 200},
        {"span 0", 50, 50, 1, 1, 200},
        {"a negative span", 10, 50, 1, 1, 200},
        {"track 0", 100, 0, 1, 1, 2 * 20 + 24},
        {"a bar too short for its slider", 100, 0, 1, 1, 50},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bar->setMaximum(c.maximum);
        bar->setPageSize(c.pageSize);
        bar->setSingleStep(c.singleStep);
        bar->setPageStep(c.pageStep);
        bar->setValue(0);
        resize(20, c.height);
        const int64_t span =
            std::max<int64_t>(0, std::min<int64_t>(int64_t(c.maximum) - c.pageSize, INT_MAX));
        const bool hasTrack = span > 0 && c.height - 24 - 40 > 0;
        auto check = [&](const char *name) {
            EXPECT_GE(bar->value(), 0) << name;
            EXPECT_LE(bar->value(), span) << name;
            EXPECT_GE(bar->slider()->y(), 0) << name;
            EXPECT_LE(bar->slider()->y() + bar->slider()->height(), c.height) << name;
        };
        // A step that emitted moved the value by its amount, within the span;
        // one that did not (a press outside the track) left it alone.
        auto step = [&](const char *name, int64_t delta, const std::function<void()> &action) {
            const int64_t before = bar->value();
            spy.take();
            action();
            const int64_t expected =
                spy.records().empty() ? before : std::clamp<int64_t>(before + delta, 0, span);
            EXPECT_EQ(bar->value(), expected) << name;
            check(name);
        };
        const int64_t single = c.singleStep;
        const int64_t page = int64_t(c.pageStep) * c.pageSize;
        bar->setValue(INT_MIN);
        check("setValue(INT_MIN)");
        step("page down", page, [&] { pressBar(c.height - 21); });
        step("down arrow", single, [&] { pressButton(bar->downButton()); });
        step("wheel down", single, [&] { pressBar(100, HvMouseEvent::ButtonWheelDown); });
        drag(100000);
        check("drag down");
        EXPECT_EQ(bar->value(), hasTrack ? span : 0);
        step("page up", -page, [&] { pressBar(21); });
        step("up arrow", -single, [&] { pressButton(bar->upButton()); });
        step("wheel up", -single, [&] { pressBar(100, HvMouseEvent::ButtonWheelUp); });
        drag(-200000);
        check("drag up");
        EXPECT_EQ(bar->value(), 0);
        bar->setValue(INT_MAX);
        check("setValue(INT_MAX)");
        EXPECT_EQ(bar->value(), span);
        spy.take();
    }
}

TEST_F(ScroolbarTest, ADragBeforeTheFirstLayoutHoldsTheSliderAtTheTopAndGivesZero)
{
    // The drag range is 0 to 0 until the bar has a size, above the track's
    // start: the value this gives is below 0 before it is limited.
    auto *fresh = new HvScroolbar(top);
    fresh->setMaximum(100);
    fresh->show();
    spy.watch<HvScroolbar::hv__observer_onScrool>(fresh, "fresh");
    SliderButton *slider = fresh->slider();
    HvMouseEvent press(HvEvent::MouseButtonPress, HvPoint(5, 0), HvMouseEvent::ButtonLeft);
    slider->mouseButtonPressEvent(&press);
    HvMouseEvent move(HvEvent::MouseMove, HvPoint(5, 50));
    slider->mouseMoveEvent(&move);
    EXPECT_EQ(slider->y(), 0);
    EXPECT_EQ(fresh->value(), 0);
    EXPECT_EQ(spy.take(), (Records{"fresh(0)"}));
}

// A default bar shows its parts: the arrows on their buttons, the handle in
// its groove, each standing out by the visible contrast; under the pointer
// an arrow button lights up.
TEST_F(ScroolbarTest, ADefaultBarShowsItsArrowsGrooveAndHandle)
{
    window.parkPointer();
    paintNow(bar);
    const uint32_t ground = rgbOf(bar->background());
    HvButton *down = bar->downButton();
    EXPECT_GE(bufferContrast(down, down->rect(), rgbOf(down->background())), visibleContrast)
        << "the arrow";
    EXPECT_GE(bufferContrast(bar, HvRect(0, 0, 20, 20), ground), visibleContrast) << "the up arrow";
    SliderButton *slider = bar->slider();
    EXPECT_GE(bufferContrast(slider, slider->rect(), ground), visibleContrast) << "the handle";
    const HvRect track(0, 100, 20, 60);
    EXPECT_GE(bufferContrast(bar, track, ground), 20) << "the groove";
    EXPECT_EQ(bufferRgb(bar, HvPoint(1, 120)), ground) << "the groove is 3 in from the side";

    const uint32_t before = bufferRgb(down, HvPoint(2, 10));
    window.movePointer(down, HvPoint(10, 10));
    EXPECT_TRUE(window.runUntil([&] { return bufferRgb(down, HvPoint(2, 10)) != before; }));
}

// The bar lays out its buttons when its size changes, not a turn later; a
// bar that shrinks leaves no copy of its down button where it was.
TEST_F(ScroolbarTest, ShrinkingLaysOutAtOnceAndLeavesNothingBehind)
{
    bar->setSize(20, 120);
    EXPECT_EQ(bar->downButton()->y(), 100) << "before any turn";
    const HvColor parent = top->background();
    ASSERT_TRUE(window.runUntil([&] {
        return window.screenRgb(HvPoint(50, 20 + 190)) == rgbOf(parent) &&
               window.screenRgb(HvPoint(50, 20 + 110)) != rgbOf(parent);
    })) << "where the down button was";
    EXPECT_EQ(bufferInkBounds(top, HvRect(40, 140, 20, 80), rgbOf(parent)).width(), 0);
}

// The arrows are as wide as the bar; their pictures would take gigabytes
// at the full size of a bar 20,000 wide. The memory the layout keeps stays
// small, and the arrows still show their shade and take their full size.
TEST_F(ScroolbarTest, AVeryWideBarKeepsItsPicturesSmall)
{
    auto residentKiB = [] {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmRSS:", 0) == 0)
                return std::stol(line.substr(6));
        }
        return 0L;
    };
    window.parkPointer();
    const long before = residentKiB();
    resize(20000, 60000);
    EXPECT_LT(residentKiB() - before, 256L * 1024);
    EXPECT_EQ(bar->upButton()->size(), HvSize(20000, 20000));
    EXPECT_EQ(bar->downButton()->position(), HvPoint(0, 40000));
    paintNow(bar);
    const HvColor arrow = lightened(lightened(top->background(), 40), 15);
    EXPECT_EQ(bufferRgb(bar, HvPoint(10, 10)), rgbOf(arrow));
    EXPECT_EQ(bufferRgb(bar, HvPoint(100, 100)), rgbOf(arrow));
}

TEST_F(ScroolbarTest, ChildrenClosedOrDeletedAreLeftOut)
{
    bar->setPageSize(10);
    delete bar->upButton();
    EXPECT_EQ(bar->upButton(), nullptr);
    bar->setSize(20, 240);
    ASSERT_TRUE(window.runUntil([&] { return bar->downButton()->y() == 220; }));
    pressBar(150);
    EXPECT_EQ(spy.take(), (Records{"onScrool(10)"}));

    // Without a slider the track is the whole bar: 10 x 240 / 90.
    bar->slider()->close();
    ASSERT_TRUE(window.runUntil([&] { return bar->slider() == nullptr; }));
    EXPECT_EQ(bar->sliderPosition(), 26);
    pressBar(5);
    EXPECT_EQ(spy.take(), (Records{"onScrool(0)"}));

    bar->downButton()->close();
    ASSERT_TRUE(window.runUntil([&] { return bar->downButton() == nullptr; }));
    bar->setSize(30, 100);
    window.app.exec(false);
    bar->setValue(50);
    pressBar(99);
    pressBar(99, HvMouseEvent::ButtonWheelDown);
    EXPECT_EQ(spy.take(), (Records{"onScrool(60)", "onScrool(61)"}));
}

} // namespace
