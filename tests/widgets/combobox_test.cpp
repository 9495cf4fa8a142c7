// The combo box: its items and current index, the list opened and chosen
// from by mouse and keys, the editable variant, and callbacks that delete
// the box or items.

#include "Hv.h"
#include "HvComboBox.h"
#include "HvLineEdit.h"
#include "HvSystemWindow.h"
#include "support/HvWidgetTest.h"
#include "support/HvXTest.h"
#include "widget/HvStyle.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <string>

using hvtest::Records;
using hvtest::rgbOf;

namespace {

// Where the list's rows fall below a box: the panel's padding, then rows
// of 24 units.
HvPoint rowBelow(const HvComboBox *combo, int row)
{
    return HvPoint(20, combo->height() + 4 + 24 * row + 12);
}

class ComboBoxTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        combo = new HvComboBox(top);
        combo->setPosition(20, 20);
        combo->setSize(140, 30);
        combo->show();
        for (const char *fruit : {"apple", "banana", "cherry", "citron"})
            combo->addItem(fruit);
        spy.watch<HvComboBox::hv__observer_currentIndexChanged>(combo, "current");
    }

    void key(unsigned long symbol) { hvtest::tapKey(window.display(), symbol); }
    void altKey(unsigned long symbol)
    {
        hvtest::pressKey(window.display(), XK_Alt_L);
        key(symbol);
        hvtest::releaseKey(window.display(), XK_Alt_L);
    }
    bool waitOpen(bool open)
    {
        return window.runUntil([&] { return combo && combo->isPopupVisible() == open; });
    }

    HvComboBox *combo = nullptr;
};

TEST_F(ComboBoxTest, TheCurrentIndexFollowsItsItem)
{
    EXPECT_EQ(combo->currentIndex(), 0) << "the first item added becomes current";
    combo->setCurrentIndex(2);
    combo->insertItem(0, "apricot");
    EXPECT_EQ(combo->currentText(), "cherry");
    combo->removeItem(4);
    combo->removeItem(3);
    EXPECT_EQ(combo->currentText(), "banana") << "the last item removed: the one before";
    combo->insertItem(99, "date");
    combo->setItemText(0, "avocado");
    EXPECT_EQ(combo->itemText(0), "avocado");
    EXPECT_EQ(combo->findText("date"), 3);
    EXPECT_EQ(combo->findText("fig"), -1);
    combo->setCurrentIndex(7);
    EXPECT_EQ(combo->currentText(), "");
    combo->setCurrentIndex(1);
    combo->clear();
    combo->removeItem(0);
    EXPECT_EQ(spy.take(), (Records{"current(2)", "current(3)", "current(2)", "current(-1)",
                                   "current(1)", "current(-1)"}));
    combo->addItem("fig");
    EXPECT_EQ(spy.take(), Records{"current(0)"});
}

TEST_F(ComboBoxTest, AClickOpensTheListAndARowChoosesOrAClickOutsideLeavesIt)
{
    window.click(combo, HvPoint(40, 15));
    ASSERT_TRUE(waitOpen(true));
    EXPECT_FALSE(combo->hasFocus()) << "the list holds the focus while open";
    // The current row is highlighted; the pointer moves the highlight.
    const uint32_t accent = rgbOf(HvStyle::light().palette().accent);
    ASSERT_TRUE(waitForBufferRgb(combo, HvPoint(130, rowBelow(combo, 0).y()), accent));
    window.movePointer(combo, HvPoint(130, rowBelow(combo, 2).y()));
    ASSERT_TRUE(waitForBufferRgb(combo, HvPoint(130, rowBelow(combo, 2).y()), accent));
    window.click(combo, rowBelow(combo, 2));
    ASSERT_TRUE(waitOpen(false));
    ASSERT_TRUE(window.runUntil([&] { return combo->hasFocus(); }));
    EXPECT_EQ(combo->currentText(), "cherry");
    EXPECT_EQ(spy.take(), Records{"current(2)"});

    window.click(combo, HvPoint(40, 15));
    ASSERT_TRUE(waitOpen(true));
    window.click(top, HvPoint(300, 220));
    ASSERT_TRUE(waitOpen(false));
    window.click(combo, HvPoint(40, 15));
    ASSERT_TRUE(waitOpen(true));
    window.click(combo, HvPoint(40, 15));
    ASSERT_TRUE(waitOpen(false));
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(spy.take(), Records{});
    EXPECT_EQ(combo->currentIndex(), 2);
}

TEST_F(ComboBoxTest, KeysOpenStepChooseAndSearchByFirstLetter)
{
    combo->setFocus(true);
    key(XK_Down);
    key(XK_End);
    ASSERT_TRUE(window.runUntil([&] { return spy.records().size() == 2; }));
    EXPECT_EQ(spy.take(), (Records{"current(1)", "current(3)"}));
    key(XK_Home);
    // c, then c again: the next item starting with it each time.
    key(XK_c);
    ASSERT_TRUE(window.runUntil([&] { return combo->currentIndex() == 2; }));
    key(XK_C);
    ASSERT_TRUE(window.runUntil([&] { return combo->currentIndex() == 3; }));
    key(XK_q);
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(spy.take(), (Records{"current(0)", "current(2)", "current(3)"}));

    // Space opens; in the list the keys move a highlight and only Return
    // chooses.
    key(XK_space);
    ASSERT_TRUE(waitOpen(true));
    key(XK_Home);
    key(XK_Down);
    key(XK_Return);
    ASSERT_TRUE(waitOpen(false));
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_TRUE(combo->hasFocus());

    // Alt+Down opens; Escape closes with nothing changed.
    altKey(XK_Down);
    ASSERT_TRUE(waitOpen(true));
    key(XK_Down);
    key(XK_Escape);
    ASSERT_TRUE(waitOpen(false));
    // F4 opens too, and a letter moves the highlight in the list.
    key(XK_F4);
    ASSERT_TRUE(waitOpen(true));
    key(XK_a);
    key(XK_space);
    ASSERT_TRUE(waitOpen(false));
    EXPECT_EQ(spy.take(), (Records{"current(1)", "current(0)"}));
}

TEST_F(ComboBoxTest, ALongListScrollsAndOpensAboveWhenThereIsNoRoomBelow)
{
    combo->clear();
    for (int i = 0; i < 30; ++i)
        combo->addItem("item " + std::to_string(i));
    combo->setMaxVisibleItems(3);
    combo->setPosition(20, 190);
    spy.take();
    combo->setFocus(true);
    key(XK_space);
    ASSERT_TRUE(waitOpen(true));
    // Three rows and the panel's padding end just above the box.
    const uint32_t accent = rgbOf(HvStyle::light().palette().accent);
    ASSERT_TRUE(waitForBufferRgb(combo, HvPoint(110, -3 * 24 - 4 + 12), accent));
    key(XK_End);
    ASSERT_TRUE(waitForBufferRgb(combo, HvPoint(110, -24 - 4 + 12), accent));
    key(XK_Page_Up);
    key(XK_Return);
    ASSERT_TRUE(waitOpen(false));
    EXPECT_EQ(spy.take(), Records{"current(26)"});
}

TEST_F(ComboBoxTest, TheEditableVariantTypesAddsAndFillsItsLineEdit)
{
    spy.watch<HvComboBox::hv__observer_editTextChanged>(combo, "edited");
    combo->setCurrentIndex(1);
    combo->setEditable(true);
    HvLineEdit *edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "banana");
    EXPECT_EQ(combo->focusPolicy(), Hv::NoFocus);
    spy.take();

    window.click(edit, HvPoint(60, 15));
    ASSERT_TRUE(window.runUntil([&] { return edit->hasFocus(); }));
    key(XK_End);
    key(XK_s);
    ASSERT_TRUE(window.runUntil([&] { return !spy.records().empty(); }));
    key(XK_Return);
    ASSERT_TRUE(window.runUntil([&] { return combo->count() == 5; }));
    EXPECT_EQ(combo->itemText(4), "bananas");
    EXPECT_EQ(spy.take(), (Records{"edited(\"bananas\")", "current(4)"}));

    // The arrows reach the box through the line edit; a choice fills it.
    altKey(XK_Down);
    ASSERT_TRUE(waitOpen(true));
    key(XK_Home);
    key(XK_Return);
    ASSERT_TRUE(waitOpen(false));
    EXPECT_EQ(edit->text(), "apple");
    EXPECT_TRUE(edit->hasFocus());
    key(XK_Down);
    ASSERT_TRUE(window.runUntil([&] { return combo->currentIndex() == 1; }));
    EXPECT_EQ(combo->currentText(), "banana");

    combo->setEditable(false);
    EXPECT_EQ(combo->lineEdit(), nullptr);
    EXPECT_EQ(combo->focusPolicy(), Hv::StrongFocus);
}

// The panel is shaded from top to bottom, so each check reads along one
// line of it.
TEST_F(ComboBoxTest, PaintsTheCurrentTextAndTheArrow)
{
    paintNow(top);
    const uint32_t middle = bufferRgb(combo, HvPoint(104, 15));
    EXPECT_GE(bufferContrast(combo, HvRect(8, 15, 60, 1), middle), visibleContrast);
    EXPECT_GE(bufferContrast(combo, HvRect(120, 15, 14, 1), middle), visibleContrast)
        << "the arrow";
    combo->setCurrentIndex(-1);
    paintNow(top);
    EXPECT_EQ(bufferContrast(combo, HvRect(4, 15, 100, 1), middle), 0);
}

// The list closes before the box reports the choice, so a callback may
// delete the box or items; a box deleted while its list is open takes the
// list with it.
TEST_F(ComboBoxTest, CallbacksMayDeleteTheBoxOrItsItems)
{
    // Removing the current item reports again, from inside the report.
    hvBind<HvComboBox::hv__observer_currentIndexChanged>(combo, &spy, [this](int index) {
        if (index == 3)
            combo->removeItem(3);
    });
    window.click(combo, HvPoint(40, 15));
    ASSERT_TRUE(waitOpen(true));
    window.click(combo, rowBelow(combo, 3));
    ASSERT_TRUE(window.runUntil([&] { return combo->count() == 3; }));
    EXPECT_EQ(spy.take(), (Records{"current(3)", "current(2)"}));
    EXPECT_EQ(combo->currentText(), "cherry");
    combo->removeObservers(&spy);

    hvBind<HvComboBox::hv__observer_currentIndexChanged>(combo, &spy, [this](int) {
        delete combo;
        combo = nullptr;
    });
    combo->setFocus(true);
    key(XK_space);
    ASSERT_TRUE(waitOpen(true));
    key(XK_Up);
    key(XK_Return);
    ASSERT_TRUE(window.runUntil([&] { return combo == nullptr; }));
    EXPECT_TRUE(window.window()->popupWidgets().empty() ||
                !window.window()->popupWidgets().front()->isVisible());

    // Deleted by the program while open: the list goes, clicks and keys
    // where it was reach nothing of the box.
    combo = new HvComboBox(top);
    combo->setSize(140, 30);
    combo->addItem("one");
    combo->addItem("two");
    combo->show();
    combo->showPopup();
    ASSERT_TRUE(combo->isPopupVisible());
    delete combo;
    combo = nullptr;
    window.click(top, HvPoint(20, 30 + 4 + 12));
    key(XK_Return);
    ASSERT_TRUE(window.settle());
    EXPECT_TRUE(window.window()->popupWidgets().empty());
}

} // namespace
