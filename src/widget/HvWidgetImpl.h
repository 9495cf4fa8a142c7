#ifndef HVWIDGETIMPL_H
#define HVWIDGETIMPL_H

#include "Hv.h"
#include "HvWidget.h"
#include "core/HvObjectImpl.h"

#include <memory>
#include <string>

class HvDeleteChild;
class HvEvent;
class HvMain;
class HvNativeWindowHandle;
class HvPaintEvent;
class HvSystemWindow;

// The state of a widget, its dispatcher and its paint procedure. The
// implementations of concrete widgets derive from this class and keep its
// virtual operations: widgets differ only by their HvWidget handlers.
class HV_HIDDEN HvWidget::HvWidgetImpl : public HvObject::HvObjectImpl
{
public:
    // A child widget.
    HvWidgetImpl(HvWidget *owner, HvWidget *parent, int flags);
    // A top-level widget; the application and the handle are used by the
    // widget's constructor, not here.
    HvWidgetImpl(HvWidget *owner, HvMain &app, const HvNativeWindowHandle *parent, int flags);

    static HvWidgetImpl *get(const HvWidget *widget)
    {
        return static_cast<HvWidgetImpl *>(HvObjectImpl::get(widget));
    }
    // The implementation of a child node that is a widget, else null.
    static HvWidgetImpl *asWidget(HvObjectImpl *node)
    {
        return node && node->objectType == HvObject::Widget ? static_cast<HvWidgetImpl *>(node)
                                                            : nullptr;
    }

    // The dispatcher: the input filter, then the handler of the event's type,
    // then the parent widget for an event a handler did not accept.
    void event(HvEvent *event) override;
    // Draws the widget and then its visible descendants into the back buffer.
    void paint(HvPaintEvent *event);
    // Posts a paint event while visible; with `children`, the same for every
    // descendant.
    void update(bool withChildren);

    void show(bool visible);
    void setChildrenVisible(bool visible);
    void enableInputTree();
    void disableInputTree();
    void setSize(const HvSize &newSize);
    // Writes each dimension above 0 into both size limits.
    void fixLimits(const HvSize &fixed);
    void setPosition(const HvPoint &newPosition);

    // The parent's implementation while the parent is a widget that is not
    // being destroyed: a dying parent has already stopped being a widget.
    HvWidgetImpl *parentWidget() const;
    // The topmost ancestor widget's implementation, or this one.
    HvWidgetImpl *topWidget();
    bool accepts(int inputBit) const { return (inputFlags & inputBit) != 0; }
    // Posts through the widget's event queue; nothing happens without one.
    void post(HvObject *receiver, std::unique_ptr<HvEvent> event) const;
    void requestParentRepaint() const;

    // The public widget; the object base's owner, typed.
    HvWidget *widget() const { return static_cast<HvWidget *>(owner); }

    bool isTopLevel;
    HvSystemWindow *systemWindow;
    std::string title;
    HvSize minimumSize{0, 0};
    HvSize maximumSize{1000000, 1000000};
    HvSize size;
    HvPoint position{0, 0};
    int borderWidth = 0;
    HvColor borderColor{255, 255, 255, 255};
    HvColor background{255, 255, 255, 255};
    int inputFlags = Hv::AllInput;
    int widgetFlags;
    int modality;
    HvColor textColor{0, 0, 0, 255};
    HvColor color{0, 0, 0, 255};
    HvFont font;
    int pointerShape = Hv::Arrow;
    bool explicitlyHidden = false;
    bool visible = false;
    bool enabled = true;
    // Set when the widget's destructor starts; its children's destructors
    // then leave it alone.
    bool destroying = false;

private:
    void dispatchClose(HvCloseEvent *event);
    void dispatchKey(HvKeyEvent *event);
    void dispatchPress(HvMouseEvent *event);
    void dispatchDoubleClick(HvMouseEvent *event);
    void dispatchResize(HvResizeEvent *event);
    void dispatchDeleteChild(HvDeleteChild *event);
    void takeFocus();
};

#endif
