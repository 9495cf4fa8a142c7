// The progress bar: the bar's length for the worked ranges, wide ranges
// included, both orientations, how the range pulls the value along, and
// which changes repaint.

#include "HvEvent.h"
#include "HvProgressBar.h"
#include "support/HvWidgetTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using hvtest::rgbOf;

namespace {

const HvColor ground(240, 240, 240);
const HvColor defaultBar(52, 116, 209);

// Counts its paints, to tell which changes ask for one.
class CountingBar : public HvProgressBar
{
public:
    using HvProgressBar::HvProgressBar;
    void paintEvent(HvPaintEvent *event) override
    {
        ++paints;
        HvProgressBar::paintEvent(event);
    }
    int paints = 0;
};

class ProgressBarTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        bar = new CountingBar(top);
        bar->setPosition(10, 20);
        bar->setSize(200, 20);
        bar->setBackgroundColor(ground);
    }

    // The bar's extent from the top-left corner along its direction, read
    // along the middle of the widget; checks that it spans the whole other
    // side.
    int paintedLength()
    {
        paintNow(bar);
        const bool horizontal = bar->orientation() == Hv::Horizontal;
        const int length = horizontal ? bar->width() : bar->height();
        int painted = 0;
        while (painted < length && rgbAt(horizontal, painted, bar) == rgbOf(defaultBar))
            ++painted;
        for (int at = painted; at < length; ++at)
            EXPECT_EQ(rgbAt(horizontal, at, bar), rgbOf(ground)) << "beyond the bar, at " << at;
        if (painted > 0) {
            const HvPoint farCorner = horizontal ? HvPoint(painted - 1, bar->height() - 1)
                                                 : HvPoint(bar->width() - 1, painted - 1);
            EXPECT_EQ(bufferRgb(bar, HvPoint(0, 0)), rgbOf(defaultBar));
            EXPECT_EQ(bufferRgb(bar, farCorner), rgbOf(defaultBar));
        }
        return painted;
    }
    uint32_t rgbAt(bool horizontal, int at, const HvWidget *widget)
    {
        return bufferRgb(widget, horizontal ? HvPoint(at, widget->height() / 2)
                                            : HvPoint(widget->width() / 2, at));
    }
    // Runs turns until `other` has painted after the change; the bar's
    // repaint, if the change asked for one, comes in the same turn.
    int paintsAfter(const std::function<void()> &change)
    {
        const int before = bar->paints;
        change();
        const std::size_t seen = window.calls.size();
        other->update();
        EXPECT_TRUE(window.runUntil([&] {
            for (std::size_t i = seen; i < window.calls.size(); ++i) {
                if (window.calls[i].label() == "other.paintEvent")
                    return true;
            }
            return false;
        }));
        return bar->paints - before;
    }

    CountingBar *bar = nullptr;
    HvWidget *other = window.addSpy(top, "other", HvRect(10, 100, 20, 20));
};

TEST_F(ProgressBarTest, StartsVisibleWithTheDefaultRange)
{
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->minValue(), 0);
    EXPECT_EQ(bar->maxValue(), 100);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->orientation(), Hv::Horizontal);
    EXPECT_EQ(paintedLength(), 0);
}

// The bar grows from the top-left corner, rightwards or downwards, by
// length x progress / range, truncated; wide ranges do not overflow.
TEST_F(ProgressBarTest, BarLengthFollowsTheValueWithinTheRange)
{
    const struct
    {
        HvSize size;
        int orientation;
        int min, max, value;
        int expected;
    } cases[] = {
        {{200, 20}, Hv::Horizontal, 0, 100, 50, 100},
        {{200, 20}, Hv::Horizontal, 50, 150, 100, 100},
        {{200, 20}, Hv::Horizontal, 50, 150, 50, 0},
        {{200, 20}, Hv::Horizontal, 50, 150, 150, 200},
        {{7, 20}, Hv::Horizontal, 0, 100, 50, 3},
        {{20, 90}, Hv::Vertical, 0, 3, 1, 30},
        {{20, 90}, 5, 0, 3, 3, 90},
        {{200, 20}, Hv::Horizontal, -100, 100, 0, 100},
        {{200, 20}, Hv::Horizontal, 0, 2000000000, 1000000000, 100},
        {{200, 20}, Hv::Horizontal, INT_MIN, INT_MAX, INT_MIN, 0},
        {{200, 20}, Hv::Horizontal, INT_MIN, INT_MAX, 0, 100},
        {{200, 20}, Hv::Horizontal, INT_MIN, INT_MAX, INT_MAX, 200},
        {{20, 200}, Hv::Vertical, INT_MIN, INT_MAX, INT_MAX - 1, 199},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " at " +
                     std::to_string(c.value) + ", orientation " + std::to_string(c.orientation));
        bar->setSize(c.size);
        bar->setOrientation(c.orientation);
        bar->setRange(c.min, c.max);
        bar->setValue(c.value);
        ASSERT_EQ(bar->value(), c.value);
        paintNow(top);
        EXPECT_EQ(paintedLength(), c.expected);
    }
}

// Without a range there is no bar: only the background that every widget
// gets shows.
TEST_F(ProgressBarTest, AnEmptyRangeOrNoSizePaintsNothing)
{
    bar->setValue(50);
    bar->setRange(30, 30);
    paintNow(bar);
    EXPECT_EQ(bufferInkBounds(bar, bar->rect(), rgbOf(ground)).width(), 0);

    auto *unsized = new HvProgressBar(top);
    unsized->setPosition(100, 100);
    unsized->setBackgroundColor(ground);
    paintNow(unsized);
    EXPECT_EQ(bufferInkBounds(top, HvRect(90, 90, 30, 30), rgbOf(top->background())).width(), 0);
}

TEST_F(ProgressBarTest, MovingABoundPullsTheValueAlong)
{
    bar->setValue(70);
    bar->setMaxValue(40);
    EXPECT_EQ(bar->value(), 40);
    bar->setMinValue(45);
    EXPECT_EQ(bar->value(), 45);
    // The minimum first: the value climbs to 60, then drops to 50.
    bar->setRange(60, 50);
    EXPECT_EQ(bar->value(), 50);
    EXPECT_EQ(bar->minValue(), 60);
    EXPECT_EQ(bar->maxValue(), 50);
}

// With the maximum below the minimum there is no range to limit into; the
// value stays until the program orders the bounds again.
TEST_F(ProgressBarTest, WithTheBoundsReversedTheValueStays)
{
    bar->setValue(30);
    bar->setRange(80, 20);
    const int stuck = bar->value();
    bar->setValue(90);
    EXPECT_EQ(bar->value(), stuck);
    bar->reset();
    EXPECT_EQ(bar->value(), stuck);
    paintNow(bar);
    EXPECT_EQ(bufferInkBounds(bar, bar->rect(), rgbOf(ground)).width(), 0) << "a value below "
                                                                              "the minimum";

    bar->setRange(0, 100);
    bar->setValue(90);
    EXPECT_EQ(bar->value(), 90);
    bar->reset();
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(ProgressBarTest, ChangesRepaintAndSameValuesDoNot)
{
    // The paints that showing and placing the bar asked for come first.
    paintsAfter([] {});
    const struct
    {
        const char *name;
        std::function<void()> change;
        int paints;
    } steps[] = {
        {"a new value", [&] { bar->setValue(40); }, 1},
        {"the same value", [&] { bar->setValue(40); }, 0},
        // Compared before limiting: 150 differs from the stored 100 each time.
        {"beyond the maximum", [&] { bar->setValue(150); }, 1},
        {"beyond the maximum again", [&] { bar->setValue(150); }, 1},
        {"a new range", [&] { bar->setRange(0, 200); }, 1},
        {"the same range", [&] { bar->setRange(0, 200); }, 0},
        {"reset", [&] { bar->reset(); }, 1},
        {"reset at the minimum", [&] { bar->reset(); }, 0},
        {"a new orientation", [&] { bar->setOrientation(Hv::Vertical); }, 1},
        {"the same orientation", [&] { bar->setOrientation(Hv::Vertical); }, 0},
        {"the same colour", [&] { bar->setProgressColor(bar->progressColor()); }, 1},
    };
    for (const auto &step : steps)
        EXPECT_EQ(paintsAfter(step.change), step.paints) << step.name;
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(ProgressBarTest, ANewValueReachesTheScreen)
{
    const HvPoint middle = bar->mapToGlobal(HvPoint(99, 10));
    ASSERT_TRUE(window.waitForRgb(middle, rgbOf(ground)));
    bar->setValue(50);
    EXPECT_TRUE(window.waitForRgb(middle, rgbOf(defaultBar)));
    bar->setProgressColor(HvColor(200, 30, 30));
    EXPECT_TRUE(window.waitForRgb(middle, rgbOf(HvColor(200, 30, 30))));
}

} // namespace
