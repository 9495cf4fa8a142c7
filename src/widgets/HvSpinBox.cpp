#include "HvSpinBox.h"

#include "HvButton.h"
#include "HvEvent.h"
#include "HvImage.h"
#include "HvLog.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "SpinBoxLabel.h"
#include "widget/HvStyle.h"
#include "widget/HvWidgetImpl.h"
#include "widgets/HvButtonImpl.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

int heightOf(const HvWidget *widget)
{
    return widget ? widget->height() : 0;
}

// The items PageUp and PageDown move by.
const int pageOfItems = 10;

} // namespace

class HV_HIDDEN HvSpinBox::HvSpinBoxImpl : public HvWidget::HvWidgetImpl
{
public:
    HvSpinBoxImpl(HvSpinBox *owner, HvWidget *parent)
        : HvWidgetImpl(owner, parent, 0)
    {
        frameWidth = 1;
    }

    void showCurrentItem();
    void layout();
    void sizeChanged() override { layout(); }

    int currentIndex = 0;
    std::vector<HvVariant> items;
    // Null once the application deleted the child.
    HvButton *upButton = nullptr;
    HvButton *downButton = nullptr;
    SpinBoxLabel *valueLabel = nullptr;
    int buttonsPosition = ButtonsRight;
    bool customButtons = false;
};

// Only strings are shown; the label keeps its text for any other item.
void HvSpinBox::HvSpinBoxImpl::showCurrentItem()
{
    if (!valueLabel || currentIndex < 0 || static_cast<size_t>(currentIndex) >= items.size())
        return;
    if (const std::string *text = std::get_if<std::string>(&items[currentIndex]))
        valueLabel->setText(*text);
}

// The buttons, a quarter of the width each and about half the height, one
// above the other with a pixel between them, centred vertically and 4
// pixels from the edge; the label takes the rest, 2 pixels from the top and
// bottom. A child the application deleted is left out.
void HvSpinBox::HvSpinBoxImpl::layout()
{
    const int w = size.width();
    const int h = size.height();
    if (w <= 0 || h <= 0)
        return;
    if (!customButtons) {
        const int buttonHeight = (h - 5) / 2 < 2 ? 1 : (h - 5) / 2;
        for (HvButton *button : {upButton, downButton}) {
            if (button)
                button->setSize(w / 4, buttonHeight);
        }
    }
    const int y0 = std::max((h - heightOf(upButton) - heightOf(downButton) - 1) / 2, 0);
    // The column of the buttons is as wide as the up button, or the down
    // button without it.
    HvButton *widthButton = upButton ? upButton : downButton;
    const int column = widthButton ? widthButton->width() : 0;
    const int buttonX = buttonsPosition == ButtonsRight ? w - column - 4 : 4;
    const int labelX = buttonsPosition == ButtonsRight ? 0 : column + 4;
    if (upButton)
        upButton->setPosition(buttonX, y0);
    if (downButton)
        downButton->setPosition(buttonX, y0 + heightOf(upButton) + 1);
    if (valueLabel) {
        valueLabel->setSize(w - column - 4, h - 4);
        valueLabel->setPosition(labelX, 2);
        valueLabel->setTextColor(widget()->textColor());
        valueLabel->setBackgroundColor(widget()->background());
    }
    for (HvButton *button : {upButton, downButton}) {
        if (button)
            button->setBackgroundColor(widget()->background());
    }
    // The style draws the signs, unless the application draws the buttons.
    if (!customButtons) {
        if (upButton)
            HvButton::HvButtonImpl::get(upButton)->look = HvButton::HvButtonImpl::Look::Plus;
        if (downButton)
            HvButton::HvButtonImpl::get(downButton)->look = HvButton::HvButtonImpl::Look::Minus;
    }
}

HvSpinBox::HvSpinBox(HvWidget *parent)
    : HvWidget(std::make_unique<HvSpinBoxImpl>(this, parent))
{
    HvSpinBoxImpl *d = impl();
    // The spin box takes Tab as one widget; its parts take the focus only
    // by a click, and hand it the keys they do not use.
    setFocusPolicy(Hv::StrongFocus);
    for (HvButton **slot : {&d->upButton, &d->downButton}) {
        auto *button = new HvButton(this);
        button->setType(HvButton::ButtonPush);
        button->setFocusPolicy(Hv::ClickFocus);
        button->show();
        *slot = button;
    }
    d->valueLabel = new SpinBoxLabel(this);
    d->valueLabel->show();
    d->layout();

    hvBind<HvButton::hv__observer_pressed>(d->upButton, this,
                                           [this] { setCurrentIndex(currentIndex() + 1); });
    hvBind<HvButton::hv__observer_pressed>(d->downButton, this,
                                           [this] { setCurrentIndex(currentIndex() - 1); });
    d->clearOnDeath(d->upButton);
    d->clearOnDeath(d->downButton);
    d->clearOnDeath(d->valueLabel);
}

HvSpinBox::~HvSpinBox() = default;

HvSpinBox::HvSpinBoxImpl *HvSpinBox::impl() const
{
    return static_cast<HvSpinBoxImpl *>(HvWidgetImpl::get(this));
}

HvButton *HvSpinBox::upButton() const
{
    return impl()->upButton;
}

HvButton *HvSpinBox::downButton() const
{
    return impl()->downButton;
}

SpinBoxLabel *HvSpinBox::valueLabel() const
{
    return impl()->valueLabel;
}

void HvSpinBox::addItem(const HvVariant &item)
{
    HvSpinBoxImpl *d = impl();
    d->items.push_back(item);
    if (d->valueLabel && d->valueLabel->text().empty())
        d->showCurrentItem();
}

// Counted in 64 bits, so that a range ending at INT_MAX ends.
// Every item is a string of its own: a range of billions would ask for more
// memory than any machine has, so a range beyond the limit is refused whole.
void HvSpinBox::addRange(int from, int to)
{
    const int64_t count = static_cast<int64_t>(to) - from + 1;
    if (count > maxRangeItems) {
        hvLog(Hv::LogError, "void HvSpinBox::addRange(int, int)",
              "range of " + std::to_string(count) + " items is above the limit of " +
                  std::to_string(maxRangeItems) + "; nothing added");
        return;
    }
    for (int64_t i = from; i <= to; ++i)
        addItem(HvVariant(std::to_string(i)));
    setCurrentIndex(0);
}

// Emits also when the clamp gives back the old index: the step was asked
// for, and listeners learn that it hit an end.
void HvSpinBox::setCurrentIndex(int index)
{
    HvSpinBoxImpl *d = impl();
    if (index == d->currentIndex)
        return;
    if (d->items.empty()) {
        d->currentIndex = 0;
    } else {
        d->currentIndex = std::clamp(index, 0, static_cast<int>(d->items.size()) - 1);
        d->showCurrentItem();
    }
    currentIndexChanged(d->currentIndex);
}

int HvSpinBox::currentIndex() const
{
    return impl()->currentIndex;
}

int HvSpinBox::count() const
{
    const std::size_t items = impl()->items.size();
    return items > INT_MAX ? INT_MAX : static_cast<int>(items);
}

HvVariant HvSpinBox::currentItem() const
{
    const HvSpinBoxImpl *d = impl();
    if (static_cast<size_t>(d->currentIndex) >= d->items.size())
        return HvVariant();
    return d->items[d->currentIndex];
}

void HvSpinBox::setCurrentItem(const HvVariant &item)
{
    HvSpinBoxImpl *d = impl();
    const auto found = std::find(d->items.begin(), d->items.end(), item);
    d->currentIndex = found == d->items.end() ? 0 : static_cast<int>(found - d->items.begin());
    d->showCurrentItem();
}

void HvSpinBox::clear()
{
    impl()->items.clear();
}

void HvSpinBox::setButtonsPosition(int position)
{
    impl()->buttonsPosition = position;
    impl()->layout();
}

int HvSpinBox::buttonsPosition() const
{
    return impl()->buttonsPosition;
}

void HvSpinBox::setCustomButtons(bool custom)
{
    impl()->customButtons = custom;
    impl()->layout();
}

bool HvSpinBox::customButtons() const
{
    return impl()->customButtons;
}

// A field's frame around the value and the buttons, in the accent colour
// while the box has the focus.
void HvSpinBox::paintEvent(HvPaintEvent *)
{
    int state = hasFocus() ? HvStyle::Focused : HvStyle::Normal;
    if (!isEnabled())
        state = HvStyle::Disabled;
    HvPainter painter(this);
    HvStyle::of(this).drawFieldBorder(painter, rect(), state);
}

void HvSpinBox::resizeEvent(HvResizeEvent *)
{
    impl()->layout();
}

void HvSpinBox::wheelEvent(HvWheelEvent *event)
{
    setCurrentIndex(currentIndex() + (event->direction() == HvWheelEvent::WheelUp ? 1 : -1));
}

// Keys, through setCurrentIndex as the buttons and the wheel step:
//   Up / Down          next / previous item
//   PageUp / PageDown  ten items on / back
//   Home / End         first / last item
// Other keys are left to the parent widget. A key the value label or a
// button handed on arrives unaccepted; the spin box takes it.
void HvSpinBox::keyPressEvent(HvKeyEvent *event)
{
    event->setAccepted(true);
    const int current = currentIndex();
    const int last = static_cast<int>(std::min<size_t>(impl()->items.size(), INT_MAX)) - 1;
    switch (event->key()) {
    case Hv::KeyUp:
        setCurrentIndex(current + 1);
        break;
    case Hv::KeyDown:
        setCurrentIndex(current - 1);
        break;
    case Hv::KeyPageUp:
        setCurrentIndex(current > INT_MAX - pageOfItems ? INT_MAX : current + pageOfItems);
        break;
    case Hv::KeyPageDown:
        setCurrentIndex(current - pageOfItems);
        break;
    case Hv::KeyHome:
        setCurrentIndex(0);
        break;
    case Hv::KeyEnd:
        setCurrentIndex(std::max(last, 0));
        break;
    default:
        event->setAccepted(false);
        break;
    }
}

void HvSpinBox::currentIndexChanged(int index)
{
    hvEmit<hv__observer_currentIndexChanged>(this, index);
}

void HvSpinBox::valueAreaClicked()
{
    hvEmit<hv__observer_valueAreaClicked>(this);
}
