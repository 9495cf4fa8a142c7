#ifndef HVCONTAINERITEM_H
#define HVCONTAINERITEM_H

#include "Hv.h"
#include "HvExport.h"
#include "HvObject.h"
#include "HvPoint.h"
#include "HvSize.h"

#include <memory>

class HvContainer;

// One entry of a layout container's list: a rectangle with a hidden flag, an
// alignment and a kind. A layout positions and measures every kind through
// this interface: a plain item (a space) only stores what it is told, a
// widget item forwards to its widget, and a nested container lays itself
// out when it moves or changes size.
//
// The object parent owns the item: a space belongs to the container that
// made it, a widget item to its widget, a container to its widget. The lists
// never own what they hold; an item that dies leaves every list it is in,
// and the container it left lays out again.
class HV_EXPORT HvContainerItem : public HvObject
{
public:
    class HvContainerItemImpl;

    enum ItemType
    {
        ItemContainer = 0,
        ItemWidget = 1,
        ItemSpace = 2
    };

    // An item at (0, 0) of size (0, 0), not hidden. `alignment` is an
    // Hv::Alignment value.
    HvContainerItem(HvObject *parent, int itemType, int alignment);
    ~HvContainerItem() override;

    virtual void setPosition(const HvPoint &position);
    virtual HvPoint position() const;
    virtual void setX(int x);
    virtual int x() const;
    virtual void setY(int y);
    virtual int y() const;
    // Calls the other setSize, so that one override serves both.
    virtual void setSize(int width, int height);
    virtual void setSize(const HvSize &size);
    virtual HvSize size() const;
    virtual void setWidth(int width);
    virtual int width() const;
    virtual void setHeight(int height);
    virtual int height() const;
    virtual void setHidden(bool hidden);
    virtual bool isHidden() const;

    int itemType() const;
    int alignment() const;
    // Takes effect with the next layout of the container holding the item.
    void setAlignment(int alignment);
    // The item's share of the free space of a box container: items with a
    // factor share what the others leave, in proportion to their factors.
    // 0, the default, keeps the item's size; negative counts as 0. Takes
    // effect with the next layout.
    void setStretch(int stretch);
    int stretch() const;

protected:
    // For subclasses with an implementation of their own, which names the
    // owner and the parent.
    explicit HvContainerItem(std::unique_ptr<HvContainerItemImpl> impl);

private:
    HvContainerItemImpl *impl() const;
};

#endif
