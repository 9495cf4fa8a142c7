#include "widgets/HvComboPopup.h"

#include "HvComboBox.h"
#include "HvEvent.h"
#include "HvGuard.h"
#include "HvImage.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "HvSystemWindow.h"
#include "widget/HvStyle.h"
#include "widget/HvWidgetImpl.h"

#include <algorithm>
#include <cctype>

namespace {

const int rowHeight = 24;
const int padding = 4;
const int textInset = 8;
const int scrollRoom = 10;

bool startsWith(const std::string &text, const std::string &typed)
{
    if (typed.empty() || text.size() < typed.size())
        return false;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(typed[i]);
        if (a != b && (a >= 0x80 || b >= 0x80 || std::tolower(a) != std::tolower(b)))
            return false;
    }
    return true;
}

} // namespace

int hvComboItemStartingWith(const HvComboBox *combo, const std::string &typed, int after)
{
    const int count = combo->count();
    for (int step = 1; step <= count; ++step) {
        const int at = ((after + step) % count + count) % count;
        if (startsWith(combo->itemText(at), typed))
            return at;
    }
    return -1;
}

std::string hvComboTypedText(const HvKeyEvent *event)
{
    const std::string &text = event->text();
    if (!text.empty())
        return static_cast<unsigned char>(text[0]) > 0x20 && text[0] != 0x7f ? text : std::string();
    const int key = event->key();
    return key > 0x20 && key < 0x7f ? std::string(1, static_cast<char>(key)) : std::string();
}

class HV_HIDDEN HvComboPopup::HvComboPopupImpl : public HvWidget::HvWidgetImpl
{
public:
    HvComboPopupImpl(HvComboPopup *owner, HvWidget *top, HvComboBox *combo)
        : HvWidgetImpl(owner, top, Hv::Popup)
        , combo(combo)
    {}

    HvComboPopup *popup() const { return static_cast<HvComboPopup *>(owner); }
    int count() const { return combo ? combo->count() : 0; }
    int scrollLimit() const { return std::max(0, count() - rows); }
    HvRect rowRect(int row) const
    {
        return HvRect(panel.left() + 1, panel.top() + padding + (row - firstRow) * rowHeight,
                      panel.width() - 2, rowHeight);
    }
    // The row under a point of the window, or -1 outside the rows.
    int rowAt(const HvPoint &point) const
    {
        const int y = point.y() - panel.top() - padding;
        if (!inPanel(point) || y < 0 || y >= rows * rowHeight)
            return -1;
        const int row = firstRow + y / rowHeight;
        return row < count() ? row : -1;
    }
    bool inPanel(const HvPoint &point) const
    {
        return point.x() >= panel.left() && point.x() < panel.left() + panel.width() &&
               point.y() >= panel.top() && point.y() < panel.top() + panel.height();
    }
    void place();
    void scrollTo(int first)
    {
        first = std::clamp(first, 0, scrollLimit());
        if (first == firstRow)
            return;
        firstRow = first;
        widget()->update();
    }
    void highlight(int row)
    {
        if (count() == 0)
            return;
        row = std::clamp(row, 0, count() - 1);
        if (row < firstRow)
            scrollTo(row);
        else if (row >= firstRow + rows)
            scrollTo(row - rows + 1);
        if (row == highlighted)
            return;
        highlighted = row;
        widget()->update();
    }
    void choose(int row);

    // Null once the combo box is gone.
    HvComboBox *combo;
    HvGuard<HvWidget> focusBack;
    HvRect panel;
    int rows = 1;
    int firstRow = 0;
    int highlighted = -1;
    bool armed = false;
    bool closing = false;
};

HvComboPopup::HvComboPopup(HvWidget *top, HvComboBox *combo)
    : HvWidget(std::make_unique<HvComboPopupImpl>(this, top, combo))
{
    // The box closes the list as it dies; here it only stops being read.
    hvBind<HvObject::hv__observer_aboutToBeDeleted>(combo, this, [this](HvObject *) {
        impl()->combo = nullptr;
        impl()->focusBack.reset();
    });
}

HvComboPopup::HvComboPopupImpl *HvComboPopup::impl() const
{
    return static_cast<HvComboPopupImpl *>(HvWidgetImpl::get(this));
}

HvComboPopup *HvComboPopup::open(HvComboBox *combo, HvWidget *focusBack)
{
    HvWidget *top = combo ? combo->topWidget() : nullptr;
    if (!top || !top->systemWindow() || !combo->isVisible() || combo->count() == 0)
        return nullptr;
    auto *popup = new HvComboPopup(top, combo);
    HvComboPopupImpl *d = popup->impl();
    popup->setFocusPolicy(Hv::ClickFocus);
    popup->setBackgroundColor(HvColor(0, 0, 0, 0));
    popup->setSize(top->size());
    popup->setFont(combo->font());
    d->focusBack = focusBack;
    d->place();
    d->highlight(std::max(combo->currentIndex(), 0));
    popup->show();
    popup->setFocus(true);
    return popup;
}

// Below the box when all the rows fit there, else above it when they fit
// there, else on the roomier side with as many rows as fit; as wide as the
// box, or as the widest text, within the window.
void HvComboPopup::HvComboPopupImpl::place()
{
    const HvPoint at = combo->mapToGlobal(HvPoint(0, 0));
    const int roomWidth = size.width();
    const int roomHeight = size.height();
    const int below = roomHeight - at.y() - combo->height();
    const int above = at.y();
    rows = std::min(count(), combo->maxVisibleItems());
    const int wanted = rows * rowHeight + 2 * padding;
    int y = at.y() + combo->height();
    if (wanted > below && wanted <= above) {
        y = at.y() - wanted;
    } else if (wanted > below) {
        const int room = std::max(below, above);
        rows = std::max(1, std::min(rows, (room - 2 * padding) / rowHeight));
        y = below >= above ? at.y() + combo->height() : at.y() - rows * rowHeight - 2 * padding;
    }
    const int height = rows * rowHeight + 2 * padding;

    HvImage scratch(HvSize(1, 1), nullptr, HvImage::ARGB32);
    HvPainter painter(&scratch);
    painter.setFont(combo->font());
    int text = 0;
    for (int i = 0; i < count(); ++i)
        text = std::max(text, painter.getTextWidth(combo->itemText(i)));
    const int scroll = count() > rows ? scrollRoom : 0;
    const int width =
        std::min(std::max(combo->width(), text + 2 * textInset + scroll), std::max(roomWidth, 1));
    const int x = std::max(0, std::min(at.x(), roomWidth - width));
    y = std::max(0, std::min(y, roomHeight - height));
    panel = HvRect(x, y, width, height);
}

// The list closes before the combo box hears of the choice, so that its
// callbacks find the window without it, free to delete the box or items.
void HvComboPopup::HvComboPopupImpl::choose(int row)
{
    HvComboBox *box = combo;
    if (!box || row < 0 || row >= count())
        return;
    const HvGuard<HvComboBox> boxAlive(box);
    popup()->dismiss();
    if (boxAlive)
        box->setCurrentIndex(row);
}

// Nothing here runs application code: the focus goes back, the popup hides
// (the window repaints beneath it) and asks to be deleted.
void HvComboPopup::dismiss()
{
    HvComboPopupImpl *d = impl();
    if (d->closing)
        return;
    d->closing = true;
    if (d->focusBack)
        d->focusBack->setFocus(true);
    hide();
    close();
    if (HvWidgetImpl *top = d->parentWidget())
        top->update(false);
    if (d->combo)
        d->combo->update();
}

int HvComboPopup::highlighted() const
{
    return impl()->highlighted;
}

HvRect HvComboPopup::panelRect() const
{
    return impl()->panel;
}

void HvComboPopup::mouseMoveEvent(HvMouseEvent *event)
{
    const int row = impl()->rowAt(event->point());
    if (row >= 0)
        impl()->highlight(row);
}

// A press on the panel arms it and the release on a row chooses that row;
// a press anywhere else closes the list. Wheel notches scroll it.
void HvComboPopup::mouseButtonPressEvent(HvMouseEvent *event)
{
    HvComboPopupImpl *d = impl();
    const HvMouseEvent::ButtonType button = event->button();
    if (button == HvMouseEvent::ButtonWheelUp || button == HvMouseEvent::ButtonWheelDown)
        return;
    d->armed = d->inPanel(event->point());
    if (!d->armed)
        dismiss();
}

void HvComboPopup::mouseButtonReleaseEvent(HvMouseEvent *event)
{
    HvComboPopupImpl *d = impl();
    const bool armed = d->armed;
    d->armed = false;
    const int row = d->rowAt(event->point());
    if (armed && row >= 0)
        d->choose(row);
}

void HvComboPopup::mouseDoubleClickEvent(HvMouseEvent *event)
{
    mouseButtonPressEvent(event);
}

void HvComboPopup::wheelEvent(HvWheelEvent *event)
{
    HvComboPopupImpl *d = impl();
    d->scrollTo(d->firstRow + (event->direction() == HvWheelEvent::WheelUp ? -3 : 3));
}

// Keys while open:
//   Up / Down              the previous / next row
//   Page Up / Page Down    a list's height up / down
//   Home / End             the first / last row
//   Return / Space         chooses the highlighted row
//   Escape                 closes with nothing changed
//   a typed letter         the next row that starts with it
// Every key stops here, Tab included: the focus stays with the list.
void HvComboPopup::keyPressEvent(HvKeyEvent *event)
{
    HvComboPopupImpl *d = impl();
    event->setAccepted(true);
    switch (event->key()) {
    case Hv::KeyUp:
        d->highlight(d->highlighted - 1);
        break;
    case Hv::KeyDown:
        d->highlight(d->highlighted + 1);
        break;
    case Hv::KeyPageUp:
        d->highlight(d->highlighted - d->rows);
        break;
    case Hv::KeyPageDown:
        d->highlight(d->highlighted + d->rows);
        break;
    case Hv::KeyHome:
        d->highlight(0);
        break;
    case Hv::KeyEnd:
        d->highlight(d->count() - 1);
        break;
    case Hv::KeyReturn:
    case ' ':
        d->choose(d->highlighted);
        break;
    case Hv::KeyEscape:
        dismiss();
        break;
    default:
        if (d->combo && !hvComboTypedText(event).empty()) {
            const int found =
                hvComboItemStartingWith(d->combo, hvComboTypedText(event), d->highlighted);
            if (found >= 0)
                d->highlight(found);
        }
        break;
    }
}

// The panel: a frame on the field's ground, the rows with the highlighted
// one on the selection, and a handle at the right when the list scrolls.
void HvComboPopup::paintEvent(HvPaintEvent *)
{
    const HvComboPopupImpl *d = impl();
    if (!d->combo)
        return;
    const HvStyle &style = HvStyle::of(this);
    const HvPalette &palette = style.palette();
    const HvRect &panel = d->panel;
    const bool scrolls = d->count() > d->rows;
    HvPainter painter(this);
    painter.setFont(font());
    painter.fillRect(panel, palette.border);
    painter.fillRect(
        HvRect(panel.left() + 1, panel.top() + 1, panel.width() - 2, panel.height() - 2),
        palette.base);
    const int last = std::min(d->count(), d->firstRow + d->rows);
    for (int row = d->firstRow; row < last; ++row) {
        const HvRect r = d->rowRect(row);
        const bool lit = row == d->highlighted;
        if (lit)
            style.drawSelection(painter, HvRect(r.left() + 2, r.top(), r.width() - 4, r.height()));
        HvPen pen = painter.pen();
        pen.setColor(lit ? palette.onAccent : style.textColor(HvStyle::Normal));
        painter.setPen(pen);
        painter.drawText(HvRect(r.left() + textInset - 1, r.top(),
                                r.width() - 2 * textInset - (scrolls ? scrollRoom : 0), r.height()),
                         d->combo->itemText(row), Hv::AlignLeft);
    }
    if (scrolls) {
        const int track = d->rows * rowHeight;
        const int length = std::max(16, track * d->rows / d->count());
        const int offset = (track - length) * d->firstRow / std::max(1, d->scrollLimit());
        style.drawHandle(painter,
                         HvRect(panel.left() + panel.width() - scrollRoom + 2,
                                panel.top() + padding + offset, 5, length),
                         palette.base, HvStyle::Normal);
    }
}
