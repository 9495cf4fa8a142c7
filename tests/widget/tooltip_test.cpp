// Tooltips with the real pointer: shown after 600 ms of rest, kept while the
// pointer moves on the widget, gone on leave, press and key, placed inside
// the window, and gone with the widget that owned it.

#include "HvRect.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"
#include "widget/HvToolTip.h"

#include "support/HvSpyWidget.h"
#include "support/HvTestWindow.h"
#include "support/HvXTest.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using hvtest::HvSpyWidget;
using hvtest::HvTestWindow;

namespace {

using Clock = std::chrono::steady_clock;

// The tip on show, or null.
HvToolTip *shownTip(HvTestWindow &t)
{
    for (HvWidget *popup : t.window()->popupWidgets()) {
        auto *tip = dynamic_cast<HvToolTip *>(popup);
        if (tip && tip->isVisible())
            return tip;
    }
    return nullptr;
}

} // namespace

TEST(ToolTip, ShowsAfterRestAndGoesOnLeavePressAndKey)
{
    HvTestWindow t;
    HvSpyWidget *tipped = t.addSpy(t.top, "tipped", HvRect(20, 20, 80, 40));
    HvSpyWidget *plain = t.addSpy(t.top, "plain", HvRect(120, 20, 60, 40));
    tipped->setToolTip("Saves the file");
    ASSERT_TRUE(t.show());

    struct Case
    {
        const char *what;
        std::function<void()> end;
    };
    const std::vector<Case> cases = {
        {"the pointer leaves for a widget without a tip",
         [&] { t.movePointer(plain, HvPoint(10, 10)); }},
        {"a press", [&] { hvtest::clickButton(t.display(), 1); }},
        {"a key", [&] { hvtest::tapKey(t.display(), XK_a); }},
        {"the pointer leaves the window", [&] { t.parkPointer(); }},
    };
    for (const Case &step : cases) {
        SCOPED_TRACE(step.what);
        t.movePointer(plain, HvPoint(5, 5));
        t.runUntil([&] { return !shownTip(t); });
        const auto rested = Clock::now();
        t.movePointer(tipped, HvPoint(10, 10));
        ASSERT_TRUE(t.runUntil([&] { return shownTip(t) != nullptr; }));
        EXPECT_GE(Clock::now() - rested, std::chrono::milliseconds(600));
        EXPECT_EQ(shownTip(t)->text(), "Saves the file");
        // Below and right of the pointer, clear of it.
        EXPECT_GT(shownTip(t)->x(), 30);
        EXPECT_GT(shownTip(t)->y(), 30);
        // Moving on the widget keeps it.
        t.movePointer(tipped, HvPoint(14, 12));
        for (int turn = 0; turn < 5; ++turn)
            t.app.exec(false);
        ASSERT_NE(shownTip(t), nullptr);
        step.end();
        EXPECT_TRUE(t.runUntil([&] { return shownTip(t) == nullptr; }));
    }
}

TEST(ToolTip, StaysInsideTheWindowAndGoesWithItsWidget)
{
    HvTestWindow t;
    HvSpyWidget *corner = t.addSpy(t.top, "corner", HvRect(150, 120, 50, 30));
    corner->setToolTip("A tip far too long to fit beside the corner");
    ASSERT_TRUE(t.show());
    t.movePointer(corner, HvPoint(45, 25));
    ASSERT_TRUE(t.runUntil([&] { return shownTip(t) != nullptr; }));
    HvToolTip *tip = shownTip(t);
    EXPECT_GE(tip->x(), 0);
    EXPECT_LE(tip->x() + tip->width(), t.top->width());
    EXPECT_LE(tip->y() + tip->height(), t.top->height());
    // Above the pointer, since below there is no room.
    EXPECT_LT(tip->y(), 145);

    delete corner;
    EXPECT_TRUE(t.runUntil([&] { return shownTip(t) == nullptr; }));
}
