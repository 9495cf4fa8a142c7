// The blocking loop sleeps between turns until work is due, and a painting
// turn puts its frame on the screen itself.

#include "HvImage.h"
#include "HvMain.h"
#include "HvNativeWindowHandle.h"
#include "HvPainter.h"
#include "HvRect.h"
#include "HvSystemWindow.h"
#include "HvTimer.h"
#include "HvWidget.h"

#include "support/HvSpyWidget.h"
#include "support/HvTestWindow.h"
#include "support/HvWatchdog.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <sys/resource.h>
#include <vector>

using hvtest::callsOf;
using hvtest::HvSpyWidget;
using hvtest::HvTestWindow;
using hvtest::rgbOf;

namespace {

using Clock = std::chrono::system_clock;

// The times this process gave up the processor of its own accord: a loop
// that polls gives it up on every turn, one that sleeps only when it wakes.
long voluntarySwitches()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
}

// Waits until the server has handled every request of the application's
// own connection: what the turn sent is on the screen then.
void syncApplication(HvTestWindow &t)
{
    XSync(t.app.nativeWindowHandle()->display, False);
}

} // namespace

// Five periods of 40 ms take at least 200 ms; a loop that turned every
// millisecond would give up the processor some 200 times meanwhile.
TEST(Loop, BetweenTimerDeadlinesTheLoopSleeps)
{
    HvTestWindow t;
    ASSERT_TRUE(t.show());
    hvtest::HvWatchdog watchdog(t.top);
    const uint64_t interval = 40;
    auto *timer = new HvTimer(t.top, interval);
    std::vector<Clock::time_point> fires;
    timer->hv__add_observer_timeout(nullptr, [&] {
        fires.push_back(Clock::now());
        if (fires.size() == 5)
            t.window()->setClosed(true);
    });
    const long switchesBefore = voluntarySwitches();
    const Clock::time_point started = Clock::now();
    timer->start();
    EXPECT_EQ(t.app.exec(true), 0);
    const long switches = voluntarySwitches() - switchesBefore;

    EXPECT_FALSE(watchdog.fired());
    ASSERT_EQ(fires.size(), 5u);
    // Whole milliseconds: more than the interval lies between the start of
    // a period and its timeout.
    EXPECT_GT(fires[0] - started, std::chrono::milliseconds(interval));
    for (size_t i = 1; i < fires.size(); ++i)
        EXPECT_GT(fires[i] - fires[i - 1], std::chrono::milliseconds(interval)) << i;
    EXPECT_LT(switches, 50);
}

// A paint posted while paints are delivered waits for the next turn; the
// loop must run that turn at once, with nothing else to wake it.
TEST(Loop, EventsPostedDuringATurnAreDeliveredWithoutSleeping)
{
    HvTestWindow t;
    HvSpyWidget *chain = t.addSpy(t.top, "chain", HvRect(10, 10, 40, 40));
    ASSERT_TRUE(t.show());
    hvtest::HvWatchdog watchdog(t.top);
    int paints = 0;
    chain->paint = [&](HvPainter &) {
        if (++paints < 50)
            chain->update();
        else
            t.window()->setClosed(true);
    };
    chain->update();
    EXPECT_EQ(t.app.exec(true), 0);
    EXPECT_FALSE(watchdog.fired());
    EXPECT_EQ(paints, 50);
}

TEST(Loop, TheTurnThatPaintsPutsTheFrameOnTheScreen)
{
    HvTestWindow t;
    HvSpyWidget *box = t.addSpy(t.top, "box", HvRect(20, 20, 50, 40));
    box->setBackgroundColor(10, 200, 30);
    ASSERT_TRUE(t.show());
    ASSERT_TRUE(t.waitForRgb(HvPoint(40, 40), rgbOf(HvColor(10, 200, 30))));

    box->setBackgroundColor(200, 10, 90);
    box->update();
    t.app.exec(false);
    syncApplication(t);
    EXPECT_EQ(t.screenRgb(HvPoint(40, 40)), rgbOf(HvColor(200, 10, 90)));
    EXPECT_EQ(t.screenRgb(HvPoint(20, 20)), rgbOf(HvColor(200, 10, 90)));
    EXPECT_EQ(t.screenRgb(HvPoint(69, 59)), rgbOf(HvColor(200, 10, 90)));
}

// Only what was painted is copied; the rest of the back buffer reaches the
// screen when the server exposes the window.
TEST(Loop, APaintingTurnCopiesThePaintedAreaAndAnExposeTheWholeBackBuffer)
{
    HvTestWindow t;
    HvSpyWidget *left = t.addSpy(t.top, "left", HvRect(10, 10, 30, 30));
    HvSpyWidget *right = t.addSpy(t.top, "right", HvRect(100, 10, 30, 30));
    HvSpyWidget *far = t.addSpy(t.top, "far", HvRect(150, 100, 30, 30));
    for (HvWidget *w : {left, right, far})
        w->setBackgroundColor(0, 0, 255);
    ASSERT_TRUE(t.show());
    ASSERT_TRUE(t.waitForRgb(HvPoint(160, 110), rgbOf(HvColor(0, 0, 255))));

    // Drawn into the back buffer behind the widgets' backs: not painted, so
    // not copied.
    {
        HvPainter painter(t.window()->backBuffer());
        painter.fillRect(HvRect(150, 100, 30, 30), HvColor(255, 255, 0));
    }
    left->setBackgroundColor(0, 255, 0);
    right->setBackgroundColor(255, 0, 0);
    left->update();
    right->update();
    t.app.exec(false);
    syncApplication(t);
    EXPECT_EQ(t.screenRgb(HvPoint(20, 20)), rgbOf(HvColor(0, 255, 0)));
    EXPECT_EQ(t.screenRgb(HvPoint(110, 20)), rgbOf(HvColor(255, 0, 0)));
    EXPECT_EQ(t.screenRgb(HvPoint(160, 110)), rgbOf(HvColor(0, 0, 255)));

    t.window()->update();
    EXPECT_TRUE(t.waitForRgb(HvPoint(160, 110), rgbOf(HvColor(255, 255, 0))));
    EXPECT_EQ(t.screenRgb(HvPoint(20, 20)), rgbOf(HvColor(0, 255, 0)));
}
