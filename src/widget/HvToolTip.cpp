/*
 * Builds and paints a fixed-height tooltip popup. The constructor does all the layout: it measures
 * the text, sizes the widget from it and picks a position within the top widget. Painting reuses
 * the same font and padding, so changing the font later would not resize the tip.
 */
#include "widget/HvToolTip.h"

#include "HvImage.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "widget/HvStyle.h"
#include "widget/HvWidgetImpl.h"

#include <algorithm>

namespace {

const int padding = 6;
const int tipHeight = 22;
// Below and right of the pointer's tip, clear of the cursor's shape.
const HvPoint offset(12, 20);

} // namespace

class HV_HIDDEN HvToolTip::HvToolTipImpl : public HvWidget::HvWidgetImpl
{
public:
    HvToolTipImpl(HvToolTip *owner, HvWidget *top, const std::string &text)
        : HvWidgetImpl(owner, top, Hv::Popup)
        , text(text)
    {
        focusPolicy = Hv::NoFocus;
    }

    std::string text;
};

HvToolTip::HvToolTip(HvWidget *top, const std::string &text, const HvPoint &pointer)
    : HvWidget(std::make_unique<HvToolTipImpl>(this, top, text))
{
    // Assistive tools read the tip as a tooltip saying its text.
    setAccessibleRole(Hv::RoleToolTip);
    setAccessibleName(text);
    const HvStyle &style = HvStyle::of(this);
    setBackgroundColor(style.palette().base);
    setTextColor(style.palette().text);
    // Measuring text takes a painter, which needs a target; one pixel is enough as nothing is
    // drawn.
    HvImage scratch(HvSize(1, 1), nullptr, HvImage::ARGB32);
    HvPainter painter(&scratch);
    painter.setFont(font());
    const int width = painter.getTextWidth(text) + 2 * padding;
    setSize(width, tipHeight);
    const int roomWidth = top ? top->width() : width;
    const int roomHeight = top ? top->height() : tipHeight;
    int x = pointer.x() + offset.x();
    int y = pointer.y() + offset.y();
    if (x + width > roomWidth)
        x = roomWidth - width;
    // Flips above the pointer, since sliding up could cover it: pointer y 90 in height 100 gives
    // 64.
    if (y + tipHeight > roomHeight)
        y = pointer.y() - tipHeight - 4;
    // A tip wider than the window has a negative x here; zero keeps the start of its text visible.
    setPosition(std::max(0, x), std::max(0, y));
}

HvToolTip::HvToolTipImpl *HvToolTip::impl() const
{
    // The cast holds because the constructor passes an HvToolTipImpl to the base.
    return static_cast<HvToolTipImpl *>(HvWidgetImpl::get(this));
}

std::string HvToolTip::text() const
{
    return impl()->text;
}

void HvToolTip::paintEvent(HvPaintEvent *)
{
    HvPainter painter(this);
    painter.fillRoundedFrame(rect(), 0.0, 1, HvStyle::of(this).palette().border);
    HvPen pen = painter.pen();
    pen.setColor(textColor());
    painter.setPen(pen);
    painter.setFont(font());
    painter.drawText(HvRect(padding, 0, width() - 2 * padding, height()), impl()->text,
                     Hv::AlignLeft);
}
