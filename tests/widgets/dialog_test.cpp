// Dialogs and message boxes with real keys and clicks: the window blocked
// while one is open, Return, Escape and the buttons, the message boxes'
// buttons and results, exec nested in exec, and callbacks that delete the
// dialog.

#include "HvButton.h"
#include "HvDialog.h"
#include "HvEvent.h"
#include "HvLineEdit.h"
#include "HvMessageBox.h"
#include "HvSystemWindow.h"
#include "HvTimer.h"
#include "support/HvWidgetTest.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <functional>
#include <string>
#include <vector>

using hvtest::Records;

namespace {

class DialogTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        field = new HvLineEdit(top, "");
        field->setPosition(10, 10);
        field->setSize(100, 24);
        field->show();
        field->setFocus(true);
    }

    // Keys are routed when the turn reads them: each one is handled before
    // the next is read.
    void key(unsigned long symbol)
    {
        hvtest::tapKey(window.display(), symbol);
        for (int turn = 0; turn < 3; ++turn)
            window.app.exec(false);
    }

    HvDialog *makeDialog()
    {
        auto *dialog = new HvDialog(top, "Save changes?");
        dialog->addButton("Save", 1);
        dialog->addButton("Discard", 2);
        dialog->setCancelResult(-1);
        spy.watch<HvDialog::hv__observer_finished>(dialog, "finished");
        return dialog;
    }

    HvLineEdit *field = nullptr;
};

} // namespace

TEST_F(DialogTest, AnOpenDialogBlocksTheWindowUntilAKeyOrAButtonEndsIt)
{
    HvDialog *dialog = makeDialog();
    struct Case
    {
        const char *what;
        std::function<void()> end;
        int result;
    };
    const std::vector<Case> cases = {
        {"Return presses the default button", [&] { key(XK_Return); }, 1},
        {"Escape cancels", [&] { key(XK_Escape); }, -1},
        {"Tab to the second button, then Space",
         [&] {
             key(XK_Tab);
             key(XK_space);
         },
         2},
        {"a click on a button", [&] { window.click(dialog->defaultButton(), HvPoint(5, 5)); }, 1},
    };
    for (const Case &step : cases) {
        SCOPED_TRACE(step.what);
        dialog->open();
        ASSERT_TRUE(window.runUntil([&] { return dialog->defaultButton()->hasFocus(); }));
        // The window beneath takes nothing: a click on the field neither
        // focuses it nor reaches it, and typing goes to the dialog.
        window.click(field, HvPoint(5, 5));
        key(XK_a);
        EXPECT_EQ(field->text(), "");
        EXPECT_TRUE(dialog->isOpen());
        step.end();
        ASSERT_TRUE(window.runUntil([&] { return !dialog->isOpen(); }));
        EXPECT_EQ(spy.take(), (Records{"finished(" + std::to_string(step.result) + ")"}));
        EXPECT_TRUE(window.runUntil([&] { return field->hasFocus(); }));
        key(XK_b);
        EXPECT_TRUE(window.runUntil([&] { return field->text() == "b"; }));
        field->setText("");
    }
}

TEST_F(DialogTest, MessageBoxesHaveTheUsualButtonsAndGoAwayWhenAnswered)
{
    struct Case
    {
        const char *what;
        HvMessageBox *(*make)(HvWidget *, const std::string &, const std::string &);
        unsigned long key;
        int result;
    };
    const std::vector<Case> cases = {
        {"information, Return", &HvMessageBox::information, XK_Return, HvMessageBox::Ok},
        {"warning, Escape", &HvMessageBox::warning, XK_Escape, HvMessageBox::Cancel},
        {"error, Return", &HvMessageBox::error, XK_Return, HvMessageBox::Ok},
        {"question, Return is Yes", &HvMessageBox::question, XK_Return, HvMessageBox::Yes},
        {"question, Escape is No", &HvMessageBox::question, XK_Escape, HvMessageBox::No},
    };
    for (const Case &step : cases) {
        SCOPED_TRACE(step.what);
        HvMessageBox *box = step.make(top, "Gallery", "A first line\nand a second one");
        spy.watch<HvDialog::hv__observer_finished>(box, "finished");
        bool gone = false;
        hvBind<HvObject::hv__observer_aboutToBeDeleted>(box, top,
                                                        [&gone](HvObject *) { gone = true; });
        ASSERT_TRUE(window.runUntil([&] { return box->defaultButton()->hasFocus(); }));
        // The box is on screen over the window: its panel's ground shows.
        const HvPoint inside = box->mapToGlobal(HvPoint(box->width() - 4, 4));
        EXPECT_TRUE(window.waitForRgb(inside, hvtest::rgbOf(box->background())));
        key(step.key);
        ASSERT_TRUE(window.runUntil([&] { return gone; }));
        EXPECT_EQ(spy.take(), (Records{"finished(" + std::to_string(step.result) + ")"}));
    }
}

// The outer dialog's exec runs the loop; a timer in it opens the inner
// dialog with exec, which runs a loop of its own until Return ends it; then
// Escape ends the outer one.
TEST_F(DialogTest, ExecTurnsTheLoopAndNests)
{
    HvDialog *outer = makeDialog();
    HvDialog *inner = makeDialog();
    Records order;
    auto *start = new HvTimer(top, 20);
    start->hv__add_observer_timeout(nullptr, [&] {
        start->stop();
        auto *press = new HvTimer(top, 20);
        press->hv__add_observer_timeout(nullptr, [&, press] {
            press->stop();
            hvtest::tapKey(window.display(), XK_Return);
        });
        press->start();
        order.push_back("inner " + std::to_string(inner->exec()));
        hvtest::tapKey(window.display(), XK_Escape);
    });
    start->start();
    order.push_back("outer " + std::to_string(outer->exec()));
    EXPECT_EQ(order, (Records{"inner 1", "outer -1"}));
    EXPECT_EQ(spy.take(), (Records{"finished(1)", "finished(-1)"}));

    // A dialog deleted while exec waits for it: exec returns the cancel
    // result and touches nothing of it.
    auto *doom = new HvTimer(top, 20);
    doom->hv__add_observer_timeout(nullptr, [&] {
        doom->stop();
        delete outer;
    });
    doom->start();
    EXPECT_EQ(outer->exec(), -1);
    // The window takes input again.
    window.click(field, HvPoint(5, 5));
    EXPECT_TRUE(window.runUntil([&] { return field->hasFocus(); }));
}

TEST_F(DialogTest, TheFinishedCallbackMayDeleteTheDialog)
{
    HvDialog *dialog = makeDialog();
    hvBind<HvDialog::hv__observer_finished>(dialog, top, [&dialog](int) {
        delete dialog;
        dialog = nullptr;
    });
    dialog->open();
    ASSERT_TRUE(window.runUntil([&] { return dialog->defaultButton()->hasFocus(); }));
    key(XK_Return);
    ASSERT_TRUE(window.runUntil([&] { return dialog == nullptr; }));
    key(XK_c);
    EXPECT_TRUE(window.runUntil([&] { return field->text() == "c"; }));
}
