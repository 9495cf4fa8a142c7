#ifndef HVWIDGETIMPL_H
#define HVWIDGETIMPL_H

#include "Hv.h"
#include "HvImage.h"
#include "HvPainter.h"
#include "HvRect.h"
#include "HvWidget.h"
#include "core/HvObjectImpl.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

// A 64-bit coordinate held within int: sums of positions down a tree never
// overflow.
inline int hvHeldCoordinate(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

inline HvPoint hvHeldPoint(int64_t x, int64_t y)
{
    return HvPoint(hvHeldCoordinate(x), hvHeldCoordinate(y));
}

inline HvPoint hvHeldSum(const HvPoint &a, const HvPoint &b)
{
    return hvHeldPoint(int64_t(a.x()) + b.x(), int64_t(a.y()) + b.y());
}

// Counts every change of the size or position of a widget that a layout
// placed, and every such widget that begins to die: a layout that kept the
// count of its last pass knows that none of its widgets has changed since.
HV_HIDDEN uint64_t hvWidgetGeometryVersion();
HV_HIDDEN void hvWidgetGeometryChanged();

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
    // The first step of paint: background, paintEvent and border, at the
    // given origin, cut at `area` (both in window coordinates); false when
    // the paintEvent deleted the widget.
    bool paintSelf(HvPaintEvent *event, const HvPoint &origin, const HvRect &area);
    // Where painting may reach in the window (the widget's rectangle cut at
    // its ancestors'; empty when nothing shows), and the widget's origin.
    HvRect paintArea(HvPoint &origin) const;
    // Posts a paint event while visible; with `children`, the same for every
    // descendant.
    void update(bool withChildren);

    // Calls visit(child) on each descendant widget reached through widget
    // children, parents before their children and children in their order;
    // the subtree of a child for which visit returns false is passed over.
    // A loop, not a recursion: a tree of any depth fits the stack. visit must
    // not change the tree.
    template <typename Visit>
    void forEachDescendant(Visit visit)
    {
        HvObjectImpl *node = children.first;
        while (node) {
            HvWidgetImpl *child = asWidget(node);
            if (child && visit(child) && node->children.first) {
                node = node->children.first;
                continue;
            }
            while (node != this && !node->nextSibling)
                node = node->childOf;
            node = node == this ? nullptr : node->nextSibling;
        }
    }

    // Descendants follow a widget that is shown or hidden, except that those
    // hidden explicitly stay hidden when it is shown.
    void setChildrenVisible(bool visible);
    void enableInputTree();
    void disableInputTree();
    // Called by setSize once the new size is stored, before the resize event
    // is delivered: a composite widget lays out its children here, in the
    // same turn, so that no paint shows them at their old places.
    virtual void sizeChanged() {}
    // Writes each dimension above 0 into both size limits.
    void fixLimits(const HvSize &fixed);
    // A top-level widget's limits reach the window manager through its
    // window.
    void sizeLimitsChanged();

    // The parent's implementation while the parent is a widget that is not
    // being destroyed: a dying parent has already stopped being a widget.
    HvWidgetImpl *parentWidget() const;
    // The topmost ancestor widget's implementation, or this one.
    HvWidgetImpl *topWidget();
    bool accepts(int inputBit) const { return (inputFlags & inputBit) != 0; }
    // Posts through the widget's event queue; nothing happens without one.
    void post(HvObject *receiver, std::unique_ptr<HvEvent> event) const;
    void requestParentRepaint() const;
    // For a child the application can reach through an accessor and so may
    // delete: `child` becomes null when that object dies. The children die
    // before this implementation does, so the field is still there then.
    template <typename Child>
    void clearOnDeath(Child *&child)
    {
        hvBind<HvObject::hv__observer_aboutToBeDeleted>(child, widget(),
                                                        [&child](HvObject *) { child = nullptr; });
    }

    // Runs draw(painter) on the widget, which the paint procedure cuts at its
    // rectangle. An opaque background covers the whole rectangle, so drawing
    // straight into the back buffer gives the very pixels that composing
    // off-screen and copying the opaque picture would, without a picture to
    // make on every paint. Other backgrounds are composed first: blending
    // twice is not blending once.
    template <typename Draw>
    void paintInside(Draw &&draw)
    {
        if (widget()->background().alpha() >= 255) {
            HvPainter painter(widget());
            draw(painter);
            return;
        }
        HvImage composed = picture(size);
        {
            const GroundLeftAlone composing;
            HvPainter painter(&composed);
            draw(painter);
        }
        HvPainter painter(widget());
        painter.drawImage(composed, 0, 0);
    }

    // Fills the widget's rectangle with its background, unless the paint
    // procedure has just done so with the same opaque colour on this very
    // canvas (the straight path of paintInside): a second fill changes no
    // pixel.
    void fillGround(HvPainter &painter) const;

    // A transparent picture of `logical` units to compose off-screen and
    // draw on this widget, at its window's resolution, so that it reaches
    // the back buffer pixel for pixel.
    HvImage picture(const HvSize &logical) const;

    // While a picture is composed, its ground is not the one the paint
    // procedure filled.
    struct GroundLeftAlone
    {
        GroundLeftAlone();
        ~GroundLeftAlone();
        GroundLeftAlone(const GroundLeftAlone &) = delete;
        GroundLeftAlone &operator=(const GroundLeftAlone &) = delete;
        const HvWidgetImpl *saved;
    };

    // Whether the widget is exactly the public class of its implementation,
    // one that keeps the object's event hook and the widget's resize handler
    // as they are: then nothing hears a resize event sent to it, and a paint
    // that passes it by outside the painted area reaches nothing. An
    // application's subclass is never plain.
    bool isPlain() const
    {
        const std::type_info *plain = plainClass();
        return plain && typeid(*owner) == *plain;
    }
    // The public class this implementation is made for, when that class
    // overrides neither event nor resizeEvent; null when it does.
    virtual const std::type_info *plainClass() const { return &typeid(HvWidget); }

    // The public widget; the object base's owner, typed.
    HvWidget *widget() const { return static_cast<HvWidget *>(owner); }

    // What most widgets leave as it is made: kept out of line and made on
    // the first change, so that a plain widget or a label does not carry a
    // title, size limits, a font and colours of its own. Until then every
    // widget reads the one shared default. (The background stays a member:
    // every paint fills it.)
    struct Details
    {
        std::string title;
        HvSize minimumSize{0, 0};
        HvSize maximumSize{1000000, 1000000};
        HvColor borderColor{255, 255, 255, 255};
        HvColor textColor{0, 0, 0, 255};
        // Until the application sets a text colour the widget's palette
        // gives it (black in the light one).
        bool textColorSet = false;
        HvColor color{0, 0, 0, 255};
        HvFont font;
        int pointerShape = Hv::Arrow;
        std::string toolTip;
        std::string accessibleName;
        std::string accessibleDescription;
        int accessibleRole = Hv::RoleAutomatic;
        // The widget that this one (a label) names for assistive tools.
        HvWidget *buddy = nullptr;
        int borderWidth = 0;
        // Hv::WidgetFlags as made, and the Hv::Modality they give.
        int widgetFlags = 0;
        int modality = Hv::NonModal;
    };
    const Details &details() const { return rare ? *rare : defaultDetails(); }
    // The widget's own details, made from the defaults on first use.
    Details &changeDetails();
    static const Details &defaultDetails();

    // The bits first: they fill the object base's last byte. Set by the
    // constructors.
    //
    // Hv::FocusPolicy bits: a click focuses every widget unless told not to;
    // the widgets made for keyboard use add the Tab bit.
    unsigned char focusPolicy : 2;
    bool isTopLevel : 1;
    bool explicitlyHidden : 1;
    // Set by a layout that places the widget: its changes are counted.
    bool placedByLayout : 1;
    bool visible : 1;
    bool enabled : 1;
    // Until the application sets a background the widget's palette gives
    // it (white in the light one).
    bool backgroundSet : 1;
    HvSystemWindow *systemWindow;
    std::unique_ptr<Details> rare;
    HvSize size;
    HvPoint position{0, 0};
    HvColor background{255, 255, 255, 255};
    // The width of the frame the widget's look draws at its edges; like the
    // border, it is the widget's own: children are cut inside both.
    int frameWidth = 0;
    int inputFlags = Hv::AllInput;

    // How far in from the edges the children are cut: the border or the
    // frame, whichever is wider.
    int inset() const { return std::max({details().borderWidth, frameWidth, 0}); }
    int modality() const { return details().modality; }
    int widgetFlags() const { return details().widgetFlags; }

private:
    void takeFlags(int flags);
    // The input filter and the handler of the event's type, here.
    void dispatch(HvEvent *event);
    void dispatchClose(HvCloseEvent *event);
    void dispatchKey(HvKeyEvent *event);
    void dispatchPress(HvMouseEvent *event);
    void dispatchDoubleClick(HvMouseEvent *event);
    void dispatchResize(HvResizeEvent *event);
    void dispatchDeleteChild(HvDeleteChild *event);
    void takeFocus(bool wheel);
    // At the end of the chain of parents, a Tab nobody took moves the focus.
    void moveFocusByTab(HvEvent *event);
    // The focus ring, over the widget and its children, while the window
    // shows where the keyboard focus is.
    void paintFocusRing();
};

#endif
