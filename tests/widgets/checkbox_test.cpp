// The check box: its states and actions, its picture, and real clicks and
// Space, including a callback that deletes the box.

#include "HvCheckBox.h"
#include "HvEvent.h"
#include "support/HvWidgetTest.h"
#include "support/HvXTest.h"
#include "widget/HvStyle.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

using hvtest::Records;
using hvtest::rgbOf;

namespace {

// Each test starts with one unchecked box, a child of `top` at (20, 20) and 140 by 24 units. The
// spy turns its two signals into strings in the order they arrive, and `take()` is compared with
// the whole list, so a missing, extra or swapped report fails.
class CheckBoxTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        box = new HvCheckBox(top, "Remember me");
        box->setPosition(20, 20);
        box->setSize(140, 24);
        box->show();
        watch(box);
    }

    void watch(HvCheckBox *watched)
    {
        spy.watch<HvCheckBox::hv__observer_toggled>(watched, "toggled");
        spy.watch<HvCheckBox::hv__observer_stateChanged>(watched, "stateChanged");
    }

    // Set to null by the callback that deletes the box, which is how that test sees the deletion.
    HvCheckBox *box = nullptr;
};

TEST_F(CheckBoxTest, StatesChangeOnlyAsAllowedAndReportToggledThenTheState)
{
    EXPECT_FALSE(box->isChecked());
    box->setChecked(true);
    // Setting the state it already has reports nothing, so the two calls leave one pair of
    // records.
    box->setChecked(true);
    EXPECT_EQ(spy.take(), (Records{"toggled(true)", "stateChanged(2)"}));

    box->setCheckState(HvCheckBox::Mixed);
    EXPECT_EQ(box->checkState(), HvCheckBox::Checked) << "not tristate";
    box->setCheckState(static_cast<HvCheckBox::CheckState>(7));
    EXPECT_TRUE(spy.take().empty());

    box->setTristate(true);
    box->setCheckState(HvCheckBox::Mixed);
    // From mixed, toggling goes to checked (2), then to unchecked (0).
    box->toggle();
    box->toggle();
    EXPECT_EQ(spy.take(), (Records{"toggled(false)", "stateChanged(1)", "toggled(true)",
                                   "stateChanged(2)", "toggled(false)", "stateChanged(0)"}));
    // Unchecked to mixed leaves `isChecked()` false, so only `stateChanged(1)` comes. Ending
    // tristate while mixed then drops the box to unchecked, again without `toggled`.
    box->setCheckState(HvCheckBox::Mixed);
    box->setTristate(false);
    EXPECT_EQ(box->checkState(), HvCheckBox::Unchecked);
    EXPECT_EQ(spy.take(), (Records{"stateChanged(1)", "stateChanged(0)"}));
}

// The box shows the accent colour only when checked or mixed; the text
// lies to the right of the box.
TEST_F(CheckBoxTest, PaintsTheBoxInItsStateAndTheTextBesideIt)
{
    const uint32_t accent = rgbOf(HvStyle::light().palette().accent);
    const uint32_t ground = rgbOf(box->background());
    paintNow(box);
    EXPECT_NE(bufferRgb(box, HvPoint(8, 8)), accent);
    EXPECT_GE(bufferContrast(box, HvRect(3, 4, 16, 16), ground), visibleContrast);
    // Starts at x = 22, past the 16-unit box drawn from x = 3, and runs to the widget's right
    // edge: 22 + 118 = 140.
    const HvRect text = bufferInkBounds(box, HvRect(22, 0, 118, 24), ground);
    EXPECT_GT(text.width(), 40);
    box->setChecked(true);
    paintNow(box);
    // Read two units inside the box's corner, where the fill shows rather than the tick.
    EXPECT_EQ(bufferRgb(box, HvPoint(5, 6)), accent);
    EXPECT_GE(bufferContrast(box, HvRect(3, 4, 16, 16), accent), visibleContrast) << "the tick";
}

TEST_F(CheckBoxTest, AClickOrSpaceToggles)
{
    window.click(box, HvPoint(8, 12));
    ASSERT_TRUE(window.runUntil([&] { return box->isChecked(); }));
    EXPECT_EQ(spy.take(), (Records{"toggled(true)", "stateChanged(2)"}));

    // Released elsewhere, a press is no click.
    window.movePointer(box, HvPoint(60, 12));
    hvtest::pressButton(window.display(), 1);
    window.movePointer(top, HvPoint(300, 200));
    hvtest::releaseButton(window.display(), 1);
    // The focus proves that the press arrived. Losing it to the later click on `top` proves that
    // the release before that click was handled too, so the empty record list below is not just
    // read too early.
    ASSERT_TRUE(window.runUntil([&] { return box->hasFocus(); }));
    window.click(top, HvPoint(300, 220));
    ASSERT_TRUE(window.runUntil([&] { return !box->hasFocus(); }));
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(spy.take().empty());

    // The click on `top` took the focus away, and Space goes to the focused widget.
    box->setFocus(true);
    hvtest::tapKey(window.display(), XK_space);
    ASSERT_TRUE(window.runUntil([&] { return !box->isChecked(); }));
    EXPECT_EQ(spy.take(), (Records{"toggled(false)", "stateChanged(0)"}));
}

TEST_F(CheckBoxTest, ACallbackThatDeletesTheBoxEndsTheEmission)
{
    // The fixture's spy was bound first, so `toggled(true)` is recorded before the box goes;
    // `stateChanged(2)` must not follow.
    hvBind<HvCheckBox::hv__observer_toggled>(box, &spy, [this](bool) {
        delete box;
        box = nullptr;
    });
    HvCheckBox *other = new HvCheckBox(top, "Other");
    other->setPosition(20, 60);
    other->setSize(140, 24);
    other->show();
    window.click(other, HvPoint(8, 12));
    // In `top`'s coordinates, (28, 32) is the point (8, 12) of the box at (20, 20).
    window.click(top, HvPoint(28, 32));
    ASSERT_TRUE(window.runUntil([&] { return box == nullptr; }));
    EXPECT_EQ(spy.take(), Records{"toggled(true)"});
    // The window goes on: the other box still takes clicks.
    EXPECT_TRUE(window.runUntil([&] { return other->isChecked(); }));
}

} // namespace
