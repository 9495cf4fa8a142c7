/*
 * Paints a bold title over a bordered frame and tells callers which area inside the frame is left
 * for contents. frameRect() splits the widget below a title band that grows with the font, and
 * both contentsRect() and paintEvent() rely on it, so the reported area matches the drawn border.
 */
#include "HvGroupBox.h"

#include "HvFont.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "widget/HvStyle.h"
#include "widget/HvWidgetImpl.h"

#include <algorithm>

namespace {

// Between the frame and the contents.
const int padding = 8;

} // namespace

class HV_HIDDEN HvGroupBox::HvGroupBoxImpl : public HvWidget::HvWidgetImpl
{
public:
    HvGroupBoxImpl(HvGroupBox *owner, HvWidget *parent)
        : HvWidgetImpl(owner, parent, 0)
    {
        frameWidth = 1;
    }

    const std::type_info *plainClass() const override { return &typeid(HvGroupBox); }

    // The band of the title: the font's size and a little room.
    int titleHeight() const { return details().font.size() + 8; }
    HvRect frameRect() const
    {
        // The band is capped at the widget's height, so the frame shrinks to height 0 and never
        // below.
        const int top = std::min(titleHeight(), size.height());
        return HvRect(0, top, size.width(), size.height() - top);
    }
};

HvGroupBox::HvGroupBox(HvWidget *parent, const std::string &title)
    : HvWidget(std::make_unique<HvGroupBoxImpl>(this, parent))
{
    HvWidget::setTitle(title);
}

HvGroupBox::HvGroupBoxImpl *HvGroupBox::impl() const
{
    return static_cast<HvGroupBoxImpl *>(HvWidgetImpl::get(this));
}

void HvGroupBox::setTitle(const std::string &title)
{
    if (title == this->title())
        return;
    HvWidget::setTitle(title);
    update();
}

HvRect HvGroupBox::contentsRect() const
{
    // At 200 by 100 with font size 12 the band is 20, the frame 80 high, and the contents 184 by
    // 64 at 8, 28. Small boxes give 0, not a negative size.
    const HvRect frame = impl()->frameRect();
    return HvRect(padding, frame.top() + padding, std::max(width() - 2 * padding, 0),
                  std::max(frame.height() - 2 * padding, 0));
}

void HvGroupBox::paintEvent(HvPaintEvent *)
{
    const HvGroupBoxImpl *d = impl();
    if (width() < 1 || height() < 1)
        return;
    const HvStyle &style = HvStyle::of(this);
    const int state = isEnabled() ? HvStyle::Normal : HvStyle::Disabled;
    HvPainter painter(this);
    HvFont heading = font();
    heading.setWeight(HvFont::WeightBold);
    HvPen pen = painter.pen();
    pen.setColor(isEnabled() ? textColor() : style.textColor(HvStyle::Disabled));
    painter.setPen(pen);
    painter.setFont(heading);
    painter.drawText(HvRect(2, 0, width() - 2, d->titleHeight()), title(), Hv::AlignLeft);
    const HvRect frame = d->frameRect();
    // A box no taller than its title band has no frame to draw.
    if (frame.height() > 0)
        style.drawFieldBorder(painter, frame, state);
}
