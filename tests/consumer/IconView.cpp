#include "IconView.h"

#include "icon.h"

IconView::IconView(HvWidget *parent)
    : HvWidget(parent)
    , m_icon(icon_w, icon_h, icon, HvImage::ARGB32)
{
    // One row more than the icon, where the background shows alone.
    setSize(m_icon.width(), m_icon.height() + 1);
    setBackgroundColor(240, 200, 40);
}

void IconView::paintEvent(HvPaintEvent *)
{
    HvPainter painter(this);
    painter.drawImage(m_icon, 0, 0);
    ++m_paintCount;
}
