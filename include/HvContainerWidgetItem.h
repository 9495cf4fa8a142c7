#ifndef HVCONTAINERWIDGETITEM_H
#define HVCONTAINERWIDGETITEM_H

#include "HvContainerItem.h"
#include "HvExport.h"

class HvWidget;

// A widget in a layout container's list. Every geometry and visibility call
// goes to the widget; the item is the widget's child and dies with it,
// leaving the lists it was in.
//
// The item counts as hidden while the widget would stay hidden when its
// parent is shown: after hide(), or when it was made under a parent already
// on screen and not shown yet. A widget that is merely waiting for its
// window to appear takes its place, so a form laid out before the first show
// is right when it appears.
class HV_EXPORT HvContainerWidgetItem : public HvContainerItem
{
public:
    // Without a widget the item stores the values like a space.
    HvContainerWidgetItem(HvWidget *widget, int alignment);

    using HvContainerItem::setSize;
    void setPosition(const HvPoint &position) override;
    HvPoint position() const override;
    void setX(int x) override;
    int x() const override;
    void setY(int y) override;
    int y() const override;
    void setSize(const HvSize &size) override;
    HvSize size() const override;
    void setWidth(int width) override;
    int width() const override;
    void setHeight(int height) override;
    int height() const override;
    // True hides the widget, false shows it.
    void setHidden(bool hidden) override;
    bool isHidden() const override;

    HvWidget *widget() const;

private:
    class HvContainerWidgetItemImpl;
    HvContainerWidgetItemImpl *impl() const;
};

#endif
