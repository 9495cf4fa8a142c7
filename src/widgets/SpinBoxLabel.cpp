#include "SpinBoxLabel.h"

#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvSpinBox.h"

#include <memory>

SpinBoxLabel::SpinBoxLabel(HvWidget *parent, const std::string &text)
    : HvLabel(parent, text)
{}

// A double click arrives here too, through the default double-click
// handler, and is reported a second time.
void SpinBoxLabel::mouseButtonPressEvent(HvMouseEvent *event)
{
    if (event->button() != HvMouseEvent::ButtonLeft)
        return;
    if (auto *spinBox = dynamic_cast<HvSpinBox *>(parentWidget()))
        spinBox->valueAreaClicked();
    event->setAccepted(true);
}

// The spin box steps on the copy when the queue delivers it, in a later
// turn; the queue owns the copy from here on.
void SpinBoxLabel::wheelEvent(HvWheelEvent *event)
{
    HvWidget *target = parentWidget();
    HvEventQueue *queue = eventQueue();
    if (!target || !queue)
        return;
    auto copy = std::make_unique<HvWheelEvent>(event->direction());
    copy->setType(event->type());
    copy->setTime(event->time());
    copy->setAccepted(event->isAccepted());
    queue->postEvent(target, std::move(copy));
}

// The label has the focus after a click on it; its keys are the spin box's.
void SpinBoxLabel::keyPressEvent(HvKeyEvent *event)
{
    event->setAccepted(false);
}
