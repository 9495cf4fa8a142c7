#ifndef HVSYSTEMWINDOW_H
#define HVSYSTEMWINDOW_H

#include "HvCanvas.h"
#include "HvColor.h"
#include "HvExport.h"
#include "HvPoint.h"
#include "HvSize.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class HvEvent;
class HvImage;
class HvNativeWindowHandle;
class HvRect;
class HvWidget;

// Hosts a whole widget tree inside the application's one native window. It
// owns the native window, the back buffer that every widget of the tree
// paints into, and the top-level widget. For each native event it decides
// which widget gets which event: mouse events go to the grabbing widget, the
// first popup or the widget under the pointer, with hover events when that
// widget changes; key events go to the focus widget; close and resize go to
// the top-level widget. The turn that painted copies what it painted onto
// the window; a native paint event (an expose) copies the whole back buffer.
//
// The event queue owns it, made for the first top-level widget. It also
// keeps the open popups: the first takes the mouse, a press outside one
// closes it, and they are painted over the rest. As a canvas it is the
// native window's surface.
class HV_EXPORT HvSystemWindow : public HvCanvas
{
public:
    // One routed event: the widget it is for and the event, owned.
    using Delivery = std::pair<HvWidget *, std::unique_ptr<HvEvent>>;

    // `parent` embeds the window into a foreign one; null puts it under the
    // root window.
    HvSystemWindow(HvWidget *topWidget, const HvNativeWindowHandle *parent);
    HvSystemWindow(const HvSystemWindow &) = delete;
    HvSystemWindow &operator=(const HvSystemWindow &) = delete;
    // Deletes the top-level widget, then the back buffer, then the window.
    ~HvSystemWindow() override;

    HvCanvasInfo *getCanvasInfo() override;
    void freeCanvasInfo() override;
    bool isWindow() override;

    // The native window's operations; hiding the window also ends the mouse
    // grab.
    void setTitle(const std::string &title);
    void show(bool visible);
    HvSize size() const;
    void setPosition(const HvPoint &position);
    HvPoint position() const;
    // The window's top-left corner on the screen, in device pixels.
    HvPoint screenPosition() const;
    // A property of the root window as text, empty when there is none.
    std::string rootWindowProperty(const char *name) const;
    void setBackgroundColor(const HvColor &color);
    HvColor background() const;
    // Hv::ColorScheme: the palette the widgets of this window draw their
    // look with, and the ground and text of those the application gave
    // none. Repaints the whole tree; other values choose the light palette.
    void setColorScheme(int scheme);
    int colorScheme() const;
    // Asks the server for an expose of the whole window; it comes back as a
    // paint event that copies the back buffer to the screen.
    void update();
    // Notes an area of the back buffer (window coordinates) that was painted
    // since the last present.
    void markPainted(const HvRect &area);
    // Copies the smallest rectangle that holds every area noted since the
    // last present from the back buffer onto the window, and sends it to the
    // server. At a scale factor of 1 only the rows of it whose pixels differ
    // from what the window shows go: a repaint that changes nothing sends
    // nothing.
    void present();
    double scaleFactor() const;
    // Null when the native window could not be created.
    HvNativeWindowHandle *nativeWindowHandle() const;
    unsigned long windowId() const;
    // The native input focus.
    void setFocus(bool focus);
    bool hasFocus() const;

    // Resizes the window and starts a new back buffer of that size, filled
    // with the background colour.
    void setSize(const HvSize &size);
    // The size a top-level widget takes from a resize event: for the event
    // this window made from the server's news, the size it read then;
    // otherwise the window's size now.
    HvSize sizeFor(const HvEvent *resize);
    // Also the native event source's factor, so that pointer positions stay
    // logical. The program's factor: from then on the window no longer
    // follows the desktop's. HALVANE_SCALE, when set, wins over it.
    void setScaleFactor(double scaleFactor);

    // What the window tells the desktop (see HvWindowX): its WM_CLASS, the
    // top-level widget's size limits, its icon.
    void setApplicationName(const std::string &instanceName, const std::string &className);
    void setSizeLimits(const HvSize &minimum, const HvSize &maximum);
    void setIcon(const std::vector<HvImage> &icons);
    // Another client destroyed the window, or the connection broke: the
    // main loop ends.
    bool isWindowLost() const;
    bool isConnectionLost() const;
    HvImage *backBuffer();
    // Null once the top-level widget has been destroyed.
    HvWidget *topWidget() const;
    void setClosed(bool closed);
    bool isClosed() const;

    // Moves the keyboard focus. Giving `widget` the focus posts a focus-out
    // to the previous focus widget and a focus-in to `widget`; taking it
    // from the focus widget hands it to its parent widget without events.
    void setFocus(HvWidget *widget, bool focus);
    HvWidget *focusWidget() const;
    // Moves the focus to the next (or previous) widget of the Tab chain, as
    // Tab and Shift+Tab do, and shows it. Returns false when no widget of
    // the window takes the focus by Tab.
    bool moveFocus(bool forward);
    // Called by a widget that is hidden or disabled: when it holds the focus
    // (itself or a descendant), the focus goes on to the next widget of the
    // Tab chain, or to the top-level widget when there is none, with the
    // focus events of any focus change.
    void moveFocusAwayFrom(HvWidget *widget);
    // Whether the focus widget shows a focus ring: true once the focus moved
    // by a key, false again after a mouse press. A change repaints the focus
    // widget.
    void setFocusVisible(bool visible);
    bool isFocusVisible() const;
    // The widget that last received a hover-in event.
    HvWidget *hoverWidget() const;
    // Shows the Hv::PointerShape on the window, unless it shows already.
    void setPointerShape(int shape);
    // Called by a widget whose shape changed: the window follows when the
    // pointer is over that widget.
    void pointerShapeChanged(HvWidget *widget);

    // Turns one event of the native source into routed events, in the order
    // they are to be posted.
    std::vector<Delivery> processEvent(HvEvent *event);
    // The deepest visible widget under `point` (window coordinates) below
    // `root`, or `root` itself.
    HvWidget *findWidget(HvWidget *root, const HvPoint &point) const;

    // Called by a popup widget when it joins its tree; a widget joins once.
    void addPopupWidget(HvWidget *widget);
    // The open popups, the first opened first.
    const std::vector<HvWidget *> &popupWidgets() const;
    // Closes the open popups that neither are `widget` nor hold it; they
    // leave the list.
    void closePopupsOutside(HvWidget *widget);

    // Called by every widget when it is destroyed: the window no longer
    // names it as a popup or as its hover, grab or focus widget, so a widget
    // made later at its address starts without them.
    void forgetWidget(HvWidget *widget);
    // Called by the top-level widget when it is destroyed, also when the
    // application destroys it itself: the window lets go of it and counts
    // as closed.
    void releaseTopWidget();

private:
    class HvSystemWindowImpl;
    std::unique_ptr<HvSystemWindowImpl> m_impl;
};

#endif
