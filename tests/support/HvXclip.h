#ifndef HVXCLIP_H
#define HVXCLIP_H

#include "HvClipboard.h"
#include "HvMain.h"
#include "HvWidget.h"
#include "support/HvChildProcess.h"
#include "support/HvDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class HvEventQueue;
struct _XDisplay;

namespace hvtest {

// xclip, the second client of the clipboard tests, run on the test server
// while the application's loop turns, so that the application can answer it.

// Turns the loop until the program has ended; its exit status, or -1 after
// 30 seconds.
int runUntilExit(HvEventQueue &queue, HvChildProcess &program);
// Runs xclip -o for `target` of the mode's selection and returns what it
// wrote; a test failure when it does not end with 0.
std::string xclipReads(HvEventQueue &queue, HvClipboard::Mode mode, const std::string &target);
// Starts xclip offering `bytes` as `target` on the mode's selection and
// turns the loop until xclip owns it, as `observer` (a connection of the
// test) sees, and `clipboard` has heard that its own text there is gone.
std::unique_ptr<HvChildProcess> xclipOffers(HvEventQueue &queue, _XDisplay *observer,
                                            HvClipboard *clipboard, HvClipboard::Mode mode,
                                            const std::string &target, const std::string &bytes);

// The fixture of an editing widget's clipboard tests: the widget in a shown
// window, clicked, with its application's clipboard; the derived fixture
// sizes and sets it up in its constructor.
template <typename Editor>
class EditorClipboardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        driver.show();
        clipboard = HvClipboard::of(editor);
        ASSERT_NE(clipboard, nullptr);
        driver.click(editor);
    }

    std::string reads(HvClipboard::Mode mode)
    {
        return xclipReads(*app.eventQueue(), mode, "UTF8_STRING");
    }
    std::unique_ptr<HvChildProcess> offers(HvClipboard::Mode mode, const std::string &text)
    {
        return xclipOffers(*app.eventQueue(), driver.connection().display(), clipboard, mode,
                           "UTF8_STRING", text);
    }
    bool textBecomes(const std::string &text)
    {
        return driver.runUntil([&] { return editor->text() == text; });
    }

    HvMain app;
    HvWidget *top = new HvWidget(app);
    Editor *editor = new Editor(top, "");
    HvDriver driver{app};
    HvClipboard *clipboard = nullptr;
};

} // namespace hvtest

#endif
