#include "HvScroolbar.h"

#include "HvButton.h"
#include "HvEvent.h"
#include "HvPainter.h"
#include "SliderButton.h"
#include "widget/HvStyle.h"
#include "widget/HvWidgetImpl.h"
#include "widgets/HvButtonImpl.h"

#include <algorithm>
#include <cstdint>

namespace {

// Each component, alpha included, raised by n and saturated at 255.
HvColor lightened(const HvColor &color, int n)
{
    auto raise = [n](int component) { return std::min(component, 255 - n) + n; };
    return HvColor(raise(color.red()), raise(color.green()), raise(color.blue()),
                   raise(color.alpha()));
}

// Where the slider sits across the bar.
const int sliderX = 3;

} // namespace

class HV_HIDDEN HvScroolbar::HvScroolbarImpl : public HvWidget::HvWidgetImpl
{
public:
    HvScroolbarImpl(HvScroolbar *owner, HvWidget *parent)
        : HvWidgetImpl(owner, parent, 0)
    {}

    HvScroolbar *bar() const { return static_cast<HvScroolbar *>(owner); }

    // The bar lays out its buttons as soon as its size changes, so that no
    // paint shows them where the old size put them.
    void sizeChanged() override
    {
        HvResizeEvent resized(size);
        bar()->resizeEvent(&resized);
    }

    // The value runs from 0 to the span; a page larger than the maximum
    // leaves no room, and a negative page size no more than an int holds.
    int64_t span() const
    {
        return std::clamp<int64_t>(static_cast<int64_t>(maximum) - pageSize, 0, INT32_MAX);
    }
    // A child the application deleted counts as 0 high, at the edge it
    // stood at.
    int upHeight() const { return upButton ? upButton->height() : 0; }
    int sliderHeight() const { return slider ? slider->height() : 0; }
    int upBottom() const { return upButton ? upButton->y() + upButton->height() : 0; }
    int downTop() const { return downButton ? downButton->y() : size.height(); }
    int sliderTop() const { return slider ? slider->y() : placement(value); }
    // The room the slider's top moves in.
    int64_t trackLength() const
    {
        return static_cast<int64_t>(size.height()) - sliderHeight() - 2 * int64_t(upHeight());
    }

    // The slider's top for a value, which is held within 0..span first: a
    // value that a lowered maximum left behind still puts the slider inside
    // the bar. Without a span or a track the slider rests at the track's top.
    int placement(int64_t of) const
    {
        const int64_t length = trackLength();
        const int64_t room = span();
        if (length <= 0 || room <= 0)
            return upHeight();
        const double share = static_cast<double>(std::clamp<int64_t>(of, 0, room)) * length / room;
        return static_cast<int>(share) + upHeight();
    }

    // One user step: 64-bit, so that neither a value near the top of the
    // int range nor a huge step overflows before the limit.
    void stepBy(int64_t delta)
    {
        bar()->setValue(static_cast<int>(std::clamp<int64_t>(value + delta, 0, span())));
        bar()->onScrool(value);
    }

    // The value for where a drag left the slider, limited before it
    // becomes an int; the slider stays where the drag put it.
    void followSlider()
    {
        const int64_t length = trackLength();
        const int64_t room = span();
        double share = 0;
        if (slider && length > 0 && room > 0)
            share = static_cast<double>(room) * (slider->y() - upHeight()) / length;
        value = static_cast<int>(std::clamp(share, 0.0, static_cast<double>(room)));
        bar()->onScrool(value);
    }

    int maximum = 0;
    int pageSize = 0;
    int singleStep = 1;
    int pageStep = 1;
    SliderButton *slider = nullptr;
    HvButton *upButton = nullptr;
    HvButton *downButton = nullptr;
    int value = 0;
};

HvScroolbar::HvScroolbar(HvWidget *parent)
    : HvWidget(std::make_unique<HvScroolbarImpl>(this, parent))
{
    HvScroolbarImpl *d = impl();
    // The bar takes Tab as one widget; its parts take the focus only by a
    // click, and hand it the keys they do not use.
    setFocusPolicy(Hv::StrongFocus);
    d->slider = new SliderButton(this);
    d->slider->setType(HvButton::ButtonPush);
    d->upButton = new HvButton(this);
    d->downButton = new HvButton(this);
    for (HvButton *part : {static_cast<HvButton *>(d->slider), d->upButton, d->downButton})
        part->setFocusPolicy(Hv::ClickFocus);
    // Without a parent widget the bar starts from the default background.
    setBackgroundColor(lightened(parent ? parent->background() : background(), 40));
    for (HvButton *arrow : {d->upButton, d->downButton}) {
        arrow->setSize(24, 24);
        arrow->setType(HvButton::ButtonPush);
    }
    d->slider->setSize(24, 24);

    // The callbacks hold the implementation: a child's death also reaches a
    // bar whose own destruction has begun.
    hvBind<HvButton::hv__observer_pressed>(
        d->upButton, this, [d] { d->stepBy(-static_cast<int64_t>(d->singleStep)); });
    hvBind<HvButton::hv__observer_pressed>(d->downButton, this, [d] { d->stepBy(d->singleStep); });
    hvBind<SliderButton::hv__observer_onPositionChanged>(d->slider, this,
                                                         [d] { d->followSlider(); });
    d->clearOnDeath(d->slider);
    d->clearOnDeath(d->upButton);
    d->clearOnDeath(d->downButton);
}

HvScroolbar::HvScroolbarImpl *HvScroolbar::impl() const
{
    return static_cast<HvScroolbarImpl *>(HvWidgetImpl::get(this));
}

void HvScroolbar::setMaximum(int maximum)
{
    impl()->maximum = maximum;
}

int HvScroolbar::maximum() const
{
    return impl()->maximum;
}

void HvScroolbar::setPageSize(int pageSize)
{
    impl()->pageSize = pageSize;
}

int HvScroolbar::pageSize() const
{
    return impl()->pageSize;
}

void HvScroolbar::setSingleStep(int singleStep)
{
    impl()->singleStep = singleStep;
}

int HvScroolbar::singleStep() const
{
    return impl()->singleStep;
}

void HvScroolbar::setPageStep(int pageStep)
{
    impl()->pageStep = pageStep;
}

int HvScroolbar::pageStep() const
{
    return impl()->pageStep;
}

void HvScroolbar::setRange(int maximum, int pageSize)
{
    HvScroolbarImpl *d = impl();
    d->maximum = maximum;
    d->pageSize = pageSize;
    d->value = static_cast<int>(std::clamp<int64_t>(d->value, 0, d->span()));
    if (d->slider)
        d->slider->setPosition(sliderX, d->placement(d->value));
}

// Limited before the comparison, as every setter: a value left above a
// lowered span comes back within it on the next request, whatever it asks.
void HvScroolbar::setValue(int value)
{
    HvScroolbarImpl *d = impl();
    const int limited = static_cast<int>(std::clamp<int64_t>(value, 0, d->span()));
    if (limited == d->value)
        return;
    d->value = limited;
    if (d->slider)
        d->slider->setPosition(sliderX, d->placement(limited));
}

int HvScroolbar::value() const
{
    return impl()->value;
}

int HvScroolbar::sliderPosition() const
{
    return impl()->placement(impl()->value);
}

SliderButton *HvScroolbar::slider() const
{
    return impl()->slider;
}

HvButton *HvScroolbar::upButton() const
{
    return impl()->upButton;
}

HvButton *HvScroolbar::downButton() const
{
    return impl()->downButton;
}

// The arrow buttons square at both ends, the slider between them 3 pixels
// in from each side. The style draws the arrows and the slider's handle
// over the shades of the bar's background they are given.
void HvScroolbar::resizeEvent(HvResizeEvent *event)
{
    using Look = HvButton::HvButtonImpl::Look;
    HvScroolbarImpl *d = impl();
    const int width = event->size().width();
    const HvColor base = lightened(background(), 15);
    for (HvButton *arrow : {d->upButton, d->downButton}) {
        if (!arrow)
            continue;
        arrow->setSize(width, width);
        arrow->setBackgroundColor(base);
    }
    if (d->upButton)
        HvButton::HvButtonImpl::get(d->upButton)->look = Look::ArrowUp;
    if (d->downButton) {
        HvButton::HvButtonImpl::get(d->downButton)->look = Look::ArrowDown;
        d->downButton->setPosition(0, height() - d->downButton->height());
    }
    if (!d->slider)
        return;
    HvButton::HvButtonImpl::get(d->slider)->look = Look::Handle;
    d->slider->setWidth(width - 2 * sliderX);
    d->slider->setBackgroundColor(lightened(base, 5));
    d->slider->setPosition(sliderX, d->placement(d->value));
    d->slider->setDragRange((d->upButton ? d->upButton->y() : 0) +
                                (d->downButton ? d->downButton->height() : 0),
                            d->downTop() - d->slider->height());
}

void HvScroolbar::paintEvent(HvPaintEvent *)
{
    const HvScroolbarImpl *d = impl();
    const int top = d->upBottom();
    const int length = d->downTop() - top;
    if (width() <= 2 * sliderX || length <= 0)
        return;
    HvPainter painter(this);
    HvStyle::of(this).drawGroove(painter, HvRect(sliderX, top, width() - 2 * sliderX, length),
                                 background(), isEnabled() ? HvStyle::Normal : HvStyle::Disabled);
}

// Presses on the bar itself, by button and place (double clicks arrive as
// presses, and so do the copies of the slider's presses, in the slider's
// coordinates):
//   left, strictly between the up button and the slider   value - page, onScrool
//   left, strictly between the slider and the down button  value + page, onScrool
//   left, anywhere else                                    nothing
//   wheel up / wheel down                                  value -/+ singleStep, onScrool
//   any other button                                       nothing
// where page is pageStep x pageSize.
void HvScroolbar::mouseButtonPressEvent(HvMouseEvent *event)
{
    HvScroolbarImpl *d = impl();
    const int64_t page = static_cast<int64_t>(d->pageStep) * d->pageSize;
    const int y = event->point().y();
    switch (event->button()) {
    case HvMouseEvent::ButtonLeft:
        if (y > d->upBottom() && y < d->sliderTop())
            d->stepBy(-page);
        else if (y > d->sliderTop() + d->sliderHeight() && y < d->downTop())
            d->stepBy(page);
        break;
    case HvMouseEvent::ButtonWheelUp:
        d->stepBy(-static_cast<int64_t>(d->singleStep));
        break;
    case HvMouseEvent::ButtonWheelDown:
        d->stepBy(d->singleStep);
        break;
    default:
        break;
    }
}

// Keys, each a user step that reports through onScrool:
//   Up / Down          value -/+ singleStep, as the arrow buttons
//   PageUp / PageDown  value -/+ page, as a click in the track
//   Home / End         0 / the span
// Other keys are left to the parent widget. A key that the slider or an
// arrow button handed on arrives unaccepted; the bar takes it.
void HvScroolbar::keyPressEvent(HvKeyEvent *event)
{
    HvScroolbarImpl *d = impl();
    const int64_t page = static_cast<int64_t>(d->pageStep) * d->pageSize;
    event->setAccepted(true);
    switch (event->key()) {
    case Hv::KeyUp:
        d->stepBy(-static_cast<int64_t>(d->singleStep));
        break;
    case Hv::KeyDown:
        d->stepBy(d->singleStep);
        break;
    case Hv::KeyPageUp:
        d->stepBy(-page);
        break;
    case Hv::KeyPageDown:
        d->stepBy(page);
        break;
    case Hv::KeyHome:
        d->stepBy(-static_cast<int64_t>(d->value));
        break;
    case Hv::KeyEnd:
        d->stepBy(d->span() - d->value);
        break;
    default:
        event->setAccepted(false);
        break;
    }
}

void HvScroolbar::onScrool(int value)
{
    hvEmit<hv__observer_onScrool>(this, value);
}

void HvScroolbar::wheelEvent(HvWheelEvent *) {}
