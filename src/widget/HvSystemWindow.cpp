#include "HvSystemWindow.h"

#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvImage.h"
#include "HvLog.h"
#include "HvRect.h"
#include "HvTimer.h"
#include "HvWidget.h"
#include "HvWindowX.h"
#include "widget/HvFocusChain.h"
#include "widget/HvPresentedRows.h"
#include "widget/HvToolTip.h"
#include "widget/HvWidgetImpl.h"
#include "widget/HvWindowSystem.h"
#include "x11/HvScaleFactor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

class HV_HIDDEN HvSystemWindow::HvSystemWindowImpl
{
public:
    HvSystemWindowImpl(HvSystemWindow *owner, HvWidget *topWidget,
                       const HvNativeWindowHandle *parent)
        : owner(owner)
        , topWidget(topWidget)
        , window(parent)
    {}

    // The widget pointers kept here are cleared when their widget dies
    // (forgetWidget), so a widget named here is alive; it may be hidden.
    static bool isLive(HvWidget *widget) { return widget && widget->isVisible(); }

    // The back buffer for the window's new size, filled with its ground. It
    // is made when it is first drawn on or shown: a window sized several
    // times before its first paint (made, given its size, mapped) makes one
    // buffer instead of one for each size, each a segment shared with the
    // server and a round trip to it. The old pixels go at once.
    void newBackBuffer(const HvSize &size)
    {
        // A buffer made for this size and factor serves again (a move, or a
        // configure that changed nothing else), filled afresh as a new one
        // would be: no new segment and no round trip to share it.
        if (size != bufferSize || window.scaleFactor() != bufferFactor)
            backBuffer = HvImage();
        pendingBuffer = PendingBuffer{true, size, window.scaleFactor(), window.background()};
    }

    // In device pixels, carrying the window's factor: painters draw in
    // logical units, and text, lines and images come out at the screen's
    // resolution. A buffer too big for memory at that resolution falls back
    // to logical pixels, which the copy to the screen scales up.
    HvImage &currentBackBuffer()
    {
        if (!pendingBuffer.wanted)
            return backBuffer;
        pendingBuffer.wanted = false;
        const HvSize &size = pendingBuffer.size;
        const double factor = pendingBuffer.scaleFactor;
        if (!backBuffer.isNull()) {
            // The kept buffer: the server may still be reading the last
            // present from it.
            window.waitForPresent();
        } else {
            bufferSize = size;
            bufferFactor = factor;
            if (factor != 1.0) {
                backBuffer = window.newBackBuffer(
                    HvSize(hvScaled(size.width(), factor), hvScaled(size.height(), factor)));
                backBuffer.setScaleFactor(factor);
            }
            if (factor == 1.0 || backBuffer.isNull())
                backBuffer = window.newBackBuffer(size);
        }
        backBuffer.fill(pendingBuffer.ground);
        presentedRows.reset(backBuffer.height());
        return backBuffer;
    }

    // A buffer of logical pixels on a scaled window is magnified on the
    // way: each row of the screen blends two of the buffer's.
    bool rowsAreWindowRows(const HvImage &buffer) const
    {
        return buffer.scaleFactor() == 1.0 && window.scaleFactor() == 1.0;
    }
    void applyScaleFactor(double scaleFactor);
    void followDesktopScale();
    void routeKey(HvKeyEvent *event, std::vector<Delivery> &deliveries);
    bool closeLastPopup();
    // The pointer moved to `point` over `target`: the tip goes when the
    // widget changes, and the 600 ms of rest start again while none shows.
    void pointerMoved(HvWidget *target, const HvPoint &point);
    void showToolTip();
    void hideToolTip();
    void routeMouse(HvMouseEvent *event, std::vector<Delivery> &deliveries);
    HvWidget *widgetUnder(const HvPoint &point) const;
    void resize(std::vector<Delivery> &deliveries);
    void copyBackBuffer();

    HvSystemWindow *owner;
    bool closed = false;
    HvWidget *topWidget;
    HvWindowX window;
    HvImage backBuffer;
    // The logical size and factor the buffer was made for.
    HvSize bufferSize;
    double bufferFactor = 1.0;
    HvPresentedRows presentedRows;
    // What newBackBuffer asked for, until the buffer is made.
    struct PendingBuffer
    {
        bool wanted = false;
        HvSize size;
        double scaleFactor = 1.0;
        HvColor ground;
    } pendingBuffer;
    HvWidget *hoverWidget = nullptr;
    HvWidget *mouseGrabWidget = nullptr;
    HvWidget *focusWidget = nullptr;
    // The open popups, in the order they opened; not owned.
    std::vector<HvWidget *> popupWidgets;
    // The focus came from the keyboard: the focus widget shows a ring.
    bool focusVisible = false;
    // Made on first use as children of the top-level widget, so that they
    // die with it; the tip is null while none shows.
    HvTimer *toolTipTimer = nullptr;
    HvToolTip *toolTip = nullptr;
    // The widget the rest or the tip is for.
    HvWidget *toolTipOwner = nullptr;
    HvPoint lastPointer;
    // The shape the window shows; 0 until the first one is applied.
    int pointerShape = 0;
    // Set by the program's first factor: the desktop's no longer applies.
    bool programScale = false;
    // The resize event this window posted last, compared and never followed,
    // and the size it read for it; null once taken, or once the program
    // sets a size of its own.
    const HvEvent *windowResize = nullptr;
    HvSize windowResizeSize;
    // What was painted since the last present, as one rectangle of the back
    // buffer; empty when nothing was.
    HvRect painted;
    int colorScheme = schemeFromEnvironment();

private:
    static int schemeFromEnvironment()
    {
        const char *scheme = std::getenv("HALVANE_COLOR_SCHEME");
        return scheme && std::strcmp(scheme, "dark") == 0 ? Hv::DarkColors : Hv::LightColors;
    }
};

namespace {

bool isWheel(HvMouseEvent::ButtonType button)
{
    return button == HvMouseEvent::ButtonWheelUp || button == HvMouseEvent::ButtonWheelDown;
}

// Both edges count as inside, the right and bottom ones too.
bool contains(const HvWidget *widget, const HvPoint &origin, const HvPoint &point)
{
    return point.x() >= origin.x() && point.x() <= int64_t(origin.x()) + widget->width() &&
           point.y() >= origin.y() && point.y() <= int64_t(origin.y()) + widget->height();
}

bool contains(const HvWidget *widget, const HvPoint &point)
{
    return contains(widget, widget->mapToGlobal(HvPoint(0, 0)), point);
}

void post(HvWidget *receiver, std::unique_ptr<HvEvent> event)
{
    if (HvEventQueue *queue = receiver->eventQueue())
        queue->postEvent(receiver, std::move(event));
}

} // namespace

HvSystemWindow::HvSystemWindow(HvWidget *topWidget, const HvNativeWindowHandle *parent)
    : m_impl(std::make_unique<HvSystemWindowImpl>(this, topWidget, parent))
{
    // The one line an application without a display writes: what went
    // wrong and what to do about it.
    std::string failure;
    if (!m_impl->window.init(&failure))
        hvLog(Hv::LogError, "Halvane", failure);
    // The back buffer starts at the window's size, so that a window that is
    // shown before any resize (no window manager sends one) still paints.
    m_impl->newBackBuffer(m_impl->window.size());
}

// The tree dies first, while the window and the back buffer it uses still
// exist; the dying top-level widget lets go of the window itself.
HvSystemWindow::~HvSystemWindow()
{
    HvWidget *doomed = m_impl->topWidget;
    delete doomed;
}

HvCanvasInfo *HvSystemWindow::getCanvasInfo()
{
    return m_impl->window.getCanvasInfo();
}

void HvSystemWindow::freeCanvasInfo()
{
    m_impl->window.freeCanvasInfo();
}

bool HvSystemWindow::isWindow()
{
    return true;
}

void HvSystemWindow::setTitle(const std::string &title)
{
    m_impl->window.setTitle(title);
}

// A hidden window drops every native event, the release that would end a
// grab too: it lets go of the grab, or the first press after it is shown
// again would go to the widget pressed before.
void HvSystemWindow::show(bool visible)
{
    if (!visible)
        m_impl->mouseGrabWidget = nullptr;
    m_impl->window.show(visible);
}

HvSize HvSystemWindow::size() const
{
    return m_impl->window.size();
}

void HvSystemWindow::setPosition(const HvPoint &position)
{
    m_impl->window.setPosition(position);
}

HvPoint HvSystemWindow::position() const
{
    return m_impl->window.position();
}

HvPoint HvSystemWindow::screenPosition() const
{
    return m_impl->window.screenPosition();
}

std::string HvSystemWindow::rootWindowProperty(const char *name) const
{
    return m_impl->window.rootWindowProperty(name);
}

void HvSystemWindow::setBackgroundColor(const HvColor &color)
{
    m_impl->window.setBackgroundColor(color);
}

HvColor HvSystemWindow::background() const
{
    return m_impl->window.background();
}

void HvSystemWindow::setColorScheme(int scheme)
{
    scheme = scheme == Hv::DarkColors ? Hv::DarkColors : Hv::LightColors;
    if (scheme == m_impl->colorScheme)
        return;
    m_impl->colorScheme = scheme;
    if (m_impl->topWidget)
        HvWidget::HvWidgetImpl::get(m_impl->topWidget)->update(false);
}

int HvSystemWindow::colorScheme() const
{
    return m_impl->colorScheme;
}

void HvSystemWindow::update()
{
    m_impl->window.update();
}

void HvSystemWindow::markPainted(const HvRect &area)
{
    HvRect &painted = m_impl->painted;
    const int left = std::min(area.left(), area.right());
    const int top = std::min(area.top(), area.bottom());
    const int right = std::max(area.left(), area.right());
    const int bottom = std::max(area.top(), area.bottom());
    if (left >= right || top >= bottom)
        return;
    if (painted.width() == 0 || painted.height() == 0) {
        painted = HvRect(left, top, right - left, bottom - top);
        return;
    }
    const int unitedLeft = std::min(painted.left(), left);
    const int unitedTop = std::min(painted.top(), top);
    painted = HvRect(unitedLeft, unitedTop, std::max(painted.right(), right) - unitedLeft,
                     std::max(painted.bottom(), bottom) - unitedTop);
}

void HvSystemWindow::present()
{
    HvSystemWindowImpl &d = *m_impl;
    if (d.painted.width() == 0 || d.painted.height() == 0)
        return;
    const HvImage &buffer = d.currentBackBuffer();
    // Rows the repaint left as the window shows them are not sent again.
    if (d.rowsAreWindowRows(buffer)) {
        for (const HvRect &band : d.presentedRows.changedBands(buffer, d.painted))
            d.window.present(buffer, band);
    } else {
        d.window.present(buffer, d.painted);
    }
    d.painted = HvRect();
}

double HvSystemWindow::scaleFactor() const
{
    return m_impl->window.scaleFactor();
}

HvNativeWindowHandle *HvSystemWindow::nativeWindowHandle() const
{
    return m_impl->window.nativeWindowHandle();
}

unsigned long HvSystemWindow::windowId() const
{
    return m_impl->window.windowId();
}

void HvSystemWindow::setFocus(bool focus)
{
    m_impl->window.setFocus(focus);
}

bool HvSystemWindow::hasFocus() const
{
    return m_impl->window.hasFocus();
}

// The back buffer takes the size the window can have.
HvSize HvSystemWindow::sizeFor(const HvEvent *resize)
{
    HvSystemWindowImpl &d = *m_impl;
    if (!resize || resize != d.windowResize)
        return size();
    d.windowResize = nullptr;
    return d.windowResizeSize;
}

void HvSystemWindow::setSize(const HvSize &size)
{
    m_impl->windowResize = nullptr;
    m_impl->window.setSize(size);
    m_impl->newBackBuffer(m_impl->window.heldSize(size));
}

void HvSystemWindow::setScaleFactor(double scaleFactor)
{
    m_impl->programScale = true;
    const double forced = HvWindowX::userScaleFactor();
    m_impl->applyScaleFactor(forced ? forced : scaleFactor);
}

void HvSystemWindow::HvSystemWindowImpl::applyScaleFactor(double scaleFactor)
{
    const double before = window.scaleFactor();
    window.setScaleFactor(scaleFactor);
    // The repaint that follows draws at the new resolution; the logical
    // size stays.
    if (window.scaleFactor() != before && topWidget)
        newBackBuffer(topWidget->size());
    if (HvWindowSystem *system = HvWindowSystem::of(topWidget ? topWidget->eventQueue() : nullptr))
        system->setScaleFactor(window.scaleFactor());
}

// A new Xft.dpi while the program runs: the window keeps its logical size
// and grows or shrinks on the screen; the resize that follows repaints it.
void HvSystemWindow::HvSystemWindowImpl::followDesktopScale()
{
    if (programScale)
        return;
    const double desktop = window.desktopScaleFactor();
    if (desktop == window.scaleFactor())
        return;
    applyScaleFactor(desktop);
    if (topWidget)
        HvWidget::HvWidgetImpl::get(topWidget)->update(true);
}

void HvSystemWindow::setApplicationName(const std::string &instanceName,
                                        const std::string &className)
{
    m_impl->window.setApplicationName(instanceName, className);
}

void HvSystemWindow::setSizeLimits(const HvSize &minimum, const HvSize &maximum)
{
    m_impl->window.setSizeLimits(minimum, maximum);
}

void HvSystemWindow::setIcon(const std::vector<HvImage> &icons)
{
    m_impl->window.setIcon(icons);
}

bool HvSystemWindow::isWindowLost() const
{
    return m_impl->window.isWindowLost();
}

bool HvSystemWindow::isConnectionLost() const
{
    return m_impl->window.isConnectionLost();
}

// Whoever asks may draw: the server must have read the last present first.
HvImage *HvSystemWindow::backBuffer()
{
    m_impl->window.waitForPresent();
    return &m_impl->currentBackBuffer();
}

HvWidget *HvSystemWindow::topWidget() const
{
    return m_impl->topWidget;
}

void HvSystemWindow::setClosed(bool closed)
{
    m_impl->closed = closed;
}

bool HvSystemWindow::isClosed() const
{
    return m_impl->closed;
}

// setFocus(w, f):
//   w is not the focus widget -> focus-out to the old one; focus-in (f) or
//                                focus-out (not f) to w; w keeps the focus
//                                only when f
//   w is the focus widget, !f -> the focus goes to w's parent widget, or to
//                                the top-level widget; no events
//   w is the focus widget, f  -> nothing
// The events are posted, so the handlers run after the caller's. While the
// focus is shown, both widgets repaint too, whatever their focus handlers
// do: the ring moves with the focus.
void HvSystemWindow::setFocus(HvWidget *widget, bool focus)
{
    HvSystemWindowImpl &d = *m_impl;
    if (widget != d.focusWidget) {
        if (d.focusWidget) {
            post(d.focusWidget, std::make_unique<HvFocusEvent>(HvEvent::FocusedOut));
            if (d.focusVisible)
                d.focusWidget->update();
        }
        if (widget && d.focusVisible)
            widget->update();
        d.focusWidget = widget;
        if (widget)
            post(widget,
                 std::make_unique<HvFocusEvent>(focus ? HvEvent::FocusedIn : HvEvent::FocusedOut));
        if (!focus)
            d.focusWidget = nullptr;
    } else if (!focus && widget) {
        HvWidget *parent = widget->parentWidget();
        d.focusWidget = parent ? parent : d.topWidget;
    }
}

HvWidget *HvSystemWindow::focusWidget() const
{
    return m_impl->focusWidget;
}

HvWidget *HvSystemWindow::hoverWidget() const
{
    return m_impl->hoverWidget;
}

// Each change of shape makes the native window define a cursor, so an
// unchanged shape is not sent again.
void HvSystemWindow::setPointerShape(int shape)
{
    if (shape == m_impl->pointerShape)
        return;
    m_impl->pointerShape = shape;
    m_impl->window.setPointerShape(shape);
}

void HvSystemWindow::pointerShapeChanged(HvWidget *widget)
{
    HvSystemWindowImpl &d = *m_impl;
    if (widget && (widget == d.hoverWidget || (!d.hoverWidget && widget == d.topWidget)))
        setPointerShape(widget->pointerShape());
}

// While the top-level widget is hidden every native event is dropped, the
// close request included.
std::vector<HvSystemWindow::Delivery> HvSystemWindow::processEvent(HvEvent *event)
{
    HvSystemWindowImpl &d = *m_impl;
    std::vector<Delivery> deliveries;
    // The desktop's settings concern the window, shown or not.
    if (event && event->type() == HvEvent::SettingsChanged) {
        d.followDesktopScale();
        return deliveries;
    }
    if (!event || !d.topWidget || !d.topWidget->isVisible())
        return deliveries;
    switch (event->type()) {
    case HvEvent::Close:
        deliveries.emplace_back(d.topWidget, std::make_unique<HvCloseEvent>());
        break;
    case HvEvent::KeyPressed:
    case HvEvent::KeyReleased:
        if (auto *key = dynamic_cast<HvKeyEvent *>(event))
            d.routeKey(key, deliveries);
        break;
    case HvEvent::MouseMove:
    case HvEvent::MouseButtonPress:
    case HvEvent::MouseButtonRelease:
    case HvEvent::MouseDoubleClick:
        if (auto *mouse = dynamic_cast<HvMouseEvent *>(event))
            d.routeMouse(mouse, deliveries);
        break;
    case HvEvent::Resize:
        d.resize(deliveries);
        break;
    case HvEvent::Paint:
        d.copyBackBuffer();
        break;
    case HvEvent::Hover:
        // The pointer left the window: the widget under it last hears so,
        // and the next widget it enters gets its hover-in again.
        if (auto *hover = dynamic_cast<HvHoverEvent *>(event); hover && !hover->isHover()) {
            if (HvSystemWindowImpl::isLive(d.hoverWidget))
                deliveries.emplace_back(d.hoverWidget, std::make_unique<HvHoverEvent>(false));
            d.hoverWidget = nullptr;
            d.hideToolTip();
        }
        break;
    default:
        // The source's focus events: focus follows the focus widget, and the
        // pointer's entering the window shows with its first move.
        break;
    }
    return deliveries;
}

// Key routing:
//   Escape pressed while a popup shows -> the popup opened last closes; the
//                                         key goes nowhere else, unless the
//                                         popup holds the focus: then it
//                                         gets the key
//   Tab pressed                        -> the focus widget, or the top-level
//                                         widget when there is none, gets it
//                                         not accepted: a widget that takes
//                                         Tab accepts it, and one nobody
//                                         accepted moves the focus (the
//                                         widget's dispatcher)
//   any other key                      -> the focus widget; dropped when
//                                         there is none
void HvSystemWindow::HvSystemWindowImpl::routeKey(HvKeyEvent *event,
                                                  std::vector<Delivery> &deliveries)
{
    const bool press = event->type() == HvEvent::KeyPressed;
    hideToolTip();
    if (press && event->key() == Hv::KeyEscape && closeLastPopup())
        return;
    const bool tab = press && event->key() == Hv::KeyTab;
    HvWidget *receiver = focusWidget ? focusWidget : tab ? topWidget : nullptr;
    if (!receiver)
        return;
    auto key = std::make_unique<HvKeyEvent>(event->type(), event->key(), event->modifiers());
    key->setTime(event->time());
    key->setAccepted(event->isAccepted() && !tab);
    key->setShortcut(event->isShortcut());
    key->setFunctionKey(event->functionKey());
    key->setText(event->text());
    deliveries.emplace_back(receiver, std::move(key));
}

// The shown popup that opened last closes, as a press outside it would
// close it; a popup that holds the focus (a menu) takes Escape itself.
bool HvSystemWindow::HvSystemWindowImpl::closeLastPopup()
{
    for (auto popup = popupWidgets.rbegin(); popup != popupWidgets.rend(); ++popup) {
        HvWidget *shown = *popup;
        if (!shown->isVisible())
            continue;
        if (focusWidget && (focusWidget == shown || shown->isAncestorOf(focusWidget)))
            return false;
        popupWidgets.erase(std::next(popup).base());
        shown->close();
        return true;
    }
    return false;
}

// Mouse routing, for a move, press, release or double click at p:
//   target: the grabbing widget; else the widget under p in the first open
//           popup, or in the ordinary tree when p is outside that popup
//   a press of a real button (not a wheel notch) grabs the target
//   the target gets the event in its own coordinates
//   a new target gets a hover-in after the old one's hover-out
//   any release ends the grab (releases carry no button)
// Widgets that died or were hidden get nothing.
void HvSystemWindow::HvSystemWindowImpl::routeMouse(HvMouseEvent *event,
                                                    std::vector<Delivery> &deliveries)
{
    const HvPoint point = event->point();
    const HvMouseEvent::ButtonType button = event->button();
    HvWidget *target = mouseGrabWidget ? mouseGrabWidget : widgetUnder(point);
    if (event->type() == HvEvent::MouseButtonPress && !isWheel(button))
        mouseGrabWidget = target;
    const bool targetLive = isLive(target);
    if (targetLive)
        deliveries.emplace_back(target, std::make_unique<HvMouseEvent>(
                                            event->type(), target->mapFromGlobal(point), button));
    if (target != hoverWidget) {
        if (isLive(hoverWidget))
            deliveries.emplace_back(hoverWidget, std::make_unique<HvHoverEvent>(false));
        if (targetLive) {
            deliveries.emplace_back(target, std::make_unique<HvHoverEvent>(true));
            hoverWidget = target;
            owner->setPointerShape(target->pointerShape());
        }
    }
    if (event->type() == HvEvent::MouseButtonRelease && !isWheel(button))
        mouseGrabWidget = nullptr;
    if (event->type() == HvEvent::MouseMove)
        pointerMoved(hoverWidget, point);
    else if (event->type() != HvEvent::MouseButtonRelease)
        hideToolTip();
}

// Tooltips:
//   the pointer moves onto another widget  -> the tip goes; the rest begins
//   it moves on the same widget, no tip    -> the rest begins again
//   it moves on the same widget with a tip -> the tip stays
//   600 ms of rest on a widget with a text -> the tip shows near the pointer
//   a press, a key, leaving the window     -> the tip goes, the rest stops
void HvSystemWindow::HvSystemWindowImpl::pointerMoved(HvWidget *target, const HvPoint &point)
{
    lastPointer = point;
    if (toolTip && target == toolTipOwner)
        return;
    hideToolTip();
    if (!target || target->toolTip().empty() || !topWidget)
        return;
    toolTipOwner = target;
    if (!toolTipTimer) {
        toolTipTimer = new HvTimer(topWidget, 600);
        hvBind<HvTimer::hv__observer_timeout>(toolTipTimer, topWidget, [this] { showToolTip(); });
    }
    toolTipTimer->start();
}

void HvSystemWindow::HvSystemWindowImpl::showToolTip()
{
    toolTipTimer->stop();
    if (toolTip || !toolTipOwner || toolTipOwner != hoverWidget || !isLive(toolTipOwner))
        return;
    const std::string text = toolTipOwner->toolTip();
    if (text.empty())
        return;
    toolTip = new HvToolTip(topWidget, text, lastPointer);
    hvBind<HvObject::hv__observer_aboutToBeDeleted>(toolTip, topWidget, [this](HvObject *gone) {
        if (toolTip == gone)
            toolTip = nullptr;
    });
    toolTip->show();
}

// The tip closes as a popup does; it is deleted one dispatch later.
void HvSystemWindow::HvSystemWindowImpl::hideToolTip()
{
    if (toolTipTimer)
        toolTipTimer->stop();
    toolTipOwner = nullptr;
    if (!toolTip)
        return;
    HvToolTip *shown = toolTip;
    toolTip = nullptr;
    shown->hide();
    shown->close();
}

// A hidden popup (made, not shown yet) takes no clicks.
HvWidget *HvSystemWindow::HvSystemWindowImpl::widgetUnder(const HvPoint &point) const
{
    HvWidget *popup = popupWidgets.empty() ? nullptr : popupWidgets.front();
    if (!popup || !popup->isVisible())
        return owner->findWidget(topWidget, point);
    HvWidget *target = owner->findWidget(popup, point);
    if (target == popup && !contains(popup, point))
        return owner->findWidget(topWidget, point);
    return target;
}

// The window's new size: a new back buffer, the whole tree repainted, then
// the resize event for the top-level widget. The widget has its new size
// before the paints it is about to get, or it would paint its old extent.
void HvSystemWindow::HvSystemWindowImpl::resize(std::vector<Delivery> &deliveries)
{
    // One look at the server's geometry serves the surface, the back buffer
    // and the top-level widget.
    const HvSize size = window.size();
    window.resizeCanvas(size);
    newBackBuffer(size);
    HvWidget::HvWidgetImpl *top = HvWidget::HvWidgetImpl::get(topWidget);
    top->size = size;
    if (top->placedByLayout)
        hvWidgetGeometryChanged();
    // The top-level widget's paint covers the whole tree once; a paint for
    // every descendant as well would repaint each subtree once per ancestor.
    top->update(false);
    auto event = std::make_unique<HvResizeEvent>();
    windowResize = event.get();
    windowResizeSize = size;
    deliveries.emplace_back(topWidget, std::move(event));
}

// The window's surface carries the scale factor, and so does the back
// buffer: its pixels reach the screen one for one.
void HvSystemWindow::HvSystemWindowImpl::copyBackBuffer()
{
    const HvImage &buffer = currentBackBuffer();
    const HvRect whole(HvPoint(0, 0), buffer.size());
    window.present(buffer, whole);
    // Every row now shows as it is.
    if (rowsAreWindowRows(buffer)) {
        presentedRows.reset(buffer.height());
        presentedRows.changedBands(buffer, whole);
    }
}

// The children are walked in their order and the last one that holds the
// point wins: it is the one painted on top, so a point on the edge two
// siblings share goes to the sibling painted there. The root itself is never
// tested against the point.
// The search goes down level by level, carrying each level's origin, so
// that it costs the same at any depth.
HvWidget *HvSystemWindow::findWidget(HvWidget *root, const HvPoint &point) const
{
    if (!root)
        return nullptr;
    HvPoint rootOrigin = root->mapToGlobal(HvPoint(0, 0));
    for (;;) {
        HvWidget *hit = nullptr;
        HvPoint hitOrigin;
        for (HvObject *child : root->children()) {
            if (child->objectType() != HvObject::Widget)
                continue;
            auto *widget = static_cast<HvWidget *>(child);
            const HvPoint origin = hvHeldSum(rootOrigin, widget->position());
            if (widget->isVisible() && contains(widget, origin, point)) {
                hit = widget;
                hitOrigin = origin;
            }
        }
        if (!hit)
            return root;
        root = hit;
        rootOrigin = hitOrigin;
    }
}

void HvSystemWindow::addPopupWidget(HvWidget *widget)
{
    std::vector<HvWidget *> &popups = m_impl->popupWidgets;
    if (widget && std::find(popups.begin(), popups.end(), widget) == popups.end())
        popups.push_back(widget);
}

const std::vector<HvWidget *> &HvSystemWindow::popupWidgets() const
{
    return m_impl->popupWidgets;
}

// A press inside a popup (on it or on one of its descendants) leaves it open;
// a press anywhere else closes it. A top-level popup holds every widget.
void HvSystemWindow::closePopupsOutside(HvWidget *widget)
{
    std::vector<HvWidget *> open;
    for (HvWidget *popup : m_impl->popupWidgets) {
        if (popup == widget || popup->isAncestorOf(widget))
            open.push_back(popup);
        else
            popup->close();
    }
    m_impl->popupWidgets.swap(open);
}

void HvSystemWindow::forgetWidget(HvWidget *widget)
{
    HvSystemWindowImpl &d = *m_impl;
    std::vector<HvWidget *> &popups = d.popupWidgets;
    popups.erase(std::remove(popups.begin(), popups.end(), widget), popups.end());
    if (d.hoverWidget == widget)
        d.hoverWidget = nullptr;
    if (d.mouseGrabWidget == widget)
        d.mouseGrabWidget = nullptr;
    if (d.focusWidget == widget)
        d.focusWidget = nullptr;
    if (d.toolTipOwner == widget)
        d.hideToolTip();
}

void HvSystemWindow::releaseTopWidget()
{
    HvSystemWindowImpl &d = *m_impl;
    d.topWidget = nullptr;
    d.hoverWidget = nullptr;
    d.mouseGrabWidget = nullptr;
    d.focusWidget = nullptr;
    // The timer and the tip die with the tree that is going now.
    d.toolTipTimer = nullptr;
    d.toolTip = nullptr;
    d.toolTipOwner = nullptr;
    d.closed = true;
}

bool HvSystemWindow::moveFocus(bool forward)
{
    HvSystemWindowImpl &d = *m_impl;
    HvWidget *next = HvFocusChain::next(d.topWidget, d.focusWidget, forward);
    if (!next)
        return false;
    setFocusVisible(true);
    setFocus(next, true);
    return true;
}

// A widget that is hidden or disabled takes its subtree out of the chain,
// so the walk from it lands after its subtree. Hiding the whole window
// leaves the focus where it is, for when the window comes back.
void HvSystemWindow::moveFocusAwayFrom(HvWidget *widget)
{
    HvSystemWindowImpl &d = *m_impl;
    HvWidget *focus = d.focusWidget;
    if (!widget || !focus || widget == d.topWidget)
        return;
    bool holdsFocus = false;
    for (HvWidget *at = focus; at && !holdsFocus; at = at->parentWidget())
        holdsFocus = at == widget;
    if (!holdsFocus)
        return;
    HvWidget *next = HvFocusChain::next(d.topWidget, widget, true);
    setFocus(next ? next : d.topWidget, true);
}

void HvSystemWindow::setFocusVisible(bool visible)
{
    HvSystemWindowImpl &d = *m_impl;
    if (visible == d.focusVisible)
        return;
    d.focusVisible = visible;
    if (d.focusWidget)
        d.focusWidget->update();
}

bool HvSystemWindow::isFocusVisible() const
{
    return m_impl->focusVisible;
}
