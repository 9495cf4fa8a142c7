// The widget's dispatcher and paint procedure.

#include "widget/HvWidgetImpl.h"

#include "HvEvent.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "HvRect.h"
#include "HvSystemWindow.h"
#include "widget/HvStyle.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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

// Painting runs on the loop thread and goes down the tree by recursion: the
// count says whether the widget being painted is painted by its parent.
thread_local int paintNesting = 0;

} // namespace

// Any handler, and the object's own event hook before them, may delete the
// widget: its implementation is then gone too, and the event ends there.
void HvWidget::HvWidgetImpl::event(HvEvent *event)
{
    const HvGuard<HvWidget> alive(widget());
    HvObjectImpl::event(event);
    if (!alive)
        return;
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
    if (!alive || event->isAccepted() || type == HvEvent::Paint)
        return;
    if (HvWidgetImpl *parentImpl = parentWidget())
        parentImpl->event(event);
    else
        moveFocusByTab(event);
}

// The window routes Tab presses unaccepted; one that no widget up the chain
// accepted moves the focus, Shift+Tab backwards.
void HvWidget::HvWidgetImpl::moveFocusByTab(HvEvent *event)
{
    auto *key = dynamic_cast<HvKeyEvent *>(event);
    if (!key || key->type() != HvEvent::KeyPressed || key->key() != Hv::KeyTab ||
        key->isShortcut() || !systemWindow)
        return;
    const bool shift = (key->modifiers() & (Hv::ModifierShiftLeft | Hv::ModifierShiftRight)) != 0;
    systemWindow->moveFocus(!shift);
    key->setAccepted(true);
}

void HvWidget::HvWidgetImpl::dispatchClose(HvCloseEvent *event)
{
    const HvGuard<HvWidget> alive(widget());
    widget()->closeEvent(event);
    if (alive && isTopLevel && systemWindow)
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
    const HvMouseEvent::ButtonType button = event->button();
    const bool wheel =
        button == HvMouseEvent::ButtonWheelUp || button == HvMouseEvent::ButtonWheelDown;
    const HvGuard<HvWidget> alive(widget());
    takeFocus(wheel);
    widget()->mouseButtonPressEvent(event);
    if (alive && wheel) {
        HvWheelEvent wheel(button == HvMouseEvent::ButtonWheelUp ? HvWheelEvent::WheelUp
                                                                 : HvWheelEvent::WheelDown);
        widget()->wheelEvent(&wheel);
        // A notch the widget did not take goes up, as any event does.
        if (!wheel.isAccepted()) {
            if (HvWidgetImpl *up = parentWidget())
                up->event(&wheel);
        }
    }
    if (button == HvMouseEvent::ButtonRight)
        widget()->contextMenuRequested(event->point());
}

void HvWidget::HvWidgetImpl::dispatchDoubleClick(HvMouseEvent *event)
{
    takeFocus(false);
    widget()->mouseDoubleClickEvent(event);
}

// A press shows that the mouse is in use: the focus ring goes. A widget
// whose policy has no click bit keeps the focus where it was.
void HvWidget::HvWidgetImpl::takeFocus(bool wheel)
{
    if (!systemWindow)
        return;
    if (!wheel)
        systemWindow->setFocusVisible(false);
    if ((focusPolicy & Hv::ClickFocus) != 0)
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

// The widget's rectangle in window coordinates, cut at the rectangles of
// all its ancestors inside their borders and frames, and where its own
// origin lies. One walk down from the
// top; sums are 64-bit and held within int.
HvRect HvWidget::HvWidgetImpl::paintArea(HvPoint &origin) const
{
    std::vector<const HvWidgetImpl *> chain;
    for (const HvWidgetImpl *node = this; node; node = node->parentWidget())
        chain.push_back(node);
    int64_t x = 0;
    int64_t y = 0;
    int64_t left = INT32_MIN;
    int64_t top = INT32_MIN;
    int64_t right = INT32_MAX;
    int64_t bottom = INT32_MAX;
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        const HvWidgetImpl *node = *at;
        // A top-level widget is at the window's origin wherever its window is.
        if (!(node == chain.back() && node->isTopLevel)) {
            x += node->position.x();
            y += node->position.y();
        }
        // An ancestor's border and frame are its own: its children are cut
        // inside them.
        const int64_t inset = node == this ? 0 : std::max({node->borderWidth, node->frameWidth, 0});
        left = std::max(left, x + inset);
        top = std::max(top, y + inset);
        right = std::min(right, x + node->size.width() - inset);
        bottom = std::min(bottom, y + node->size.height() - inset);
    }
    auto held = [](int64_t value) {
        return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    };
    origin = HvPoint(held(x), held(y));
    if (right <= left || bottom <= top)
        return HvRect();
    return HvRect(held(left), held(top), held(right - left), held(bottom - top));
}

// Background, the widget's own paintEvent and its border, all cut at the
// widget's rectangle within its ancestors', so that no widget paints over a
// neighbour; then each visible child in the order of the children, each
// subtree complete before the next sibling; a later sibling draws over an
// earlier one. The border comes after the content, inside the rectangle, so
// that it shows its whole width on every side. All painters of the back
// buffer share one context, so the translation set here places the
// paintEvent's drawing in the widget's own coordinates.
//
// The painter draws on the back buffer rather than on the widget: a nested
// turn in the paintEvent may delete the widget, and its clip and translation
// must still come off the shared context.
void HvWidget::HvWidgetImpl::paint(HvPaintEvent *event)
{
    if (!visible)
        return;
    HvPoint origin;
    const HvRect area = paintArea(origin);
    // Wholly outside its ancestors (scrolled out of a viewport, or beyond
    // the window): nothing of it or of its children can show.
    if (area.width() <= 0 || area.height() <= 0)
        return;
    const HvRect inside(area.left() - origin.x(), area.top() - origin.y(), area.width(),
                        area.height());
    const HvRect whole(0, 0, size.width(), size.height());
    HvPainter painter(systemWindow ? systemWindow->backBuffer() : nullptr);
    painter.resetClip();
    painter.translate(origin);
    painter.setClipRect(inside);
    painter.fillRect(whole, widget()->background());
    const HvGuard<HvWidget> alive(widget());
    widget()->paintEvent(event);
    // The handler may have set a clip of its own, or let go of this one.
    painter.resetClip();
    if (!alive) {
        painter.translate(-origin);
        return;
    }
    if (borderWidth > 0) {
        painter.setClipRect(inside);
        painter.fillRoundedFrame(whole, 0.0, borderWidth, details().borderColor);
        painter.resetClip();
    }
    painter.translate(-origin);
    if (systemWindow)
        systemWindow->markPainted(area);
    ++paintNesting;
    for (HvObjectImpl *node = children.first; node;) {
        HvWidgetImpl *child = asWidget(node);
        if (!child || !child->visible) {
            node = node->nextSibling;
            continue;
        }
        // A child's paint may delete this widget, the child or its siblings.
        const HvGuard<HvWidget> childAlive(child->widget());
        child->event(event);
        if (!alive || !childAlive) {
            --paintNesting;
            return;
        }
        node = node->nextSibling;
    }
    --paintNesting;
    paintFocusRing();
}

// The ring goes over the focus widget's children, so it is drawn when the
// focus widget has painted them; a descendant that repaints on its own
// draws it again over itself, since it has just painted over part of it.
void HvWidget::HvWidgetImpl::paintFocusRing()
{
    if (!systemWindow || !systemWindow->isFocusVisible())
        return;
    HvWidget *focus = systemWindow->focusWidget();
    if (!focus || (focus != widget() && (paintNesting > 0 || !focus->isAncestorOf(widget()))))
        return;
    HvWidgetImpl *ringed = get(focus);
    // A popup that holds the focus (the open menus) shows its own.
    if (!ringed->visible || ringed->widgetFlags == Hv::Popup)
        return;
    HvPoint origin;
    const HvRect area = ringed->paintArea(origin);
    if (area.width() <= 0 || area.height() <= 0)
        return;
    HvPainter painter(focus);
    painter.resetClip();
    painter.setClipRect(area);
    painter.translate(origin);
    HvStyle::of(focus).drawFocusRing(painter,
                                     HvRect(0, 0, ringed->size.width(), ringed->size.height()));
    painter.translate(-origin);
    painter.resetClip();
}
