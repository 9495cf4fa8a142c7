// The slider: values held in any range an int holds (reversed ones too),
// where the knob sits, and real drags, clicks, wheel turns and keys,
// including callbacks that delete the slider.

#include "HvEvent.h"
#include "HvSlider.h"
#include "support/HvWidgetTest.h"
#include "support/HvXTest.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

using hvtest::Records;

namespace {

class SliderTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        slider = new HvSlider(top);
        slider->setPosition(20, 20);
        slider->setSize(200, 24);
        slider->show();
        spy.watch<HvSlider::hv__observer_valueChanged>(slider, "valueChanged");
        spy.watch<HvSlider::hv__observer_sliderReleased>(slider, "sliderReleased");
    }

    void key(int code)
    {
        HvKeyEvent event(HvEvent::KeyPressed, code);
        slider->keyPressEvent(&event);
    }
    // Where the knob's centre is, in the slider's coordinates: the ink of a
    // band beside the groove, which only the knob reaches.
    HvPoint knobCentre()
    {
        paintNow(slider);
        const HvRect knob = bufferInkBounds(slider, HvRect(0, 3, 200, 3), groundRgb());
        return HvPoint(knob.left() + knob.width() / 2, 12);
    }
    uint32_t groundRgb() { return hvtest::rgbOf(slider->background()); }

    HvSlider *slider = nullptr;
};

// Every step is worked out in 64 bits and held within the range, at the
// ends of int too; a reversed range runs towards its maximum all the same.
TEST_F(SliderTest, ValuesAndStepsStayInsideAnyRange)
{
    const struct
    {
        int minimum, maximum, value;
        int key;
        int expected;
    } cases[] = {
        {0, 100, 50, Hv::KeyRight, 51},
        {0, 100, 100, Hv::KeyRight, 100},
        {0, 100, 95, Hv::KeyPageUp, 100},
        {0, 100, 3, Hv::KeyPageDown, 0},
        {INT_MIN, INT_MAX, INT_MAX, Hv::KeyRight, INT_MAX},
        {INT_MIN, INT_MAX, INT_MIN, Hv::KeyLeft, INT_MIN},
        {INT_MIN, INT_MAX, 0, Hv::KeyEnd, INT_MAX},
        {INT_MIN, INT_MAX, 0, Hv::KeyHome, INT_MIN},
        {100, 0, 50, Hv::KeyRight, 49},
        {100, 0, 0, Hv::KeyRight, 0},
        {100, 0, 20, Hv::KeyEnd, 0},
        {100, 0, 1000, Hv::KeyHome, 100},
        {INT_MAX, INT_MIN, 0, Hv::KeyPageUp, -10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.minimum) + ".." + std::to_string(c.maximum) + " from " +
                     std::to_string(c.value));
        slider->setRange(c.minimum, c.maximum);
        slider->setValue(c.value);
        key(c.key);
        EXPECT_EQ(slider->value(), c.expected);
    }
    slider->setRange(0, 10);
    slider->setPageStep(INT_MAX);
    slider->setValue(5);
    key(Hv::KeyPageUp);
    EXPECT_EQ(slider->value(), 10);
    slider->setSingleStep(-4);
    EXPECT_EQ(slider->singleStep(), 1);
}

TEST_F(SliderTest, SettersEmitOnlyChangesAndARangeHoldsTheValue)
{
    slider->setValue(30);
    slider->setValue(30);
    slider->setValue(500);
    slider->setRange(0, 50);
    slider->setRange(60, 80);
    EXPECT_EQ(spy.take(), (Records{"valueChanged(30)", "valueChanged(100)", "valueChanged(50)",
                                   "valueChanged(60)"}));
}

// The knob runs from the minimum at the left (or the bottom) to the
// maximum at the right (or the top), whatever the range.
TEST_F(SliderTest, TheKnobSitsWhereTheValueIs)
{
    const struct
    {
        int minimum, maximum, value;
        int centre;
    } cases[] = {
        {0, 100, 0, 10},
        {0, 100, 100, 190},
        {0, 100, 50, 100},
        {100, 0, 100, 10},
        {100, 0, 0, 190},
        {INT_MIN, INT_MAX, INT_MIN, 10},
        {INT_MIN, INT_MAX, INT_MAX, 190},
    };
    for (const auto &c : cases) {
        slider->setRange(c.minimum, c.maximum);
        slider->setValue(c.value);
        EXPECT_NEAR(knobCentre().x(), c.centre, 1) << c.minimum << ".." << c.maximum;
    }
    slider->setOrientation(Hv::Vertical);
    slider->setSize(24, 200);
    slider->setRange(0, 100);
    slider->setValue(0);
    paintNow(slider);
    const HvRect knob = bufferInkBounds(slider, HvRect(3, 0, 3, 200), groundRgb());
    EXPECT_NEAR(knob.top() + knob.height() / 2, 190, 1) << "the minimum at the bottom";
}

TEST_F(SliderTest, DragsClicksWheelAndKeysMoveTheValue)
{
    // A drag from the knob to the middle, then a release.
    window.movePointer(slider, knobCentre());
    hvtest::pressButton(window.display(), 1);
    ASSERT_TRUE(window.runUntil([&] { return slider->isSliderDown(); }));
    window.movePointer(slider, HvPoint(100, 12));
    ASSERT_TRUE(window.runUntil([&] { return slider->value() == 50; }));
    hvtest::releaseButton(window.display(), 1);
    ASSERT_TRUE(window.runUntil([&] { return !slider->isSliderDown(); }));
    Records records = spy.take();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back(), "sliderReleased(50)");
    EXPECT_EQ(records[records.size() - 2], "valueChanged(50)");

    // The groove pages towards the click; the wheel steps.
    window.click(slider, HvPoint(180, 12));
    ASSERT_TRUE(window.runUntil([&] { return slider->value() == 60; }));
    window.click(slider, HvPoint(100, 12), 4);
    ASSERT_TRUE(window.runUntil([&] { return slider->value() == 61; }));

    slider->setFocus(true);
    hvtest::tapKey(window.display(), XK_End);
    ASSERT_TRUE(window.runUntil([&] { return slider->value() == 100; }));
    hvtest::tapKey(window.display(), XK_Left);
    ASSERT_TRUE(window.runUntil([&] { return slider->value() == 99; }));
    EXPECT_EQ(spy.take(), (Records{"valueChanged(60)", "valueChanged(61)", "valueChanged(100)",
                                   "valueChanged(99)"}));
}

TEST_F(SliderTest, CallbacksThatDeleteTheSliderEndItsDragSafely)
{
    for (bool onRelease : {false, true}) {
        SCOPED_TRACE(onRelease ? "on release" : "while dragging");
        auto *doomed = new HvSlider(top);
        doomed->setPosition(20, 60);
        doomed->setSize(200, 24);
        doomed->show();
        bool gone = false;
        auto kill = [&] {
            delete doomed;
            gone = true;
        };
        if (onRelease)
            hvBind<HvSlider::hv__observer_sliderReleased>(doomed, &spy, [&](int) { kill(); });
        else
            hvBind<HvSlider::hv__observer_valueChanged>(doomed, &spy, [&](int) { kill(); });
        window.movePointer(doomed, HvPoint(10, 12));
        hvtest::pressButton(window.display(), 1);
        window.movePointer(doomed, HvPoint(120, 12));
        hvtest::releaseButton(window.display(), 1);
        ASSERT_TRUE(window.runUntil([&] { return gone; }));
        window.click(top, HvPoint(100, 72));
        window.movePointer(top, HvPoint(300, 200));
        // Where it was, the window shows its own ground again.
        const uint32_t ground = hvtest::rgbOf(top->background());
        EXPECT_TRUE(window.runUntil([&] { return window.screenRgb(HvPoint(130, 72)) == ground; }));
    }
}

// Ticks one value apart over the whole int range would be billions of
// marks: they are thinned out to 4 units apart at least.
TEST_F(SliderTest, TickMarksAreThinnedToFit)
{
    slider->setSize(200, 30);
    slider->setRange(INT_MIN, INT_MAX);
    slider->setTickInterval(1);
    paintNow(slider);
    int marks = 0;
    for (int x = 0; x < 200; ++x)
        marks += bufferRgb(slider, HvPoint(x, 27)) != groundRgb();
    EXPECT_GT(marks, 10);
    EXPECT_LE(marks, 200 / 4 + 1);
}

} // namespace
