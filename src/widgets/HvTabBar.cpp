/*
 * Draws a row of tabs for an HvTabWidget and turns mouse, wheel and key input into a new current
 * tab or a scroll step. Count, texts, font, background and current index are read from the tab
 * widget each time; the bar itself keeps which tab comes first and what the pointer is over.
 * tabRect lays the tabs out from that first one, and painting, hit testing and the scroll limit go
 * by it, so what is drawn is what can be clicked. An empty rectangle from it means the tab is not
 * shown.
 */
#include "widgets/HvTabBar.h"

#include "HvEvent.h"
#include "HvImage.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "HvTabWidget.h"
#include "widget/HvStyle.h"
#include "widget/HvWidgetImpl.h"

#include <algorithm>

namespace {

const int tabPadding = 14;
const int narrowestTab = 40;
const int arrowWidth = 22;

} // namespace

class HV_HIDDEN HvTabBar::HvTabBarImpl : public HvWidget::HvWidgetImpl
{
public:
    HvTabBarImpl(HvTabBar *owner, HvTabWidget *tabs)
        : HvWidgetImpl(owner, tabs, 0)
        , tabs(tabs)
    {}

    // Measured on a scratch image, so that it works outside a paint event, and in the font
    // paintEvent draws with. A text 50 pixels wide gives 50 + 2 * 14 = 78; one of 8 gives 36,
    // raised to 40. Nothing is cached, so a new text or font counts at once.
    int tabWidth(int index) const
    {
        HvImage scratch(HvSize(1, 1), nullptr, HvImage::ARGB32);
        HvPainter painter(&scratch);
        painter.setFont(tabs->font());
        return std::max(narrowestTab, painter.getTextWidth(tabs->tabText(index)) + 2 * tabPadding);
    }
    int totalWidth() const
    {
        int total = 0;
        for (int i = 0; i < tabs->count(); ++i)
            total += tabWidth(i);
        return total;
    }
    // The room for tabs: the whole bar, or what the arrows leave.
    int tabRoom() const
    {
        const HvTabBar *bar = static_cast<const HvTabBar *>(owner);
        return bar->scrolls() ? std::max(size.width() - 2 * arrowWidth, 0) : size.width();
    }
    // `which` is 0 for the left arrow and 1 for the right. In a bar 200 wide they start at 156 and
    // 178.
    HvRect arrowRect(int which) const
    {
        return HvRect(size.width() - (2 - which) * arrowWidth, 0, arrowWidth, size.height());
    }
    // Whether the last tab shows: no scrolling further right.
    bool lastShows() const
    {
        const HvTabBar *bar = static_cast<const HvTabBar *>(owner);
        return tabs->count() == 0 || bar->tabRect(tabs->count() - 1).width() > 0;
    }
    // A step left may always be tried, as setFirstTab stops it at 0; a step right is refused once
    // the last tab shows, or the tabs would move on and leave empty room behind them.
    void scrollBy(int step)
    {
        if (step < 0 || !lastShows())
            static_cast<HvTabBar *>(owner)->setFirstTab(firstTab + step);
    }
    // The tab under a point, -1 for none; -2 and -3 for the left and right
    // arrows.
    int hitAt(const HvPoint &point) const;

    // The parent; the bar dies with it.
    HvTabWidget *tabs;
    int firstTab = 0;
    // A result of hitAt: a tab's index, -1, -2 or -3.
    int hovered = -1;
};

HvTabBar::HvTabBar(HvTabWidget *tabs)
    : HvWidget(std::make_unique<HvTabBarImpl>(this, tabs))
{
    setFocusPolicy(Hv::StrongFocus);
}

HvTabBar::HvTabBarImpl *HvTabBar::impl() const
{
    return static_cast<HvTabBarImpl *>(HvWidgetImpl::get(this));
}

// Compared with the whole width, not with tabRoom, which itself asks scrolls. Tabs of 190 in a bar
// of 200 need no arrows, though they would not fit beside them.
bool HvTabBar::scrolls() const
{
    return impl()->totalWidth() > width();
}

int HvTabBar::firstTab() const
{
    return impl()->firstTab;
}

// Out of range indexes are clamped, and the first tab goes back to 0 when all tabs fit.
void HvTabBar::setFirstTab(int index)
{
    HvTabBarImpl *d = impl();
    index = std::clamp(index, 0, std::max(d->tabs->count() - 1, 0));
    if (!scrolls())
        index = 0;
    if (index == d->firstTab)
        return;
    d->firstTab = index;
    update();
}

void HvTabBar::showCurrent()
{
    HvTabBarImpl *d = impl();
    const int current = d->tabs->currentIndex();
    // Setting the same index again is no empty step: it brings the first tab back into range after
    // tabs went or the bar grew.
    setFirstTab(d->firstTab);
    if (current < 0)
        return;
    if (current < d->firstTab) {
        setFirstTab(current);
        return;
    }
    const int room = d->tabRoom();
    // Moves on one tab at a time until the current one shows whole. A tab wider than the room
    // never does; the loop then ends with it as the first.
    while (d->firstTab < current) {
        const HvRect r = tabRect(current);
        if (r.width() > 0 && r.left() + r.width() <= room)
            break;
        const int before = d->firstTab;
        setFirstTab(before + 1);
        // setFirstTab may clamp the step away; without this check the loop would not end.
        if (d->firstTab == before)
            break;
    }
}

// Tabs run from the first one shown; one that does not fit whole in the
// room left of the arrows is not shown.
HvRect HvTabBar::tabRect(int index) const
{
    const HvTabBarImpl *d = impl();
    if (index < d->firstTab || index >= d->tabs->count())
        return HvRect();
    int x = 0;
    for (int i = d->firstTab; i < index; ++i)
        x += d->tabWidth(i);
    const int w = d->tabWidth(index);
    // In a bar 200 wide, three tabs of 70 need 210, so the arrows leave 156: the second ends at
    // 140 and shows, the third would end at 210 and does not.
    if (scrolls() && x + w > d->tabRoom())
        return HvRect();
    return HvRect(x, 0, w, height());
}

int HvTabBar::HvTabBarImpl::hitAt(const HvPoint &point) const
{
    const HvTabBar *bar = static_cast<const HvTabBar *>(owner);
    if (point.y() < 0 || point.y() >= size.height())
        return -1;
    // With a width of 200, x from 156 to 177 is the left arrow and from 178 the right.
    if (bar->scrolls() && point.x() >= tabRoom())
        return point.x() < size.width() - arrowWidth ? -2 : -3;
    for (int i = firstTab; i < tabs->count(); ++i) {
        const HvRect r = bar->tabRect(i);
        // Once one tab does not fit, the ones after it start further right still, so none of them
        // shows.
        if (r.width() == 0)
            break;
        if (point.x() >= r.left() && point.x() < r.left() + r.width())
            return i;
    }
    return -1;
}

// A press on a tab makes it current (the tab widget's callbacks may delete
// the bar: nothing follows the call); one on an arrow scrolls a tab.
void HvTabBar::mouseButtonPressEvent(HvMouseEvent *event)
{
    HvTabBarImpl *d = impl();
    if (event->button() != HvMouseEvent::ButtonLeft)
        return;
    const int hit = d->hitAt(event->point());
    if (hit == -2 || hit == -3)
        d->scrollBy(hit == -2 ? -1 : 1);
    else if (hit >= 0)
        d->tabs->setCurrentIndex(hit);
}

// Taken as a press, so that a double click on an arrow scrolls too.
void HvTabBar::mouseDoubleClickEvent(HvMouseEvent *event)
{
    mouseButtonPressEvent(event);
}

void HvTabBar::mouseMoveEvent(HvMouseEvent *event)
{
    HvTabBarImpl *d = impl();
    const int hit = d->hitAt(event->point());
    if (hit == d->hovered)
        return;
    d->hovered = hit;
    update();
}

void HvTabBar::hoverEvent(HvHoverEvent *event)
{
    // Only leaving matters here; on entering, the tab under the pointer is found by
    // mouseMoveEvent.
    if (event->isHover())
        return;
    impl()->hovered = -1;
    update();
}

// Scrolls the row without changing the current tab, unlike the keys.
void HvTabBar::wheelEvent(HvWheelEvent *event)
{
    if (!scrolls()) {
        event->setAccepted(false);
        return;
    }
    impl()->scrollBy(event->direction() == HvWheelEvent::WheelUp ? -1 : 1);
}

// As with a press, nothing touches the bar after setCurrentIndex. Without tabs, Right and End pass
// it -1.
void HvTabBar::keyPressEvent(HvKeyEvent *event)
{
    HvTabWidget *tabs = impl()->tabs;
    const int current = tabs->currentIndex();
    switch (event->key()) {
    case Hv::KeyLeft:
        tabs->setCurrentIndex(std::max(current - 1, 0));
        break;
    case Hv::KeyRight:
        tabs->setCurrentIndex(std::min(current + 1, tabs->count() - 1));
        break;
    case Hv::KeyHome:
        tabs->setCurrentIndex(0);
        break;
    case Hv::KeyEnd:
        tabs->setCurrentIndex(tabs->count() - 1);
        break;
    default:
        event->setAccepted(false);
        break;
    }
}

// A line along the bottom, the tabs over it (the current one marked by the
// style), and the arrows when the tabs scroll, greyed at either end.
void HvTabBar::paintEvent(HvPaintEvent *)
{
    const HvTabBarImpl *d = impl();
    if (width() < 1 || height() < 1)
        return;
    const HvStyle &style = HvStyle::of(this);
    const int current = d->tabs->currentIndex();
    const HvColor ground = d->tabs->background();
    HvPainter painter(this);
    painter.setFont(d->tabs->font());
    painter.fillRect(rect(), ground);
    painter.fillRect(HvRect(0, height() - 1, width(), 1), style.palette().border);
    for (int i = d->firstTab; i < d->tabs->count(); ++i) {
        const HvRect r = tabRect(i);
        if (r.width() == 0)
            break;
        int state = i == current ? HvStyle::Checked : HvStyle::Normal;
        if (i == d->hovered)
            state |= HvStyle::Hovered;
        if (!isEnabled())
            state |= HvStyle::Disabled;
        style.drawTab(painter, r, ground, state);
        HvPen pen = painter.pen();
        pen.setColor(style.textColor(state));
        painter.setPen(pen);
        painter.drawText(r, d->tabs->tabText(i), Hv::AlignCenter);
    }
    if (!scrolls())
        return;
    const bool atStart = d->firstTab == 0;
    const bool atEnd = d->lastShows();
    for (int which = 0; which < 2; ++which) {
        const bool greyed = which == 0 ? atStart : atEnd;
        const HvRect r = d->arrowRect(which);
        // Greyed goes before hovered, so an arrow at its end does not light up. -2 - which gives
        // hitAt's -2 for the left arrow and -3 for the right.
        const int state = greyed                     ? HvStyle::Disabled
                          : d->hovered == -2 - which ? HvStyle::Hovered
                                                     : HvStyle::Normal;
        // Leaves 3 pixels above the panel and 3 between it and the bottom line: at a height of 30
        // it covers rows 3 to 25, with the line in row 29.
        style.drawFlatPanel(painter, HvRect(r.left() + 1, 3, r.width() - 2, r.height() - 7), ground,
                            state);
        style.drawArrow(painter, HvRect(r.left() + 1, 0, r.width() - 2, r.height() - 1),
                        which == 0 ? HvStyle::Left : HvStyle::Right, style.textColor(state));
    }
}
