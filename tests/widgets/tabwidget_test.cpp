// The tab widget: tabs and pages that come and go, only the current page
// shown and laid out, clicks and keys that switch, tabs that scroll, and
// callbacks that delete a page or the tab widget.

#include "Hv.h"
#include "HvLineEdit.h"
#include "HvTabWidget.h"
#include "support/HvWidgetTest.h"
#include "support/HvXTest.h"
#include "widget/HvStyle.h"
#include "widgets/HvTabBar.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <string>

using hvtest::Records;
using hvtest::rgbOf;

namespace {

// Gives each test a 300 by 200 tab widget with the pages "one", "two" and "three". The spy writes
// down each current-page report as "current(index)", and take() returns what has gathered and
// empties it, so a test compares whole sequences of reports.
class TabWidgetTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        tabs = new HvTabWidget(top);
        tabs->setPosition(10, 10);
        tabs->setSize(300, 200);
        tabs->show();
        // Watched before the tabs are added, so the first tab becoming current is on record. Tests
        // that don't want that "current(0)" call spy.take() first.
        spy.watch<HvTabWidget::hv__observer_currentChanged>(tabs, "current");
        for (const char *name : {"one", "two", "three"})
            addPage(name);
    }

    HvWidget *addPage(const std::string &name)
    {
        // The page has to be a child of the tab widget, as addTab refuses one of another parent.
        auto *page = new HvWidget(tabs);
        page->setName(name);
        tabs->addTab(page, name);
        return page;
    }
    HvTabBar *bar() const
    {
        // The bar is found among the tab widget's children by its type. Callers use the result
        // without checking for null.
        for (HvObject *child : tabs->children()) {
            if (auto *found = dynamic_cast<HvTabBar *>(child))
                return found;
        }
        return nullptr;
    }
    void key(unsigned long symbol) { hvtest::tapKey(window.display(), symbol); }
    void chord(std::initializer_list<unsigned long> held, unsigned long symbol)
    {
        // The modifiers stay down while the key is tapped, so a chord of Control and Shift with
        // Tab arrives as one combination.
        for (unsigned long modifier : held)
            hvtest::pressKey(window.display(), modifier);
        key(symbol);
        for (unsigned long modifier : held)
            hvtest::releaseKey(window.display(), modifier);
    }

    HvTabWidget *tabs = nullptr;
};

TEST_F(TabWidgetTest, OnlyTheCurrentPageShowsAndIsLaidOutAsTabsComeAndGo)
{
    // Three tabs were added but one report came: the first page became current and the later two
    // left it so.
    EXPECT_EQ(spy.take(), Records{"current(0)"});
    HvWidget *one = tabs->page(0);
    HvWidget *two = tabs->page(1);
    EXPECT_TRUE(one->isVisible());
    EXPECT_EQ(one->rect().width(), tabs->pageRect().width());
    EXPECT_EQ(one->size().height(), tabs->pageRect().height());
    EXPECT_FALSE(two->isVisible());
    EXPECT_EQ(two->size().width(), 0) << "a hidden page is not laid out";

    tabs->setCurrentIndex(1);
    EXPECT_FALSE(one->isVisible());
    EXPECT_TRUE(two->isVisible());
    EXPECT_EQ(two->size().width(), tabs->pageRect().width());
    // Index 9 is out of range with three tabs and changes nothing, so it adds no report.
    tabs->setCurrentIndex(9);
    // Inserting in front moves "two" from index 1 to 2. The page stays the same, yet the new index
    // is reported.
    tabs->insertTab(0, new HvWidget(tabs), "zero");
    EXPECT_EQ(tabs->currentPage(), two);
    tabs->setTabText(0, "nought");
    EXPECT_EQ(tabs->tabText(0), "nought");

    // Refused: a page of another parent, a page with a tab already.
    EXPECT_EQ(tabs->addTab(new HvWidget(top), "stranger"), -1);
    EXPECT_EQ(tabs->addTab(two, "again"), -1);

    // The tabs are now zero, one, two, three. Taking out the current one moves "three" into index
    // 2, which is reported again although the number is the same. The page "two" lives on without
    // a tab and is used below.
    tabs->removeTab(2);
    EXPECT_FALSE(two->isVisible());
    EXPECT_EQ(tabs->currentPage(), tabs->page(2));
    EXPECT_EQ(tabs->tabText(2), "three");
    // Deleting a page takes its tab along. It was the last, so the current index falls back to 1,
    // which is "one".
    delete tabs->page(2);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(one->isVisible());
    EXPECT_EQ(tabs->count(), 2);
    // In order: setCurrentIndex(1), the insertion, the removal and the deletion. The index out of
    // range, the new tab text and the refused pages left no trace.
    EXPECT_EQ(spy.take(), (Records{"current(1)", "current(2)", "current(2)", "current(1)"}));

    // Resizing lays out the current page only.
    two->setSize(5, 5);
    tabs->setSize(260, 150);
    EXPECT_EQ(one->size().width(), 258);
    EXPECT_EQ(two->size().width(), 5);
}

TEST_F(TabWidgetTest, ClicksArrowsAndControlTabSwitch)
{
    spy.take();
    const HvRect third = bar()->tabRect(2);
    window.click(bar(), HvPoint(third.left() + 5, 10));
    ASSERT_TRUE(window.runUntil([&] { return tabs->currentIndex() == 2; }));
    EXPECT_TRUE(bar()->hasFocus());
    // From index 2, Left goes to 1, Home to 0 and End to 2. Right on the last tab does not wrap
    // round, so with the click there are four reports.
    key(XK_Left);
    key(XK_Home);
    key(XK_End);
    key(XK_Right);
    ASSERT_TRUE(window.runUntil([&] { return spy.records().size() == 4; }));
    // Settling after the fourth report gives a wrong fifth one, from Right, time to arrive before
    // the list is compared.
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(spy.take(), (Records{"current(2)", "current(1)", "current(0)", "current(2)"}));

    // From a widget inside the page: the focus leaves the page it hides.
    auto *edit = new HvLineEdit(tabs->page(2));
    edit->setSize(100, 30);
    edit->show();
    edit->setFocus(true);
    // Control+Tab does wrap: from the last tab, 2, to 0.
    chord({XK_Control_L}, XK_Tab);
    ASSERT_TRUE(window.runUntil([&] { return tabs->currentIndex() == 0; }));
    EXPECT_TRUE(bar()->hasFocus());
    // Wraps back from 0 to 2, then Control+Page_Up steps to 1.
    chord({XK_Control_L, XK_Shift_L}, XK_Tab);
    chord({XK_Control_L}, XK_Page_Up);
    ASSERT_TRUE(window.runUntil([&] { return tabs->currentIndex() == 1; }));
    EXPECT_EQ(spy.take(), (Records{"current(0)", "current(2)", "current(1)"}));
    // Tab alone still moves the focus on.
    auto *other = new HvLineEdit(top);
    // Just below the tab widget, which ends at y 210, so that Tab has somewhere to go.
    other->setPosition(10, 212);
    other->setSize(100, 24);
    other->show();
    key(XK_Tab);
    ASSERT_TRUE(window.runUntil([&] { return !bar()->hasFocus(); }));
    EXPECT_EQ(tabs->currentIndex(), 1);
}

TEST_F(TabWidgetTest, TabsThatDoNotFitScrollAndTheCurrentOneShows)
{
    EXPECT_FALSE(bar()->scrolls());
    for (int i = 3; i < 20; ++i)
        addPage("page " + std::to_string(i));
    ASSERT_TRUE(bar()->scrolls());
    // A tab scrolled out of the bar has an empty rectangle, which is how the test tells hidden
    // tabs from shown ones.
    EXPECT_EQ(bar()->tabRect(19).width(), 0);
    tabs->setCurrentIndex(19);
    EXPECT_GT(bar()->tabRect(19).width(), 0);
    const HvRect last = bar()->tabRect(19);
    EXPECT_LE(last.left() + last.width(), tabs->width() - 44) << "left of the arrows";
    const int first = bar()->firstTab();
    // The left arrow, then a wheel notch back towards the end.
    window.click(bar(), HvPoint(tabs->width() - 33, 16));
    // The click at width - 33 falls in the 44 pixels kept for the arrows. It scrolls by one tab.
    ASSERT_TRUE(window.runUntil([&] { return bar()->firstTab() == first - 1; }));
    window.click(bar(), HvPoint(40, 16), 5);
    ASSERT_TRUE(window.runUntil([&] { return bar()->firstTab() == first; }));
    window.click(bar(), HvPoint(40, 16), 5);
    // Nothing is expected to change, so there is no condition to wait for; the events are let
    // through instead.
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(bar()->firstTab(), first) << "no further than the last tab";
    EXPECT_EQ(tabs->currentIndex(), 19);
}

TEST_F(TabWidgetTest, TheCurrentTabIsMarked)
{
    const uint32_t accent = rgbOf(HvStyle::light().palette().accent);
    paintNow(top);
    const HvRect second = bar()->tabRect(1);
    // The same spot, 6 pixels into a tab at y 30, is read in both tabs, so only the marking can
    // tell them apart.
    EXPECT_EQ(bufferRgb(bar(), HvPoint(6, 30)), accent);
    EXPECT_NE(bufferRgb(bar(), HvPoint(second.left() + 6, 30)), accent);
    tabs->setCurrentIndex(1);
    paintNow(top);
    EXPECT_NE(bufferRgb(bar(), HvPoint(6, 30)), accent);
    EXPECT_EQ(bufferRgb(bar(), HvPoint(second.left() + 6, 30)), accent);
}

// The report comes last: a callback may delete the page it shows, the
// page it left, or the whole tab widget.
TEST_F(TabWidgetTest, CallbacksMayDeletePagesOrTheTabWidget)
{
    spy.take();
    hvBind<HvTabWidget::hv__observer_currentChanged>(tabs, &spy, [this](int index) {
        // Deleting "two" makes "three" current at index 1, which calls this again with the same
        // index. The name check stops it from deleting "three" as well, and explains the two equal
        // reports below.
        if (index == 1 && tabs->page(1)->name() == "two")
            delete tabs->page(1);
    });
    window.click(bar(), HvPoint(bar()->tabRect(1).left() + 5, 10));
    ASSERT_TRUE(window.runUntil([&] { return tabs->count() == 2; }));
    EXPECT_EQ(spy.take(), (Records{"current(1)", "current(1)"}));
    EXPECT_EQ(tabs->tabText(1), "three");
    EXPECT_TRUE(tabs->page(1)->isVisible());
    tabs->removeObservers(&spy);

    hvBind<HvTabWidget::hv__observer_currentChanged>(tabs, &spy, [this](int) {
        delete tabs;
        tabs = nullptr;
    });
    bar()->setFocus(true);
    // The widget goes while its own bar is handling the key. The next key is then sent with the
    // former focus widget gone.
    chord({XK_Control_L}, XK_Tab);
    ASSERT_TRUE(window.runUntil([&] { return tabs == nullptr; }));
    key(XK_Right);
    ASSERT_TRUE(window.settle());
}

} // namespace
