#include "HvList.h"

#include "HvEvent.h"
#include "HvImage.h"
#include "HvModel.h"
#include "HvPainter.h"
#include "HvScroolbar.h"
#include "widget/HvStyle.h"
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
    {
        focusPolicy = Hv::StrongFocus;
    }

    HvList *list() const { return static_cast<HvList *>(owner); }

    // Returns whether the list survived the model's answers.
    bool paintRows(HvPainter &painter) const;
    // Selects the row `rows` away from the selected one (the first row
    // without a selection), held within the rows, and scrolls to it.
    void moveSelection(int64_t rows);

    std::size_t rowCount() const { return model ? model->itemsCount() : 0; }
    int rowHeight() const { return model ? model->itemHeight() : 0; }
    std::size_t pageRows() const
    {
        const int height = rowHeight();
        if (height <= 0)
            return 0;
        return std::max<std::size_t>(1, static_cast<std::size_t>(std::max(0, size.height())) /
                                            static_cast<std::size_t>(height));
    }
    // The first row that still fills the list down to its last row. Rows
    // without a usable height all stand at the top: nothing to scroll.
    std::size_t lastFirstRow() const
    {
        const std::size_t page = pageRows();
        const std::size_t count = rowCount();
        return page == 0 || count <= page ? 0 : count - page;
    }

    bool scrollTo(std::size_t row);
    // After the model or the size changed: the first row back within range,
    // the bar told, the list's own bar shown or hidden; then a repaint when
    // `repaint` is set and the scrolled callbacks left the list alive.
    void follow(bool repaint = false);
    void syncBar();
    void placeOwnBar();
    // Keeps the first visible row on its item when rows come or go above it.
    void rowsInserted(std::size_t at, std::size_t count);
    void rowsRemoved(std::size_t at, std::size_t count);
    void attach(HvScroolbar *bar);
    void detach();

    HvModel *model;
    int topOffset = 0;
    int leftPadding = 10;
    std::size_t firstRow = 0;
    HvScroolbar *bar = nullptr;
    bool ownBar = false;
};

namespace {

const HvColor selectedTextColor(255, 255, 255, 255);
const int ownBarWidth = 16;
const int rowsPerNotch = 3;

int heldInt(std::size_t value)
{
    return static_cast<int>(std::min<std::size_t>(value, INT32_MAX));
}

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
    hvBind<HvModel::hv__observer_modelChanged>(model, this, [d] { d->follow(true); });
    hvBind<HvModel::hv__observer_rowsInserted>(
        model, this, [d](std::size_t at, std::size_t count) { d->rowsInserted(at, count); });
    hvBind<HvModel::hv__observer_rowsRemoved>(
        model, this, [d](std::size_t at, std::size_t count) { d->rowsRemoved(at, count); });
    // Only rows that show need painting again.
    hvBind<HvModel::hv__observer_rowsChanged>(model, this, [d](std::size_t at, std::size_t count) {
        const std::size_t page = std::max<std::size_t>(d->pageRows(), 1);
        const std::size_t last = at + std::min(count, SIZE_MAX - at) - 1;
        if (count > 0 && at < d->firstRow + page && last >= d->firstRow)
            d->update(false);
    });
    // The rows go with the model, quietly: no one scrolled, and the model
    // often dies with the window whose widgets hear scrolled.
    hvBind<HvObject::hv__observer_aboutToBeDeleted>(model, this, [d](HvObject *) {
        d->model = nullptr;
        d->firstRow = 0;
        if (d->destroying)
            return;
        d->placeOwnBar();
        d->syncBar();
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

bool HvList::HvListImpl::scrollTo(std::size_t row)
{
    row = std::min(row, lastFirstRow());
    if (row == firstRow)
        return false;
    firstRow = row;
    syncBar();
    update(false);
    // A callback may delete the list; nothing of it is used after this.
    list()->scrolled(row);
    return true;
}

void HvList::HvListImpl::follow(bool repaint)
{
    const std::size_t row = std::min(firstRow, lastFirstRow());
    placeOwnBar();
    const HvGuard<HvList> alive(list());
    if (!scrollTo(row))
        syncBar();
    else if (!alive)
        return;
    if (repaint)
        update(false);
}

void HvList::HvListImpl::syncBar()
{
    if (!bar)
        return;
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setRange(heldInt(rowCount()), heldInt(pageRows()));
    bar->setValue(heldInt(firstRow));
}

void HvList::HvListImpl::placeOwnBar()
{
    if (!ownBar || !bar)
        return;
    bar->setPosition(size.width() - ownBarWidth, 0);
    bar->setSize(ownBarWidth, size.height());
    bar->show(rowCount() > pageRows() && pageRows() > 0);
}

void HvList::HvListImpl::rowsInserted(std::size_t at, std::size_t count)
{
    if (at < firstRow)
        firstRow += std::min(count, lastFirstRow() - std::min(lastFirstRow(), firstRow));
    follow(true);
}

void HvList::HvListImpl::rowsRemoved(std::size_t at, std::size_t count)
{
    if (at < firstRow)
        firstRow -= std::min(count, firstRow - at);
    follow(true);
}

void HvList::HvListImpl::attach(HvScroolbar *newBar)
{
    bar = newBar;
    if (!bar)
        return;
    HvList *self = list();
    hvBind<HvScroolbar::hv__observer_onScrool>(
        bar, self, [this](int value) { scrollTo(static_cast<std::size_t>(std::max(0, value))); });
    clearOnDeath(bar);
    syncBar();
}

void HvList::HvListImpl::detach()
{
    if (!bar)
        return;
    HvScroolbar *old = bar;
    bar = nullptr;
    list()->unbindObject(old);
    if (ownBar) {
        ownBar = false;
        delete old;
    }
}

void HvList::setFirstVisibleRow(std::size_t row)
{
    impl()->scrollTo(row);
}

std::size_t HvList::firstVisibleRow() const
{
    return impl()->firstRow;
}

std::size_t HvList::visibleRowCount() const
{
    return impl()->pageRows();
}

void HvList::scrollToRow(std::size_t row)
{
    HvListImpl *d = impl();
    const std::size_t page = d->pageRows();
    if (page == 0 || row >= d->rowCount())
        return;
    if (row < d->firstRow)
        d->scrollTo(row);
    else if (row - d->firstRow >= page)
        d->scrollTo(row - page + 1);
}

void HvList::scrollBy(int64_t rows)
{
    HvListImpl *d = impl();
    if (rows < 0) {
        const auto up = static_cast<std::size_t>(-(rows + 1)) + 1;
        d->scrollTo(d->firstRow - std::min(up, d->firstRow));
    } else {
        const auto down = static_cast<std::size_t>(rows);
        d->scrollTo(d->firstRow + std::min(down, d->lastFirstRow() - d->firstRow));
    }
}

std::size_t HvList::rowAt(const HvPoint &point) const
{
    const HvListImpl *d = impl();
    const int rowHeight = d->rowHeight();
    const int64_t offset = static_cast<int64_t>(point.y()) - d->topOffset;
    // Without a usable row height there are no rows to hit. Above the first
    // row (a press the grab carries outside the list) there is none either,
    // where dividing toward zero would pick the first row.
    if (rowHeight <= 0 || offset < 0)
        return HvModel::NoSelection;
    const auto below = static_cast<std::size_t>(offset / rowHeight);
    const std::size_t row = d->firstRow + below;
    return row < d->rowCount() && row >= below ? row : HvModel::NoSelection;
}

void HvList::setScrollBar(HvScroolbar *bar)
{
    HvListImpl *d = impl();
    if (bar == d->bar)
        return;
    d->detach();
    d->attach(bar);
}

HvScroolbar *HvList::scrollBar() const
{
    return impl()->bar;
}

void HvList::setShowsScrollBar(bool shows)
{
    HvListImpl *d = impl();
    if (shows == d->ownBar)
        return;
    d->detach();
    if (!shows)
        return;
    auto *own = new HvScroolbar(this);
    d->ownBar = true;
    d->attach(own);
    d->placeOwnBar();
}

bool HvList::showsScrollBar() const
{
    return impl()->ownBar;
}

std::size_t HvList::selectedIndex() const
{
    const HvModel *model = impl()->model;
    return model ? model->selectedIndex() : HvModel::NoSelection;
}

void HvList::clearSelection()
{
    if (HvModel *model = impl()->model)
        model->clearSelection();
}

void HvList::mouseButtonPressEvent(HvMouseEvent *event)
{
    const HvGuard<HvModel> model(impl()->model);
    if (!model || event->button() != HvMouseEvent::ButtonLeft)
        return;
    // The model's answers may delete it.
    const std::size_t row = rowAt(event->point());
    if (model && row != HvModel::NoSelection)
        model->selectItem(row);
}

void HvList::mouseButtonReleaseEvent(HvMouseEvent *) {}

void HvList::mouseDoubleClickEvent(HvMouseEvent *) {}

void HvList::mouseMoveEvent(HvMouseEvent *) {}

void HvList::wheelEvent(HvWheelEvent *event)
{
    const HvGuard<HvList> alive(this);
    const std::size_t before = impl()->firstRow;
    scrollBy(event->direction() == HvWheelEvent::WheelUp ? -rowsPerNotch : rowsPerNotch);
    if (alive && impl()->firstRow == before)
        event->setAccepted(false);
}

// Keys, each a selection through the model:
//   Up / Down          the row above / below
//   PageUp / PageDown  a list's height of rows up / down
//   Home / End         the first / last row
// Other keys are left to the parent widget.
void HvList::keyPressEvent(HvKeyEvent *event)
{
    HvListImpl *d = impl();
    switch (event->key()) {
    case Hv::KeyUp:
        d->moveSelection(-1);
        break;
    case Hv::KeyDown:
        d->moveSelection(1);
        break;
    case Hv::KeyPageUp:
        d->moveSelection(-static_cast<int64_t>(std::max<std::size_t>(d->pageRows(), 1)));
        break;
    case Hv::KeyPageDown:
        d->moveSelection(static_cast<int64_t>(std::max<std::size_t>(d->pageRows(), 1)));
        break;
    case Hv::KeyHome:
        d->moveSelection(INT64_MIN / 2);
        break;
    case Hv::KeyEnd:
        d->moveSelection(INT64_MAX / 2);
        break;
    default:
        event->setAccepted(false);
        break;
    }
}

void HvList::HvListImpl::moveSelection(int64_t rows)
{
    if (!model || model->itemsCount() == 0)
        return;
    const int64_t last =
        static_cast<int64_t>(std::min<std::size_t>(model->itemsCount(), INT64_MAX / 4)) - 1;
    const std::size_t selected = model->selectedIndex();
    const int64_t from = selected == HvModel::NoSelection ? (rows > 0 ? -1 : last + 1)
                                                          : static_cast<int64_t>(selected);
    const auto row = static_cast<std::size_t>(std::clamp<int64_t>(from + rows, 0, last));
    // The list scrolls before the selection is announced: a callback may
    // delete the list, or the model.
    const HvGuard<HvModel> selecting(model);
    list()->scrollToRow(row);
    if (selecting)
        selecting->selectItem(row);
}

void HvList::keyReleaseEvent(HvKeyEvent *) {}

void HvList::resizeEvent(HvResizeEvent *)
{
    impl()->follow();
}

void HvList::paintEvent(HvPaintEvent *)
{
    // A list not given a size yet has no picture to compose.
    if (width() <= 0 || height() <= 0)
        return;
    HvImage image = impl()->picture(size());
    {
        HvPainter painter(&image);
        painter.fillRect(rect(), background());
        if (!impl()->paintRows(painter))
            return;
    }
    HvPainter painter(this);
    painter.drawImage(image, 0, 0);
}

// The pen colour and the font carry from row to row: a row whose item gives
// neither draws like the row above it, the white of a selected row
// included. The item count and the row height are asked again for every
// row, as an application may change them while the rows are painted.
// Painting starts at the first visible row and stops at the bottom edge, so
// its cost does not grow with the model. Every answer of the model runs
// application code, which may delete the model or the list: painting stops
// at the first answer after which either is gone, and reads nothing of the
// list from then on.
bool HvList::HvListImpl::paintRows(HvPainter &painter) const
{
    if (!model)
        return true;
    const HvGuard<HvModel> source(model);
    const HvGuard<HvList> self(list());
    auto lost = [&] { return !source || !self; };
    // The fill left its colour as the painter's source; the fresh pen, white,
    // is what rows without a colour of their own are drawn with.
    HvPen pen = painter.pen();
    painter.setPen(pen);
    const int listWidth =
        ownBar && bar && bar->isVisible() ? size.width() - ownBarWidth : size.width();
    const int listHeight = size.height();
    const int padding = leftPadding;
    int64_t y = topOffset;
    // Rows of height 0 never leave the top: past as many rows as the list
    // is high they would only pile up, and a model of millions would be
    // asked for every one on every paint.
    std::size_t stacked = 0;
    for (std::size_t i = firstRow;; ++i) {
        const std::size_t count = source->itemsCount();
        if (lost() || i >= count)
            break;
        const int rowHeight = source->itemHeight();
        if (lost() || !rowCanShow(y, rowHeight, listHeight))
            break;
        if (rowHeight == 0 && ++stacked > static_cast<std::size_t>(std::max(listHeight, 1)))
            break;
        const HvVariant color = source->data(i, HvModel::RoleColor);
        if (lost())
            break;
        if (const HvColor *rowColor = std::get_if<HvColor>(&color)) {
            pen.setColor(*rowColor);
            painter.setPen(pen);
        }
        const HvVariant font = source->data(i, HvModel::RoleFont);
        if (lost())
            break;
        if (const HvFont *rowFont = std::get_if<HvFont>(&font))
            painter.setFont(*rowFont);
        const bool selected = source->isSelected(i);
        if (lost())
            break;
        if (selected) {
            // The highlight shows the selected row whatever its colours.
            const int64_t highlight = std::clamp<int64_t>(rowHeight, 0, INT32_MAX - y);
            HvStyle::of(widget()).drawSelection(
                painter, HvRect(0, static_cast<int>(y), listWidth, static_cast<int>(highlight)));
            pen.setColor(selectedTextColor);
            painter.setPen(pen);
        }
        const HvVariant text = source->data(i, HvModel::RoleText);
        if (lost())
            break;
        if (const std::string *rowText = std::get_if<std::string>(&text)) {
            // Held within int, for a row height near its limits.
            const int64_t boxHeight = std::clamp<int64_t>(rowHeight, INT32_MIN - y, INT32_MAX - y);
            const HvRect box(padding, static_cast<int>(y), listWidth - padding,
                             static_cast<int>(boxHeight));
            painter.drawText(box, *rowText, Hv::AlignLeft);
        }
        y += rowHeight;
    }
    return static_cast<bool>(self);
}

void HvList::scrolled(std::size_t firstRow)
{
    hvEmit<hv__observer_scrolled>(this, firstRow);
}
