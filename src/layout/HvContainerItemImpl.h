#ifndef HVCONTAINERITEMIMPL_H
#define HVCONTAINERITEMIMPL_H

#include "HvContainerItem.h"
#include "core/HvObjectImpl.h"

#include <vector>

class HvContainer;

// The stored geometry of an item, and the lists it is in.
class HV_HIDDEN HvContainerItem::HvContainerItemImpl : public HvObject::HvObjectImpl
{
public:
    HvContainerItemImpl(HvObject *owner, HvObject *parent, int itemType, int alignment)
        : HvObjectImpl(owner, parent, HvObject::Object)
        , itemType(itemType)
        , alignment(alignment)
    {}

    static HvContainerItemImpl *get(const HvContainerItem *item)
    {
        return static_cast<HvContainerItemImpl *>(HvObjectImpl::get(item));
    }

    // Whether the widget the item belongs to (a widget item's widget, a
    // container's widget) is being destroyed. Such a widget may already be
    // no more than an object, so nothing may be asked of it; its items are
    // leaving anyway.
    bool isGoingAway() const
    {
        // A widget item without a parent outlives its widget: the widget
        // died deep inside a tree whose deletion left its children for later.
        if (!parent)
            return itemType == ItemWidget;
        return parent->objectType() == HvObject::Widget && HvObjectImpl::get(parent)->destroying;
    }

    HvSize size{0, 0};
    HvPoint position{0, 0};
    int itemType;
    int alignment;
    bool hidden = false;
    // The item's share of a box's free space; 0 keeps its size.
    int stretch = 0;
    // The size the program gave the item, and the one a box that resizes
    // its items last gave it: while the item still has the box's size, the
    // box goes on from the program's.
    HvSize natural{0, 0};
    HvSize laid{0, 0};
    bool hasLaid = false;
    // The containers whose lists hold this item, once for every entry, so
    // that the item's death can take it out of each of them.
    std::vector<HvContainer *> holders;
};

#endif
