/*
 * Exercises the test kit on a small widget tree: looking widgets up by path or class, sending real
 * input, waiting on the loop, and comparing pictures with golden files. KitTest builds the tree
 * without showing it, so a test that needs input or pixels calls driver.show first. Results are
 * read from the widgets themselves, from the spy's call log and from the key log, while misuse is
 * checked by the exact text of the HvTestError it raises. The last test needs no widgets and
 * checks the error for a missing X server program.
 */
#include "Hv.h"
#include "HvButton.h"
#include "HvEvent.h"
#include "HvLabel.h"
#include "HvLineEdit.h"
#include "HvMain.h"
#include "HvWidget.h"

#include "HvTestKitGTest.h"
#include "support/HvScopedEnvironment.h"
#include "support/HvSpyWidget.h"
#include "support/HvTestDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

// The test kit as an application uses it: its window found by names, driven
// with real input, and checked in pictures.

using hvtest::HvDriver;
using hvtest::HvScopedEnvironment;
using hvtest::HvTestError;

namespace {

// Records every key with the modifiers it came with.
class KeyLog : public HvWidget
{
public:
    using HvWidget::HvWidget;
    void keyPressEvent(HvKeyEvent *event) override
    {
        keys.push_back({event->key(), event->modifiers()});
    }
    std::vector<std::pair<int, int>> keys;
};

// main ── form ── ok (button), name (line edit)
//      ├─ dialog ── ok (button)
//      ├─ an unnamed label
//      └─ log (key log), spy (spy widget), empty (no area)
class KitTest : public testing::Test
{
protected:
    // Two buttons share the name \"ok\" so that a short path is ambiguous, and the label gets no
    // name so that its path has to fall back on its class. The spy gets its name where it is
    // created.
    KitTest()
    {
        main->setName("main");
        main->setSize(320, 240);
        form->setName("form");
        form->setSize(200, 100);
        ok->setName("ok");
        ok->setText("OK");
        ok->setSize(80, 30);
        name->setName("name");
        name->setPosition(0, 40);
        name->setSize(180, 30);
        dialog->setName("dialog");
        dialog->setPosition(0, 110);
        dialog->setSize(100, 40);
        dialogOk->setName("ok");
        dialogOk->setSize(60, 30);
        label->setPosition(210, 0);
        label->setSize(100, 30);
        keyLog->setName("log");
        keyLog->setPosition(210, 40);
        keyLog->setSize(100, 40);
        spy->setPosition(110, 110);
        spy->setSize(200, 120);
        empty->setName("empty");
        empty->setPosition(0, 160);
        empty->setSize(0, 0);
    }

    // Members are initialized in this order, so each parent exists before its children. The order
    // also shows in results: ok comes before dialogOk in lists of matches and in the ambiguity
    // message.
    HvMain app;
    HvWidget *main = new HvWidget(app);
    HvWidget *form = new HvWidget(main);
    HvButton *ok = new HvButton(form);
    HvLineEdit *name = new HvLineEdit(form, "");
    HvWidget *dialog = new HvWidget(main);
    HvButton *dialogOk = new HvButton(dialog);
    HvLabel *label = new HvLabel(main, "unnamed");
    KeyLog *keyLog = new KeyLog(main);
    hvtest::HvCallLog calls;
    hvtest::HvSpyWidget *spy = new hvtest::HvSpyWidget(main, "spy", &calls);
    HvWidget *empty = new HvWidget(main);
    HvDriver driver{app};
};

// Returns the error's text so that a test can compare it whole. Without an error the result is
// \"(no error)\", which makes the comparison fail with a readable message; exceptions of other
// types pass through.
std::string messageOf(const std::function<void()> &use)
{
    try {
        use();
    } catch (const HvTestError &error) {
        return error.what();
    }
    return "(no error)";
}

TEST_F(KitTest, PathsNameOneWidgetOrSayWhatTheyMatch)
{
    // A path may start below the top-level widget, as long as it matches a single widget.
    EXPECT_EQ(driver.find("form/ok"), ok);
    EXPECT_EQ(driver.find("main/dialog/ok"), dialogOk);
    EXPECT_EQ(driver.find("/form/ok/"), ok) << "slashes at the ends change nothing";
    // Without a path the class alone decides, which works here because the tree has one line edit.
    EXPECT_EQ(driver.find<HvLineEdit>(), name);
    EXPECT_EQ(driver.find<HvButton>("dialog/ok"), dialogOk);
    EXPECT_EQ(hvtest::findAllOfClass<HvButton>(main), (std::vector<HvButton *>{ok, dialogOk}));
    EXPECT_EQ(hvtest::widgetPath(label), "main/<HvLabel>");

    EXPECT_EQ(messageOf([&] { driver.find("ok"); }),
              "the widget path \"ok\" matches 2 widgets under main: main/form/ok (HvButton), "
              "main/dialog/ok (HvButton); name more of the path");
    const std::string none = messageOf([&] { driver.find("form/cancel"); });
    // Searching backwards from position 0 can only match at the start, so this compares a prefix
    // and leaves the rest of the list of names open.
    EXPECT_EQ(none.rfind("no widget matches \"form/cancel\" under main; named widgets: main "
                         "(HvWidget), main/form (HvWidget), main/form/ok (HvButton)",
                         0),
              0u)
        << none;
    EXPECT_EQ(messageOf([&] { driver.find<HvLineEdit>("dialog/ok"); }),
              "no widget matches HvLineEdit \"dialog/ok\" under main; the path names "
              "main/dialog/ok (HvButton), of other classes");
}

TEST_F(KitTest, InputToWidgetsThatCannotTakeItFailsClearly)
{
    // Must come before show, since this error is about a window that is not on the screen yet.
    EXPECT_EQ(messageOf([&] { driver.click(ok); }),
              "click main/form/ok: the window is not on the screen (call show first)");
    driver.show();
    // Hiding the form also makes the button inside it unreachable. The message for the button
    // names the hidden ancestor, while the one for the form says \"it is hidden\".
    form->hide();
    EXPECT_EQ(messageOf([&] { driver.click(ok); }), "click main/form/ok: main/form is hidden");
    EXPECT_EQ(messageOf([&] { driver.doubleClick(form); }), "double-click main/form: it is hidden");
    EXPECT_EQ(messageOf([&] { driver.move(empty); }), "move to main/empty: it has no area (0 x 0)");
    EXPECT_EQ(messageOf([&] { driver.click(nullptr); }), "click: no widget (null)");
    EXPECT_EQ(messageOf([&] { driver.keyTap("NoSuchKey"); }), "no key is called \"NoSuchKey\"");
}

// Each kind of input reaches the widget at its own coordinates, through the
// server.
TEST_F(KitTest, RealInputReachesWidgetsAtTheirOwnCoordinates)
{
    hvtest::HvActionSpy actions;
    actions.watch<HvButton::hv__observer_pressed>(ok, "pressed");
    driver.show();

    driver.click(driver.find("form/ok"));
    EXPECT_EQ(actions.take(), hvtest::Records{"pressed()"});

    // The spy sits at (110, 110) in the window, so this click lands at (140, 150) there and must
    // come back as (30, 40) in the spy's coordinates.
    driver.click(spy, HvPoint(30, 40));
    const std::vector<hvtest::HvCall> presses = callsOf(calls, "spy", "mouseButtonPressEvent");
    ASSERT_EQ(presses.size(), 1u) << testing::PrintToString(hvtest::labels(calls));
    EXPECT_EQ(presses[0].point, HvPoint(30, 40));
    driver.doubleClick(spy, HvPoint(5, 6));
    EXPECT_EQ(callsOf(calls, "spy", "mouseDoubleClickEvent").size(), 1u);

    // Drops the calls of the clicks above, so that the single release counted below is the drag's.
    calls.clear();
    driver.drag(spy, HvPoint(10, 10), spy, HvPoint(90, 50));
    const std::vector<hvtest::HvCall> moves = callsOf(calls, "spy", "mouseMoveEvent");
    ASSERT_FALSE(moves.empty());
    // Only the last move is checked, as the number of steps on the way is left open; it must be
    // the end point of the drag.
    EXPECT_EQ(moves.back().point, HvPoint(90, 50));
    EXPECT_EQ(callsOf(calls, "spy", "mouseButtonReleaseEvent").size(), 1u);

    // Two notches arrive as two wheel events, not as one with a larger step.
    driver.wheel(spy, -2);
    EXPECT_EQ(callsOf(calls, "spy", "wheelEvent").size(), 2u);

    // The click gives the line edit the focus that typing needs. The tab at the end of the typed
    // text must not end up in the field.
    driver.click(name);
    driver.type("Ab c\t");
    EXPECT_EQ(name->text(), "Ab c");

    // A character the keyboard lacks gets a key of its own.
    keyLog->setFocus(true);
    // Lets the change of focus finish before the next key is sent.
    driver.settle();
    driver.type("é");
    ASSERT_FALSE(keyLog->keys.empty());
    // 0xE9 is the Unicode code point of é, and it must arrive without modifiers.
    EXPECT_EQ(keyLog->keys.back(), std::make_pair(0xE9, 0));
    driver.chord("Ctrl+Shift+Z");
    ASSERT_FALSE(keyLog->keys.empty());
    // Presses of the modifier keys may be logged too; Z is pressed after them, so the last entry
    // is the one that carries both.
    EXPECT_EQ(keyLog->keys.back(),
              std::make_pair(int('Z'), int(Hv::ModifierControlLeft | Hv::ModifierShiftLeft)));
}

TEST_F(KitTest, WaitsEndWhenTheConditionHoldsOrTheDeadlinePasses)
{
    driver.show();
    EXPECT_TRUE(driver.settle());
    EXPECT_FALSE(driver.runUntil([] { return false; }, std::chrono::milliseconds(20)));
    int turns = 0;
    // The condition holds only on its third call, so this also shows that the wait stops at the
    // first success: a fourth call would give false.
    EXPECT_TRUE(driver.runUntil([&] { return ++turns == 3; }));
}

// The back buffer's picture of a widget and the screen's agree; a golden
// that differs gets the actual and the difference written beside it.
TEST_F(KitTest, PicturesMatchTheirGoldenWithinTheTolerance)
{
    driver.show();
    // The process id keeps test programs that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hvkit" + std::to_string(getpid()));
    HvScopedEnvironment output("HALVANE_TEST_OUTPUT_DIR", folder.c_str());
    const std::string golden = (folder / "goldens/ok.png").string();
    {
        // While this variable is set, the comparison writes the golden and reports a match. The
        // scope ends before the real comparisons, which would otherwise overwrite the file they
        // are to check.
        HvScopedEnvironment update("HALVANE_UPDATE_GOLDENS", "1");
        EXPECT_TRUE(hvtest::compareWithGolden(driver.picture(ok), golden).matched);
    }
    ASSERT_TRUE(std::filesystem::exists(golden));
    // With tolerance 0 both the back buffer and the screen must equal the stored picture exactly.
    HV_EXPECT_GOLDEN(driver.picture(ok), golden, 0);
    HV_EXPECT_GOLDEN(driver.screenPicture(ok), golden, 0);

    ok->setText("Cancel");
    ok->update();
    // The new text has to be painted before the picture is taken, or the old one would still
    // match.
    driver.settle();
    const hvtest::HvGoldenResult changed = hvtest::compareWithGolden(driver.picture(ok), golden, 8);
    EXPECT_FALSE(changed.matched);
    EXPECT_GT(changed.differingPixels, 0);
    // Both pictures go to the output folder and take their names from the golden file:
    // goldens/ok.png gives ok.actual.png and ok.diff.png.
    EXPECT_TRUE(std::filesystem::exists(folder / "ok.actual.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "ok.diff.png"));
    EXPECT_NE(changed.message.find(" pixels differ from " + golden + " by more than 8"),
              std::string::npos)
        << changed.message;

    // A golden that does not exist is a mismatch, and the message names the variable that creates
    // it.
    const hvtest::HvGoldenResult missing =
        hvtest::compareWithGolden(driver.picture(ok), (folder / "none.png").string());
    EXPECT_FALSE(missing.matched);
    EXPECT_NE(missing.message.find("HALVANE_UPDATE_GOLDENS=1"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(KitDisplay, NoXvfbOnThePathIsOneClearError)
{
    // With a PATH that leads nowhere Xvfb cannot be found, so the constructor below must throw and
    // FAIL is not reached.
    HvScopedEnvironment path("PATH", "/nonexistent");
    try {
        hvtest::HvFreshServer server;
        FAIL() << "a server started without Xvfb on the path";
    } catch (const HvTestError &error) {
        EXPECT_STREQ(error.what(), "no Xvfb on PATH to test on: install it (Debian: the xvfb "
                                   "package) or name a running server in HALVANE_TEST_DISPLAY");
    }
}

} // namespace
