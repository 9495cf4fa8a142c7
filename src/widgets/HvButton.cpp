#include "HvButton.h"

#include "HvEvent.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "widget/HvPartCache.h"
#include "widget/HvStyle.h"
#include "widgets/HvButtonImpl.h"

#include <algorithm>

HvButton::HvButton(HvWidget *parent)
    : HvButton(std::make_unique<HvButtonImpl>(this, parent))
{}

// A parent that has no background of its own yet passes on none either, so
// that both follow the palette.
HvButton::HvButton(std::unique_ptr<HvButtonImpl> impl)
    : HvWidget(std::move(impl))
{
    HvWidgetImpl *parent = HvWidgetImpl::get(this)->parentWidget();
    if (parent && parent->backgroundSet)
        setBackgroundColor(parent->background);
}

HvButton::HvButtonImpl *HvButton::impl() const
{
    return static_cast<HvButtonImpl *>(HvWidgetImpl::get(this));
}

void HvButton::setText(const std::string &text)
{
    if (text == impl()->text)
        return;
    impl()->text = text;
    update();
}

std::string HvButton::text() const
{
    return impl()->text;
}

void HvButton::setImage(const HvImage &image, State state)
{
    if (state < StateUnpressed || state > StateDisabled)
        return;
    impl()->images[state] = image;
    if (state == StateUnpressed)
        setSize(image.logicalSize());
    update();
}

bool HvButton::isPressed() const
{
    return impl()->pressed;
}

void HvButton::setPressed(bool pressed)
{
    if (pressed == impl()->pressed)
        return;
    impl()->press(pressed);
    update();
}

void HvButton::setCheckable(bool checkable)
{
    if (checkable == isCheckable())
        return;
    setType(checkable ? ButtonCheckable : ButtonLatch);
}

bool HvButton::isCheckable() const
{
    return impl()->buttonType == ButtonCheckable;
}

void HvButton::setType(ButtonType type)
{
    if (type == impl()->buttonType)
        return;
    impl()->buttonType = type;
    impl()->state = impl()->stateOf();
    update();
}

HvButton::ButtonType HvButton::type() const
{
    return impl()->buttonType;
}

// The state is set without looking at the pressed flag or the pointer; the
// hover, setType and setPressed bring the real one back.
void HvButton::setEnabled(bool enabled)
{
    impl()->state = enabled ? StateUnpressed : StateDisabled;
    HvWidget::setEnabled(enabled);
}

// Presses and releases, by type (the event's button and point are not
// looked at; wheel notches and double clicks arrive as presses):
//   type       press                                release
//   push       down if up: toggled(true); pressed   up if down; toggled(false); released
//   checkable  flip: toggled(new state); pressed    released
//   latch      down if up: toggled(true); pressed   released
//   other      pressed                              released
// A callback that deletes the button ends the sequence.
void HvButton::mouseButtonPressEvent(HvMouseEvent *)
{
    pressByUser();
}

void HvButton::pressByUser()
{
    const HvGuard<HvButton> alive(this);
    HvButtonImpl *d = impl();
    if (d->buttonType == ButtonCheckable) {
        d->press(!d->pressed);
        update();
        toggled(d->pressed);
    } else if ((d->buttonType == ButtonLatch || d->buttonType == ButtonPush) && !d->pressed) {
        d->press(true);
        update();
        toggled(true);
    }
    if (alive)
        pressed();
}

// A push button reports toggled(false) on every release, also when the
// program unpressed it while the mouse button was held.
void HvButton::mouseButtonReleaseEvent(HvMouseEvent *)
{
    releaseByUser();
}

void HvButton::releaseByUser()
{
    const HvGuard<HvButton> alive(this);
    HvButtonImpl *d = impl();
    if (d->buttonType == ButtonPush) {
        if (d->pressed) {
            d->press(false);
            update();
        }
        toggled(false);
    }
    if (alive)
        released();
}

// Space and Return press and release a focused button exactly as the left
// mouse button does, so a click and a key run the same actions in the same
// order. While one is held, the other and the key's repeats do nothing.
// Other keys go on to the parent widget: the arrows still reach a spin box
// or a scroll bar after a click on one of its buttons.
void HvButton::keyPressEvent(HvKeyEvent *event)
{
    const int key = event->key();
    if (key != ' ' && key != Hv::KeyReturn) {
        event->setAccepted(false);
        return;
    }
    if (impl()->heldKey != 0)
        return;
    impl()->heldKey = key;
    pressByUser();
}

void HvButton::keyReleaseEvent(HvKeyEvent *event)
{
    if (event->key() != impl()->heldKey || impl()->heldKey == 0) {
        event->setAccepted(false);
        return;
    }
    impl()->heldKey = 0;
    releaseByUser();
}

// The release of a held key may go to another widget once the focus has
// moved; the button then releases as a mouse button released elsewhere
// would, so that a push button never stays down.
void HvButton::focusEvent(HvFocusEvent *event)
{
    HvWidget::focusEvent(event);
    if (event->type() != HvEvent::FocusedOut || impl()->heldKey == 0)
        return;
    impl()->heldKey = 0;
    releaseByUser();
}

void HvButton::hoverEvent(HvHoverEvent *event)
{
    impl()->hovered = event->isHover();
    impl()->state = impl()->stateOf();
    update();
}

int HvButton::HvButtonImpl::styleState(bool enabled) const
{
    if (!enabled)
        return HvStyle::Disabled;
    int state = hovered ? HvStyle::Hovered : HvStyle::Normal;
    if (pressed)
        state |= buttonType == ButtonCheckable ? HvStyle::Checked : HvStyle::Pressed;
    return state;
}

namespace {

// The signs take the button's text colour; the flat panel and the handle
// are shades of its background.
void drawLook(const HvStyle &style, HvPainter &painter, const HvRect &area, const HvButton *button,
              HvButton::HvButtonImpl::Look look, int state)
{
    using Look = HvButton::HvButtonImpl::Look;
    const HvColor ground = button->background();
    switch (look) {
    case Look::Panel:
        // The button has just filled the area with its ground.
        HvPartCache::draw(painter, area, ground, {&style, HvPartCache::ButtonPanel, state, 0, 0},
                          [&](HvPainter &on, const HvRect &rect) {
                              style.drawButtonPanel(on, rect, state, ground);
                          });
        return;
    case Look::Handle:
        // Inside the slider, so that the groove shows around it.
        style.drawHandle(painter,
                         HvRect(area.left() + 2, area.top() + 1, std::max(area.width() - 4, 1),
                                std::max(area.height() - 2, 1)),
                         ground, state);
        return;
    default:
        break;
    }
    style.drawFlatPanel(painter, area, ground, state);
    const HvColor ink =
        state & HvStyle::Disabled ? style.textColor(HvStyle::Disabled) : button->textColor();
    if (look == Look::ArrowUp)
        style.drawArrow(painter, area, HvStyle::Up, ink);
    else if (look == Look::ArrowDown)
        style.drawArrow(painter, area, HvStyle::Down, ink);
    else if (look == Look::Plus)
        style.drawPlus(painter, area, ink);
    else
        style.drawMinus(painter, area, ink);
}

} // namespace

void HvButton::paintEvent(HvPaintEvent *)
{
    if (width() < 1 || height() < 1)
        return;
    // What to draw: a disabled button shows its disabled image alone. An
    // enabled one shows the image of its state, with fallbacks; the state
    // left by disabling counts as unpressed once the button is enabled,
    // however that happened. Where the application gave no image, the
    // style draws the state, and a disabled button's text shows greyed.
    const HvButtonImpl *d = impl();
    const HvImage *image = nullptr;
    bool withText = !d->text.empty();
    if (!isEnabled()) {
        image = &d->images[StateDisabled];
        withText = withText && image->isNull();
    } else {
        const State state = d->state == StateDisabled ? StateUnpressed : d->state;
        const HvImage &own = d->images[state];
        const HvImage &unpressed = d->images[StateUnpressed];
        if (d->pressed) {
            const HvImage &plain = d->images[StatePressed];
            image = !own.isNull() ? &own : !plain.isNull() ? &plain : &unpressed;
        } else if (!unpressed.isNull()) {
            image = !own.isNull() ? &own : &unpressed;
        }
    }
    const bool styled = !image || image->isNull();
    const HvStyle &style = HvStyle::of(this);
    const int styleState = d->styleState(isEnabled());
    const HvColor ink = isEnabled() ? textColor() : style.textColor(HvStyle::Disabled);
    impl()->paintInside([&](HvPainter &painter) {
        impl()->fillGround(painter);
        if (styled)
            drawLook(style, painter, rect(), this, d->look, styleState);
        else
            painter.drawImage(*image, 0, 0);
        if (withText) {
            HvPen pen = painter.pen();
            pen.setColor(ink);
            painter.setPen(pen);
            painter.setFont(font());
            painter.drawText(rect(), d->text, Hv::AlignCenter);
        }
    });
}

void HvButton::pressed()
{
    hvEmit<hv__observer_pressed>(this);
}

void HvButton::released()
{
    hvEmit<hv__observer_released>(this);
}

void HvButton::toggled(bool pressed)
{
    hvEmit<hv__observer_toggled>(this, pressed);
}

void HvButton::wheelEvent(HvWheelEvent *) {}
