#include "HvContainer.h"

#include "Hv.h"
#include "HvContainerWidgetItem.h"
#include "HvWidget.h"
#include "layout/HvContainerImpl.h"

#include <algorithm>

HvContainer::HvContainerImpl::HvContainerImpl(HvContainer *owner, HvWidget *parent, int orientation)
    : HvContainerItemImpl(owner, parent, ItemContainer, Hv::AlignLeft)
    , orientation(orientation)
{}

// A flow's memo follows appends: they only add to the end.
void HvContainer::HvContainerImpl::append(HvContainerItem *item)
{
    const bool followed = flowMemo.listVersion == listVersion;
    items.push_back(item);
    HvContainerItemImpl::get(item)->holders.push_back(static_cast<HvContainer *>(owner));
    changed();
    if (followed)
        flowMemo.listVersion = listVersion;
}

void HvContainer::HvContainerImpl::detachAt(std::size_t index)
{
    std::vector<HvContainer *> &holders = HvContainerItemImpl::get(items[index])->holders;
    holders.erase(std::find(holders.begin(), holders.end(), owner));
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    changed();
}

void HvContainer::HvContainerImpl::detachAll()
{
    while (!items.empty())
        detachAt(items.size() - 1);
}

void HvContainer::HvContainerImpl::forget(HvContainerItem *item)
{
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
    changed();
    // While the container's own widget is being destroyed, its widgets die
    // one after the other: laying out the survivors each time would be work
    // for nothing.
    if (!isGoingAway())
        static_cast<HvContainer *>(owner)->layout();
}

bool HvContainer::HvContainerImpl::holds(const HvContainer *container) const
{
    if (container == owner)
        return true;
    for (const HvContainerItem *item : items) {
        if (item->itemType() == ItemContainer) {
            const auto *nested = dynamic_cast<const HvContainer *>(item);
            if (nested && get(nested)->holds(container))
                return true;
        }
    }
    return false;
}

// The layout may resize the container again (a flow container fits its
// height): that inner resize announces the final size, and this one then
// stays silent, so one change emits once. A callback of the layout may
// delete the container.
void HvContainer::HvContainerImpl::resize(const HvSize &newSize)
{
    if (newSize == size)
        return;
    size = newSize;
    const uint64_t version = ++sizeVersion;
    // A callback of the layout may delete the container.
    const HvGuard<HvContainer> container(static_cast<HvContainer *>(owner));
    container->layout();
    // A flow container sets its own height in its layout, which announced
    // the final size already.
    if (container && version == sizeVersion)
        container->sizeChanged(size);
}

void HvContainer::HvContainerImpl::move(const HvPoint &newPosition)
{
    if (newPosition == position)
        return;
    position = newPosition;
    static_cast<HvContainer *>(owner)->layout();
}

bool HvContainer::HvContainerImpl::gather(std::vector<hvlayout::Item> &into, bool withHidden)
{
    into.resize(items.size());
    const bool resizing = resizesItems();
    bool leaving = false;
    bool mayChange = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const HvContainerItem *item = items[i];
        const HvContainerItemImpl *d = HvContainerItemImpl::get(item);
        if (d->isGoingAway()) {
            leaving = true;
            continue;
        }
        mayChange = mayChange || (d->itemType != ItemWidget && d->itemType != ItemSpace);
        into[i] = hvlayout::Item();
        into[i].size = item->size();
        into[i].alignment = d->alignment;
        into[i].hidden = withHidden && item->isHidden();
        if (resizing) {
            HvContainerItemImpl *written = HvContainerItemImpl::get(items[i]);
            if (!written->hasLaid || into[i].size != written->laid)
                written->natural = into[i].size;
            into[i].size = written->natural;
            readLimits(item, into[i]);
        } else {
            HvContainerItemImpl::get(items[i])->hasLaid = false;
        }
    }
    if (!leaving)
        return mayChange;
    for (std::size_t i = items.size(); i-- > 0;) {
        if (HvContainerItemImpl::get(items[i])->isGoingAway())
            detachAt(i);
    }
    return gather(into, withHidden);
}

bool HvContainer::HvContainerImpl::resizesItems() const
{
    if (shrinks)
        return true;
    for (const HvContainerItem *item : items) {
        if (HvContainerItemImpl::get(item)->stretch > 0)
            return true;
    }
    return false;
}

hvlayout::BoxArea HvContainer::HvContainerImpl::boxArea() const
{
    hvlayout::BoxArea area;
    area.position = position;
    area.size = size;
    area.orientation = orientation;
    area.spacing = static_cast<int32_t>(spacing);
    area.hiddenTakesPlace = hiddenTakesPlace;
    area.margin = margin;
    return area;
}

// A widget can be no smaller than 1 x 1; a space that takes a share of the
// free space can vanish, one that does not keeps its size.
void HvContainer::HvContainerImpl::readLimits(const HvContainerItem *item, hvlayout::Item &into)
{
    const HvContainerItemImpl *d = HvContainerItemImpl::get(item);
    into.stretch = d->stretch;
    if (const auto *widgetItem = dynamic_cast<const HvContainerWidgetItem *>(item)) {
        if (const HvWidget *widget = widgetItem->widget()) {
            const HvSize low = widget->minimumSize();
            const HvSize high = widget->maximumSize();
            into.minimum = HvSize(std::max(1, low.width()), std::max(1, low.height()));
            into.maximum = HvSize(std::max(into.minimum.width(), high.width()),
                                  std::max(into.minimum.height(), high.height()));
            return;
        }
    }
    if (const auto *nested = dynamic_cast<const HvContainer *>(item)) {
        into.minimum = get(nested)->minimum();
        return;
    }
    if (d->stretch == 0) {
        into.minimum = into.size;
        into.maximum = into.size;
    }
}

HvSize HvContainer::HvContainerImpl::minimum() const
{
    std::vector<hvlayout::Item> read(items.size());
    const bool resizing = resizesItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const HvContainerItem *item = items[i];
        if (HvContainerItemImpl::get(item)->isGoingAway())
            continue;
        read[i].size = item->size();
        read[i].alignment = HvContainerItemImpl::get(item)->alignment;
        read[i].hidden = !hiddenTakesPlace && item->isHidden();
        const HvContainerItemImpl *d = HvContainerItemImpl::get(item);
        if (d->hasLaid && read[i].size == d->laid)
            read[i].size = d->natural;
        if (resizing)
            readLimits(item, read[i]);
        else
            read[i].minimum = read[i].size;
    }
    return hvlayout::boxMinimum(read, boxArea());
}

HvContainer::HvContainer(HvWidget *parent, int orientation)
    : HvContainerItem(std::make_unique<HvContainerImpl>(this, parent, orientation))
{
    if (parent)
        setSize(parent->size());
}

// Lets go of every entry first: the spaces die after this with the object's
// children, and the items that outlive the container must not reach it.
HvContainer::~HvContainer()
{
    impl()->detachAll();
}

HvContainer::HvContainerImpl *HvContainer::impl() const
{
    return HvContainerImpl::get(this);
}

void HvContainer::setPosition(const HvPoint &position)
{
    impl()->move(position);
}

void HvContainer::setX(int x)
{
    impl()->move(HvPoint(x, impl()->position.y()));
}

void HvContainer::setY(int y)
{
    impl()->move(HvPoint(impl()->position.x(), y));
}

void HvContainer::setSize(const HvSize &size)
{
    impl()->resize(size);
}

void HvContainer::setWidth(int width)
{
    impl()->resize(HvSize(width, impl()->size.height()));
}

void HvContainer::setHeight(int height)
{
    impl()->resize(HvSize(impl()->size.width(), height));
}

// Moving an item along the main axis first and then across matters to a
// nested container, which lays out on each real move. A container that
// resizes its items gives each its size before moving it.
void HvContainer::layout()
{
    HvContainerImpl *d = impl();
    const bool row = d->orientation == 0;
    const bool resizing = d->resizesItems();
    d->settle(
        !d->hiddenTakesPlace,
        [d, resizing](const std::vector<hvlayout::Item> &items,
                      std::vector<hvlayout::Place> &places) {
            if (resizing)
                hvlayout::stretchBoxLayout(items, d->boxArea(), places);
            else
                hvlayout::boxLayout(items, d->boxArea(), places);
        },
        // The place is a copy: the item's callbacks may delete this
        // container, and with it the places it laid.
        [row](HvContainerItem *item, const hvlayout::Place place) {
            // Resizing or moving a nested container lays it out, and its
            // callbacks may delete the item.
            const HvGuard<HvContainerItem> alive(item);
            if (place.sized && item->size() != place.size) {
                item->setSize(place.size);
                if (!alive)
                    return;
                HvContainerItemImpl *written = HvContainerItemImpl::get(item);
                written->laid = item->size();
                written->hasLaid = true;
            }
            if (row) {
                item->setX(place.position.x());
                if (alive)
                    item->setY(place.position.y());
            } else {
                item->setY(place.position.y());
                if (alive)
                    item->setX(place.position.x());
            }
        });
}

// A widget item that no list holds any more, left by removeWidget or
// removeAt, is taken again: a form that adds and removes a widget again and
// again keeps one spare item instead of a new child every time.
HvContainerWidgetItem *HvContainer::HvContainerImpl::itemFor(HvWidget *widget, int alignment)
{
    for (HvObject *child : widget->children()) {
        auto *spare = dynamic_cast<HvContainerWidgetItem *>(child);
        if (spare && spare->widget() == widget &&
            HvContainerItemImpl::get(spare)->holders.empty()) {
            HvContainerItemImpl *d = HvContainerItemImpl::get(spare);
            d->alignment = alignment;
            d->stretch = 0;
            d->hasLaid = false;
            return spare;
        }
    }
    return new HvContainerWidgetItem(widget, alignment);
}

void HvContainer::addWidget(HvWidget *widget, int alignment)
{
    if (!widget)
        return;
    impl()->append(impl()->itemFor(widget, alignment));
    layout();
}

void HvContainer::addContainer(HvContainer *container, int alignment)
{
    // A container inside itself would lay itself out without end.
    if (!container || HvContainerImpl::get(container)->holds(this))
        return;
    container->setAlignment(alignment);
    impl()->append(container);
    layout();
}

void HvContainer::addWidget(HvWidget *widget, int alignment, int stretch)
{
    if (!widget)
        return;
    HvContainerWidgetItem *item = impl()->itemFor(widget, alignment);
    item->setStretch(stretch);
    impl()->append(item);
    layout();
}

void HvContainer::addContainer(HvContainer *container, int alignment, int stretch)
{
    if (!container || HvContainerImpl::get(container)->holds(this))
        return;
    container->setStretch(stretch);
    addContainer(container, alignment);
}

void HvContainer::addStretch(int stretch)
{
    auto *item = new HvContainerItem(this, ItemSpace, Hv::AlignLeft);
    item->setStretch(stretch);
    impl()->append(item);
    layout();
}

void HvContainer::addSpace(int space, int alignment)
{
    auto *item = new HvContainerItem(this, ItemSpace, alignment);
    item->setSize(space, space);
    impl()->append(item);
    layout();
}

void HvContainer::removeWidget(HvWidget *widget)
{
    if (!widget)
        return;
    HvContainerImpl *d = impl();
    for (std::size_t i = d->items.size(); i-- > 0;) {
        const auto *item = dynamic_cast<const HvContainerWidgetItem *>(d->items[i]);
        if (item && item->widget() == widget)
            d->detachAt(i);
    }
    layout();
}

void HvContainer::removeAt(std::size_t index)
{
    HvContainerImpl *d = impl();
    if (index >= d->items.size())
        return;
    HvContainerItem *item = d->items[index];
    d->detachAt(index);
    if (item->parent() == this)
        delete item;
}

HvContainerItem *HvContainer::at(std::size_t index) const
{
    return index < impl()->items.size() ? impl()->items[index] : nullptr;
}

void HvContainer::clear()
{
    HvContainerImpl *d = impl();
    std::vector<HvContainerItem *> own;
    for (HvContainerItem *item : d->items) {
        if (item->parent() == this && std::find(own.begin(), own.end(), item) == own.end())
            own.push_back(item);
    }
    d->detachAll();
    for (HvContainerItem *item : own)
        delete item;
    layout();
}

const std::vector<HvContainerItem *> &HvContainer::items() const
{
    return impl()->items;
}

int HvContainer::orientation() const
{
    return impl()->orientation;
}

void HvContainer::setSpacing(std::size_t spacing)
{
    if (spacing == impl()->spacing)
        return;
    impl()->spacing = spacing;
    layout();
}

std::size_t HvContainer::spacing() const
{
    return impl()->spacing;
}

void HvContainer::setMargin(int margin)
{
    impl()->margin = margin;
}

void HvContainer::setShrinksItems(bool shrinks)
{
    if (shrinks == impl()->shrinks)
        return;
    impl()->shrinks = shrinks;
    layout();
}

bool HvContainer::shrinksItems() const
{
    return impl()->shrinks;
}

HvSize HvContainer::minimumSize() const
{
    return impl()->minimum();
}

int HvContainer::margin() const
{
    return impl()->margin;
}

void HvContainer::setHiddenTakesPlace(bool takesPlace)
{
    if (takesPlace == impl()->hiddenTakesPlace)
        return;
    impl()->hiddenTakesPlace = takesPlace;
    layout();
}

bool HvContainer::isHiddenTakesPlace() const
{
    return impl()->hiddenTakesPlace;
}

void HvContainer::update()
{
    layout();
}

void HvContainer::sizeChanged(HvSize size)
{
    hvEmit<hv__observer_sizeChanged>(this, size);
}
