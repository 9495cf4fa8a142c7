#include "HvList.h"

#include "HvEvent.h"
#include "HvImage.h"
#include "HvModel.h"
#include "HvPainter.h"
#include "widget/HvWidgetImpl.h"

#include <algorithm>
#include <cstdint>
#include <string>

class HV_HIDDEN HvList::HvListImpl : public HvWidget::HvWidgetImpl
{
public:
    HvListImpl(HvList *owner, HvWidget *parent, HvModel *model)
        : HvWidgetImpl(owner, parent, 0)
        , model(model)
    {}

    void paintRows(HvPainter &painter) const;

    HvModel *model;
    int topOffset = 0;
    int leftPadding = 10;
};

namespace {

const HvColor selectedTextColor(255, 255, 255, 255);

// Whether a row at `y` can still show in a list `listHeight` high. drawText
// centres a row's text in the box from y to y + |rowHeight|. Rows of a
// positive height go down and end at the bottom edge; rows of a negative
// one climb and end at the top edge; rows of height 0 all stay at the top.
bool rowCanShow(int64_t y, int rowHeight, int listHeight)
{
    if (rowHeight < 0)
        return y - rowHeight > 0;
    return y < listHeight;
}

} // namespace

HvList::HvList(HvWidget *parent, HvModel *model)
    : HvWidget(std::make_unique<HvListImpl>(this, parent, model))
{
    if (!model)
        return;
    // The callbacks hold the implementation: the model's death may reach a
    // list whose own destruction has begun (a model owned by its list).
    HvListImpl *d = impl();
    hvBind<HvModel::hv__observer_modelChanged>(model, this, [d] { d->update(false); });
    hvBind<HvObject::hv__observer_aboutToBeDeleted>(model, this, [d](HvObject *) {
        d->model = nullptr;
        if (!d->destroying)
            d->update(false);
    });
}

HvList::HvListImpl *HvList::impl() const
{
    return static_cast<HvListImpl *>(HvWidgetImpl::get(this));
}

HvModel *HvList::model() const
{
    return impl()->model;
}

void HvList::mouseButtonPressEvent(HvMouseEvent *event)
{
    HvModel *model = impl()->model;
    if (!model || event->button() != HvMouseEvent::ButtonLeft)
        return;
    const int rowHeight = model->itemHeight();
    const int64_t offset = static_cast<int64_t>(event->point().y()) - impl()->topOffset;
    // Without a usable row height there are no rows to hit. Above the first
    // row (a press the grab carries outside the list) there is none either,
    // where dividing toward zero would pick the first row.
    if (rowHeight <= 0 || offset < 0)
        return;
    model->selectItem(static_cast<std::size_t>(offset / rowHeight));
}

void HvList::mouseButtonReleaseEvent(HvMouseEvent *) {}

void HvList::mouseDoubleClickEvent(HvMouseEvent *) {}

void HvList::mouseMoveEvent(HvMouseEvent *) {}

void HvList::wheelEvent(HvWheelEvent *) {}

void HvList::keyPressEvent(HvKeyEvent *) {}

void HvList::keyReleaseEvent(HvKeyEvent *) {}

void HvList::paintEvent(HvPaintEvent *)
{
    // A list not given a size yet has no picture to compose.
    if (width() <= 0 || height() <= 0)
        return;
    HvImage image(size(), nullptr, HvImage::ARGB32);
    {
        HvPainter painter(&image);
        painter.fillRect(rect(), background());
        impl()->paintRows(painter);
    }
    HvPainter painter(this);
    painter.drawImage(image, 0, 0);
}

// The pen colour and the font carry from row to row: a row whose item gives
// neither draws like the row above it, the white of a selected row
// included. The item count and the row height are asked again for every
// row, as an application may change them while the rows are painted.
void HvList::HvListImpl::paintRows(HvPainter &painter) const
{
    if (!model)
        return;
    // The fill left its colour as the painter's source; the fresh pen, white,
    // is what rows without a colour of their own are drawn with.
    HvPen pen = painter.pen();
    painter.setPen(pen);
    const int listWidth = size.width();
    int64_t y = topOffset;
    for (std::size_t i = 0; i < model->itemsCount(); ++i) {
        const int rowHeight = model->itemHeight();
        if (!rowCanShow(y, rowHeight, size.height()))
            break;
        const HvVariant color = model->data(i, HvModel::RoleColor);
        if (const HvColor *rowColor = std::get_if<HvColor>(&color)) {
            pen.setColor(*rowColor);
            painter.setPen(pen);
        }
        const HvVariant font = model->data(i, HvModel::RoleFont);
        if (const HvFont *rowFont = std::get_if<HvFont>(&font))
            painter.setFont(*rowFont);
        if (model->isSelected(i)) {
            pen.setColor(selectedTextColor);
            painter.setPen(pen);
        }
        const HvVariant text = model->data(i, HvModel::RoleText);
        if (const std::string *rowText = std::get_if<std::string>(&text)) {
            // Held within int, for a row height near its limits.
            const int64_t boxHeight = std::clamp<int64_t>(rowHeight, INT32_MIN - y, INT32_MAX - y);
            const HvRect box(leftPadding, static_cast<int>(y), listWidth - leftPadding,
                             static_cast<int>(boxHeight));
            painter.drawText(box, *rowText, Hv::AlignLeft);
        }
        y += rowHeight;
    }
}
