// The reference widget, tested the way every widget's test file is laid
// out: state first (no turns of the loop), then painting into the back
// buffer, then real input.

#include "Hv.h"
#include "support/HvSpyWidget.h"
#include "support/HvSwatch.h"
#include "support/HvWidgetTest.h"
#include "support/HvXTest.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

using hvtest::Records;
using hvtest::rgbOf;

namespace {

const HvColor teal(0, 128, 128);
const HvColor amber(255, 191, 0);

class SwatchTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        swatch = new HvSwatch(top, teal);
        swatch->setName("swatch");
        swatch->setPosition(20, 30);
        swatch->setSize(40, 30);
        swatch->setTextColor(amber);
        swatch->show();
        spy.watch<HvSwatch::hv__observer_fillChanged>(swatch, "fillChanged");
        spy.watch<HvSwatch::hv__observer_pressed>(swatch, "pressed");
    }

    HvSwatch *swatch = nullptr;
};

TEST_F(SwatchTest, SetterEmitsOnlyForAChangeAndAfterStoring)
{
    HvColor seen;
    hvBind<HvSwatch::hv__observer_fillChanged>(swatch, &spy,
                                               [&](const HvColor &) { seen = swatch->fill(); });
    swatch->setFill(amber);
    swatch->setFill(amber);
    EXPECT_EQ(spy.take(), (Records{"fillChanged(rgba(255,191,0,255))"}));
    EXPECT_EQ(seen, amber);
}

TEST_F(SwatchTest, FrameWidthIsLimited)
{
    const struct
    {
        int asked;
        int stored;
    } cases[] = {{-3, 0}, {0, 0}, {5, 5}, {16, 16}, {17, 16}};
    for (const auto &c : cases) {
        swatch->setFrameWidth(c.asked);
        EXPECT_EQ(swatch->frameWidth(), c.stored) << "asked " << c.asked;
    }
}

TEST_F(SwatchTest, PaintsTheFrameInTheTextColourAroundThePatch)
{
    swatch->setFrameWidth(3);
    paintNow(swatch);
    EXPECT_EQ(bufferRgb(swatch, HvPoint(0, 0)), rgbOf(amber));
    EXPECT_EQ(bufferRgb(swatch, HvPoint(2, 15)), rgbOf(amber));
    EXPECT_EQ(bufferRgb(swatch, HvPoint(3, 3)), rgbOf(teal));
    EXPECT_EQ(bufferRgb(swatch, HvPoint(36, 26)), rgbOf(teal));
    EXPECT_EQ(bufferRgb(swatch, HvPoint(37, 27)), rgbOf(amber));
}

TEST_F(SwatchTest, AFrameWiderThanThePatchLeavesNoPatch)
{
    swatch->setFrameWidth(16);
    paintNow(swatch);
    EXPECT_EQ(bufferRgb(swatch, HvPoint(20, 15)), rgbOf(amber));
}

TEST_F(SwatchTest, ChangingTheFillRepaintsWithinATurn)
{
    swatch->setFill(amber);
    EXPECT_TRUE(waitForBufferRgb(swatch, HvPoint(20, 15), rgbOf(amber)));
    EXPECT_TRUE(window.waitForRgb(swatch->mapToGlobal(HvPoint(20, 15)), rgbOf(amber)));
}

TEST_F(SwatchTest, RealClicksReportTheirButton)
{
    window.click(swatch, HvPoint(10, 10), 1);
    window.click(swatch, HvPoint(10, 10), 3);
    EXPECT_TRUE(window.runUntil([&] { return spy.records().size() == 2; }));
    EXPECT_EQ(spy.take(), (Records{"pressed(1)", "pressed(3)"}));
}

// Keys reach the focus widget only. Space arrives as the key ' '; a key the
// swatch leaves unaccepted reaches its parent.
TEST_F(SwatchTest, SpacePressesAndOtherKeysGoOnToTheParent)
{
    auto *sibling = new HvSwatch(top, amber);
    sibling->setPosition(100, 30);
    sibling->setSize(20, 20);
    sibling->show();
    spy.watch<HvSwatch::hv__observer_pressed>(sibling, "sibling pressed");
    swatch->setFocus(true);
    ASSERT_TRUE(window.settle());
    hvtest::tapKey(window.display(), XK_space);
    hvtest::tapKey(window.display(), XK_x);
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(spy.take(), Records{"pressed(0)"});
    EXPECT_EQ(hvtest::callsOf(window.calls, "top", "keyPressEvent").size(), 1u);
    EXPECT_EQ(hvtest::callsOf(window.calls, "top", "keyPressEvent")[0].key, 'x');
}

// A check that nothing happened waits for settle(): the input has reached
// the server and the toolkit, and the turns it caused have run. The second
// click shows that the wait covers a click's whole way.
TEST_F(SwatchTest, ClicksWithMouseInputDisabledReachNothing)
{
    swatch->disableInput(Hv::MouseInput);
    window.click(swatch, HvPoint(10, 10));
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(spy.take(), Records{});
    swatch->enableInput(Hv::MouseInput);
    window.click(swatch, HvPoint(10, 10));
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(spy.take(), Records{"pressed(1)"});
}

} // namespace
