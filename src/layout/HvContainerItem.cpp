/*
 * Keeps an item's position, size, hidden flag, alignment and stretch in the implementation object
 * that impl() returns. The setters write the stored value and start no layout, so a container sees
 * a change when it next reads the item. On destruction the item goes through its list of holders
 * and has each container forget it.
 */
#include "HvContainerItem.h"

#include "layout/HvContainerImpl.h"
#include "layout/HvContainerItemImpl.h"

#include <algorithm>

HvContainerItem::HvContainerItem(HvObject *parent, int itemType, int alignment)
    : HvObject(std::make_unique<HvContainerItemImpl>(this, parent, itemType, alignment))
{}

// For subclasses that bring a larger implementation object, as HvContainerWidgetItem does. It has
// to derive from HvContainerItemImpl, because impl() casts to that without a check.
HvContainerItem::HvContainerItem(std::unique_ptr<HvContainerItemImpl> impl)
    : HvObject(std::move(impl))
{}

// Leaves every list that still holds the item, one container at a time: a
// container laying out again may end another holder, which then takes
// itself off this list.
HvContainerItem::~HvContainerItem()
{
    std::vector<HvContainer *> &holders = impl()->holders;
    while (!holders.empty()) {
        HvContainer *holder = holders.back();
        // A container that lists the item twice is in here twice, so all its entries go at once:
        // A, B, A leaves B. This comes before forget(), which may change the list itself while the
        // container lays out.
        holders.erase(std::remove(holders.begin(), holders.end(), holder), holders.end());
        HvContainer::HvContainerImpl::get(holder)->forget(this);
    }
}

HvContainerItem::HvContainerItemImpl *HvContainerItem::impl() const
{
    return HvContainerItemImpl::get(this);
}

void HvContainerItem::setPosition(const HvPoint &position)
{
    impl()->position = position;
}

HvPoint HvContainerItem::position() const
{
    return impl()->position;
}

void HvContainerItem::setX(int x)
{
    impl()->position.setX(x);
}

int HvContainerItem::x() const
{
    return impl()->position.x();
}

void HvContainerItem::setY(int y)
{
    impl()->position.setY(y);
}

int HvContainerItem::y() const
{
    return impl()->position.y();
}

void HvContainerItem::setSize(int width, int height)
{
    setSize(HvSize(width, height));
}

void HvContainerItem::setSize(const HvSize &size)
{
    impl()->size = size;
}

HvSize HvContainerItem::size() const
{
    return impl()->size;
}

void HvContainerItem::setWidth(int width)
{
    impl()->size.setWidth(width);
}

int HvContainerItem::width() const
{
    return impl()->size.width();
}

void HvContainerItem::setHeight(int height)
{
    impl()->size.setHeight(height);
}

int HvContainerItem::height() const
{
    return impl()->size.height();
}

void HvContainerItem::setHidden(bool hidden)
{
    impl()->hidden = hidden;
}

bool HvContainerItem::isHidden() const
{
    return impl()->hidden;
}

int HvContainerItem::itemType() const
{
    return impl()->itemType;
}

int HvContainerItem::alignment() const
{
    return impl()->alignment;
}

void HvContainerItem::setAlignment(int alignment)
{
    impl()->alignment = alignment;
}

void HvContainerItem::setStretch(int stretch)
{
    // Negative factors are held at 0, so -3 is stored as 0 and the item keeps its size.
    impl()->stretch = stretch < 0 ? 0 : stretch;
}

int HvContainerItem::stretch() const
{
    return impl()->stretch;
}
