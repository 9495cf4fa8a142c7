// The text editor and the clipboard, with real keys and clicks and xclip as
// the other program: copy, cut and paste across lines, the selection on
// PRIMARY and the middle button, and the read-only mode that copies only.

#include "HvClipboard.h"
#include "HvMain.h"
#include "HvTextEdit.h"
#include "HvWidget.h"

#include "support/HvDriver.h"
#include "support/HvTestDisplay.h"
#include "support/HvXclip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using hvtest::HvChildProcess;

namespace {

class TextEditClipboardTest : public testing::Test
{
protected:
    TextEditClipboardTest()
    {
        top->setSize(320, 140);
        edit->setPosition(HvPoint(10, 10));
        edit->setSize(300, 120);
    }

    void SetUp() override
    {
        driver.show();
        clipboard = HvClipboard::of(edit);
        ASSERT_NE(clipboard, nullptr);
        driver.click(edit);
    }

    std::string reads(HvClipboard::Mode mode)
    {
        return hvtest::xclipReads(*app.eventQueue(), mode, "UTF8_STRING");
    }
    std::unique_ptr<HvChildProcess> offers(HvClipboard::Mode mode, const std::string &text)
    {
        return hvtest::xclipOffers(*app.eventQueue(), driver.connection().display(), clipboard,
                                   mode, "UTF8_STRING", text);
    }
    bool textBecomes(const std::string &text)
    {
        return driver.runUntil([&] { return edit->text() == text; });
    }

    HvMain app;
    HvWidget *top = new HvWidget(app);
    HvTextEdit *edit = new HvTextEdit(top, "");
    hvtest::HvDriver driver{app};
    HvClipboard *clipboard = nullptr;
};

} // namespace

TEST_F(TextEditClipboardTest, CopyCutAndPasteWorkAcrossLines)
{
    edit->setText("first ✓\nsecond\nthird");
    driver.chord("Shift+Down");
    driver.chord("Shift+Down");
    driver.chord("Ctrl+C");
    EXPECT_EQ(reads(HvClipboard::Clipboard), "first ✓\nsecond\n");
    EXPECT_EQ(reads(HvClipboard::Primary), "first ✓\nsecond\n");

    driver.chord("Ctrl+X");
    EXPECT_EQ(edit->text(), "third");
    std::unique_ptr<HvChildProcess> xclip = offers(HvClipboard::Clipboard, "one\ntwo\n");
    driver.chord("Ctrl+V");
    EXPECT_TRUE(textBecomes("one\ntwo\nthird")) << edit->text();
    EXPECT_EQ(edit->cursorPosition(), 8u);
    driver.chord("Ctrl+Z");
    EXPECT_EQ(edit->text(), "third");
}

TEST_F(TextEditClipboardTest, TheMiddleButtonPastesTheSelectionAndReadOnlyOnlyCopies)
{
    std::unique_ptr<HvChildProcess> xclip = offers(HvClipboard::Primary, "[middle] ");
    edit->setText("alpha\nbeta");
    driver.click(edit, HvPoint(2, 6), hvtest::HvDriver::Middle);
    EXPECT_TRUE(textBecomes("[middle] alpha\nbeta")) << edit->text();
    xclip->stop(SIGTERM);

    std::unique_ptr<HvChildProcess> kept = offers(HvClipboard::Clipboard, "kept");
    edit->setReadOnly(true);
    driver.chord("Ctrl+A");
    driver.chord("Ctrl+X");
    driver.chord("Ctrl+V");
    EXPECT_TRUE(driver.settle());
    EXPECT_EQ(edit->text(), "[middle] alpha\nbeta");
    EXPECT_EQ(reads(HvClipboard::Clipboard), "kept");
    driver.chord("Ctrl+C");
    EXPECT_EQ(reads(HvClipboard::Clipboard), "[middle] alpha\nbeta");
}
