#include "support/HvSwatch.h"

#include "Hv.h"
#include "HvEvent.h"
#include "HvPainter.h"
#include "widget/HvWidgetImpl.h"

#include <algorithm>

class HV_HIDDEN HvSwatch::HvSwatchImpl : public HvWidget::HvWidgetImpl
{
public:
    // The frame is the base's frameWidth, which keeps children inside it.
    HvSwatchImpl(HvSwatch *owner, HvWidget *parent, const HvColor &fill)
        : HvWidgetImpl(owner, parent, 0)
        , fill(fill)
    {
        frameWidth = 1;
    }

    HvColor fill;
};

HvSwatch::HvSwatch(HvWidget *parent, const HvColor &fill)
    : HvWidget(std::make_unique<HvSwatchImpl>(this, parent, fill))
{
    setFocusPolicy(Hv::StrongFocus);
}

HvSwatch::HvSwatchImpl *HvSwatch::impl() const
{
    return static_cast<HvSwatchImpl *>(HvWidgetImpl::get(this));
}

void HvSwatch::setFill(const HvColor &fill)
{
    if (fill == impl()->fill)
        return;
    impl()->fill = fill;
    update();
    fillChanged(fill);
}

HvColor HvSwatch::fill() const
{
    return impl()->fill;
}

void HvSwatch::setFrameWidth(int width)
{
    width = std::clamp(width, 0, 16);
    if (width == impl()->frameWidth)
        return;
    impl()->frameWidth = width;
    update();
}

int HvSwatch::frameWidth() const
{
    return impl()->frameWidth;
}

void HvSwatch::mouseButtonPressEvent(HvMouseEvent *event)
{
    pressed(event->button());
}

// A key the widget does not use leaves the accepted flag cleared, and the
// dispatcher hands the event on to the parent widget.
void HvSwatch::keyPressEvent(HvKeyEvent *event)
{
    if (event->key() != ' ') {
        event->setAccepted(false);
        return;
    }
    pressed(0);
}

void HvSwatch::paintEvent(HvPaintEvent *)
{
    // What to draw first, then one step per part.
    const int frame = std::min({impl()->frameWidth, width() / 2, height() / 2});
    const HvRect patch(frame, frame, width() - 2 * frame, height() - 2 * frame);

    HvPainter painter(this);
    painter.fillRect(rect(), textColor());
    painter.fillRect(patch, impl()->fill);
}

void HvSwatch::fillChanged(const HvColor &fill)
{
    hvEmit<hv__observer_fillChanged>(this, fill);
}

void HvSwatch::pressed(int button)
{
    hvEmit<hv__observer_pressed>(this, button);
}
