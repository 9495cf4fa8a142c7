// Radio buttons and their group: one choice, the order of the reports,
// clicks, Space and arrows, and callbacks that delete a button or the group.

#include "HvButtonGroup.h"
#include "HvEvent.h"
#include "HvRadioButton.h"
#include "support/HvWidgetTest.h"
#include "support/HvXTest.h"
#include "widget/HvStyle.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <string>

using hvtest::Records;
using hvtest::rgbOf;

namespace {

// Keeps three radio buttons in one group and checks that at most one is chosen and that the
// callbacks come in a set order. One spy records the buttons' toggled reports and the group's
// selectionChanged in a single list, so comparing that list checks the order too. Taking the
// records empties the list for the next comparison. Calls such as setChecked report before they
// return, while real clicks and keys are waited for with runUntil.
class RadioButtonTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        group = new HvButtonGroup(top);
        group->setName("group");
        spy.watch<HvButtonGroup::hv__observer_selectionChanged>(group, "selectionChanged");
        for (int i = 0; i < 3; ++i) {
            const std::string name = "radio" + std::to_string(i);
            radios[i] = new HvRadioButton(top, name);
            radios[i]->setPosition(20, 20 + 30 * i);
            radios[i]->setSize(120, 24);
            radios[i]->show();
            group->addButton(radios[i]);
            spy.watch<HvRadioButton::hv__observer_toggled>(radios[i], name);
        }
    }

    HvButtonGroup *group = nullptr;
    HvRadioButton *radios[3] = {};
};

TEST_F(RadioButtonTest, OneChoiceReportedOldThenNewThenTheGroup)
{
    EXPECT_EQ(group->checkedIndex(), -1);
    radios[1]->setChecked(true);
    EXPECT_EQ(spy.take(), (Records{"radio1(true)", "selectionChanged(1)"}));
    group->setCheckedIndex(2);
    EXPECT_FALSE(radios[1]->isChecked());
    EXPECT_EQ(group->checkedButton(), radios[2]);
    EXPECT_EQ(spy.take(), (Records{"radio1(false)", "radio2(true)", "selectionChanged(2)"}));
    // Choosing what is already chosen, or index 7 in a group of three, leaves the choice alone and
    // reports nothing.
    radios[2]->setChecked(true);
    group->setCheckedIndex(7);
    EXPECT_TRUE(spy.take().empty());

    // A checked button joining a group that has a choice gives its own up.
    auto *late = new HvRadioButton(top, "late");
    // It has to be checked before it joins, or there would be no second choice for the group to
    // settle.
    late->setChecked(true);
    EXPECT_EQ(group->addButton(late), 3);
    EXPECT_FALSE(late->isChecked());
    EXPECT_EQ(group->checkedIndex(), 2);
}

TEST_F(RadioButtonTest, ClicksSpaceAndArrowsMoveTheChoice)
{
    window.click(radios[0], HvPoint(8, 12));
    ASSERT_TRUE(window.runUntil([&] { return radios[0]->isChecked(); }));
    EXPECT_EQ(spy.take(), (Records{"radio0(true)", "selectionChanged(0)"}));
    // A click on the checked one changes nothing.
    window.click(radios[0], HvPoint(40, 12));
    window.click(radios[2], HvPoint(8, 12));
    ASSERT_TRUE(window.runUntil([&] { return radios[2]->isChecked(); }));
    // The click on the checked radio0 has no wait of its own; a report from it would show here as
    // an extra entry.
    EXPECT_EQ(spy.take(), (Records{"radio0(false)", "radio2(true)", "selectionChanged(2)"}));

    // Up from the last button skips the disabled middle one.
    radios[1]->setEnabled(false);
    hvtest::tapKey(window.display(), XK_Up);
    ASSERT_TRUE(window.runUntil([&] { return radios[0]->isChecked(); }));
    EXPECT_TRUE(radios[0]->hasFocus());
    // Enabled again before Down, or the move from radio0 would pass over radio1 and end at radio2.
    radios[1]->setEnabled(true);
    hvtest::tapKey(window.display(), XK_Down);
    ASSERT_TRUE(window.runUntil([&] { return radios[1]->isChecked(); }));
    EXPECT_EQ(spy.take(), (Records{"radio2(false)", "radio0(true)", "selectionChanged(0)",
                                   "radio0(false)", "radio1(true)", "selectionChanged(1)"}));

    // Leaves the group without a choice but the focus on radio1, so Space has something to check.
    radios[1]->setChecked(false);
    spy.take();
    hvtest::tapKey(window.display(), XK_space);
    ASSERT_TRUE(window.runUntil([&] { return radios[1]->isChecked(); }));
}

TEST_F(RadioButtonTest, PaintsTheDotOnlyOnTheCheckedButton)
{
    const uint32_t accent = rgbOf(HvStyle::light().palette().accent);
    radios[1]->setChecked(true);
    paintNow(top);
    EXPECT_EQ(bufferRgb(radios[1], HvPoint(5, 9)), accent);
    EXPECT_NE(bufferRgb(radios[0], HvPoint(5, 9)), accent);
    EXPECT_GE(bufferContrast(radios[0], HvRect(3, 4, 16, 16), rgbOf(radios[0]->background())),
              visibleContrast);
}

// Whatever a callback deletes, the rest of the report is skipped for it,
// and what is left goes on working.
TEST_F(RadioButtonTest, CallbacksThatDeleteButtonsOrTheGroupCutTheReportShort)
{
    // With radio0 chosen, a click on radio1 first reports radio0's loss, and in that report the
    // callback deletes radio1 while it is being chosen.
    radios[0]->setChecked(true);
    spy.take();
    hvBind<HvRadioButton::hv__observer_toggled>(radios[0], &spy, [this](bool) {
        delete radios[1];
        radios[1] = nullptr;
    });
    window.click(radios[1], HvPoint(8, 12));
    ASSERT_TRUE(window.runUntil([&] { return radios[1] == nullptr; }));
    EXPECT_EQ(spy.take(), Records{"radio0(false)"});
    EXPECT_EQ(group->count(), 2);
    EXPECT_EQ(group->checkedButton(), nullptr);

    hvBind<HvRadioButton::hv__observer_toggled>(radios[2], &spy, [this](bool) {
        delete group;
        group = nullptr;
    });
    // Nothing is chosen now, so radio2(true) comes first; the group dies in that callback and its
    // selectionChanged does not follow.
    radios[2]->setChecked(true);
    EXPECT_EQ(group, nullptr);
    EXPECT_EQ(spy.take(), Records{"radio2(true)"});
    EXPECT_EQ(radios[2]->group(), nullptr);
    // The callback bound to radio0 above runs again, but radios[1] is null by now and deleting
    // null does nothing.
    radios[0]->setChecked(true);
    EXPECT_TRUE(radios[2]->isChecked()) << "no group keeps one choice any more";
}

} // namespace
