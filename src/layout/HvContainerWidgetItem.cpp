/*
 * Lets a widget take part in a layout as an item. Geometry calls go straight to the widget, so a
 * position set by a container moves the widget, and a size read by a layout is the widget's
 * current one. Without a widget the calls fall back to the values stored by the base class.
 * Alignment and stretch stay in the base implementation in both cases.
 */
#include "HvContainerWidgetItem.h"

#include "HvWidget.h"
#include "layout/HvContainerItemImpl.h"

// The widget is handed to the base as the item's parent too, which is how isGoingAway() finds out
// about its destruction.
class HV_HIDDEN HvContainerWidgetItem::HvContainerWidgetItemImpl
    : public HvContainerItem::HvContainerItemImpl
{
public:
    HvContainerWidgetItemImpl(HvContainerWidgetItem *owner, HvWidget *widget, int alignment)
        : HvContainerItemImpl(owner, widget, ItemWidget, alignment)
        , widget(widget)
    {}

    // Set once by the constructor. isGoingAway() works from the parent instead, so it can be asked
    // before this pointer is used.
    HvWidget *widget;
};

HvContainerWidgetItem::HvContainerWidgetItem(HvWidget *widget, int alignment)
    : HvContainerItem(std::make_unique<HvContainerWidgetItemImpl>(this, widget, alignment))
{}

HvContainerWidgetItem::HvContainerWidgetItemImpl *HvContainerWidgetItem::impl() const
{
    // The cast holds because the constructor above creates this implementation type.
    return static_cast<HvContainerWidgetItemImpl *>(HvContainerItemImpl::get(this));
}

HvWidget *HvContainerWidgetItem::widget() const
{
    return impl()->widget;
}

void HvContainerWidgetItem::setPosition(const HvPoint &position)
{
    // The base's stored position is not updated alongside, so it is no cache of the widget's; the
    // other geometry setters work the same way.
    if (HvWidget *w = widget())
        w->setPosition(position);
    else
        HvContainerItem::setPosition(position);
}

HvPoint HvContainerWidgetItem::position() const
{
    const HvWidget *w = widget();
    return w ? w->position() : HvContainerItem::position();
}

void HvContainerWidgetItem::setX(int x)
{
    if (HvWidget *w = widget())
        w->setX(x);
    else
        HvContainerItem::setX(x);
}

int HvContainerWidgetItem::x() const
{
    const HvWidget *w = widget();
    return w ? w->x() : HvContainerItem::x();
}

void HvContainerWidgetItem::setY(int y)
{
    if (HvWidget *w = widget())
        w->setY(y);
    else
        HvContainerItem::setY(y);
}

int HvContainerWidgetItem::y() const
{
    const HvWidget *w = widget();
    return w ? w->y() : HvContainerItem::y();
}

void HvContainerWidgetItem::setSize(const HvSize &size)
{
    if (HvWidget *w = widget())
        w->setSize(size);
    else
        HvContainerItem::setSize(size);
}

HvSize HvContainerWidgetItem::size() const
{
    const HvWidget *w = widget();
    return w ? w->size() : HvContainerItem::size();
}

void HvContainerWidgetItem::setWidth(int width)
{
    if (HvWidget *w = widget())
        w->setWidth(width);
    else
        HvContainerItem::setWidth(width);
}

int HvContainerWidgetItem::width() const
{
    const HvWidget *w = widget();
    return w ? w->width() : HvContainerItem::width();
}

void HvContainerWidgetItem::setHeight(int height)
{
    if (HvWidget *w = widget())
        w->setHeight(height);
    else
        HvContainerItem::setHeight(height);
}

int HvContainerWidgetItem::height() const
{
    const HvWidget *w = widget();
    return w ? w->height() : HvContainerItem::height();
}

void HvContainerWidgetItem::setHidden(bool hidden)
{
    // The sense is reversed: setHidden(true) calls show(false).
    if (HvWidget *w = widget())
        w->show(!hidden);
    else
        HvContainerItem::setHidden(hidden);
}

// Not the widget's current visibility: before the window is first shown
// every widget is invisible, and a layout that let them all take no room
// would pile them up at the origin.
bool HvContainerWidgetItem::isHidden() const
{
    const HvWidget *w = widget();
    if (!w)
        return HvContainerItem::isHidden();
    // An explicit hide counts whether or not the window is on screen.
    if (w->isExplicitlyHidden())
        return true;
    // Made under a parent already on screen, and not shown since.
    const HvWidget *parent = w->parentWidget();
    // With the parent still invisible this is false, so the widget keeps its slot in the first
    // layout. A widget without a parent widget counts as hidden only after an explicit hide.
    return parent && parent->isVisible() && !w->isVisible();
}
