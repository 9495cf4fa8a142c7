#include "HvWidget.h"

#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvImage.h"
#include "HvLog.h"
#include "HvMain.h"
#include "HvSystemWindow.h"
#include "widget/HvStyle.h"
#include "widget/HvWidgetImpl.h"
#include "widget/HvWindowSystem.h"

#include <algorithm>

namespace {

int clampedComponent(int value)
{
    return std::min(std::max(value, 0), 255);
}

HvColor opaqueColor(int red, int green, int blue)
{
    return HvColor(clampedComponent(red), clampedComponent(green), clampedComponent(blue), 255);
}

} // namespace

HvWidget::HvWidget(HvMain &app, int flags)
    : HvObject(std::make_unique<HvWidgetImpl>(this, app, nullptr, flags))
{
    becomeTopLevel(app, nullptr);
}

HvWidget::HvWidget(HvMain &app, const HvNativeWindowHandle &parent, int flags)
    : HvObject(std::make_unique<HvWidgetImpl>(this, app, &parent, flags))
{
    becomeTopLevel(app, &parent);
}

HvWidget::HvWidget(HvWidget *parent, int flags)
    : HvObject(std::make_unique<HvWidgetImpl>(this, parent, flags))
{
    joinTree();
    update();
}

HvWidget::HvWidget(std::unique_ptr<HvWidgetImpl> impl)
    : HvObject(std::move(impl))
{
    joinTree();
}

// What every child widget does once it is in its parent's tree, whichever
// implementation it has: a popup joins the popup list, so that an outside
// press closes it, and a modal widget takes the input from the rest of the
// window.
void HvWidget::joinTree()
{
    if (impl()->widgetFlags() == Hv::Popup) {
        if (HvSystemWindow *window = HvWindowSystem::windowOf(eventQueue()))
            window->addPopupWidget(this);
    }
    if (impl()->modality() == Hv::ModalTopWidget)
        impl()->topWidget()->disableInputTree();
}

// The application's first top-level widget gets the window and is
// registered there; a later one finds the window taken by another widget
// and stays without.
void HvWidget::becomeTopLevel(HvMain &app, const HvNativeWindowHandle *parent)
{
    app.setTopWidget(this, parent);
    HvSystemWindow *window = HvWindowSystem::windowOf(app.eventQueue());
    if (window && window->topWidget() == this)
        impl()->systemWindow = window;
    update();
}

// Destruction, before the object base deletes the children:
//   the top-level widget leaves its window (also when the application
//   destroys it itself), so the window never deletes it again;
//   the focus moves to the parent widget;
//   the window forgets it as a popup and as its hover and grab widget;
//   a modal widget gives the input back to the tree it blocked;
//   the parent widget repaints where this widget was.
// The children die after this body, when this object is no longer a widget:
// they see no parent widget and leave it alone.
HvWidget::~HvWidget()
{
    HvWidgetImpl *d = impl();
    d->destroying = true;
    if (d->placedByLayout)
        hvWidgetGeometryChanged();
    if (d->systemWindow && d->systemWindow->topWidget() == this)
        d->systemWindow->releaseTopWidget();
    if (hasFocus())
        setFocus(false);
    if (HvSystemWindow *window = HvWindowSystem::windowOf(eventQueue()))
        window->forgetWidget(this);
    HvWidgetImpl *parentImpl = d->parentWidget();
    if (!parentImpl)
        return;
    if (d->modality() == Hv::ModalTopWidget) {
        if (parentImpl->modality() != Hv::NonModal)
            parentImpl->enableInputTree();
        else
            parentImpl->topWidget()->enableInputTree();
    } else if (d->modality() == Hv::ModalParent) {
        parentImpl->enableInputTree();
    }
    parentImpl->update(false);
}

HvWidget::HvWidgetImpl *HvWidget::impl() const
{
    return HvWidgetImpl::get(this);
}

HvCanvasInfo *HvWidget::getCanvasInfo()
{
    HvSystemWindow *window = impl()->systemWindow;
    return window ? window->backBuffer()->getCanvasInfo() : nullptr;
}

void HvWidget::closeEvent(HvCloseEvent *)
{
    if (HvWidgetImpl *parentImpl = impl()->parentWidget())
        impl()->post(parentImpl->widget(),
                     std::make_unique<HvDeleteChild>(parentImpl->widget(), this));
}

void HvWidget::keyPressEvent(HvKeyEvent *) {}

void HvWidget::keyReleaseEvent(HvKeyEvent *) {}

void HvWidget::shortcutEvent(HvKeyEvent *) {}

void HvWidget::mouseMoveEvent(HvMouseEvent *) {}

void HvWidget::mouseButtonPressEvent(HvMouseEvent *) {}

void HvWidget::mouseButtonReleaseEvent(HvMouseEvent *) {}

void HvWidget::mouseDoubleClickEvent(HvMouseEvent *event)
{
    mouseButtonPressEvent(event);
}

// A notch the widget has no use for goes on to its parent, so that a
// scrolling ancestor hears the wheel over any of its widgets.
void HvWidget::wheelEvent(HvWheelEvent *event)
{
    event->setAccepted(false);
}

void HvWidget::topWidgetEvent(HvEvent *event)
{
    if (impl()->parentWidget())
        impl()->topWidget()->widget()->topWidgetEvent(event);
}

void HvWidget::reservedEvent(HvEvent *) {}

void HvWidget::resizeEvent(HvResizeEvent *) {}

void HvWidget::paintEvent(HvPaintEvent *) {}

void HvWidget::showEvent(HvShowEvent *) {}

void HvWidget::hideEvent(HvHideEvent *) {}

void HvWidget::focusEvent(HvFocusEvent *)
{
    update();
}

void HvWidget::hoverEvent(HvHoverEvent *) {}

// No equality test and no clamping to the limits: the resize event is
// posted every time to a widget that can hear it. A plain child widget
// cannot (a top-level one takes its size from the window when the event
// arrives), so the thousands of labels a program builds before showing its
// window cost no event each.
void HvWidget::setSize(const HvSize &size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return;
    HvWidgetImpl *d = impl();
    d->size = size;
    if (d->placedByLayout)
        hvWidgetGeometryChanged();
    if (d->isTopLevel && d->systemWindow)
        d->systemWindow->setSize(size);
    d->sizeChanged();
    if (d->isTopLevel || !d->isPlain())
        d->post(this, std::make_unique<HvResizeEvent>(size));
    d->requestParentRepaint();
}

void HvWidget::setSize(int width, int height)
{
    setSize(HvSize(width, height));
}

HvSize HvWidget::size() const
{
    return impl()->size;
}

int HvWidget::width() const
{
    return impl()->size.width();
}

int HvWidget::height() const
{
    return impl()->size.height();
}

// A widget made without a size has no height for setWidth to keep (nor a
// width for setHeight): the call changes nothing, and says so, as a program
// that expects a size would otherwise look for it elsewhere.
void HvWidget::setWidth(int width)
{
    if (width > 0 && height() <= 0)
        hvLog(Hv::LogWarning, "void HvWidget::setWidth(int)",
              "ignored: the widget has no height yet; give both with setSize");
    setSize(HvSize(width, height()));
}

void HvWidget::setHeight(int height)
{
    if (height > 0 && width() <= 0)
        hvLog(Hv::LogWarning, "void HvWidget::setHeight(int)",
              "ignored: the widget has no width yet; give both with setSize");
    setSize(HvSize(width(), height));
}

void HvWidget::setMinimumSize(const HvSize &size)
{
    if (size != impl()->details().minimumSize)
        impl()->changeDetails().minimumSize = size;
    impl()->sizeLimitsChanged();
}

HvSize HvWidget::minimumSize() const
{
    return impl()->details().minimumSize;
}

void HvWidget::setMinimumWidth(int width)
{
    if (width > 0)
        impl()->changeDetails().minimumSize.setWidth(width);
    impl()->sizeLimitsChanged();
}

void HvWidget::setMinimumHeight(int height)
{
    if (height > 0)
        impl()->changeDetails().minimumSize.setHeight(height);
    impl()->sizeLimitsChanged();
}

int HvWidget::minimumWidth() const
{
    return impl()->details().minimumSize.width();
}

int HvWidget::minimumHeight() const
{
    return impl()->details().minimumSize.height();
}

void HvWidget::setMaximumSize(const HvSize &size)
{
    if (size != impl()->details().maximumSize)
        impl()->changeDetails().maximumSize = size;
    impl()->sizeLimitsChanged();
}

HvSize HvWidget::maximumSize() const
{
    return impl()->details().maximumSize;
}

void HvWidget::setMaximumWidth(int width)
{
    if (width > 0)
        impl()->changeDetails().maximumSize.setWidth(width);
    impl()->sizeLimitsChanged();
}

void HvWidget::setMaximumHeight(int height)
{
    if (height > 0)
        impl()->changeDetails().maximumSize.setHeight(height);
    impl()->sizeLimitsChanged();
}

int HvWidget::maximumWidth() const
{
    return impl()->details().maximumSize.width();
}

int HvWidget::maximumHeight() const
{
    return impl()->details().maximumSize.height();
}

// Each dimension above 0 becomes both limits; the size follows in any case.
void HvWidget::setFixedSize(const HvSize &size)
{
    impl()->fixLimits(size);
    setSize(size);
}

void HvWidget::setFixedSize(int width, int height)
{
    setFixedSize(HvSize(width, height));
}

void HvWidget::setFixedWidth(int width)
{
    impl()->fixLimits(HvSize(width, 0));
    setSize(HvSize(width, height()));
}

void HvWidget::setFixedHeight(int height)
{
    impl()->fixLimits(HvSize(0, height));
    setSize(HvSize(width(), height));
}

void HvWidget::setPosition(const HvPoint &position)
{
    HvWidgetImpl *d = impl();
    if (position == d->position)
        return;
    d->position = position;
    if (d->placedByLayout)
        hvWidgetGeometryChanged();
    if (d->isTopLevel && d->systemWindow)
        d->systemWindow->setPosition(position);
    d->requestParentRepaint();
}

void HvWidget::setPosition(int x, int y)
{
    setPosition(HvPoint(x, y));
}

void HvWidget::setX(int x)
{
    setPosition(HvPoint(x, y()));
}

void HvWidget::setY(int y)
{
    setPosition(HvPoint(x(), y));
}

HvPoint HvWidget::position() const
{
    return impl()->position;
}

int HvWidget::x() const
{
    return impl()->position.x();
}

int HvWidget::y() const
{
    return impl()->position.y();
}

HvRect HvWidget::rect() const
{
    return HvRect(0, 0, width(), height());
}

// Widget positions are relative to the window, so painting and mouse
// routing agree wherever the window is: a top-level widget's own position is
// where its window is on the screen and does not count here.
// A loop up the ancestors with a 64-bit sum held within int: neither a deep
// tree nor large positions can overflow.
HvPoint HvWidget::mapToGlobal(const HvPoint &point) const
{
    int64_t x = point.x();
    int64_t y = point.y();
    const HvWidgetImpl *node = impl();
    while (const HvWidgetImpl *parentImpl = node->parentWidget()) {
        x += node->position.x();
        y += node->position.y();
        node = parentImpl;
    }
    if (!node->isTopLevel) {
        x += node->position.x();
        y += node->position.y();
    }
    return hvHeldPoint(x, y);
}

HvPoint HvWidget::mapFromGlobal(const HvPoint &point) const
{
    const HvPoint origin = mapToGlobal(HvPoint(0, 0));
    return hvHeldPoint(int64_t(point.x()) - origin.x(), int64_t(point.y()) - origin.y());
}

void HvWidget::setTitle(const std::string &title)
{
    HvWidgetImpl *d = impl();
    if (title != d->details().title)
        d->changeDetails().title = title;
    if (d->isTopLevel && d->systemWindow)
        d->systemWindow->setTitle(title);
}

std::string HvWidget::title() const
{
    return impl()->details().title;
}

void HvWidget::setBorderWidth(int width)
{
    if (width != impl()->details().borderWidth)
        impl()->changeDetails().borderWidth = width;
}

int HvWidget::borderWidth() const
{
    return impl()->details().borderWidth;
}

void HvWidget::setBorderColor(int red, int green, int blue)
{
    const HvColor color = opaqueColor(red, green, blue);
    if (color != impl()->details().borderColor)
        impl()->changeDetails().borderColor = color;
}

HvColor HvWidget::borderColor() const
{
    return impl()->details().borderColor;
}

void HvWidget::setBackgroundColor(int red, int green, int blue)
{
    setBackgroundColor(opaqueColor(red, green, blue));
}

void HvWidget::setBackgroundColor(const HvColor &color)
{
    HvWidgetImpl *d = impl();
    d->background = color;
    d->backgroundSet = true;
    if (d->isTopLevel && d->systemWindow)
        d->systemWindow->setBackgroundColor(color);
}

HvColor HvWidget::background() const
{
    const HvWidgetImpl *d = impl();
    return d->backgroundSet ? d->background : HvStyle::of(this).palette().window;
}

// A colour set is the application's even when it equals the default, so
// that it stays when the palette changes.
void HvWidget::setTextColor(const HvColor &color)
{
    const HvWidgetImpl::Details &details = impl()->details();
    if (details.textColorSet && color == details.textColor)
        return;
    HvWidgetImpl::Details &own = impl()->changeDetails();
    own.textColor = color;
    own.textColorSet = true;
}

HvColor HvWidget::textColor() const
{
    const HvWidgetImpl::Details &details = impl()->details();
    return details.textColorSet ? details.textColor : HvStyle::of(this).palette().text;
}

void HvWidget::setColor(const HvColor &color)
{
    if (color != impl()->details().color)
        impl()->changeDetails().color = color;
}

HvColor HvWidget::color() const
{
    return impl()->details().color;
}

void HvWidget::setFont(const HvFont &font)
{
    if (font != impl()->details().font)
        impl()->changeDetails().font = font;
}

HvFont HvWidget::font() const
{
    return impl()->details().font;
}

void HvWidget::setPointerShape(int shape)
{
    HvWidgetImpl *d = impl();
    if (shape != d->details().pointerShape)
        d->changeDetails().pointerShape = shape;
    if (d->systemWindow)
        d->systemWindow->pointerShapeChanged(this);
}

int HvWidget::pointerShape() const
{
    return impl()->details().pointerShape;
}

void HvWidget::setAccessibleName(const std::string &name)
{
    if (name != impl()->details().accessibleName)
        impl()->changeDetails().accessibleName = name;
}

void HvWidget::setToolTip(const std::string &text)
{
    if (text != impl()->details().toolTip)
        impl()->changeDetails().toolTip = text;
}

std::string HvWidget::toolTip() const
{
    return impl()->details().toolTip;
}

std::string HvWidget::accessibleName() const
{
    return impl()->details().accessibleName;
}

void HvWidget::setAccessibleDescription(const std::string &description)
{
    if (description != impl()->details().accessibleDescription)
        impl()->changeDetails().accessibleDescription = description;
}

std::string HvWidget::accessibleDescription() const
{
    return impl()->details().accessibleDescription;
}

void HvWidget::setAccessibleRole(int role)
{
    if (role != impl()->details().accessibleRole)
        impl()->changeDetails().accessibleRole = role;
}

int HvWidget::accessibleRole() const
{
    return impl()->details().accessibleRole;
}

void HvWidget::setScaleFactor(double scaleFactor)
{
    if (HvSystemWindow *window = impl()->systemWindow)
        window->setScaleFactor(scaleFactor);
    update();
}

void HvWidget::setWindowIcon(const HvImage &icon)
{
    setWindowIcon(std::vector<HvImage>{icon});
}

void HvWidget::setWindowIcon(const std::vector<HvImage> &icons)
{
    HvSystemWindow *window = impl()->systemWindow;
    if (window && window->topWidget() == this)
        window->setIcon(icons);
}

double HvWidget::scaleFactor() const
{
    HvSystemWindow *window = impl()->systemWindow;
    return window ? window->scaleFactor() : 1.0;
}

// show(b):
//   b and the parent widget hidden -> remember, appear with the parent
//   b equal to the visibility      -> nothing
//   b                              -> show event, paint event to the widget
//   not b                          -> hide event to the widget, paint event
//                                     to the parent widget (or the widget)
// Descendants follow without events of their own, except those hidden
// explicitly, which stay hidden when an ancestor is shown.
void HvWidget::show(bool visible)
{
    HvWidgetImpl *d = impl();
    d->explicitlyHidden = !visible;
    HvWidgetImpl *parentImpl = d->parentWidget();
    if (visible && parentImpl && !parentImpl->visible)
        return;
    if (visible == d->visible)
        return;
    d->visible = visible;
    if (d->isTopLevel && d->systemWindow)
        d->systemWindow->show(visible);
    if (visible) {
        d->post(this, std::make_unique<HvShowEvent>());
        d->post(this, std::make_unique<HvPaintEvent>());
    } else {
        d->post(this, std::make_unique<HvHideEvent>());
        d->post(parentImpl ? static_cast<HvObject *>(parentImpl->widget()) : this,
                std::make_unique<HvPaintEvent>());
    }
    d->setChildrenVisible(visible);
    // The subtree is out of the Tab chain now; the focus must not stay in it.
    if (!visible && d->systemWindow)
        d->systemWindow->moveFocusAwayFrom(this);
}

void HvWidget::hide()
{
    show(false);
}

bool HvWidget::isVisible() const
{
    return impl()->visible;
}

bool HvWidget::isExplicitlyHidden() const
{
    return impl()->explicitlyHidden;
}

void HvWidget::update()
{
    impl()->update(false);
}

void HvWidget::close()
{
    impl()->post(this, std::make_unique<HvCloseEvent>());
}

void HvWidget::setFocus(bool focus)
{
    if (HvSystemWindow *window = impl()->systemWindow)
        window->setFocus(this, focus);
}

bool HvWidget::hasFocus() const
{
    HvSystemWindow *window = impl()->systemWindow;
    return window && window->focusWidget() == this;
}

void HvWidget::setFocusPolicy(int policy)
{
    if (policy < Hv::NoFocus || policy > Hv::StrongFocus)
        return;
    impl()->focusPolicy = static_cast<unsigned char>(policy);
}

int HvWidget::focusPolicy() const
{
    return impl()->focusPolicy;
}

bool HvWidget::hasVisibleFocus() const
{
    HvSystemWindow *window = impl()->systemWindow;
    return window && window->focusWidget() == this && window->isFocusVisible();
}

void HvWidget::enableInput(int flags)
{
    impl()->inputFlags |= flags;
}

void HvWidget::disableInput(int flags)
{
    impl()->inputFlags &= ~flags;
}

int HvWidget::inputFlags() const
{
    return impl()->inputFlags;
}

bool HvWidget::isInputEnabled() const
{
    return impl()->accepts(Hv::KeyboardInput);
}

void HvWidget::setEnabled(bool enabled)
{
    setDisabled(!enabled);
}

void HvWidget::setDisabled(bool disabled)
{
    HvWidgetImpl *d = impl();
    if (disabled)
        d->disableInputTree();
    else
        d->enableInputTree();
    d->enabled = !disabled;
    update();
    if (disabled && d->systemWindow)
        d->systemWindow->moveFocusAwayFrom(this);
}

bool HvWidget::isEnabled() const
{
    return impl()->enabled;
}

void HvWidget::enableInputTree()
{
    impl()->enableInputTree();
}

void HvWidget::disableInputTree()
{
    impl()->disableInputTree();
}

int HvWidget::widgetFlags() const
{
    return impl()->widgetFlags();
}

int HvWidget::modality() const
{
    return impl()->modality();
}

bool HvWidget::isModal() const
{
    return impl()->modality() != Hv::NonModal;
}

HvWidget *HvWidget::parentWidget() const
{
    HvWidgetImpl *parentImpl = impl()->parentWidget();
    return parentImpl ? parentImpl->widget() : nullptr;
}

HvWidget *HvWidget::topWidget() const
{
    return impl()->topWidget()->widget();
}

bool HvWidget::isTopWidget() const
{
    return !impl()->parentWidget();
}

bool HvWidget::isChild(const HvWidget *widget) const
{
    return widget && children().contains(widget);
}

bool HvWidget::isAncestorOf(const HvWidget *widget) const
{
    if (!widget)
        return false;
    if (impl()->isTopLevel)
        return true;
    for (HvWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (up == this)
            return true;
    }
    return false;
}

HvSystemWindow *HvWidget::systemWindow() const
{
    return impl()->systemWindow;
}

void HvWidget::contextMenuRequested(const HvPoint &point)
{
    hvEmit<hv__observer_contextMenuRequested>(this, point);
}
