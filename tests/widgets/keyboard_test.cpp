// A form used from the keyboard alone, with real keys: Tab and Shift+Tab walk
// it both ways, and every widget's keys do what its mouse input does,
// through the same actions. The focus ring shows in the window's pixels
// after Tab and goes with a click.

#include "HvButton.h"
#include "HvEvent.h"
#include "HvLineEdit.h"
#include "HvList.h"
#include "HvModel.h"
#include "HvScroolbar.h"
#include "HvSpinBox.h"
#include "HvSystemWindow.h"
#include "SliderButton.h"
#include "SpinBoxLabel.h"
#include "support/HvWidgetTest.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <functional>
#include <string>
#include <vector>

using hvtest::Records;

namespace {

class NumbersModel : public HvModel
{
public:
    explicit NumbersModel(HvObject *parent)
        : HvModel(parent)
    {
        setName("numbers");
    }
    HvVariant data(std::size_t index, int role) const override
    {
        if (role == RoleText)
            return std::to_string(index);
        return int32_t(0);
    }
    std::size_t itemsCount() const override { return 30; }
    int itemHeight() const override { return 10; }
};

void shiftTab(_XDisplay *display)
{
    hvtest::pressKey(display, XK_Shift_L);
    hvtest::tapKey(display, XK_Tab);
    hvtest::releaseKey(display, XK_Shift_L);
}

// name, the line edits, two buttons, a spin box, a list (40 high: four rows
// a page) and a scroll bar, in this order.
class KeyboardTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        name = place(new HvLineEdit(top, "n"), 10, 10, 100, 24);
        mail = place(new HvLineEdit(top, "m"), 10, 40, 100, 24);
        push = place(new HvButton(top), 120, 10, 60, 24);
        push->setType(HvButton::ButtonPush);
        check = place(new HvButton(top), 120, 40, 60, 24);
        check->setCheckable(true);
        spin = place(new HvSpinBox(top), 10, 70, 100, 30);
        spin->addRange(0, 29);
        list = place(new HvList(top, new NumbersModel(top)), 120, 70, 80, 40);
        bar = place(new HvScroolbar(top), 210, 10, 20, 200);
        bar->setMaximum(110);
        bar->setPageSize(10);
        bar->setSingleStep(3);
        spy.watch<HvLineEdit::hv__observer_textEdited>(name, "textEdited");
        for (HvButton *button : {push, check}) {
            spy.watch<HvButton::hv__observer_toggled>(button, "toggled");
            spy.watch<HvButton::hv__observer_pressed>(button, "pressed");
            spy.watch<HvButton::hv__observer_released>(button, "released");
        }
        spy.watch<HvSpinBox::hv__observer_currentIndexChanged>(spin, "currentIndexChanged");
        spy.watch<HvModel::hv__observer_itemSelected>(list->model(), "itemSelected");
        spy.watch<HvScroolbar::hv__observer_onScrool>(bar, "onScrool");
        // The marker key of `keys` has no code of its own: its shortcut
        // copies reach the top-level widget wherever the focus is.
        top->addShortcut(Hv::KeyUnknown, 0);
        ASSERT_TRUE(window.runUntil([&] { return bar->slider()->width() == 14; }));
    }

    template <typename Widget>
    Widget *place(Widget *widget, int x, int y, int width, int height)
    {
        widget->setPosition(x, y);
        widget->setSize(width, height);
        widget->show();
        return widget;
    }

    HvWidget *focus() const { return window.window()->focusWidget(); }

    // Taps each key, then a marker key, and waits until the marker's
    // release has come: every key before it has been delivered. Hands back
    // the actions the keys ran.
    Records keys(const std::vector<unsigned long> &symbols)
    {
        const size_t before = hvtest::labels(window.calls, "shortcutEvent").size();
        for (unsigned long symbol : symbols)
            hvtest::tapKey(window.display(), symbol);
        hvtest::tapKey(window.display(), XK_F5);
        EXPECT_TRUE(window.runUntil(
            [&] { return hvtest::labels(window.calls, "shortcutEvent").size() >= before + 2; }));
        return spy.take();
    }

    HvLineEdit *name = nullptr;
    HvLineEdit *mail = nullptr;
    HvButton *push = nullptr;
    HvButton *check = nullptr;
    HvSpinBox *spin = nullptr;
    HvList *list = nullptr;
    HvScroolbar *bar = nullptr;
};

} // namespace

TEST_F(KeyboardTest, TabAndShiftTabWalkTheFormBothWays)
{
    const std::vector<HvWidget *> order = {name, mail, push, check, spin, list, bar};
    for (HvWidget *expected : order) {
        hvtest::tapKey(window.display(), XK_Tab);
        ASSERT_TRUE(window.runUntil([&] { return focus() == expected; }));
    }
    // Past the end the walk wraps to the first widget, and back again.
    hvtest::tapKey(window.display(), XK_Tab);
    ASSERT_TRUE(window.runUntil([&] { return focus() == name; }));
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        shiftTab(window.display());
        HvWidget *expected = *it;
        ASSERT_TRUE(window.runUntil([&] { return focus() == expected; }));
    }
    // Disabled and hidden widgets are passed over.
    check->setEnabled(false);
    spin->hide();
    mail->setFocus(true);
    hvtest::tapKey(window.display(), XK_Tab);
    hvtest::tapKey(window.display(), XK_Tab);
    ASSERT_TRUE(window.runUntil([&] { return focus() == list; }));
}

TEST_F(KeyboardTest, EachWidgetsKeysRunItsOwnActions)
{
    struct Case
    {
        const char *what;
        HvWidget *widget;
        std::vector<unsigned long> keys;
        Records actions;
    };
    const std::vector<Case> cases = {
        {"a line edit types, Tab included nowhere", name, {XK_End, XK_x}, {"textEdited(\"nx\")"}},
        {"Space on a push button",
         push,
         {XK_space},
         {"toggled(true)", "pressed()", "toggled(false)", "released()"}},
        {"Return on a checkable button, twice",
         check,
         {XK_Return, XK_Return},
         {"toggled(true)", "pressed()", "released()", "toggled(false)", "pressed()", "released()"}},
        {"a spin box steps, pages and goes to its ends",
         spin,
         {XK_Up, XK_Up, XK_Down, XK_Page_Up, XK_Page_Down, XK_End, XK_Home},
         {"currentIndexChanged(1)", "currentIndexChanged(2)", "currentIndexChanged(1)",
          "currentIndexChanged(11)", "currentIndexChanged(1)", "currentIndexChanged(29)",
          "currentIndexChanged(0)"}},
        {"a list selects the next row first, then moves by rows and pages",
         list,
         {XK_Down, XK_Down, XK_Up, XK_Page_Down, XK_End, XK_Page_Up, XK_Home, XK_Up},
         {"itemSelected(numbers[0])", "itemSelected(numbers[1])", "itemSelected(numbers[0])",
          "itemSelected(numbers[4])", "itemSelected(numbers[29])", "itemSelected(numbers[25])",
          "itemSelected(numbers[0])", "itemSelected(numbers[0])"}},
        {"a scroll bar steps, pages and goes to its ends, reporting every step",
         bar,
         {XK_Down, XK_Page_Down, XK_Up, XK_End, XK_Page_Down, XK_Home},
         {"onScrool(3)", "onScrool(13)", "onScrool(10)", "onScrool(100)", "onScrool(100)",
          "onScrool(0)"}},
    };
    for (const Case &step : cases) {
        SCOPED_TRACE(step.what);
        step.widget->setFocus(true);
        spy.take();
        EXPECT_EQ(keys(step.keys), step.actions);
        EXPECT_TRUE(step.widget->hasFocus());
    }
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(push->isPressed());
    // The list scrolled to show each row it selected.
    EXPECT_EQ(list->firstVisibleRow(), 0u);
}

// Space and Return do what a left click does, for every button type.
TEST_F(KeyboardTest, KeysPressButtonsAsAClickDoes)
{
    for (HvButton::ButtonType type :
         {HvButton::ButtonPush, HvButton::ButtonCheckable, HvButton::ButtonLatch}) {
        SCOPED_TRACE(type);
        push->setType(type);
        push->setPressed(false);
        window.click(push, HvPoint(5, 5));
        ASSERT_TRUE(window.runUntil(
            [&] { return !spy.records().empty() && spy.records().back() == "released()"; }));
        const Records byClick = spy.take();
        const bool pressedByClick = push->isPressed();
        for (unsigned long key : {XK_space, XK_Return}) {
            push->setPressed(false);
            EXPECT_EQ(keys({key}), byClick);
            EXPECT_EQ(push->isPressed(), pressedByClick);
        }
    }
}

TEST_F(KeyboardTest, ArrowsReachTheCompositeAfterAClickOnItsParts)
{
    window.click(spin->upButton(), HvPoint(3, 3));
    ASSERT_TRUE(window.runUntil([&] { return focus() == spin->upButton(); }));
    spy.take();
    EXPECT_EQ(keys({XK_Up}), (Records{"currentIndexChanged(2)"}));
    window.click(spin->valueLabel(), HvPoint(3, 3));
    ASSERT_TRUE(window.runUntil([&] { return focus() == spin->valueLabel(); }));
    spy.take();
    EXPECT_EQ(keys({XK_Down}), (Records{"currentIndexChanged(1)"}));
    // The parts are not in the chain: Tab goes on past the spin box.
    hvtest::tapKey(window.display(), XK_Tab);
    ASSERT_TRUE(window.runUntil([&] { return focus() == list; }));
}

TEST_F(KeyboardTest, AButtonMayDeleteItselfFromAKeysAction)
{
    push->setFocus(true);
    hvBind<HvButton::hv__observer_pressed>(push, top, [this] {
        delete push;
        push = nullptr;
    });
    hvtest::tapKey(window.display(), XK_space);
    ASSERT_TRUE(window.runUntil([&] { return push == nullptr; }));
    // The focus went to the parent, which gets the release; the form goes
    // on from there.
    hvtest::tapKey(window.display(), XK_Tab);
    ASSERT_TRUE(window.runUntil([&] { return focus() == name; }));
}

TEST_F(KeyboardTest, TheFocusRingShowsAfterTabAndGoesWithAClick)
{
    // The ring covers the widget's edge; inside, the ground shows.
    auto edge = [](const HvWidget *widget) { return HvPoint(widget->x() + 1, widget->y() + 12); };
    auto inside = [](const HvWidget *widget) {
        return HvPoint(widget->x() + 30, widget->y() + 12);
    };
    push->setFocus(true);
    ASSERT_TRUE(window.runUntil(
        [&] { return window.screenRgb(edge(push)) == window.screenRgb(inside(push)); }));
    const uint32_t ground = window.screenRgb(inside(push));

    hvtest::tapKey(window.display(), XK_Tab);
    ASSERT_TRUE(window.runUntil([&] { return focus() == check; }));
    ASSERT_TRUE(window.runUntil([&] { return window.screenRgb(edge(check)) != ground; }));
    const uint32_t ring = window.screenRgb(edge(check));
    shiftTab(window.display());
    EXPECT_TRUE(window.waitForRgb(edge(push), ring));
    EXPECT_TRUE(window.waitForRgb(edge(check), ground)) << "the ring stayed where the focus left";

    // Keys that move no focus keep it; a click on the focus widget itself
    // takes it away.
    keys({XK_Return});
    EXPECT_EQ(window.screenRgb(edge(push)), ring);
    window.click(push, HvPoint(30, 12));
    EXPECT_TRUE(window.waitForRgb(edge(push), ground));
    EXPECT_TRUE(push->hasFocus());
    EXPECT_FALSE(push->hasVisibleFocus());
}
