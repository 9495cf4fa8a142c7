#include "HvProgressBar.h"

#include "HvImage.h"
#include "HvPainter.h"
#include "widget/HvPartCache.h"
#include "widget/HvStyle.h"
#include "widget/HvWidgetImpl.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

class HV_HIDDEN HvProgressBar::HvProgressBarImpl : public HvWidget::HvWidgetImpl
{
public:
    HvProgressBarImpl(HvProgressBar *owner, HvWidget *parent)
        : HvWidgetImpl(owner, parent, 0)
    {}

    const std::type_info *plainClass() const override { return &typeid(HvProgressBar); }

    // Both bounds pull the value along, the minimum first; true when
    // anything changed.
    bool moveRange(int min, int max)
    {
        if (min == minValue && max == maxValue)
            return false;
        if (min != minValue) {
            value = std::max(value, min);
            minValue = min;
        }
        if (max != maxValue) {
            value = std::min(value, max);
            maxValue = max;
        }
        return true;
    }

    // The bar's extent along a side of `length` pixels, in 64 bits: the
    // product of a wide range and a side overflows 32 bits.
    int barLength(int length) const
    {
        const int64_t range = std::llabs(int64_t(maxValue) - minValue);
        const int64_t progress = int64_t(value) - minValue;
        return static_cast<int>(std::clamp<int64_t>(length * progress / range, 0, length));
    }

    int minValue = 0;
    int maxValue = 100;
    int value = 0;
    HvColor progressColor{52, 116, 209, 255};
    int orientation = Hv::Horizontal;
};

HvProgressBar::HvProgressBar(HvWidget *parent)
    : HvWidget(std::make_unique<HvProgressBarImpl>(this, parent))
{
    show();
}

HvProgressBar::HvProgressBarImpl *HvProgressBar::impl() const
{
    return static_cast<HvProgressBarImpl *>(HvWidgetImpl::get(this));
}

int HvProgressBar::minValue() const
{
    return impl()->minValue;
}

void HvProgressBar::setMinValue(int min)
{
    setRange(min, impl()->maxValue);
}

int HvProgressBar::maxValue() const
{
    return impl()->maxValue;
}

void HvProgressBar::setMaxValue(int max)
{
    setRange(impl()->minValue, max);
}

void HvProgressBar::setRange(int min, int max)
{
    if (impl()->moveRange(min, max))
        update();
}

int HvProgressBar::value() const
{
    return impl()->value;
}

// Compared before limiting, so a value beyond the range repaints each time
// it is set, although the stored value stays at the bound.
void HvProgressBar::setValue(int value)
{
    HvProgressBarImpl *d = impl();
    if (value == d->value || d->maxValue < d->minValue)
        return;
    d->value = std::clamp(value, d->minValue, d->maxValue);
    update();
}

void HvProgressBar::reset()
{
    HvProgressBarImpl *d = impl();
    if (d->value == d->minValue || d->maxValue < d->minValue)
        return;
    d->value = d->minValue;
    update();
}

int HvProgressBar::orientation() const
{
    return impl()->orientation;
}

void HvProgressBar::setOrientation(int orientation)
{
    if (orientation == impl()->orientation)
        return;
    impl()->orientation = orientation;
    update();
}

HvColor HvProgressBar::progressColor() const
{
    return impl()->progressColor;
}

// Repaints even for the same colour, as programs rely on to redraw the bar.
void HvProgressBar::setProgressColor(const HvColor &color)
{
    impl()->progressColor = color;
    update();
}

void HvProgressBar::paintEvent(HvPaintEvent *)
{
    const HvProgressBarImpl *d = impl();
    if (width() < 1 || height() < 1 || d->maxValue == d->minValue)
        return;
    const HvRect bar = d->orientation == Hv::Horizontal
                           ? HvRect(0, 0, d->barLength(width()), height())
                           : HvRect(0, 0, width(), d->barLength(height()));

    // On the palette's ground the empty part would not show: the style
    // draws a groove there, and the bar rounded to fit in it. A background
    // of the application's own keeps the plain bar on it.
    const bool grooved = !impl()->backgroundSet;
    impl()->paintInside([&](HvPainter &painter) {
        impl()->fillGround(painter);
        if (!grooved) {
            painter.fillRect(bar, d->progressColor);
            return;
        }
        const HvStyle &style = HvStyle::of(this);
        const int state = isEnabled() ? HvStyle::Normal : HvStyle::Disabled;
        const HvColor &color = d->progressColor;
        const HvPartCache::Part part{&style, HvPartCache::ProgressGroove,
                                     state | d->orientation << 8, HvPartCache::colorKey(color),
                                     d->orientation == Hv::Horizontal ? bar.width() : bar.height()};
        HvPartCache::draw(painter, rect(), background(), part,
                          [&](HvPainter &on, const HvRect &area) {
                              style.drawGroove(on, area, background(), state);
                              if (bar.width() > 0 && bar.height() > 0)
                                  on.fillRoundedRect(bar, style.grooveRadius(area), color);
                          });
    });
}
