// The widget's dispatcher and paint procedure.

#include "widget/HvWidgetImpl.h"

#include "HvEvent.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "HvRect.h"
#include "HvSystemWindow.h"

namespace {

// No event class has this number: applications make such events for
// topWidgetEvent.
const int topWidgetEventType = 18;

// The input bit that an event type needs; 0 for the types that always pass.
int requiredInput(int type)
{
    switch (type) {
    case HvEvent::Close:
        return Hv::CloseInput;
    case HvEvent::KeyPressed:
    case HvEvent::KeyReleased:
        return Hv::KeyboardInput;
    case HvEvent::MouseMove:
    case HvEvent::MouseButtonPress:
    case HvEvent::MouseButtonRelease:
    case HvEvent::MouseDoubleClick:
    case HvEvent::Wheel:
    case topWidgetEventType:
        return Hv::MouseInput;
    default:
        return 0;
    }
}

// Calls the handler with the event as the class its type names. An event
// whose class does not match its type (one retyped with setType) reaches no
// handler rather than the wrong one.
template <typename Event, typename Target>
void call(Target *target, void (Target::*handler)(Event *), HvEvent *event)
{
    if (auto *typed = dynamic_cast<Event *>(event))
        (target->*handler)(typed);
}

} // namespace

void HvWidget::HvWidgetImpl::event(HvEvent *event)
{
    HvObjectImpl::event(event);
    const int type = event->type();
    const int input = requiredInput(type);
    if (input == 0 || accepts(input)) {
        switch (type) {
        case HvEvent::Close:
            call(this, &HvWidgetImpl::dispatchClose, event);
            break;
        case HvEvent::KeyPressed:
        case HvEvent::KeyReleased:
            call(this, &HvWidgetImpl::dispatchKey, event);
            break;
        case HvEvent::MouseMove:
            call(widget(), &HvWidget::mouseMoveEvent, event);
            break;
        case HvEvent::MouseButtonPress:
            call(this, &HvWidgetImpl::dispatchPress, event);
            break;
        case HvEvent::MouseButtonRelease:
            call(widget(), &HvWidget::mouseButtonReleaseEvent, event);
            break;
        case HvEvent::MouseDoubleClick:
            call(this, &HvWidgetImpl::dispatchDoubleClick, event);
            break;
        case HvEvent::Wheel:
            call(widget(), &HvWidget::wheelEvent, event);
            break;
        case HvEvent::Resize:
            call(this, &HvWidgetImpl::dispatchResize, event);
            break;
        case HvEvent::Paint:
            call(this, &HvWidgetImpl::paint, event);
            break;
        case HvEvent::Show:
            call(widget(), &HvWidget::showEvent, event);
            break;
        case HvEvent::Hide:
            call(widget(), &HvWidget::hideEvent, event);
            break;
        case HvEvent::DeleteChild:
            call(this, &HvWidgetImpl::dispatchDeleteChild, event);
            break;
        case HvEvent::FocusedIn:
        case HvEvent::FocusedOut:
            call(widget(), &HvWidget::focusEvent, event);
            break;
        case HvEvent::Hover:
            call(widget(), &HvWidget::hoverEvent, event);
            break;
        case topWidgetEventType:
            widget()->topWidgetEvent(event);
            break;
        default:
            break;
        }
    }
    // A paint has already covered the whole subtree; handing it up would
    // paint the parent, and with it this widget again, without end.
    if (event->isAccepted() || type == HvEvent::Paint)
        return;
    if (HvWidgetImpl *parentImpl = parentWidget())
        parentImpl->event(event);
}

void HvWidget::HvWidgetImpl::dispatchClose(HvCloseEvent *event)
{
    widget()->closeEvent(event);
    if (isTopLevel && systemWindow)
        systemWindow->setClosed(true);
}

void HvWidget::HvWidgetImpl::dispatchKey(HvKeyEvent *event)
{
    if (event->isShortcut())
        widget()->shortcutEvent(event);
    else if (event->type() == HvEvent::KeyPressed)
        widget()->keyPressEvent(event);
    else
        widget()->keyReleaseEvent(event);
}

// Every press focuses the widget, wheel notches included; a notch is also
// handed to the wheel handler as a wheel event of its own.
void HvWidget::HvWidgetImpl::dispatchPress(HvMouseEvent *event)
{
    takeFocus();
    widget()->mouseButtonPressEvent(event);
    const HvMouseEvent::ButtonType button = event->button();
    if (button == HvMouseEvent::ButtonWheelUp || button == HvMouseEvent::ButtonWheelDown) {
        HvWheelEvent wheel(button == HvMouseEvent::ButtonWheelUp ? HvWheelEvent::WheelUp
                                                                 : HvWheelEvent::WheelDown);
        widget()->wheelEvent(&wheel);
    }
}

void HvWidget::HvWidgetImpl::dispatchDoubleClick(HvMouseEvent *event)
{
    takeFocus();
    widget()->mouseDoubleClickEvent(event);
}

void HvWidget::HvWidgetImpl::takeFocus()
{
    if (systemWindow)
        systemWindow->setFocus(widget(), true);
}

// A top-level widget takes the window's size: resize events from the window
// carry none.
void HvWidget::HvWidgetImpl::dispatchResize(HvResizeEvent *event)
{
    if (isTopLevel && systemWindow)
        size = systemWindow->size();
    widget()->resizeEvent(event);
}

// Only a child that is still this widget's child is deleted: a child closed
// twice in one turn has two of these events waiting, and the second must
// not delete it again. The pointers are compared, never followed.
void HvWidget::HvWidgetImpl::dispatchDeleteChild(HvDeleteChild *event)
{
    HvWidget *doomed = event->child();
    for (HvObjectImpl *node = children.first; node; node = node->nextSibling) {
        HvWidgetImpl *child = asWidget(node);
        if (child && child->widget() == doomed) {
            delete doomed;
            return;
        }
    }
}

// Background, border, the widget's own paintEvent, then each visible child
// in the order of the children, each subtree complete before the next
// sibling; a later sibling draws over an earlier one. Nothing clips. All
// painters of the back buffer share one context, so the translation set here
// places the paintEvent's drawing in the widget's own coordinates.
void HvWidget::HvWidgetImpl::paint(HvPaintEvent *event)
{
    if (!visible)
        return;
    HvPainter painter(widget());
    const HvPoint origin = widget()->mapToGlobal(HvPoint(0, 0));
    const HvRect area(0, 0, size.width(), size.height());
    painter.translate(origin);
    painter.fillRect(area, background);
    if (borderWidth > 0) {
        const HvPen pen = painter.pen();
        painter.setPen(HvPen(pen.style(), borderWidth, details().borderColor));
        painter.drawRect(area);
        painter.setPen(pen);
    }
    widget()->paintEvent(event);
    painter.translate(-origin);
    // The border's stroke reaches past the rectangle by about half its
    // width: the noted area takes all of it in.
    const int reach = borderWidth > 0 ? borderWidth : 0;
    if (systemWindow)
        systemWindow->markPainted(HvRect(origin.x() - reach, origin.y() - reach,
                                         size.width() + 2 * reach, size.height() + 2 * reach));
    for (HvObjectImpl *node = children.first; node; node = node->nextSibling) {
        HvWidgetImpl *child = asWidget(node);
        if (child && child->visible)
            child->event(event);
    }
}
