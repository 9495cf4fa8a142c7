// Which widgets hear of their size: a widget whose class is one of the
// toolkit's own, with the default event hook and resize handler, has no one
// to tell, while any subclass gets every resize event and sees every paint
// pass it by, inside the window or not.

#include "HvButton.h"
#include "HvCheckBox.h"
#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvGroupBox.h"
#include "HvLabel.h"
#include "HvProgressBar.h"
#include "HvRadioButton.h"
#include "HvSlider.h"
#include "app/HvEventQueueImpl.h"
#include "support/HvWidgetTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Overrides the resize handler only.
class SizedLabel : public HvLabel
{
public:
    using HvLabel::HvLabel;
    void resizeEvent(HvResizeEvent *event) override { sizes.push_back(event->size()); }
    std::vector<HvSize> sizes;
};

// Overrides the event hook only.
class WatchedLabel : public HvLabel
{
public:
    using HvLabel::HvLabel;
    void event(HvEvent *event) override { types.push_back(event->type()); }
    std::vector<int> types;
};

class ResizeEventsTest : public hvtest::HvWidgetTest
{
protected:
    // How many resize events wait in the queue for `widget`.
    int waitingResizes(const HvWidget *widget)
    {
        int count = 0;
        for (const auto &posted :
             HvEventQueue::HvEventQueueImpl::get(top->eventQueue())->postedEvents)
            count += posted.receiver == widget && posted.event->type() == HvEvent::Resize;
        return count;
    }
};

} // namespace

TEST_F(ResizeEventsTest, OnlyWidgetsThatCanHearThemGetResizeEvents)
{
    window.app.exec(false);
    auto *sized = new SizedLabel(top, "sized");
    auto *watched = new WatchedLabel(top, "watched");
    const struct
    {
        const char *what;
        HvWidget *widget;
        int posted;
    } cases[] = {
        {"label", new HvLabel(top, "plain"), 0},
        {"button", new HvButton(top), 0},
        {"progress bar", new HvProgressBar(top), 0},
        {"check box", new HvCheckBox(top, "check"), 0},
        {"radio button", new HvRadioButton(top, "radio"), 0},
        {"slider", new HvSlider(top), 0},
        {"group box", new HvGroupBox(top, "group"), 0},
        {"widget", new HvWidget(top), 0},
        {"label with a resize handler", sized, 2},
        {"label with an event hook", watched, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.widget->setSize(40, 20);
        c.widget->setSize(50, 30);
        EXPECT_EQ(waitingResizes(c.widget), c.posted);
        EXPECT_EQ(c.widget->size(), HvSize(50, 30));
    }
    window.app.exec(false);
    EXPECT_EQ(sized->sizes, (std::vector<HvSize>{HvSize(40, 20), HvSize(50, 30)}));
    EXPECT_EQ(watched->types, (std::vector<int>{HvEvent::Resize, HvEvent::Resize}));
}

// Plain widgets outside the painted area are passed over; a subclass still
// sees the paint event go by, as it always did.
TEST_F(ResizeEventsTest, APaintPassingASubclassOutsideTheWindowStillReachesItsHook)
{
    auto *inside = new WatchedLabel(top, "inside");
    inside->setPosition(10, 10);
    inside->setSize(40, 20);
    auto *outside = new WatchedLabel(top, "outside");
    outside->setPosition(10, 5000);
    outside->setSize(40, 20);
    inside->show();
    outside->show();
    window.app.exec(false);
    inside->types.clear();
    outside->types.clear();
    paintNow(top);
    EXPECT_EQ(inside->types, std::vector<int>{HvEvent::Paint});
    EXPECT_EQ(outside->types, std::vector<int>{HvEvent::Paint});
}
