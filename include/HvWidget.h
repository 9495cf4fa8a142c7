#ifndef HVWIDGET_H
#define HVWIDGET_H

#include "HvCanvas.h"
#include "HvColor.h"
#include "HvExport.h"
#include "HvFont.h"
#include "HvObject.h"
#include "HvPoint.h"
#include "HvRect.h"
#include "HvSize.h"

#include <memory>
#include <string>
#include <vector>

class HvCloseEvent;
class HvEvent;
class HvFocusEvent;
class HvHideEvent;
class HvHoverEvent;
class HvImage;
class HvKeyEvent;
class HvMain;
class HvMouseEvent;
class HvNativeWindowHandle;
class HvPaintEvent;
class HvResizeEvent;
class HvShowEvent;
class HvSystemWindow;
class HvWheelEvent;

// The base of every visible element. Widgets share their window: they have
// no native windows of their own, they paint into the window's back buffer
// at their global position, and they receive the events the window routes
// to them. The first widget built on the application object is the
// top-level widget; it gets the window, and every widget made under it
// belongs to that window. Sizes and positions are logical; a widget's
// position is relative to its parent widget.
//
// A widget is created hidden. Showing a widget shows its descendants too,
// except those hidden explicitly; they receive no show or paint events of
// their own, since they are painted with their ancestor. A widget that does
// not belong to a registered tree (a second top-level widget, or a child of
// one) keeps its state, but everything that needs the event queue or the
// window does nothing.
class HV_EXPORT HvWidget : public HvObject, public HvCanvas
{
public:
    class HvWidgetImpl;

    // A top-level widget in a window of its own under the root window.
    explicit HvWidget(HvMain &app, int flags = 0);
    // A top-level widget embedded in a foreign native window.
    HvWidget(HvMain &app, const HvNativeWindowHandle &parent, int flags = 0);
    // A child widget; `flags` are Hv::WidgetFlags.
    explicit HvWidget(HvWidget *parent, int flags = 0);
    ~HvWidget() override;

    // The window's back buffer, or null outside a window.
    HvCanvasInfo *getCanvasInfo() override;

    // Handlers, called by the widget's dispatcher. A handler that clears
    // the event's accepted flag hands the event on to the parent widget.
    //
    // A child posts its parent an HvDeleteChild; the parent deletes it.
    virtual void closeEvent(HvCloseEvent *event);
    virtual void keyPressEvent(HvKeyEvent *event);
    virtual void keyReleaseEvent(HvKeyEvent *event);
    virtual void shortcutEvent(HvKeyEvent *event);
    virtual void mouseMoveEvent(HvMouseEvent *event);
    virtual void mouseButtonPressEvent(HvMouseEvent *event);
    virtual void mouseButtonReleaseEvent(HvMouseEvent *event);
    // Calls mouseButtonPressEvent.
    virtual void mouseDoubleClickEvent(HvMouseEvent *event);
    // Hands the notch on to the parent widget.
    virtual void wheelEvent(HvWheelEvent *event);
    // Climbs to the topmost ancestor widget and calls its handler.
    virtual void topWidgetEvent(HvEvent *event);
    // Never called by the toolkit.
    virtual void reservedEvent(HvEvent *event);
    virtual void resizeEvent(HvResizeEvent *event);
    // Draws the widget's own content in its own coordinates, over its
    // background and border and under its children.
    virtual void paintEvent(HvPaintEvent *event);
    virtual void showEvent(HvShowEvent *event);
    virtual void hideEvent(HvHideEvent *event);
    // Requests a repaint.
    virtual void focusEvent(HvFocusEvent *event);
    virtual void hoverEvent(HvHoverEvent *event);

    // Geometry. setSize ignores sizes below 1 and does not clamp to the
    // limits; the limits are for layouts.
    void setSize(const HvSize &size);
    void setSize(int width, int height);
    HvSize size() const;
    int width() const;
    int height() const;
    void setWidth(int width);
    void setHeight(int height);
    void setMinimumSize(const HvSize &size);
    HvSize minimumSize() const;
    void setMinimumWidth(int width);
    void setMinimumHeight(int height);
    int minimumWidth() const;
    int minimumHeight() const;
    void setMaximumSize(const HvSize &size);
    HvSize maximumSize() const;
    void setMaximumWidth(int width);
    void setMaximumHeight(int height);
    int maximumWidth() const;
    int maximumHeight() const;
    void setFixedWidth(int width);
    void setFixedHeight(int height);
    void setFixedSize(const HvSize &size);
    void setFixedSize(int width, int height);
    // A top-level widget's position is its window's position on the screen.
    void setPosition(const HvPoint &position);
    void setPosition(int x, int y);
    void setX(int x);
    void setY(int y);
    HvPoint position() const;
    int x() const;
    int y() const;
    // (0, 0) to (width, height).
    HvRect rect() const;
    // Between the widget's coordinates and the window's. A top-level widget
    // is at the window's origin, wherever the window is on the screen.
    HvPoint mapToGlobal(const HvPoint &point) const;
    HvPoint mapFromGlobal(const HvPoint &point) const;

    // Appearance. Only setScaleFactor repaints; the others take effect
    // with the next repaint.
    void setTitle(const std::string &title);
    std::string title() const;
    void setBorderWidth(int width);
    int borderWidth() const;
    // Components are clamped to 0..255; the colour is opaque.
    void setBorderColor(int red, int green, int blue);
    HvColor borderColor() const;
    void setBackgroundColor(int red, int green, int blue);
    void setBackgroundColor(const HvColor &color);
    HvColor background() const;
    void setTextColor(const HvColor &color);
    HvColor textColor() const;
    void setColor(const HvColor &color);
    HvColor color() const;
    void setFont(const HvFont &font);
    HvFont font() const;
    // Hv::PointerShape; the window shows the shape of the widget under the
    // pointer.
    void setPointerShape(int shape);
    int pointerShape() const;

    // What assistive tools (screen readers) tell of the widget beyond what
    // it shows. The name stands in for a text of its own (an icon button) or
    // for the label that a field would otherwise take its name from; empty
    // means the widget's own. Nothing repaints.
    void setAccessibleName(const std::string &name);
    std::string accessibleName() const;
    // A text the window shows near the pointer once it has rested on the
    // widget for 600 ms; it goes when the pointer leaves, on a press and on
    // a key. Empty (the default) shows none.
    void setToolTip(const std::string &text);
    std::string toolTip() const;
    void setAccessibleDescription(const std::string &description);
    std::string accessibleDescription() const;
    // Hv::AccessibleRole; Hv::RoleAutomatic (the default) keeps the
    // widget's own.
    void setAccessibleRole(int role);
    int accessibleRole() const;
    void setScaleFactor(double scaleFactor);
    // 1.0 outside a window.
    double scaleFactor() const;
    // The window's icon, for the window manager and the task bar: one
    // picture, or the same picture in several sizes for it to choose from.
    // Only a top-level widget with a window has one.
    void setWindowIcon(const HvImage &icon);
    void setWindowIcon(const std::vector<HvImage> &icons);

    void show(bool visible = true);
    void hide();
    bool isVisible() const;
    // Whether the last show call hid the widget (or hide was called): such a
    // widget stays hidden when an ancestor is shown. False for a widget
    // never shown or hidden.
    bool isExplicitlyHidden() const;
    // Requests a repaint of the widget and its visible descendants; repeated
    // requests within a turn cost one paint.
    void update();
    // Posts the widget a close event.
    void close();
    void setFocus(bool focus);
    bool hasFocus() const;
    // Hv::FocusPolicy: whether a click, Tab and Shift+Tab, both or neither
    // give the widget the focus. ClickFocus by default; the line edit, the
    // spin box, the button, the list and the scroll bar take StrongFocus.
    // Values outside the four are ignored.
    void setFocusPolicy(int policy);
    int focusPolicy() const;
    // Whether the widget has the focus and the window shows it, as it does
    // after the focus moved by a key and until the next click.
    bool hasVisibleFocus() const;

    // Hv::InputFlags bits.
    void enableInput(int flags);
    void disableInput(int flags);
    int inputFlags() const;
    // Whether keyboard input is enabled.
    bool isInputEnabled() const;
    void setEnabled(bool enabled);
    void setDisabled(bool disabled);
    bool isEnabled() const;
    // Sets every input bit on the widget and all its descendants.
    void enableInputTree();
    // Clears every input bit on the widget and its descendants, passing
    // over modal widgets and their subtrees.
    void disableInputTree();
    int widgetFlags() const;
    int modality() const;
    bool isModal() const;

    HvWidget *parentWidget() const;
    // The topmost ancestor widget, or the widget itself.
    HvWidget *topWidget() const;
    bool isTopWidget() const;
    bool isChild(const HvWidget *widget) const;
    // True for a top-level widget, else when `widget` is below this one.
    bool isAncestorOf(const HvWidget *widget) const;
    // The window the widget belongs to, or null outside a window.
    HvSystemWindow *systemWindow() const;

    // A right button press reached the widget, at that point of the
    // widget; emitted after its mouseButtonPressEvent. HvMenu's
    // openOnRightClick listens to it.
    HV_ACTION(contextMenuRequested, const HvPoint &);

protected:
    // For subclasses with an implementation of their own (a child widget's,
    // naming the parent and the flags). A popup joins the popup list and a
    // modal widget blocks its window as with the public constructor; no
    // repaint is requested, since the subclass is not built yet.
    explicit HvWidget(std::unique_ptr<HvWidgetImpl> impl);

private:
    void becomeTopLevel(HvMain &app, const HvNativeWindowHandle *parent);
    void joinTree();
    HvWidgetImpl *impl() const;
};

#endif
