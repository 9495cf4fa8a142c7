// Menus with real input: a bar opened by clicks, F10 and Alt with a letter,
// walked with the arrows; items that trigger, check and refuse; shortcuts;
// a context menu at the pointer that opens toward the room there is; and
// callbacks that delete the menu, the item or the bar.

#include "Hv.h"
#include "HvEvent.h"
#include "HvLineEdit.h"
#include "HvMenu.h"
#include "HvMenuBar.h"
#include "HvMenuItem.h"
#include "HvSystemWindow.h"
#include "support/HvWidgetTest.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <functional>
#include <string>
#include <vector>

using hvtest::Records;

namespace {

// Where rows of a panel lie: 4 units of padding, then 24 a row.
const int rowHeight = 24;

class MenuTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        bar = new HvMenuBar(top);
        bar->setSize(320, 28);
        bar->show();
        field = new HvLineEdit(top, "");
        field->setPosition(10, 200);
        field->setSize(100, 24);
        field->show();
        file = bar->addMenu("&File");
        open = watch(file->addItem("Open", 'o', Hv::ModifierControlLeft), "open");
        recent = file->addMenu("Recent");
        watch(recent->addItem("notes"), "notes");
        file->addSeparator();
        disabled = watch(file->addItem("Print"), "print");
        disabled->setEnabled(false);
        quit = watch(file->addItem("Quit"), "quit");
        view = bar->addMenu("&View");
        grid = watch(view->addItem("Grid"), "grid");
        grid->setCheckable(true);
        for (const char *name : {"small", "large"}) {
            HvMenuItem *size = watch(view->addItem(name), name);
            size->setRadioGroup(1);
            sizes.push_back(size);
        }
        spy.watch<HvMenu::hv__observer_closed>(file, "closed");
        field->setFocus(true);
    }

    HvMenuItem *watch(HvMenuItem *item, const std::string &name)
    {
        item->setName(name);
        spy.watch<HvMenuItem::hv__observer_triggered>(item, name);
        spy.watch<HvMenuItem::hv__observer_toggled>(item, name + ".toggled");
        return item;
    }

    // The window point of row `row` of the panel of a bar menu.
    HvPoint rowOf(HvMenu *menu, int row) const
    {
        const HvRect title = bar->titleRect(menu);
        return HvPoint(title.left() + 40, bar->height() + 4 + row * rowHeight + rowHeight / 2);
    }
    void clickAt(const HvPoint &point, unsigned int button = 1)
    {
        window.click(top, point, button);
    }
    void clickTitle(HvMenu *menu)
    {
        const HvRect title = bar->titleRect(menu);
        window.click(bar, HvPoint(title.left() + 5, 10));
    }
    // Keys are routed when the turn reads them, to the focus widget of that
    // moment: a key that opens a menu must be handled before the next one
    // is read, as it is at a person's pace.
    void key(unsigned long symbol)
    {
        hvtest::tapKey(window.display(), symbol);
        for (int turn = 0; turn < 3; ++turn)
            window.app.exec(false);
    }
    bool waitOpen(HvMenu *menu, bool open)
    {
        return window.runUntil([&] { return menu->isOpen() == open; });
    }
    bool waitRecords(size_t count)
    {
        return window.runUntil([&] { return spy.records().size() >= count; });
    }

    HvMenuBar *bar = nullptr;
    HvLineEdit *field = nullptr;
    HvMenu *file = nullptr;
    HvMenu *recent = nullptr;
    HvMenu *view = nullptr;
    HvMenuItem *open = nullptr;
    HvMenuItem *disabled = nullptr;
    HvMenuItem *quit = nullptr;
    HvMenuItem *grid = nullptr;
    std::vector<HvMenuItem *> sizes;
};

} // namespace

TEST_F(MenuTest, AClickOnATitleOpensItsMenuAndAClickOnAnItemTriggersIt)
{
    const uint32_t ground = bufferRgb(top, rowOf(file, 0));
    clickTitle(file);
    ASSERT_TRUE(waitOpen(file, true));
    EXPECT_FALSE(field->hasFocus()) << "the open menu takes the keys";
    ASSERT_TRUE(window.runUntil([&] { return bufferRgb(top, rowOf(file, 0)) != ground; }));
    // The disabled item refuses, and the menu stays open.
    clickAt(rowOf(file, 3) + HvPoint(0, 9 - rowHeight));
    for (int turn = 0; turn < 50; ++turn)
        window.app.exec(false);
    EXPECT_TRUE(file->isOpen());
    EXPECT_EQ(spy.take(), Records{});

    clickAt(rowOf(file, 0));
    ASSERT_TRUE(waitOpen(file, false));
    ASSERT_TRUE(waitRecords(2));
    EXPECT_EQ(spy.take(), (Records{"closed()", "open()"}));
    EXPECT_TRUE(window.runUntil([&] { return field->hasFocus(); }));
    EXPECT_TRUE(window.runUntil([&] { return bufferRgb(top, rowOf(file, 0)) == ground; }));
}

TEST_F(MenuTest, AClickOutsideClosesEveryMenuAndGoesNoFurther)
{
    clickTitle(file);
    ASSERT_TRUE(waitOpen(file, true));
    window.movePointer(top, rowOf(file, 1));
    ASSERT_TRUE(waitOpen(recent, true));
    window.calls.clear();
    clickAt(HvPoint(300, 150));
    ASSERT_TRUE(waitOpen(file, false));
    EXPECT_FALSE(recent->isOpen());
    EXPECT_TRUE(hvtest::labels(window.calls, "mouseButtonPressEvent").empty());
}

TEST_F(MenuTest, TheKeyboardOpensWalksAndTriggers)
{
    struct Case
    {
        const char *what;
        std::vector<unsigned long> keys;
        Records actions;
        bool fileOpen;
    };
    const std::vector<Case> cases = {
        {"F10 opens the first menu; Return triggers its first item",
         {XK_F10, XK_Return},
         {"closed()", "open()"},
         false},
        {"Down passes over the separator and the disabled item",
         {XK_F10, XK_Down, XK_Down, XK_Return},
         {"closed()", "quit()"},
         false},
        {"Right opens a submenu, Escape closes one level, Escape again all",
         {XK_F10, XK_Down, XK_Right, XK_Escape, XK_Escape},
         {"closed()"},
         false},
        {"a submenu's item triggers from the keyboard",
         {XK_F10, XK_Down, XK_Right, XK_Return},
         {"closed()", "notes()"},
         false},
        {"Right on an item without a submenu goes to the next menu; a check item flips",
         {XK_F10, XK_Right, XK_Return},
         {"grid.toggled(true)", "grid()"},
         false},
        {"Left wraps to the last menu, Up to its last item; radio items check",
         {XK_F10, XK_Left, XK_Up, XK_Return},
         {"large.toggled(true)", "large()"},
         false},
    };
    for (const Case &step : cases) {
        SCOPED_TRACE(step.what);
        for (unsigned long symbol : step.keys)
            key(symbol);
        ASSERT_TRUE(waitRecords(step.actions.size()));
        window.runUntil([&] { return !file->isOpen() && !view->isOpen(); });
        EXPECT_EQ(spy.take(), step.actions);
        EXPECT_EQ(file->isOpen(), step.fileOpen);
    }
    EXPECT_TRUE(grid->isChecked());
    EXPECT_FALSE(sizes[0]->isChecked());
    EXPECT_TRUE(sizes[1]->isChecked());

    // Alt with the marked letter opens that menu; the letter does not
    // reach the field that had the focus.
    hvtest::pressKey(window.display(), XK_Alt_L);
    key(XK_v);
    hvtest::releaseKey(window.display(), XK_Alt_L);
    ASSERT_TRUE(waitOpen(view, true));
    key(XK_Escape);
    ASSERT_TRUE(waitOpen(view, false));
    EXPECT_EQ(field->text(), "");
}

TEST_F(MenuTest, AShortcutTriggersItsItemWhereverTheFocusIs)
{
    hvtest::pressKey(window.display(), XK_Control_L);
    key(XK_o);
    hvtest::releaseKey(window.display(), XK_Control_L);
    ASSERT_TRUE(waitRecords(1));
    EXPECT_EQ(spy.take(), (Records{"open()"}));
    // Without Control, or disabled, it does not.
    open->setEnabled(false);
    hvtest::pressKey(window.display(), XK_Control_L);
    key(XK_o);
    hvtest::releaseKey(window.display(), XK_Control_L);
    open->setEnabled(true);
    key(XK_o);
    // The field has the focus and takes the letters, Control or not.
    ASSERT_TRUE(window.runUntil([&] { return field->text() == "ooo"; }));
    EXPECT_EQ(spy.take(), Records{});
    EXPECT_EQ(open->shortcutText(), "Ctrl+O");
}

TEST_F(MenuTest, AContextMenuOpensAtThePointerTowardTheRoomThereIs)
{
    auto *menu = new HvMenu(top);
    watch(menu->addItem("first"), "first");
    watch(menu->addItem("second"), "second");
    menu->openOnRightClick(top);
    // Near the bottom right corner the menu opens up and to the left: its
    // second row ends just above the pointer.
    const HvPoint corner(310, 230);
    clickAt(corner, 3);
    ASSERT_TRUE(waitOpen(menu, true));
    clickAt(corner + HvPoint(-20, -4 - rowHeight / 2));
    ASSERT_TRUE(waitRecords(1));
    EXPECT_EQ(spy.take(), (Records{"second()"}));
    EXPECT_FALSE(menu->isOpen());
}

TEST_F(MenuTest, CallbacksMayDeleteTheItemTheMenuOrTheBar)
{
    delete bar;
    struct Case
    {
        const char *what;
        int doomed;
    };
    const std::vector<Case> cases = {{"the item", 0}, {"the menu", 1}, {"the bar", 2}};
    for (const Case &step : cases) {
        SCOPED_TRACE(step.what);
        auto *own = new HvMenuBar(top);
        own->show();
        HvMenu *menu = own->addMenu("&Go");
        HvMenuItem *item = menu->addItem("go");
        const std::vector<HvObject *> doomed = {item, menu, own};
        bool ran = false;
        hvBind<HvMenuItem::hv__observer_triggered>(item, top, [&] {
            ran = true;
            delete doomed[step.doomed];
        });
        key(XK_F10);
        key(XK_Return);
        ASSERT_TRUE(window.runUntil([&] { return ran; }));
        EXPECT_TRUE(window.runUntil([&] { return window.window()->popupWidgets().empty(); }));
        if (step.doomed != 2)
            delete own;
    }
    // An open menu that is deleted closes.
    auto *own = new HvMenuBar(top);
    own->show();
    HvMenu *menu = own->addMenu("&Go");
    menu->addItem("go");
    key(XK_F10);
    ASSERT_TRUE(waitOpen(menu, true));
    delete menu;
    EXPECT_TRUE(window.runUntil([&] { return window.window()->popupWidgets().empty(); }));
}

// The open menu's panel may go without closing (deleted with the window's
// other popups, or a second click arriving while it closes): the bar must
// open its menus again afterwards.
TEST_F(MenuTest, ThePanelGoingWithoutClosingLeavesTheBarWorking)
{
    clickTitle(file);
    ASSERT_TRUE(waitOpen(file, true));
    ASSERT_EQ(window.window()->popupWidgets().size(), 1u);
    delete window.window()->popupWidgets().front();
    EXPECT_FALSE(file->isOpen());
    clickTitle(view);
    ASSERT_TRUE(waitOpen(view, true));

    // Quick clicks on the titles, each one arriving at a panel that may be
    // closing.
    for (HvMenu *menu : {file, view, file, file}) {
        const HvRect title = bar->titleRect(menu);
        window.click(bar, HvPoint(title.left() + 5, 10));
        window.click(bar, HvPoint(title.left() + 5, 10));
    }
    for (int turn = 0; turn < 20; ++turn)
        window.app.exec(false);
    clickTitle(view);
    for (int turn = 0; turn < 20; ++turn)
        window.app.exec(false);
    EXPECT_TRUE(file->isOpen() || view->isOpen() || window.window()->popupWidgets().empty());
    key(XK_Escape);
    EXPECT_TRUE(window.runUntil([&] { return window.window()->popupWidgets().empty(); }));
}
