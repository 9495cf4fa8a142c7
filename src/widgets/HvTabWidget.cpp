/*
 * Holds a list of child pages with labels and shows only the current one, below a bar of fixed
 * height. The list and the index `current` live in the implementation object, which the bar is
 * drawn from and which insertTab, take and setCurrentIndex change. A switch of pages sets
 * `current` first, then lays out and shows the page, refreshes the bar and last calls
 * currentChanged. An observer bound to each page takes its tab out when the page dies.
 */
#include "HvTabWidget.h"

#include "HvEvent.h"
#include "HvGuard.h"
#include "HvLog.h"
#include "HvPainter.h"
#include "HvSystemWindow.h"
#include "widget/HvStyle.h"
#include "widget/HvWidgetImpl.h"
#include "widgets/HvTabBar.h"

#include <algorithm>
#include <vector>

namespace {

// The bar's size, pageRect() and the frame in paintEvent are all worked out from this, so they
// move together.
const int barHeight = 32;

} // namespace

class HV_HIDDEN HvTabWidget::HvTabWidgetImpl : public HvWidget::HvWidgetImpl
{
public:
    HvTabWidgetImpl(HvTabWidget *owner, HvWidget *parent)
        : HvWidgetImpl(owner, parent, 0)
    {}

    HvTabWidget *tabWidget() const { return static_cast<HvTabWidget *>(owner); }
    void sizeChanged() override { layout(); }
    // The bar across the top; the current page, alone, below it.
    void layout()
    {
        if (bar) {
            bar->setSize(std::max(size.width(), 1), barHeight);
            bar->showCurrent();
        }
        // Without tabs `current` is -1 and must not index the list.
        if (current < 0)
            return;
        // The room can come out 0 wide or high in a tiny tab widget; the page still gets at least
        // 1 by 1.
        const HvRect room = tabWidget()->pageRect();
        HvWidget *page = tabs[current].page;
        page->setPosition(room.left(), room.top());
        page->setSize(std::max(room.width(), 1), std::max(room.height(), 1));
    }
    void repaintBar()
    {
        if (bar) {
            bar->showCurrent();
            bar->update();
        }
    }
    // Takes a tab out; a dying page is not touched.
    void take(int index, bool pageLives);

    struct Tab
    {
        // Not owned: the observer bound in insertTab removes the entry before the pointer dangles.
        HvWidget *page;
        std::string label;
    };
    std::vector<Tab> tabs;
    // -1 exactly while there are no tabs, otherwise an index into `tabs`.
    int current = -1;
    HvGuard<HvTabBar> bar;
};

HvTabWidget::HvTabWidget(HvWidget *parent)
    : HvWidget(std::make_unique<HvTabWidgetImpl>(this, parent))
{
    HvTabWidgetImpl *d = impl();
    HvWidgetImpl *parentImpl = d->parentWidget();
    if (parentImpl && parentImpl->backgroundSet)
        setBackgroundColor(parentImpl->background);
    setFocusPolicy(Hv::NoFocus);
    auto *bar = new HvTabBar(this);
    d->bar = bar;
    bar->show();
}

HvTabWidget::HvTabWidgetImpl *HvTabWidget::impl() const
{
    return static_cast<HvTabWidgetImpl *>(HvWidgetImpl::get(this));
}

int HvTabWidget::addTab(HvWidget *page, const std::string &label)
{
    return insertTab(count(), page, label);
}

// The current tab keeps being current as others come: its index follows.
int HvTabWidget::insertTab(int index, HvWidget *page, const std::string &label)
{
    HvTabWidgetImpl *d = impl();
    if (!page || page->parentWidget() != this || indexOf(page) >= 0) {
        hvLog(Hv::LogError, "int HvTabWidget::insertTab(int, HvWidget *, const std::string &)",
              "the page must be a child of the tab widget without a tab; nothing added");
        return -1;
    }
    // Any index out of range appends: with three tabs, -1 and 7 both become 3.
    if (index < 0 || index > count())
        index = count();
    d->tabs.insert(d->tabs.begin() + index, {page, label});
    // Pages die after the tab widget when it goes: then nothing is left to
    // tell.
    hvBind<HvObject::hv__observer_aboutToBeDeleted>(page, this, [d, page](HvObject *) {
        if (d->destroying)
            return;
        // The tab is searched for by its page, since its index may have shifted after the observer
        // was bound.
        for (int at = 0; at < static_cast<int>(d->tabs.size()); ++at) {
            if (d->tabs[at].page == page) {
                d->take(at, false);
                return;
            }
        }
    });
    page->hide();
    // The first tab becomes current by itself; setCurrentIndex shows the page just hidden and
    // reports.
    if (d->current < 0) {
        setCurrentIndex(index);
        return index;
    }
    d->repaintBar();
    // The current page moved up one place: with `current` at 1, a tab put in at 0 or 1 makes it 2.
    // The number is reported though the same page stays in view.
    if (index <= d->current) {
        ++d->current;
        currentChanged(d->current);
    }
    return index;
}

void HvTabWidget::removeTab(int index)
{
    // The page is only hidden and stays a child of the tab widget, so it can be given to insertTab
    // again.
    if (index >= 0 && index < count())
        impl()->take(index, true);
}

// The current tab taken: the one after it shows, or the one before it when
// it was last, and the tab widget reports the index even when the number
// stayed.
void HvTabWidget::HvTabWidgetImpl::take(int index, bool pageLives)
{
    HvTabWidget *self = tabWidget();
    // Read before the erase, after which this index names the next tab or none.
    HvWidget *page = tabs[index].page;
    tabs.erase(tabs.begin() + index);
    if (pageLives) {
        // insertTab binds afresh each time a page is added, so the binding made for this tab goes
        // with it.
        page->removeObservers(self);
        page->hide();
    }
    // Neither the current page nor its number changes, so nothing is reported.
    if (index > current) {
        repaintBar();
        return;
    }
    if (index < current) {
        --current;
    } else {
        // With three tabs, taking current 1 leaves 1, now the page after it; taking current 2
        // gives 1; taking the only tab gives -1. The size is cast before the subtraction because
        // an unsigned 0 - 1 would wrap.
        current = std::min(current, static_cast<int>(tabs.size()) - 1);
        layout();
        if (current >= 0)
            tabs[current].page->show();
    }
    repaintBar();
    self->currentChanged(current);
}

void HvTabWidget::setTabText(int index, const std::string &label)
{
    if (index < 0 || index >= count() || impl()->tabs[index].label == label)
        return;
    impl()->tabs[index].label = label;
    impl()->repaintBar();
}

std::string HvTabWidget::tabText(int index) const
{
    // An index out of range reads the same as a tab with an empty label.
    return index >= 0 && index < count() ? impl()->tabs[index].label : std::string();
}

int HvTabWidget::count() const
{
    return static_cast<int>(impl()->tabs.size());
}

HvWidget *HvTabWidget::page(int index) const
{
    return index >= 0 && index < count() ? impl()->tabs[index].page : nullptr;
}

int HvTabWidget::indexOf(const HvWidget *page) const
{
    const std::vector<HvTabWidgetImpl::Tab> &tabs = impl()->tabs;
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        if (tabs[i].page == page)
            return i;
    }
    return -1;
}

// The old page hides (handing a focus it holds to the bar), the new one is
// laid out and shows, then the report.
void HvTabWidget::setCurrentIndex(int index)
{
    HvTabWidgetImpl *d = impl();
    if (index < 0 || index >= count() || index == d->current)
        return;
    if (d->current >= 0) {
        HvWidget *old = d->tabs[d->current].page;
        HvSystemWindow *window = systemWindow();
        HvWidget *focus = window ? window->focusWidget() : nullptr;
        // Checked before the old page hides; a focus outside that page stays where it is.
        if (focus && d->bar && (focus == old || old->isAncestorOf(focus)))
            d->bar->setFocus(true);
        old->hide();
    }
    // Set before layout(), which places whichever page `current` names.
    d->current = index;
    d->layout();
    d->tabs[index].page->show();
    d->repaintBar();
    currentChanged(index);
}

int HvTabWidget::currentIndex() const
{
    return impl()->current;
}

HvWidget *HvTabWidget::currentPage() const
{
    return page(impl()->current);
}

HvRect HvTabWidget::pageRect() const
{
    // One pixel is left free at each side and at the bottom for the frame: 200 by 100 gives a page
    // at 1, 32 of 198 by 67.
    return HvRect(1, barHeight, std::max(width() - 2, 0), std::max(height() - barHeight - 1, 0));
}

HvRect HvTabWidget::tabRect(int index) const
{
    return impl()->bar ? impl()->bar->tabRect(index) : HvRect();
}

void HvTabWidget::keyPressEvent(HvKeyEvent *event)
{
    const bool control =
        (event->modifiers() & (Hv::ModifierControlLeft | Hv::ModifierControlRight)) != 0;
    const bool shift = (event->modifiers() & (Hv::ModifierShiftLeft | Hv::ModifierShiftRight)) != 0;
    const int key = event->key();
    const int n = count();
    // Leaving when there are no tabs also keeps the remainder by n below from dividing by zero.
    if (!control || n == 0 ||
        (key != Hv::KeyTab && key != Hv::KeyPageUp && key != Hv::KeyPageDown)) {
        event->setAccepted(false);
        return;
    }
    event->setAccepted(true);
    // Shift turns only Tab around; the page keys carry their own direction.
    const bool back = key == Hv::KeyTab ? shift : key == Hv::KeyPageUp;
    // Adding n keeps a step back from 0 in range: with three tabs, -1 % 3 + 3 gives 2, and a step
    // on from 2 gives 0.
    setCurrentIndex(((currentIndex() + (back ? -1 : 1)) % n + n) % n);
}

// The page's frame: its sides and bottom (the bar draws the line above).
void HvTabWidget::paintEvent(HvPaintEvent *)
{
    if (width() < 2 || height() <= barHeight)
        return;
    const HvColor border = HvStyle::of(this).palette().border;
    HvPainter painter(this);
    // The sides start on the bar's last row to meet the line there: at height 100 they cover rows
    // 31 to 99.
    painter.fillRect(HvRect(0, barHeight - 1, 1, height() - barHeight + 1), border);
    painter.fillRect(HvRect(width() - 1, barHeight - 1, 1, height() - barHeight + 1), border);
    painter.fillRect(HvRect(0, height() - 1, width(), 1), border);
}

void HvTabWidget::currentChanged(int index)
{
    hvEmit<hv__observer_currentChanged>(this, index);
}
