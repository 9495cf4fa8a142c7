// The line edit and the clipboard, with real keys and clicks and xclip as
// the other program: copy, cut and paste on CLIPBOARD, the selection on
// PRIMARY and the middle button, the password mode that gives nothing
// away, and the byte mode that has no clipboard.

#include "HvClipboard.h"
#include "HvLineEdit.h"
#include "HvMain.h"
#include "HvWidget.h"

#include "support/HvDriver.h"
#include "support/HvTestDisplay.h"
#include "support/HvXclip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using hvtest::HvChildProcess;

namespace {

class LineEditClipboardTest : public hvtest::EditorClipboardTest<HvLineEdit>
{
protected:
    LineEditClipboardTest()
    {
        top->setSize(320, 80);
        edit->setEditingMode(HvLineEdit::StandardMode);
        edit->setPosition(HvPoint(10, 20));
        edit->setSize(300, 30);
    }

    HvLineEdit *const edit = editor;
};

} // namespace

TEST_F(LineEditClipboardTest, CopyCutAndPasteKeysUseTheClipboard)
{
    struct Case
    {
        const char *copy;
        const char *cut;
        const char *paste;
    };
    for (const Case &keys : {Case{"Ctrl+C", "Ctrl+X", "Ctrl+V"},
                             Case{"Ctrl+Insert", "Shift+Delete", "Shift+Insert"}}) {
        SCOPED_TRACE(keys.copy);
        edit->setText("hello wörld ✓");
        driver.chord("Ctrl+A");
        driver.chord(keys.copy);
        EXPECT_EQ(reads(HvClipboard::Clipboard), "hello wörld ✓");
        EXPECT_EQ(edit->text(), "hello wörld ✓");

        // A paste replaces the selection.
        std::unique_ptr<HvChildProcess> xclip = offers(HvClipboard::Clipboard, "pasted ✓");
        driver.chord("Ctrl+A");
        driver.chord(keys.paste);
        EXPECT_TRUE(textBecomes("pasted ✓")) << edit->text();
        EXPECT_EQ(edit->cursorIndex(), static_cast<int>(std::string("pasted ✓").size()));
        xclip->stop(SIGTERM);

        // A cut takes the selection away, onto the clipboard.
        driver.keyTap("Home");
        driver.chord("Shift+End");
        driver.chord(keys.cut);
        EXPECT_EQ(edit->text(), "");
        EXPECT_EQ(reads(HvClipboard::Clipboard), "pasted ✓");
    }
}

TEST_F(LineEditClipboardTest, SelectingOffersPrimaryAndTheMiddleButtonPastesItAtThePointer)
{
    edit->setText("one two three");
    driver.chord("Ctrl+A");
    EXPECT_EQ(reads(HvClipboard::Primary), "one two three");
    // The clipboard keeps what it had: selecting is no copy.
    EXPECT_FALSE(clipboard->ownsText(HvClipboard::Clipboard));
    driver.keyTap("End");
    driver.chord("Shift+Left");
    driver.chord("Ctrl+Shift+Left");
    EXPECT_EQ(reads(HvClipboard::Primary), "three");

    std::unique_ptr<HvChildProcess> xclip = offers(HvClipboard::Primary, "[middle] ");
    // At the very left of the field the cursor goes before the first
    // character, and the text selected last goes in there.
    driver.click(edit, HvPoint(1, 15), hvtest::HvDriver::Middle);
    EXPECT_TRUE(textBecomes("[middle] one two three")) << edit->text();
    EXPECT_FALSE(edit->isSelectionMode());
}

TEST_F(LineEditClipboardTest, APasswordFieldGivesNothingAwayButTakesAPaste)
{
    std::unique_ptr<HvChildProcess> onClipboard = offers(HvClipboard::Clipboard, "kept");
    std::unique_ptr<HvChildProcess> onPrimary = offers(HvClipboard::Primary, "kept too");
    edit->setPasswordMode(true);
    edit->setText("secret");
    driver.chord("Ctrl+A");
    driver.chord("Ctrl+C");
    driver.chord("Ctrl+X");
    driver.chord("Shift+Delete");
    EXPECT_EQ(edit->text(), "secret");
    EXPECT_EQ(reads(HvClipboard::Clipboard), "kept");
    EXPECT_EQ(reads(HvClipboard::Primary), "kept too");
    driver.chord("Ctrl+V");
    EXPECT_TRUE(textBecomes("kept")) << edit->text();
}

TEST_F(LineEditClipboardTest, TheByteModeHasNoClipboard)
{
    edit->setEditingMode(HvLineEdit::ByteMode);
    std::unique_ptr<HvChildProcess> onClipboard = offers(HvClipboard::Clipboard, "kept");
    std::unique_ptr<HvChildProcess> onPrimary = offers(HvClipboard::Primary, "kept too");
    edit->setText("abc");
    driver.chord("Ctrl+A");
    driver.chord("Ctrl+C");
    driver.chord("Ctrl+X");
    driver.click(edit, HvPoint(1, 15), hvtest::HvDriver::Middle);
    EXPECT_TRUE(driver.settle());
    EXPECT_EQ(reads(HvClipboard::Clipboard), "kept");
    EXPECT_EQ(reads(HvClipboard::Primary), "kept too");
    driver.chord("Ctrl+V");
    EXPECT_TRUE(driver.settle());
    EXPECT_EQ(edit->text().find("kept"), std::string::npos) << edit->text();
}
