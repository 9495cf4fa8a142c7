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

// Painting runs on the loop thread: the count says whether the widget being
// painted is painted as part of an ancestor's paint.
thread_local int paintNesting = 0;

// The widget whose paintEvent runs right after the paint procedure filled
// its rectangle with its opaque background, and that colour.
thread_local const HvWidget::HvWidgetImpl *groundPainted = nullptr;
thread_local HvColor groundColor;

} // namespace

// Handed up in a loop, not a recursion, so that an event nobody takes
// climbs a tree of any depth.
void HvWidget::HvWidgetImpl::event(HvEvent *event)
{
    HvWidgetImpl *node = this;
    for (;;) {
        const HvGuard<HvWidget> alive(node->widget());
        node->dispatch(event);
        // A paint has already covered the whole subtree; handing it up would
        // paint the parent, and with it this widget again, without end.
        if (!alive || event->isAccepted() || event->type() == HvEvent::Paint)
            return;
        HvWidgetImpl *parentImpl = node->parentWidget();
        if (!parentImpl) {
            node->moveFocusByTab(event);
            return;
        }
        node = parentImpl;
    }
}

// Any handler, and the object's own event hook before them, may delete the
// widget: its implementation is then gone too, and the event ends there.
void HvWidget::HvWidgetImpl::dispatch(HvEvent *event)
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
    if (isTopLevel && systemWindow) {
        size = systemWindow->sizeFor(event);
        if (placedByLayout)
            hvWidgetGeometryChanged();
    }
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

namespace {

// A paint being handed down a subtree: the widget the walk is at, where it
// paints, and whether its paint arrived (only then do its children follow).
struct PaintWalk
{
    const HvPaintEvent *event;
    const HvWidget::HvWidgetImpl *at;
    HvPoint origin;
    HvRect area;
    bool arrived;
};

// Painting coordinates are held well inside int, so that a rectangle made
// from them, its edges less an origin, and an origin undone by its negation
// never overflow; nothing that far out can show.
const int64_t paintingReach = int64_t(1) << 28;

int heldForPainting(int64_t value)
{
    return static_cast<int>(std::clamp(value, -paintingReach, paintingReach));
}

HvRect paintedPart(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    left = heldForPainting(left);
    top = heldForPainting(top);
    right = heldForPainting(right);
    bottom = heldForPainting(bottom);
    if (right <= left || bottom <= top)
        return HvRect();
    return HvRect(int(left), int(top), int(right - left), int(bottom - top));
}

// The walk in progress on this thread, if any; a nested turn inside a
// paintEvent starts walks of its own with other events.
thread_local PaintWalk *currentWalk = nullptr;

} // namespace

// The widget's rectangle in window coordinates, cut at the rectangles of
// all its ancestors inside their borders and frames, and where its own
// origin lies. One walk down from the top; sums are 64-bit and held within
// the painting reach.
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
        const int64_t inset = node == this ? 0 : node->inset();
        left = std::max(left, x + inset);
        top = std::max(top, y + inset);
        right = std::min(right, x + node->size.width() - inset);
        bottom = std::min(bottom, y + node->size.height() - inset);
    }
    origin = HvPoint(heldForPainting(x), heldForPainting(y));
    return paintedPart(left, top, right, bottom);
}

// Background, the widget's own paintEvent and its border, all cut at the
// widget's rectangle within its ancestors', so that no widget paints over a
// neighbour; then each visible child in the order of the children, each
// subtree complete before the next sibling; a later sibling draws over an
// earlier one. The border comes after the content, inside the rectangle, so
// that it shows its whole width on every side. A widget wholly outside its
// ancestors (scrolled out of a viewport, or beyond the window) paints
// nothing, and nor do its children.
//
// The children get the same event through their dispatchers, so that their
// event hooks see it. The subtree is walked in a loop that carries each
// widget's origin and area down from its parent: a paint costs the same for
// every widget whatever its depth, and a tree of any depth fits the stack.
//
// A paintEvent may delete anything. A widget whose child died, or which died
// itself, paints no further children and no focus ring; its parent goes on
// with the next sibling if the widget survived, or stops too if it did not.
void HvWidget::HvWidgetImpl::paint(HvPaintEvent *event)
{
    if (!visible)
        return;
    PaintWalk *walk = currentWalk;
    if (walk && walk->event == event && walk->at == this) {
        if (walk->area.width() > 0 && walk->area.height() > 0)
            walk->arrived = paintSelf(event, walk->origin, walk->area);
        return;
    }
    PaintWalk own{event, this, HvPoint(), HvRect(), true};
    own.area = paintArea(own.origin);
    if (own.area.width() <= 0 || own.area.height() <= 0 || !paintSelf(event, own.origin, own.area))
        return;
    // Where a widget's children may paint: its area inside its own border
    // and frame. `next` is the child to visit next; while a child's subtree
    // is being painted, the child's level is above.
    struct Level
    {
        HvWidgetImpl *widget;
        HvGuard<HvWidget> alive;
        HvObjectImpl *next;
        HvPoint origin;
        HvRect area;
    };
    auto levelOf = [](HvWidgetImpl *widget, const HvPoint &origin, const HvRect &area) {
        const int64_t inset = widget->inset();
        const HvRect inside = paintedPart(
            std::max<int64_t>(area.left(), origin.x() + inset),
            std::max<int64_t>(area.top(), origin.y() + inset),
            std::min<int64_t>(area.right(), origin.x() + widget->size.width() - inset),
            std::min<int64_t>(area.bottom(), origin.y() + widget->size.height() - inset));
        return Level{widget, HvGuard<HvWidget>(widget->widget()), widget->children.first, origin,
                     inside};
    };
    std::vector<Level> levels;
    levels.push_back(levelOf(this, own.origin, own.area));
    currentWalk = &own;
    ++paintNesting;
    bool complete = false;
    while (!levels.empty()) {
        Level &level = levels.back();
        HvObjectImpl *node = level.next;
        if (!node) {
            // Its subtree is complete: the focus ring goes over it.
            HvWidgetImpl *done = level.widget;
            levels.pop_back();
            if (levels.empty()) {
                complete = true;
                break;
            }
            done->paintFocusRing();
            levels.back().next = done->nextSibling;
            continue;
        }
        HvWidgetImpl *child = asWidget(node);
        if (!child || !child->visible) {
            level.next = node->nextSibling;
            continue;
        }
        const int64_t x = int64_t(level.origin.x()) + child->position.x();
        const int64_t y = int64_t(level.origin.y()) + child->position.y();
        const int64_t left = std::max<int64_t>(level.area.left(), x);
        const int64_t top = std::max<int64_t>(level.area.top(), y);
        const int64_t right = std::min<int64_t>(level.area.right(), x + child->size.width());
        const int64_t bottom = std::min<int64_t>(level.area.bottom(), y + child->size.height());
        // Nothing of a plain widget outside the area would see the event:
        // thousands of them below the window cost a comparison each.
        if ((right <= left || bottom <= top) && child->isPlain()) {
            level.next = child->nextSibling;
            continue;
        }
        own.at = child;
        own.origin = HvPoint(heldForPainting(x), heldForPainting(y));
        own.area = paintedPart(left, top, right, bottom);
        own.arrived = false;
        const HvGuard<HvWidget> childAlive(child->widget());
        child->event(event);
        if (childAlive && levels.back().alive) {
            if (own.arrived)
                levels.push_back(levelOf(child, own.origin, own.area));
            else
                levels.back().next = child->nextSibling;
            continue;
        }
        // This level stops; so does each level above whose widget died.
        for (;;) {
            const bool survived = bool(levels.back().alive);
            HvWidgetImpl *stopped = levels.back().widget;
            levels.pop_back();
            if (levels.empty())
                break;
            if (survived) {
                levels.back().next = stopped->nextSibling;
                break;
            }
        }
    }
    --paintNesting;
    currentWalk = walk;
    if (complete)
        paintFocusRing();
}

// The painter draws on the back buffer rather than on the widget: a nested
// turn in the paintEvent may delete the widget, and its clip and translation
// must still come off the shared context. All painters of the back buffer
// share one context, so the translation set here places the paintEvent's
// drawing in the widget's own coordinates. False when the widget died.
bool HvWidget::HvWidgetImpl::paintSelf(HvPaintEvent *event, const HvPoint &origin,
                                       const HvRect &area)
{
    const HvRect inside(area.left() - origin.x(), area.top() - origin.y(), area.width(),
                        area.height());
    const HvRect whole(0, 0, size.width(), size.height());
    HvPainter painter(systemWindow ? systemWindow->backBuffer() : nullptr);
    painter.resetClip();
    painter.translate(origin);
    painter.setClipRect(inside);
    const HvColor ground = widget()->background();
    painter.fillRect(whole, ground);
    const HvGuard<HvWidget> alive(widget());
    const HvWidgetImpl *outerGround = groundPainted;
    const HvColor outerColor = groundColor;
    groundPainted = ground.alpha() >= 255 ? this : nullptr;
    groundColor = ground;
    widget()->paintEvent(event);
    groundPainted = outerGround;
    groundColor = outerColor;
    // The handler may have set a clip of its own, or let go of this one.
    painter.resetClip();
    if (!alive) {
        painter.translate(-origin);
        return false;
    }
    if (details().borderWidth > 0) {
        painter.setClipRect(inside);
        painter.fillRoundedFrame(whole, 0.0, details().borderWidth, details().borderColor);
        painter.resetClip();
    }
    painter.translate(-origin);
    if (systemWindow)
        systemWindow->markPainted(area);
    return true;
}

void HvWidget::HvWidgetImpl::fillGround(HvPainter &painter) const
{
    const HvColor ground = widget()->background();
    if (groundPainted == this && ground == groundColor)
        return;
    painter.fillRect(HvRect(0, 0, size.width(), size.height()), ground);
}

HvWidget::HvWidgetImpl::GroundLeftAlone::GroundLeftAlone()
    : saved(groundPainted)
{
    groundPainted = nullptr;
}

HvWidget::HvWidgetImpl::GroundLeftAlone::~GroundLeftAlone()
{
    groundPainted = saved;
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
    if (!ringed->visible || ringed->widgetFlags() == Hv::Popup)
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
