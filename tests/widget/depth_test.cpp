// Trees far deeper than any form: a resize, painting, hit testing, an event
// handed up the whole chain, mapping to the window and deletion all run in
// loops, so they fit the stack and cost the same per widget at any depth.

#include "HvEvent.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"

#include "support/HvTestWindow.h"
#include "support/HvXTest.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <climits>

using hvtest::HvTestWindow;

namespace {

// One link of a chain: counts its paints and hands every press on.
class Link : public HvWidget
{
public:
    Link(HvWidget *parent, long *paints, long *presses)
        : HvWidget(parent)
        , m_paints(paints)
        , m_presses(presses)
    {}
    void paintEvent(HvPaintEvent *) override { ++*m_paints; }
    void mouseButtonPressEvent(HvMouseEvent *event) override
    {
        ++*m_presses;
        event->setAccepted(false);
    }

private:
    long *m_paints;
    long *m_presses;
};

} // namespace

TEST(DeepTree, ChainOfFifteenThousandResizesPaintsTakesInputAndDies)
{
    const long depth = 15000;
    HvTestWindow t(HvSize(200, 150));
    long paints = 0;
    long presses = 0;
    HvWidget *inner = t.top;
    for (long i = 0; i < depth; ++i) {
        inner = new Link(inner, &paints, &presses);
        inner->setSize(100, 100);
    }
    inner->setPosition(7, 9);
    ASSERT_TRUE(t.show());
    EXPECT_EQ(inner->mapToGlobal(HvPoint(1, 1)), HvPoint(8, 10));

    // One resize paints every widget once, not each subtree once per
    // ancestor.
    ASSERT_TRUE(t.runUntil([&] { return paints >= depth; }));
    paints = 0;
    XResizeWindow(t.display(), t.windowId(), 230, 160);
    XSync(t.display(), False);
    ASSERT_TRUE(t.runUntil([&] { return t.top->size() == HvSize(230, 160) && paints >= depth; }));
    for (int i = 0; i < 20; ++i)
        t.app.exec(false);
    EXPECT_EQ(paints, depth);

    // A press on the innermost widget reaches it and climbs the whole chain.
    t.movePointer(inner, HvPoint(5, 5));
    hvtest::clickButton(t.display(), 1);
    ASSERT_TRUE(t.runUntil([&] { return presses >= depth; }));
    EXPECT_EQ(presses, depth);

    delete *t.top->children().begin();
    EXPECT_TRUE(t.top->children().empty());
    t.app.exec(false);
}

// Positions whose sums leave the range of int are held at its ends.
TEST(DeepTree, GlobalPositionsAreHeldWithinInt)
{
    HvTestWindow t;
    HvWidget *outer = new HvWidget(t.top);
    HvWidget *middle = new HvWidget(outer);
    HvWidget *inner = new HvWidget(middle);
    outer->setPosition(INT_MAX - 5, INT_MIN + 5);
    middle->setPosition(INT_MAX - 5, INT_MIN + 5);
    inner->setSize(10, 10);
    EXPECT_EQ(inner->mapToGlobal(HvPoint(0, 0)), HvPoint(INT_MAX, INT_MIN));
    EXPECT_EQ(inner->mapFromGlobal(HvPoint(0, 0)), HvPoint(-INT_MAX, INT_MAX));
    ASSERT_TRUE(t.show());
    t.app.exec(false);
}
