#ifndef HVCONTAINER_H
#define HVCONTAINER_H

#include "HvContainerItem.h"
#include "HvExport.h"
#include "HvSize.h"

#include <cstddef>
#include <vector>

class HvWidget;

// Lays out widgets, spaces and nested containers in one row (orientation 0)
// or one column (any other orientation) inside its own rectangle, in the
// coordinates of the widget it was made for. Along the main axis an item
// aligned left (or top) is packed from the front, any other from the back,
// items separated by the spacing; across, every item is centred. Items are
// moved, never resized or clipped, and may overlap when they do not fit.
//
// A container lays out again when its list, its spacing, its hidden-items
// rule, its position or its size change, and on update(). Nothing else does:
// resizing, showing or hiding a held widget, a new alignment, removeAt and
// setMargin wait for the next layout. It does not follow its widget's size;
// resize it from the widget's resizeEvent. Moving a nested container lays it
// out, so a tree of containers settles in one pass from the outside in.
//
//   auto *row = new HvContainer(window, Hv::Horizontal);
//   row->setSpacing(8);
//   row->addWidget(ok, Hv::AlignRight);
//   row->addWidget(cancel, Hv::AlignRight);
//
// A container whose items have a stretch factor, or that is told to shrink
// its items, resizes them: the items with a factor share the free space and
// take the container's size across; the others keep their size, shrinking
// toward their minimum size when even the stretched items' minimums do not
// fit. The margin is kept free on every side.
//
//   row->addWidget(search, Hv::AlignLeft, 1); // takes what ok and cancel leave
class HV_EXPORT HvContainer : public HvContainerItem
{
public:
    class HvContainerImpl;

    // A child object of `parent`, aligned left, at (0, 0) with the parent's
    // size. Without a parent the container has size (0, 0) and belongs to
    // nobody.
    HvContainer(HvWidget *parent, int orientation);
    ~HvContainer() override;

    // Moving or resizing lays out; only a real change of size emits
    // sizeChanged, after the layout.
    using HvContainerItem::setSize;
    void setPosition(const HvPoint &position) override;
    void setX(int x) override;
    void setY(int y) override;
    void setSize(const HvSize &size) override;
    void setWidth(int width) override;
    void setHeight(int height) override;

    // The placement rule.
    virtual void layout();

    // Each of these lays out. A null widget or container is ignored, and so
    // is a container that is this one or holds it somewhere inside.
    void addWidget(HvWidget *widget, int alignment);
    void addContainer(HvContainer *container, int alignment);
    void addSpace(int space, int alignment);
    // The same with the item's stretch factor.
    void addWidget(HvWidget *widget, int alignment, int stretch);
    void addContainer(HvContainer *container, int alignment, int stretch);
    // An empty space of no size that takes a share of the free space.
    void addStretch(int stretch);
    // Drops every item of the widget; the items stay the widget's children,
    // and the next addWidget of the widget takes one of them again.
    void removeWidget(HvWidget *widget);
    // Drops one entry, deleting it when it is one of this container's spaces.
    // Does not lay out.
    void removeAt(std::size_t index);
    // Null past the end.
    HvContainerItem *at(std::size_t index) const;
    // Deletes this container's spaces and empties the list.
    void clear();
    const std::vector<HvContainerItem *> &items() const;

    int orientation() const;
    // Used as a 32-bit signed number by the layout.
    void setSpacing(std::size_t spacing);
    std::size_t spacing() const;
    // Kept free inside the container's rectangle on every side; does not
    // lay out.
    void setMargin(int margin);
    int margin() const;
    // Whether items without a stretch factor shrink toward their minimum
    // size when they do not fit; a container with a stretched item always
    // does. Off by default. Lays out when changed.
    void setShrinksItems(bool shrinks);
    bool shrinksItems() const;
    // The smallest size that shows every item at its minimum size without
    // overlap, margin and spacing included: a widget's minimum size, a
    // nested container's own minimum, and for an item that is never
    // resized, its size.
    HvSize minimumSize() const;
    // When false, hidden items take no room and are left where they are.
    void setHiddenTakesPlace(bool takesPlace);
    bool isHiddenTakesPlace() const;
    // Lays out.
    void update();

    HV_ACTION(sizeChanged, HvSize);

private:
    HvContainerImpl *impl() const;
};

#endif
