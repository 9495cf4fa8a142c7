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

void HvContainer::HvContainerImpl::append(HvContainerItem *item)
{
    items.push_back(item);
    HvContainerItemImpl::get(item)->holders.push_back(static_cast<HvContainer *>(owner));
    changed();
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

void HvContainer::HvContainerImpl::resize(const HvSize &newSize)
{
    if (newSize == size)
        return;
    size = newSize;
    auto *container = static_cast<HvContainer *>(owner);
    container->layout();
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
        into[i].size = item->size();
        into[i].alignment = d->alignment;
        into[i].hidden = withHidden && item->isHidden();
    }
    if (!leaving)
        return mayChange;
    for (std::size_t i = items.size(); i-- > 0;) {
        if (HvContainerItemImpl::get(items[i])->isGoingAway())
            detachAt(i);
    }
    return gather(into, withHidden);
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
// nested container, which lays out on each real move.
void HvContainer::layout()
{
    HvContainerImpl *d = impl();
    const bool row = d->orientation == 0;
    d->settle(
        !d->hiddenTakesPlace,
        [d](const std::vector<hvlayout::Item> &items, std::vector<hvlayout::Place> &places) {
            hvlayout::BoxArea area;
            area.position = d->position;
            area.size = d->size;
            area.orientation = d->orientation;
            area.spacing = static_cast<int32_t>(d->spacing);
            area.hiddenTakesPlace = d->hiddenTakesPlace;
            hvlayout::boxLayout(items, area, places);
        },
        [row](HvContainerItem *item, const HvPoint &place) {
            if (row) {
                item->setX(place.x());
                item->setY(place.y());
            } else {
                item->setY(place.y());
                item->setX(place.x());
            }
        });
}

void HvContainer::addWidget(HvWidget *widget, int alignment)
{
    if (!widget)
        return;
    impl()->append(new HvContainerWidgetItem(widget, alignment));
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
