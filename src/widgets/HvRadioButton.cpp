#include "HvRadioButton.h"

#include "HvButtonGroup.h"
#include "HvEvent.h"
#include "widgets/HvButtonGroupImpl.h"
#include "widgets/HvRadioButtonImpl.h"

HvRadioButton::HvRadioButton(HvWidget *parent, const std::string &text)
    : HvWidget(std::make_unique<HvRadioButtonImpl>(this, parent, text))
{
    setFocusPolicy(Hv::StrongFocus);
}

HvRadioButton::~HvRadioButton()
{
    if (HvButtonGroup *group = impl()->group)
        group->removeButton(this);
}

HvRadioButton::HvRadioButtonImpl *HvRadioButton::impl() const
{
    return static_cast<HvRadioButtonImpl *>(HvWidgetImpl::get(this));
}

void HvRadioButton::setText(const std::string &text)
{
    if (text == impl()->text)
        return;
    impl()->text = text;
    update();
}

std::string HvRadioButton::text() const
{
    return impl()->text;
}

bool HvRadioButton::isChecked() const
{
    return impl()->checked;
}

// In a group, checking goes through the group, which unchecks the other
// button first; unchecking leaves the group with none checked.
void HvRadioButton::setChecked(bool checked)
{
    HvRadioButtonImpl *d = impl();
    if (checked == d->checked)
        return;
    if (checked && d->group) {
        HvButtonGroup::HvButtonGroupImpl::get(d->group)->check(this);
        return;
    }
    if (!checked && d->group)
        HvButtonGroup::HvButtonGroupImpl::get(d->group)->forgetChecked(this);
    d->checked = checked;
    update();
    toggled(checked);
}

HvButtonGroup *HvRadioButton::group() const
{
    return impl()->group;
}

// Press and release, as a click counts:
//   left press                 the button shows pressed
//   release over the button    checked (nothing when it was already)
//   release elsewhere          nothing
//   Space                      checked
//   Left, Up / Right, Down     the focus and the check move to the previous
//                              / next button of the group that is shown and
//                              enabled
void HvRadioButton::mouseButtonPressEvent(HvMouseEvent *event)
{
    if (event->button() == HvMouseEvent::ButtonLeft)
        impl()->press();
}

void HvRadioButton::mouseButtonReleaseEvent(HvMouseEvent *event)
{
    if (impl()->release(event->point()))
        setChecked(true);
}

void HvRadioButton::keyPressEvent(HvKeyEvent *event)
{
    HvRadioButtonImpl *d = impl();
    int step = 0;
    switch (event->key()) {
    case ' ':
        setChecked(true);
        return;
    case Hv::KeyLeft:
    case Hv::KeyUp:
        step = -1;
        break;
    case Hv::KeyRight:
    case Hv::KeyDown:
        step = 1;
        break;
    default:
        break;
    }
    HvRadioButton *next =
        step && d->group ? HvButtonGroup::HvButtonGroupImpl::get(d->group)->neighbour(this, step)
                         : nullptr;
    if (!next) {
        event->setAccepted(false);
        return;
    }
    next->setFocus(true);
    next->setChecked(true);
}

void HvRadioButton::hoverEvent(HvHoverEvent *event)
{
    impl()->hover(event->isHover());
}

void HvRadioButton::paintEvent(HvPaintEvent *)
{
    impl()->paint(impl()->checked ? HvStyle::Checked : 0,
                  [](const HvStyle &style, HvPainter &painter, const HvRect &box, int state) {
                      style.drawRadioButton(painter, box, state);
                  });
}

void HvRadioButton::toggled(bool checked)
{
    hvEmit<hv__observer_toggled>(this, checked);
}
