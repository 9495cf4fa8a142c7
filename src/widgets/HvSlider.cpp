#include "HvSlider.h"

#include "Hv.h"
#include "HvEvent.h"
#include "HvPainter.h"
#include "widget/HvStyle.h"
#include "widget/HvWidgetImpl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

const int knobSize = 20;
const int grooveThickness = 4;
const int tickLength = 4;
const int tickSpacing = 4;

} // namespace

// Positions along the slider are measured on its axis: x for a horizontal
// slider, y for a vertical one. Values are worked out in 64 bits, so that
// no range an int holds overflows.
class HV_HIDDEN HvSlider::HvSliderImpl : public HvWidget::HvWidgetImpl
{
public:
    HvSliderImpl(HvSlider *owner, HvWidget *parent, int orientation)
        : HvWidgetImpl(owner, parent, 0)
        , orientation(orientation)
    {}

    const std::type_info *plainClass() const override { return &typeid(HvSlider); }

    bool horizontal() const { return orientation == Hv::Horizontal; }
    int64_t low() const { return std::min(minimum, maximum); }
    int64_t high() const { return std::max(minimum, maximum); }
    int held(int64_t of) const { return static_cast<int>(std::clamp(of, low(), high())); }
    int alongAxis(const HvPoint &point) const { return horizontal() ? point.x() : point.y(); }
    int length() const { return horizontal() ? size.width() : size.height(); }
    int across() const { return horizontal() ? size.height() : size.width(); }
    int knob() const { return std::max(1, std::min({knobSize, across(), length()})); }
    // The room the knob's start moves in.
    int travel() const { return std::max(0, length() - knob()); }

    // Where the knob starts for a value: the minimum at the left, or at the
    // bottom of a vertical slider.
    int knobStart(int64_t of) const
    {
        const int64_t span = static_cast<int64_t>(maximum) - minimum;
        const double share =
            span == 0 ? 0.0 : static_cast<double>(of - minimum) / static_cast<double>(span);
        const double along = std::clamp(share, 0.0, 1.0) * travel();
        return static_cast<int>(std::lround(horizontal() ? along : travel() - along));
    }
    // The value whose knob starts nearest `start`.
    int valueAt(int start) const
    {
        if (travel() == 0)
            return minimum;
        double share = std::clamp(static_cast<double>(start) / travel(), 0.0, 1.0);
        if (!horizontal())
            share = 1.0 - share;
        const double span = static_cast<double>(maximum) - minimum;
        return held(static_cast<int64_t>(std::llround(minimum + share * span)));
    }
    HvRect knobRect() const
    {
        const int start = knobStart(value);
        const int side = (across() - knob()) / 2;
        return horizontal() ? HvRect(start, side, knob(), knob())
                            : HvRect(side, start, knob(), knob());
    }
    // Moves `steps` of `step` towards the maximum (or the minimum when
    // negative).
    void stepBy(int64_t steps, int64_t step)
    {
        const int64_t towardsMaximum = maximum >= minimum ? 1 : -1;
        slider()->setValue(held(static_cast<int64_t>(value) + steps * step * towardsMaximum));
    }
    HvSlider *slider() const { return static_cast<HvSlider *>(owner); }

    int orientation;
    int minimum = 0;
    int maximum = 100;
    int value = 0;
    int singleStep = 1;
    int pageStep = 10;
    int tickInterval = 0;
    // While dragging: where on the knob the drag took hold.
    int grip = 0;
    bool dragging = false;
    bool hovered = false;
};

HvSlider::HvSlider(HvWidget *parent, int orientation)
    : HvWidget(std::make_unique<HvSliderImpl>(this, parent, orientation))
{
    setFocusPolicy(Hv::StrongFocus);
}

HvSlider::HvSliderImpl *HvSlider::impl() const
{
    return static_cast<HvSliderImpl *>(HvWidgetImpl::get(this));
}

void HvSlider::setOrientation(int orientation)
{
    if (orientation == impl()->orientation)
        return;
    impl()->orientation = orientation;
    update();
}

int HvSlider::orientation() const
{
    return impl()->orientation;
}

void HvSlider::setRange(int minimum, int maximum)
{
    HvSliderImpl *d = impl();
    if (minimum == d->minimum && maximum == d->maximum)
        return;
    d->minimum = minimum;
    d->maximum = maximum;
    update();
    setValue(d->held(d->value));
}

int HvSlider::minimum() const
{
    return impl()->minimum;
}

int HvSlider::maximum() const
{
    return impl()->maximum;
}

void HvSlider::setValue(int value)
{
    HvSliderImpl *d = impl();
    value = d->held(value);
    if (value == d->value)
        return;
    d->value = value;
    update();
    valueChanged(value);
}

int HvSlider::value() const
{
    return impl()->value;
}

void HvSlider::setSingleStep(int step)
{
    impl()->singleStep = std::max(step, 1);
}

int HvSlider::singleStep() const
{
    return impl()->singleStep;
}

void HvSlider::setPageStep(int step)
{
    impl()->pageStep = std::max(step, 1);
}

int HvSlider::pageStep() const
{
    return impl()->pageStep;
}

void HvSlider::setTickInterval(int interval)
{
    interval = std::max(interval, 0);
    if (interval == impl()->tickInterval)
        return;
    impl()->tickInterval = interval;
    update();
}

int HvSlider::tickInterval() const
{
    return impl()->tickInterval;
}

bool HvSlider::isSliderDown() const
{
    return impl()->dragging;
}

// Presses and drags:
//   left press on the knob      the drag starts, holding the knob there
//   left press on the groove    a page towards the press
//   move while dragging         the value under the knob
//   release after a drag        sliderReleased(value)
//   any other button            nothing (wheel notches come as wheel events)
void HvSlider::mouseButtonPressEvent(HvMouseEvent *event)
{
    HvSliderImpl *d = impl();
    if (event->button() != HvMouseEvent::ButtonLeft)
        return;
    const int at = d->alongAxis(event->point());
    const HvRect knob = d->knobRect();
    const int knobStart = d->horizontal() ? knob.left() : knob.top();
    if (at >= knobStart && at < knobStart + d->knob()) {
        d->dragging = true;
        d->grip = at - knobStart;
        update();
        return;
    }
    // Right of the knob, or above it, is towards the maximum.
    const bool towardsMaximum = d->horizontal() ? at > knobStart : at < knobStart;
    d->stepBy(towardsMaximum ? 1 : -1, d->pageStep);
}

void HvSlider::mouseMoveEvent(HvMouseEvent *event)
{
    HvSliderImpl *d = impl();
    if (d->dragging)
        setValue(d->valueAt(d->alongAxis(event->point()) - d->grip));
}

void HvSlider::mouseButtonReleaseEvent(HvMouseEvent *)
{
    HvSliderImpl *d = impl();
    if (!d->dragging)
        return;
    d->dragging = false;
    update();
    sliderReleased(d->value);
}

void HvSlider::wheelEvent(HvWheelEvent *event)
{
    impl()->stepBy(event->direction() == HvWheelEvent::WheelUp ? 1 : -1, impl()->singleStep);
}

// Keys while focused:
//   Right, Up        a single step towards the maximum
//   Left, Down       a single step towards the minimum
//   Page Up / Down   a page towards the maximum / minimum
//   Home / End       the minimum / the maximum
//   any other        handed on to the parent
void HvSlider::keyPressEvent(HvKeyEvent *event)
{
    HvSliderImpl *d = impl();
    switch (event->key()) {
    case Hv::KeyRight:
    case Hv::KeyUp:
        d->stepBy(1, d->singleStep);
        break;
    case Hv::KeyLeft:
    case Hv::KeyDown:
        d->stepBy(-1, d->singleStep);
        break;
    case Hv::KeyPageUp:
        d->stepBy(1, d->pageStep);
        break;
    case Hv::KeyPageDown:
        d->stepBy(-1, d->pageStep);
        break;
    case Hv::KeyHome:
        setValue(d->minimum);
        break;
    case Hv::KeyEnd:
        setValue(d->maximum);
        break;
    default:
        event->setAccepted(false);
        break;
    }
}

void HvSlider::hoverEvent(HvHoverEvent *event)
{
    impl()->hovered = event->isHover();
    update();
}

// The groove along the middle, filled in the accent colour from the
// minimum's end to the knob; tick marks beside it; the knob over it.
void HvSlider::paintEvent(HvPaintEvent *)
{
    const HvSliderImpl *d = impl();
    if (width() < 1 || height() < 1)
        return;
    const HvStyle &style = HvStyle::of(this);
    int state = d->hovered ? HvStyle::Hovered : HvStyle::Normal;
    if (d->dragging)
        state |= HvStyle::Pressed;
    if (!isEnabled())
        state = HvStyle::Disabled;

    const bool horizontal = d->horizontal();
    const int half = d->knob() / 2;
    const int middle = d->across() / 2;
    const int grooveStart = middle - grooveThickness / 2;
    const int grooveLength = std::max(d->length() - 2 * half, 1);
    const HvRect groove = horizontal ? HvRect(half, grooveStart, grooveLength, grooveThickness)
                                     : HvRect(grooveStart, half, grooveThickness, grooveLength);
    const HvRect knob = d->knobRect();
    const int knobCentre = (horizontal ? knob.left() : knob.top()) + half;
    const HvRect filled = horizontal ? HvRect(half, grooveStart, knobCentre - half, grooveThickness)
                                     : HvRect(grooveStart, knobCentre, grooveThickness,
                                              half + grooveLength - knobCentre);

    HvPainter painter(this);
    style.drawGroove(painter, groove, background(), state);
    if (filled.width() > 0 && filled.height() > 0 && !(state & HvStyle::Disabled))
        painter.fillRoundedRect(filled, grooveThickness / 2.0, style.palette().accent);

    if (d->tickInterval > 0 && d->travel() > 0) {
        const int64_t span = d->high() - d->low();
        int64_t interval = d->tickInterval;
        // At least tickSpacing units apart: so many marks take that much
        // room, which bounds the loop below by the slider's length.
        const double spacing =
            static_cast<double>(interval) * d->travel() / std::max<int64_t>(span, 1);
        if (spacing < tickSpacing)
            interval *= static_cast<int64_t>(std::ceil(tickSpacing / spacing));
        const HvColor mark = style.textColor(state & HvStyle::Disabled);
        const int beside = middle + half + 1;
        for (int64_t at = d->low(); at <= d->high(); at += interval) {
            const int place = d->knobStart(at) + half;
            painter.fillRect(horizontal ? HvRect(place, beside, 1, tickLength)
                                        : HvRect(beside, place, tickLength, 1),
                             mark);
        }
    }
    style.drawKnob(painter, knob, state);
}

void HvSlider::valueChanged(int value)
{
    hvEmit<hv__observer_valueChanged>(this, value);
}

void HvSlider::sliderReleased(int value)
{
    hvEmit<hv__observer_sliderReleased>(this, value);
}
