#include "SliderButton.h"

#include "HvEvent.h"
#include "widgets/HvButtonImpl.h"

#include <algorithm>
#include <cstdint>

class HV_HIDDEN SliderButton::SliderButtonImpl : public HvButton::HvButtonImpl
{
public:
    SliderButtonImpl(SliderButton *owner, HvWidget *parent)
        : HvButtonImpl(owner, parent)
    {}

    bool dragging = false;
    // In window coordinates, which stay put while the slider moves.
    int lastPointerY = 0;
    int minY = 0;
    int maxY = 0;
};

SliderButton::SliderButton(HvWidget *parent)
    : HvButton(std::make_unique<SliderButtonImpl>(this, parent))
{}

SliderButton::SliderButtonImpl *SliderButton::impl() const
{
    return static_cast<SliderButtonImpl *>(HvWidgetImpl::get(this));
}

bool SliderButton::isDragging() const
{
    return impl()->dragging;
}

void SliderButton::setDragRange(int minY, int maxY)
{
    impl()->minY = minY;
    impl()->maxY = maxY;
}

int SliderButton::minY() const
{
    return impl()->minY;
}

int SliderButton::maxY() const
{
    return impl()->maxY;
}

// A drag, after the button's own handling of each event:
//   press    dragging; the slider takes the focus; the bar gets a copy of
//            the press, in the slider's coordinates, through the queue;
//            the pointer's y is remembered
//   move     only while dragging: the slider moves by the pointer's travel
//            since the last press or move, held within the drag range; the
//            pointer's y is remembered even when the range held the slider
//            back; onPositionChanged
//   release  no longer dragging
void SliderButton::mouseButtonPressEvent(HvMouseEvent *event)
{
    const HvGuard<SliderButton> alive(this);
    HvButton::mouseButtonPressEvent(event);
    if (!alive)
        return;
    SliderButtonImpl *d = impl();
    d->dragging = true;
    setFocus(true);
    if (HvObject *bar = parent()) {
        auto copy = std::make_unique<HvMouseEvent>(event->type(), event->point(), event->button());
        copy->setTime(event->time());
        copy->setAccepted(event->isAccepted());
        d->post(bar, std::move(copy));
    }
    d->lastPointerY = mapToGlobal(event->point()).y();
}

void SliderButton::mouseMoveEvent(HvMouseEvent *event)
{
    HvButton::mouseMoveEvent(event);
    SliderButtonImpl *d = impl();
    if (!d->dragging)
        return;
    const int pointerY = mapToGlobal(event->point()).y();
    // A range upside down (a bar too short for its slider) has no place to
    // move to.
    if (d->minY <= d->maxY) {
        const int64_t wanted = static_cast<int64_t>(y()) + pointerY - d->lastPointerY;
        setY(static_cast<int>(std::clamp<int64_t>(wanted, d->minY, d->maxY)));
    }
    d->lastPointerY = pointerY;
    onPositionChanged();
}

void SliderButton::mouseButtonReleaseEvent(HvMouseEvent *event)
{
    const HvGuard<SliderButton> alive(this);
    HvButton::mouseButtonReleaseEvent(event);
    if (alive)
        impl()->dragging = false;
}

void SliderButton::onPositionChanged()
{
    hvEmit<hv__observer_onPositionChanged>(this);
}
