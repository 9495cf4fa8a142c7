/*
 * Shows a content widget through a viewport and scrolls by placing the content at the negative of
 * the offset. Wheel, keys, bars and the position setters all end in scrollTo, which limits the
 * offset, sets the bars, moves the content and reports the change. layOut decides which bars are
 * shown and sizes the parts; it runs when the area is resized, when the content or its resizing
 * mode changes, and on updateGeometry. The content has to be a child of the viewport before it is
 * set.
 */
#include "HvScrollArea.h"

#include "Hv.h"
#include "HvEvent.h"
#include "widget/HvWidgetImpl.h"
#include "widgets/HvScrollAreaBar.h"

#include <algorithm>
#include <cstdint>

namespace {

const int thickness = 12;
const int lineStep = 20;
const int notchStep = 3 * lineStep;

// The viewport hands the keys and wheel notches it gets on to the area.
class HvScrollViewport : public HvWidget
{
public:
    using HvWidget::HvWidget;

    void keyPressEvent(HvKeyEvent *event) override { event->setAccepted(false); }
    void wheelEvent(HvWheelEvent *event) override { event->setAccepted(false); }
};

} // namespace

class HV_HIDDEN HvScrollArea::HvScrollAreaImpl : public HvWidget::HvWidgetImpl
{
public:
    HvScrollAreaImpl(HvScrollArea *owner, HvWidget *parent)
        : HvWidgetImpl(owner, parent, 0)
    {}

    HvScrollArea *area() const { return static_cast<HvScrollArea *>(owner); }

    // Which bars the content needs, the viewport's size, the content's size
    // when the area gives it one, then the bars' ranges and the offset.
    void layOut();
    void scrollTo(const HvPoint &wanted);
    HvPoint limit() const;

    // The viewport and the bars are created by the constructor but can die before the area, so
    // later code tests them for null.
    HvWidget *viewport = nullptr;
    HvWidget *content = nullptr;
    HvScrollAreaBar *vertical = nullptr;
    HvScrollAreaBar *horizontal = nullptr;
    bool resizesContent = false;
    // The content's top left corner is at minus this, within 0 and limit() after each scrollTo.
    HvPoint offset{0, 0};
};

HvScrollArea::HvScrollArea(HvWidget *parent)
    : HvWidget(std::make_unique<HvScrollAreaImpl>(this, parent))
{
    HvScrollAreaImpl *d = impl();
    d->viewport = new HvScrollViewport(this);
    d->vertical = new HvScrollAreaBar(this, true);
    d->horizontal = new HvScrollAreaBar(this, false);
    d->viewport->show();
    d->vertical->hide();
    d->horizontal->hide();
    // The bars emit moved for the user's actions only. scrollTo answers with setValue, which does
    // not emit, so the two do not call each other in a loop. Each bar changes its own axis and
    // passes the other one on unchanged.
    hvBind<HvScrollAreaBar::hv__observer_moved>(
        d->vertical, this, [d](int value) { d->scrollTo(HvPoint(d->offset.x(), value)); });
    hvBind<HvScrollAreaBar::hv__observer_moved>(
        d->horizontal, this, [d](int value) { d->scrollTo(HvPoint(value, d->offset.y())); });
    d->clearOnDeath(d->viewport);
    d->clearOnDeath(d->vertical);
    d->clearOnDeath(d->horizontal);
}

HvScrollArea::HvScrollAreaImpl *HvScrollArea::impl() const
{
    return static_cast<HvScrollAreaImpl *>(HvWidgetImpl::get(this));
}

void HvScrollArea::HvScrollAreaImpl::layOut()
{
    if (!viewport)
        return;
    // At least 1, so that the viewport never gets an empty or negative size.
    const int width = std::max(1, size.width());
    const int height = std::max(1, size.height());
    bool needsVertical = false;
    bool needsHorizontal = false;
    HvSize view(width, height);
    HvSize whole = content ? content->size() : HvSize(0, 0);
    // A bar takes room from the other direction, which may then need its
    // bar too: twice settles it.
    for (int pass = 0; pass < 3; ++pass) {
        // An area of 100 x 100 with content of 95 x 120 shows why the passes repeat: the first
        // finds the vertical bar needed, the second has only 88 pixels of width left and finds the
        // horizontal one needed too, and the third computes the final view of 88 x 88.
        view = HvSize(std::max(1, width - (needsVertical ? thickness : 0)),
                      std::max(1, height - (needsHorizontal ? thickness : 0)));
        if (content && resizesContent) {
            // The content fills the view but does not go below its minimum, so a bar appears only
            // where the minimum exceeds the view. This is worked out again in each pass because
            // the view shrinks with the bars.
            const HvSize least = content->minimumSize();
            whole = HvSize(std::max(view.width(), least.width()),
                           std::max(view.height(), least.height()));
        }
        needsVertical = whole.height() > view.height();
        needsHorizontal = whole.width() > view.width();
    }
    viewport->setPosition(0, 0);
    viewport->setSize(view);
    if (content && resizesContent && content->size() != whole)
        content->setSize(whole);
    // Read back after the resize, because the ranges must match the size the content really has.
    if (content)
        whole = content->size();
    const struct
    {
        HvScrollAreaBar *bar;
        bool shown;
        HvRect place;
        int whole, page;
    } bars[] = {
        {vertical, needsVertical, HvRect(view.width(), 0, thickness, view.height()), whole.height(),
         view.height()},
        {horizontal, needsHorizontal, HvRect(0, view.height(), view.width(), thickness),
         whole.width(), view.width()},
    };
    for (const auto &b : bars) {
        if (!b.bar)
            continue;
        // The range has to be set before the scrollTo below, because the bar limits its value to
        // the span it has at that moment. A hidden bar is kept up to date as well.
        b.bar->setRange(b.whole, b.page);
        b.bar->setPosition(b.place.left(), b.place.top());
        b.bar->setSize(b.place.width(), b.place.height());
        b.bar->show(b.shown);
    }
    // Brings the old offset within the new limit: at 400 with content now 300 high in a view of
    // 100, it becomes 200 and is reported.
    scrollTo(offset);
    // scrollTo returns early when the offset stays the same, so new content would not be placed
    // without this.
    if (content)
        content->setPosition(-offset.x(), -offset.y());
}

HvPoint HvScrollArea::HvScrollAreaImpl::limit() const
{
    if (!content || !viewport)
        return HvPoint(0, 0);
    // Content smaller than the viewport gives 0, which keeps the range for the clamp in scrollTo
    // valid.
    return HvPoint(std::max(0, content->width() - viewport->width()),
                   std::max(0, content->height() - viewport->height()));
}

void HvScrollArea::HvScrollAreaImpl::scrollTo(const HvPoint &wanted)
{
    const HvPoint most = limit();
    const HvPoint next(std::clamp(wanted.x(), 0, most.x()), std::clamp(wanted.y(), 0, most.y()));
    // The bars are set before the test for an unchanged offset, so they match it even when nothing
    // scrolls.
    if (vertical)
        vertical->setValue(next.y());
    if (horizontal)
        horizontal->setValue(next.x());
    if (next == offset)
        return;
    offset = next;
    if (content)
        content->setPosition(-offset.x(), -offset.y());
    update(true);
    area()->scrolled(offset);
}

HvWidget *HvScrollArea::viewport() const
{
    return impl()->viewport;
}

void HvScrollArea::setContent(HvWidget *content)
{
    HvScrollAreaImpl *d = impl();
    // A widget that is not a child of the viewport is refused and the present content stays. Null
    // is accepted and leaves the area empty.
    if (content && (!d->viewport || content->parentWidget() != d->viewport))
        return;
    if (content == d->content)
        return;
    // Drops the deletion callback of the old content; otherwise its later death would clear the
    // pointer to the new one. The old widget is neither hidden nor deleted here.
    if (d->content)
        unbindObject(d->content);
    d->content = content;
    // Set directly rather than through scrollTo, so new content starts at its top left without a
    // scrolled report.
    d->offset = HvPoint(0, 0);
    if (content) {
        hvBind<HvObject::hv__observer_aboutToBeDeleted>(content, this, [d](HvObject *) {
            // Cleared first, so that layOut does not touch the dying widget. An area that is
            // itself being destroyed is not laid out again.
            d->content = nullptr;
            if (!d->destroying)
                d->layOut();
        });
        content->show();
    }
    d->layOut();
}

HvWidget *HvScrollArea::content() const
{
    return impl()->content;
}

void HvScrollArea::setResizesContent(bool resizes)
{
    if (resizes == impl()->resizesContent)
        return;
    impl()->resizesContent = resizes;
    impl()->layOut();
}

bool HvScrollArea::resizesContent() const
{
    return impl()->resizesContent;
}

void HvScrollArea::setScrollPosition(const HvPoint &position)
{
    impl()->scrollTo(position);
}

HvPoint HvScrollArea::scrollPosition() const
{
    return impl()->offset;
}

HvPoint HvScrollArea::maximumScrollPosition() const
{
    return impl()->limit();
}

void HvScrollArea::ensureVisible(const HvRect &rect)
{
    HvScrollAreaImpl *d = impl();
    if (!d->viewport)
        return;
    // Gives the smallest move that shows the range, in 64 bits so the sums cannot overflow. With
    // offset 0 and a view of 100, a range of 20 at 150 gives 70, its end at the view's end. A
    // range before the offset, or longer than the view, is aligned at its start.
    auto axis = [](int64_t offset, int64_t start, int64_t length, int64_t view) {
        if (start < offset || length > view)
            return start;
        if (start + length > offset + view)
            return start + length - view;
        return offset;
    };
    const int64_t x = axis(d->offset.x(), rect.left(), rect.width(), d->viewport->width());
    const int64_t y = axis(d->offset.y(), rect.top(), rect.height(), d->viewport->height());
    d->scrollTo(HvPoint(static_cast<int>(std::clamp<int64_t>(x, 0, INT32_MAX)),
                        static_cast<int>(std::clamp<int64_t>(y, 0, INT32_MAX))));
}

// To be called when the content changes its own size or minimum, since the area watches only for
// its deletion.
void HvScrollArea::updateGeometry()
{
    impl()->layOut();
}

bool HvScrollArea::isVerticalBarShown() const
{
    return impl()->vertical && impl()->vertical->isVisible();
}

bool HvScrollArea::isHorizontalBarShown() const
{
    return impl()->horizontal && impl()->horizontal->isVisible();
}

int HvScrollArea::barThickness()
{
    return thickness;
}

void HvScrollArea::resizeEvent(HvResizeEvent *)
{
    impl()->layOut();
}

// A notch scrolls down or up, or sideways when there is nothing to scroll
// down; one that moves nothing goes on to the parent.
void HvScrollArea::wheelEvent(HvWheelEvent *event)
{
    HvScrollAreaImpl *d = impl();
    const int step = event->direction() == HvWheelEvent::WheelUp ? -notchStep : notchStep;
    const HvPoint before = d->offset;
    if (d->limit().y() > 0)
        d->scrollTo(HvPoint(before.x(), before.y() + step));
    else
        d->scrollTo(HvPoint(before.x() + step, before.y()));
    // At offset 580 of 600 a notch down still moves 20 pixels and is kept; the next one moves
    // nothing and is passed on.
    if (d->offset == before)
        event->setAccepted(false);
}

// Keys by what they do:
//   Up / Down        a line up or down
//   Left / Right     a line left or right
//   Page Up / Down   a viewport's height, less a line
//   Home / End       the top or the bottom
void HvScrollArea::keyPressEvent(HvKeyEvent *event)
{
    HvScrollAreaImpl *d = impl();
    const HvPoint at = d->offset;
    // A view of 200 pages by 180, so one line stays in sight; a view of 30 still moves a full line
    // of 20.
    const int page = d->viewport ? std::max(lineStep, d->viewport->height() - lineStep) : lineStep;
    switch (event->key()) {
    case Hv::KeyUp:
        d->scrollTo(HvPoint(at.x(), at.y() - lineStep));
        break;
    case Hv::KeyDown:
        d->scrollTo(HvPoint(at.x(), at.y() + lineStep));
        break;
    case Hv::KeyLeft:
        d->scrollTo(HvPoint(at.x() - lineStep, at.y()));
        break;
    case Hv::KeyRight:
        d->scrollTo(HvPoint(at.x() + lineStep, at.y()));
        break;
    case Hv::KeyPageUp:
        d->scrollTo(HvPoint(at.x(), at.y() - page));
        break;
    case Hv::KeyPageDown:
        d->scrollTo(HvPoint(at.x(), at.y() + page));
        break;
    case Hv::KeyHome:
        d->scrollTo(HvPoint(at.x(), 0));
        break;
    case Hv::KeyEnd:
        d->scrollTo(HvPoint(at.x(), d->limit().y()));
        break;
    default:
        // Only keys outside the list are refused; a listed key is kept even at the end of the
        // range, unlike a wheel notch.
        event->setAccepted(false);
        break;
    }
}

void HvScrollArea::scrolled(HvPoint position)
{
    hvEmit<hv__observer_scrolled>(this, position);
}
