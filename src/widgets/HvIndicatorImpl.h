#ifndef HVINDICATORIMPL_H
#define HVINDICATORIMPL_H

#include "HvPainter.h"
#include "HvPen.h"
#include "widget/HvStyle.h"
#include "widget/HvWidgetImpl.h"

#include <string>

// What the check box and the radio button share: a label beside an
// indicator the style draws, and a click that counts once the mouse
// button is released over the widget.
class HV_HIDDEN HvIndicatorImpl : public HvWidget::HvWidgetImpl
{
public:
    HvIndicatorImpl(HvWidget *owner, HvWidget *parent, const std::string &text)
        : HvWidgetImpl(owner, parent, 0)
        , text(text)
    {}

    // The indicator's side, and the gap between it and the text.
    static constexpr int indicatorSize = 16;
    static constexpr int textGap = 6;
    // Room between the indicator and the focus ring at the widget's edge.
    static constexpr int ringGap = 3;

    void press()
    {
        down = true;
        update(false);
    }
    // True when the press that went before ends over the widget: a click.
    bool release(const HvPoint &point)
    {
        const bool click = down && point.x() >= 0 && point.y() >= 0 && point.x() < size.width() &&
                           point.y() < size.height();
        down = false;
        update(false);
        return click;
    }
    void hover(bool in)
    {
        hovered = in;
        update(false);
    }
    // The style's state bits besides Checked and Mixed.
    int styleState() const
    {
        if (!enabled)
            return HvStyle::Disabled;
        int state = hovered ? HvStyle::Hovered : HvStyle::Normal;
        if (down)
            state |= HvStyle::Pressed;
        return state;
    }
    HvRect indicatorRect() const
    {
        return HvRect(ringGap, (size.height() - indicatorSize) / 2, indicatorSize, indicatorSize);
    }

    // The indicator (drawn by `drawIndicator(style, painter, rect, state)`),
    // then the text after it. The window rings the focus widget.
    template <typename DrawIndicator>
    void paint(int checkBits, DrawIndicator &&drawIndicator)
    {
        if (size.width() < 1 || size.height() < 1)
            return;
        const HvStyle &style = HvStyle::of(widget());
        const int state = styleState() | checkBits;
        const HvRect box = indicatorRect();
        paintInside([&](HvPainter &painter) {
            painter.fillRect(HvRect(0, 0, size.width(), size.height()), widget()->background());
            drawIndicator(style, painter, box, state);
            if (text.empty())
                return;
            HvPen pen = painter.pen();
            pen.setColor(enabled ? widget()->textColor() : style.textColor(HvStyle::Disabled));
            painter.setPen(pen);
            painter.setFont(widget()->font());
            const int textLeft = box.right() + textGap;
            painter.drawText(HvRect(textLeft, 0, size.width() - textLeft, size.height()), text,
                             Hv::AlignLeft);
        });
    }

    std::string text;
    bool hovered = false;
    bool down = false;
};

#endif
