#include "HvCheckBox.h"

#include "HvEvent.h"
#include "widgets/HvIndicatorImpl.h"

class HV_HIDDEN HvCheckBox::HvCheckBoxImpl : public HvIndicatorImpl
{
public:
    HvCheckBoxImpl(HvCheckBox *owner, HvWidget *parent, const std::string &text)
        : HvIndicatorImpl(owner, parent, text)
    {}

    const std::type_info *plainClass() const override { return &typeid(HvCheckBox); }

    CheckState state = Unchecked;
    bool tristate = false;
};

HvCheckBox::HvCheckBox(HvWidget *parent, const std::string &text)
    : HvWidget(std::make_unique<HvCheckBoxImpl>(this, parent, text))
{
    setFocusPolicy(Hv::StrongFocus);
}

HvCheckBox::HvCheckBoxImpl *HvCheckBox::impl() const
{
    return static_cast<HvCheckBoxImpl *>(HvWidgetImpl::get(this));
}

void HvCheckBox::setText(const std::string &text)
{
    if (text == impl()->text)
        return;
    impl()->text = text;
    update();
}

std::string HvCheckBox::text() const
{
    return impl()->text;
}

bool HvCheckBox::isChecked() const
{
    return impl()->state == Checked;
}

void HvCheckBox::setChecked(bool checked)
{
    setCheckState(checked ? Checked : Unchecked);
}

HvCheckBox::CheckState HvCheckBox::checkState() const
{
    return impl()->state;
}

// toggled only when the box goes into or out of Checked; stateChanged on
// every change, unless a toggled callback deleted the box.
void HvCheckBox::setCheckState(CheckState state)
{
    HvCheckBoxImpl *d = impl();
    const bool known = state == Unchecked || state == Checked || (state == Mixed && d->tristate);
    if (!known || state == d->state)
        return;
    const bool wasChecked = d->state == Checked;
    d->state = state;
    update();
    // hvEmit is false when a callback deleted the box.
    if (wasChecked != (state == Checked) && !hvEmit<hv__observer_toggled>(this, state == Checked))
        return;
    stateChanged(state);
}

void HvCheckBox::setTristate(bool tristate)
{
    impl()->tristate = tristate;
    if (!tristate && impl()->state == Mixed)
        setCheckState(Unchecked);
}

bool HvCheckBox::isTristate() const
{
    return impl()->tristate;
}

void HvCheckBox::toggle()
{
    setCheckState(impl()->state == Checked ? Unchecked : Checked);
}

// Press and release, as a click counts:
//   left press                 the box shows pressed
//   release over the box       toggle (after a press on it)
//   release elsewhere          nothing; the box shows up again
//   Space while focused        toggle
void HvCheckBox::mouseButtonPressEvent(HvMouseEvent *event)
{
    if (event->button() == HvMouseEvent::ButtonLeft)
        impl()->press();
}

void HvCheckBox::mouseButtonReleaseEvent(HvMouseEvent *event)
{
    if (impl()->release(event->point()))
        toggle();
}

void HvCheckBox::keyPressEvent(HvKeyEvent *event)
{
    if (event->key() == ' ')
        toggle();
    else
        event->setAccepted(false);
}

void HvCheckBox::hoverEvent(HvHoverEvent *event)
{
    impl()->hover(event->isHover());
}

void HvCheckBox::paintEvent(HvPaintEvent *)
{
    const CheckState state = impl()->state;
    const int bits = state == Checked ? HvStyle::Checked : state == Mixed ? HvStyle::Mixed : 0;
    impl()->paint(bits, [](const HvStyle &style, HvPainter &painter, const HvRect &box, int drawn) {
        style.drawCheckBox(painter, box, drawn);
    });
}

void HvCheckBox::toggled(bool checked)
{
    hvEmit<hv__observer_toggled>(this, checked);
}

void HvCheckBox::stateChanged(int state)
{
    hvEmit<hv__observer_stateChanged>(this, state);
}
