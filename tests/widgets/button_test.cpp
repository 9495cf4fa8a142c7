// The button: the actions of its three types under real clicks, wheel
// notches and double clicks; the image it picks for each state, its text,
// its hover images under the real pointer, and the disabled image however
// it is disabled and enabled again.

#include "HvButton.h"
#include "HvEvent.h"
#include "HvImage.h"
#include "support/HvWidgetTest.h"
#include "widget/HvStyle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using hvtest::Records;
using hvtest::rgbOf;

namespace {

const HvColor ground(200, 200, 200);
// One colour per state image, in State order.
const HvColor stateColors[5] = {HvColor(200, 40, 40), HvColor(240, 120, 120), HvColor(40, 40, 200),
                                HvColor(120, 120, 240), HvColor(90, 90, 90)};

HvImage solidImage(int width, int height, const HvColor &color)
{
    HvImage image(width, height, nullptr, HvImage::ARGB32);
    image.fill(color);
    return image;
}

class ButtonTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        top->setBackgroundColor(ground);
        button = makeButton(HvPoint(40, 40));
    }

    HvButton *makeButton(const HvPoint &position)
    {
        auto *made = new HvButton(top);
        made->setPosition(position);
        made->setSize(32, 32);
        made->show();
        spy.watch<HvButton::hv__observer_toggled>(made, "toggled");
        spy.watch<HvButton::hv__observer_pressed>(made, "pressed");
        spy.watch<HvButton::hv__observer_released>(made, "released");
        return made;
    }

    // Sets the images whose bits are in `mask` (bit n: State n).
    void setImages(int mask)
    {
        for (int state = 0; state < 5; ++state) {
            if (mask & (1 << state))
                button->setImage(solidImage(32, 32, stateColors[state]),
                                 static_cast<HvButton::State>(state));
        }
    }
    void hover(bool in)
    {
        HvHoverEvent event(in);
        button->hoverEvent(&event);
    }
    uint32_t shown()
    {
        paintNow(button);
        return bufferRgb(button, HvPoint(16, 4));
    }

    HvButton *button = nullptr;
};

TEST_F(ButtonTest, StartsAsAnUnpressedLatchOnItsParentsBackground)
{
    EXPECT_EQ(button->type(), HvButton::ButtonLatch);
    EXPECT_FALSE(button->isPressed());
    EXPECT_FALSE(button->isCheckable());
    EXPECT_EQ(button->background(), ground);
    EXPECT_EQ(button->text(), "");
}

TEST_F(ButtonTest, OnlyTheUnpressedImageSizesTheButton)
{
    button->setImage(solidImage(48, 20, stateColors[2]), HvButton::StatePressed);
    EXPECT_EQ(button->size(), HvSize(32, 32));
    button->setImage(solidImage(24, 24, stateColors[0]), HvButton::StateUnpressed);
    EXPECT_EQ(button->size(), HvSize(24, 24));
}

// There are five images: a state outside them stores nothing anywhere.
TEST_F(ButtonTest, ImageForAStateOutsideTheFiveIsIgnored)
{
    setImages(0b11111);
    for (int state : {-1, 5, 1000}) {
        button->setImage(solidImage(10, 10, HvColor(0, 255, 0)),
                         static_cast<HvButton::State>(state));
    }
    EXPECT_EQ(button->size(), HvSize(32, 32));
    EXPECT_EQ(shown(), rgbOf(stateColors[0]));
    button->setEnabled(false);
    EXPECT_EQ(shown(), rgbOf(stateColors[4]));
}

TEST_F(ButtonTest, CheckableSwitchesBetweenCheckableAndLatching)
{
    const struct
    {
        HvButton::ButtonType before;
        bool checkable;
        HvButton::ButtonType after;
    } cases[] = {
        {HvButton::ButtonPush, false, HvButton::ButtonPush},
        {HvButton::ButtonPush, true, HvButton::ButtonCheckable},
        {HvButton::ButtonCheckable, false, HvButton::ButtonLatch},
        {HvButton::ButtonLatch, true, HvButton::ButtonCheckable},
        {HvButton::ButtonLatch, false, HvButton::ButtonLatch},
    };
    for (const auto &c : cases) {
        button->setType(c.before);
        button->setCheckable(c.checkable);
        EXPECT_EQ(button->type(), c.after) << c.before << " made checkable " << c.checkable;
    }
}

TEST_F(ButtonTest, SetPressedEmitsNothing)
{
    button->setPressed(true);
    EXPECT_TRUE(button->isPressed());
    button->setPressed(false);
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(spy.take().empty());
}

enum Input
{
    Click,
    DoubleClick,
    WheelUp,
    WheelDown
};

// Every way a user presses a button, by type. A double click arrives as
// two presses (the second as a double-click event), a wheel notch as a
// press and a release.
TEST_F(ButtonTest, ActionsFollowTheTypeForClicksWheelNotchesAndDoubleClicks)
{
    const struct
    {
        const char *name;
        HvButton::ButtonType type;
        std::vector<Input> inputs;
        Records expected;
        bool pressedAfter;
    } cases[] = {
        {"push, click",
         HvButton::ButtonPush,
         {Click},
         {"toggled(true)", "pressed()", "toggled(false)", "released()"},
         false},
        {"push, double click",
         HvButton::ButtonPush,
         {DoubleClick},
         {"toggled(true)", "pressed()", "toggled(false)", "released()", "toggled(true)",
          "pressed()", "toggled(false)", "released()"},
         false},
        {"push, wheel notch",
         HvButton::ButtonPush,
         {WheelUp},
         {"toggled(true)", "pressed()", "toggled(false)", "released()"},
         false},
        {"checkable, double click",
         HvButton::ButtonCheckable,
         {DoubleClick},
         {"toggled(true)", "pressed()", "released()", "toggled(false)", "pressed()", "released()"},
         false},
        {"checkable, wheel notch",
         HvButton::ButtonCheckable,
         {WheelDown},
         {"toggled(true)", "pressed()", "released()"},
         true},
        {"latch, two clicks and a wheel notch",
         HvButton::ButtonLatch,
         {DoubleClick, WheelUp},
         {"toggled(true)", "pressed()", "released()", "pressed()", "released()", "pressed()",
          "released()"},
         true},
        {"unknown type, click",
         static_cast<HvButton::ButtonType>(7),
         {Click},
         {"pressed()", "released()"},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        delete button;
        button = makeButton(HvPoint(40, 40));
        button->setType(c.type);
        for (Input input : c.inputs) {
            switch (input) {
            case Click:
                window.click(button, HvPoint(10, 10), 1);
                break;
            case DoubleClick:
                window.click(button, HvPoint(10, 10), 1);
                hvtest::clickButton(window.display(), 1);
                break;
            case WheelUp:
                window.click(button, HvPoint(10, 10), 4);
                break;
            case WheelDown:
                window.click(button, HvPoint(10, 10), 5);
                break;
            }
        }
        EXPECT_TRUE(window.runUntil([&] { return spy.records().size() >= c.expected.size(); }));
        EXPECT_EQ(spy.take(), c.expected);
        EXPECT_EQ(button->isPressed(), c.pressedAfter);
    }
}

TEST_F(ButtonTest, PushButtonReportsTheReleaseEvenWhenTheProgramUnpressedIt)
{
    button->setType(HvButton::ButtonPush);
    window.movePointer(button, HvPoint(10, 10));
    hvtest::pressButton(window.display(), 1);
    ASSERT_TRUE(window.runUntil([&] { return spy.records().size() == 2; }));
    button->setPressed(false);
    hvtest::releaseButton(window.display(), 1);
    ASSERT_TRUE(window.runUntil([&] { return spy.records().size() == 4; }));
    EXPECT_EQ(spy.take(), (Records{"toggled(true)", "pressed()", "toggled(false)", "released()"}));
}

// Which image shows, from the images set (bit n: State n), the pressed
// flag and the pointer. Without an unpressed image an unpressed button
// shows none, and the style draws its state instead; a pressed one falls
// back to the plain pressed image, then to the unpressed one.
TEST_F(ButtonTest, PicksTheImageOfItsStateWithFallbacks)
{
    // Stands for the style's panel: no image's colour, and not the ground.
    const HvColor none(1, 2, 3);
    const struct
    {
        int images;
        bool pressed;
        bool hovered;
        HvColor expected;
    } cases[] = {
        {0b11111, false, false, stateColors[0]},
        {0b11111, false, true, stateColors[1]},
        {0b11111, true, false, stateColors[2]},
        {0b11111, true, true, stateColors[3]},
        {0b01000, false, false, none},
        {0b01000, false, true, none},
        {0b01000, true, true, stateColors[3]},
        {0b01000, true, false, none},
        {0b00001, true, false, stateColors[0]},
        {0b00001, true, true, stateColors[0]},
        {0b00001, false, true, stateColors[0]},
        {0b00101, true, true, stateColors[2]},
        {0b00000, true, true, none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("images " + std::to_string(c.images) + " pressed " +
                     std::to_string(c.pressed) + " hovered " + std::to_string(c.hovered));
        delete button;
        button = makeButton(HvPoint(40, 40));
        setImages(c.images);
        button->setPressed(c.pressed);
        hover(c.hovered);
        if (c.expected != none) {
            EXPECT_EQ(shown(), rgbOf(c.expected));
            continue;
        }
        EXPECT_NE(shown(), rgbOf(ground));
        for (const HvColor &image : stateColors)
            EXPECT_NE(shown(), rgbOf(image));
    }
}

// A button with a text and no images shows a framed panel that stands out
// from its parent's background by the visible contrast, and a fill of its
// own for each state; the text stays readable on every one.
TEST_F(ButtonTest, ATextButtonWithoutImagesIsVisibleInEveryState)
{
    button->setSize(80, 28);
    button->setText("OK");
    const HvRect edge(0, 0, 80, 1);
    paintNow(button);
    EXPECT_GE(bufferContrast(button, edge, rgbOf(ground)), visibleContrast) << "the frame";
    EXPECT_GT(bufferInkBounds(button, HvRect(20, 4, 40, 20), shown()).width(), 4) << "the text";

    std::set<uint32_t> fills;
    for (const auto &[pressed, hovered] : {std::pair{false, false}, {false, true}, {true, false}}) {
        button->setPressed(pressed);
        hover(hovered);
        fills.insert(shown());
    }
    EXPECT_EQ(fills.size(), 3u) << "normal, hovered and pressed differ";
}

// setPressed clears the hover: the plain image shows until the pointer
// next enters or leaves.
TEST_F(ButtonTest, SetPressedShowsThePlainImageUntilTheNextHover)
{
    setImages(0b11111);
    hover(true);
    button->setPressed(true);
    EXPECT_EQ(shown(), rgbOf(stateColors[2]));
    hover(true);
    EXPECT_EQ(shown(), rgbOf(stateColors[3]));
}

TEST_F(ButtonTest, TextIsCentredOverTheImageInTheTextColour)
{
    button->setImage(solidImage(80, 30, stateColors[0]), HvButton::StateUnpressed);
    button->setTextColor(HvColor(255, 255, 255));
    button->setText("OK");
    paintNow(button);
    const HvRect text = bufferInkBounds(button, button->rect(), rgbOf(stateColors[0]));
    ASSERT_GT(text.width(), 4);
    EXPECT_NEAR(text.left() + text.width() / 2, 40, 2);
    EXPECT_NEAR(text.bottom(), 20, 1);
    EXPECT_EQ(bufferRgb(button, HvPoint(2, 2)), rgbOf(stateColors[0]));
}

// The button paints inside its own rectangle: an image or a text larger
// than the button is cut at its edges, so nothing is left on the
// neighbours when the button repaints at its own size.
TEST_F(ButtonTest, LargeImagesAndTextsAreCutAtTheButtonsEdges)
{
    setImages(0b00001);
    button->setImage(solidImage(48, 48, stateColors[2]), HvButton::StatePressed);
    button->setTextColor(HvColor(0, 0, 0));
    button->setText("WWWWWWWWWWWWWWWW");
    button->setPressed(true);
    paintNow(top);
    const HvRect around(-20, -20, 72, 72);
    const HvRect ink = bufferInkBounds(button, around, rgbOf(ground));
    EXPECT_EQ(ink.left(), 0);
    EXPECT_EQ(ink.top(), 0);
    EXPECT_EQ(ink.right(), 32);
    EXPECT_EQ(ink.bottom(), 32);
}

TEST_F(ButtonTest, DisabledButtonShowsOnlyItsDisabledImage)
{
    button->setText("OK");
    setImages(0b01111);
    button->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    paintNow(button);
    // Without a disabled image the style's disabled panel shows, with the
    // text greyed on it, and none of the other images.
    EXPECT_EQ(bufferInkBounds(button, button->rect(), rgbOf(ground)).width(), button->width());
    const HvColor panel = HvStyle::light().palette().buttonDisabled;
    const HvRect inner(4, 4, button->width() - 8, button->height() - 8);
    EXPECT_GT(bufferInkBounds(button, inner, rgbOf(panel)).width(), 4) << "the text";
    for (const HvColor &image : stateColors)
        EXPECT_EQ(bufferInkBounds(button, inner, rgbOf(image)).width(), inner.width());

    setImages(0b10000);
    paintNow(button);
    EXPECT_EQ(bufferInkBounds(button, button->rect(), rgbOf(stateColors[4])).width(), 0)
        << "the disabled image alone, without the text";
}

// However it is enabled again, the button leaves its disabled image; it
// shows the unpressed one, as enabling sets the state to unpressed.
TEST_F(ButtonTest, EnabledAgainInAnyWayItLeavesTheDisabledImage)
{
    const struct
    {
        const char *name;
        void (*disable)(HvButton *);
        void (*enable)(HvButton *);
    } cases[] = {
        {"own operations", [](HvButton *b) { b->setEnabled(false); },
         [](HvButton *b) { b->setEnabled(true); }},
        {"the widget's operation", [](HvButton *b) { b->setEnabled(false); },
         [](HvButton *b) { static_cast<HvWidget *>(b)->setEnabled(true); }},
        {"setDisabled", [](HvButton *b) { b->setEnabled(false); },
         [](HvButton *b) { b->setDisabled(false); }},
        {"disabled as a widget", [](HvButton *b) { static_cast<HvWidget *>(b)->setEnabled(false); },
         [](HvButton *b) { b->setDisabled(false); }},
    };
    setImages(0b11111);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.disable(button);
        EXPECT_EQ(shown(), rgbOf(stateColors[4]));
        c.enable(button);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(shown(), rgbOf(stateColors[0]));
    }
}

TEST_F(ButtonTest, DisabledButtonTakesNoClicks)
{
    button->setEnabled(false);
    window.click(button, HvPoint(10, 10), 1);
    auto *other = makeButton(HvPoint(120, 40));
    window.click(other, HvPoint(10, 10), 1);
    ASSERT_TRUE(window.runUntil([&] { return other->isPressed(); }));
    EXPECT_FALSE(button->isPressed());
}

// Under the real pointer: the hover image comes when the pointer enters,
// the plain pressed image while a push button is held (pressing clears the
// hover), the unpressed one after the release until the pointer enters
// again, and the unpressed one when the pointer has left.
TEST_F(ButtonTest, HoverImagesFollowThePointer)
{
    setImages(0b11111);
    button->setType(HvButton::ButtonPush);
    const HvPoint inside = button->mapToGlobal(HvPoint(16, 4));
    ASSERT_TRUE(window.waitForRgb(inside, rgbOf(stateColors[0])));

    window.movePointer(button, HvPoint(16, 16));
    EXPECT_TRUE(window.waitForRgb(inside, rgbOf(stateColors[1])));
    hvtest::pressButton(window.display(), 1);
    EXPECT_TRUE(window.waitForRgb(inside, rgbOf(stateColors[2])));
    hvtest::releaseButton(window.display(), 1);
    EXPECT_TRUE(window.waitForRgb(inside, rgbOf(stateColors[0])));
    window.movePointer(button, HvPoint(60, 16));
    window.movePointer(button, HvPoint(16, 16));
    EXPECT_TRUE(window.waitForRgb(inside, rgbOf(stateColors[1])));
    window.movePointer(button, HvPoint(60, 16));
    EXPECT_TRUE(window.waitForRgb(inside, rgbOf(stateColors[0])));
}

} // namespace
