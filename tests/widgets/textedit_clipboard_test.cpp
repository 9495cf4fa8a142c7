// The text editor and the clipboard, with real keys and clicks and xclip as
// the other program: lines travel whole both ways, the selection is the
// primary selection, and a read-only editor copies but takes nothing.

#include "HvClipboard.h"
#include "HvMain.h"
#include "HvTextEdit.h"
#include "HvWidget.h"

#include "support/HvDriver.h"
#include "support/HvXclip.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>

using hvtest::HvChildProcess;

namespace {

class TextEditClipboardTest : public hvtest::EditorClipboardTest<HvTextEdit>
{
protected:
    TextEditClipboardTest()
    {
        top->setSize(320, 160);
        editor->setPosition(HvPoint(10, 10));
        editor->setSize(300, 140);
    }
};

} // namespace

TEST_F(TextEditClipboardTest, LinesTravelWholeBothWays)
{
    const std::string lines = "first line\nsecond ✓\n\nfourth";
    editor->setText(lines);
    driver.chord("Ctrl+A");
    EXPECT_EQ(reads(HvClipboard::Primary), lines);
    driver.chord("Ctrl+C");
    EXPECT_EQ(reads(HvClipboard::Clipboard), lines);

    std::unique_ptr<HvChildProcess> xclip = offers(HvClipboard::Clipboard, "one\ntwo\n");
    driver.chord("Ctrl+A");
    driver.chord("Shift+Insert");
    EXPECT_TRUE(textBecomes("one\ntwo\n")) << editor->text();
    xclip->stop(SIGTERM);

    driver.chord("Ctrl+A");
    driver.chord("Ctrl+X");
    EXPECT_EQ(editor->text(), "");
    EXPECT_EQ(reads(HvClipboard::Clipboard), "one\ntwo\n");

    // The middle button pastes the text selected last where it points.
    std::unique_ptr<HvChildProcess> primary = offers(HvClipboard::Primary, "from the middle");
    driver.click(editor, HvPoint(5, 5), hvtest::HvDriver::Middle);
    EXPECT_TRUE(textBecomes("from the middle")) << editor->text();
}

TEST_F(TextEditClipboardTest, AReadOnlyEditorCopiesButTakesNothing)
{
    std::unique_ptr<HvChildProcess> xclip = offers(HvClipboard::Clipboard, "offered");
    editor->setText("read only\ntext");
    editor->setReadOnly(true);
    driver.chord("Ctrl+A");
    driver.chord("Ctrl+V");
    driver.chord("Shift+Delete");
    driver.click(editor, HvPoint(5, 5), hvtest::HvDriver::Middle);
    EXPECT_TRUE(driver.settle());
    EXPECT_EQ(editor->text(), "read only\ntext");
    EXPECT_EQ(reads(HvClipboard::Clipboard), "offered");
    driver.chord("Ctrl+A");
    driver.chord("Ctrl+Insert");
    EXPECT_EQ(reads(HvClipboard::Clipboard), "read only\ntext");
}
