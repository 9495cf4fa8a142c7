/*
 * Holds the parts of a widget that its dispatcher and paint code build on: how it starts out, how
 * it finds its parent and top widget, and how state spreads down its subtree. Changes to
 * visibility and input are written straight into the descendants, while repaints are only posted
 * to the event queue and painted when it delivers them. Rarely used settings live in a separately
 * allocated block that comes into being at the first write.
 */
#include "widget/HvWidgetImpl.h"

#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvSystemWindow.h"
#include "x11/HvScaleFactor.h"

#include <atomic>

namespace {

// Relaxed order is enough for a bare count: no increment is lost, but seeing a new number does not
// make another thread's geometry writes visible.
std::atomic<uint64_t> geometryVersion{0};

} // namespace

uint64_t hvWidgetGeometryVersion()
{
    return geometryVersion.load(std::memory_order_relaxed);
}

void hvWidgetGeometryChanged()
{
    geometryVersion.fetch_add(1, std::memory_order_relaxed);
}

// The window is copied from the parent here; without a parent it starts null.
HvWidget::HvWidgetImpl::HvWidgetImpl(HvWidget *owner, HvWidget *parent, int flags)
    : HvObjectImpl(owner, parent, HvObject::Widget)
    , focusPolicy(Hv::ClickFocus)
    , isTopLevel(false)
    , explicitlyHidden(false)
    , placedByLayout(false)
    , visible(false)
    , enabled(true)
    , backgroundSet(false)
    , systemWindow(parent ? get(parent)->systemWindow : nullptr)
    , size(0, 0)
{
    takeFlags(flags);
}

HvWidget::HvWidgetImpl::HvWidgetImpl(HvWidget *owner, HvMain &, const HvNativeWindowHandle *,
                                     int flags)
    : HvObjectImpl(owner, nullptr, HvObject::Widget)
    , focusPolicy(Hv::ClickFocus)
    , isTopLevel(true)
    , explicitlyHidden(false)
    , placedByLayout(false)
    , visible(false)
    , enabled(true)
    , backgroundSet(false)
    , systemWindow(nullptr)
    , size(250, 250)
{
    takeFlags(flags);
}

// Most widgets are made without flags: those keep the shared details.
void HvWidget::HvWidgetImpl::takeFlags(int flags)
{
    if (flags == 0)
        return;
    changeDetails().widgetFlags = flags;
    changeDetails().modality = flags & Hv::Modal ? Hv::ModalTopWidget : Hv::NonModal;
}

HvWidget::HvWidgetImpl::Details &HvWidget::HvWidgetImpl::changeDetails()
{
    // The first call allocates the block, so code that only reads should not come through here.
    if (!rare)
        rare = std::make_unique<Details>();
    return *rare;
}

const HvWidget::HvWidgetImpl::Details &HvWidget::HvWidgetImpl::defaultDetails()
{
    static const Details defaults;
    return defaults;
}

HvWidget::HvWidgetImpl *HvWidget::HvWidgetImpl::parentWidget() const
{
    HvWidgetImpl *parentImpl = parent ? asWidget(HvObjectImpl::get(parent)) : nullptr;
    // A parent under destruction counts as none, so events, paint area sums and the search for the
    // top widget all end below it.
    return parentImpl && !parentImpl->destroying ? parentImpl : nullptr;
}

HvWidget::HvWidgetImpl *HvWidget::HvWidgetImpl::topWidget()
{
    HvWidgetImpl *top = this;
    while (HvWidgetImpl *up = top->parentWidget())
        top = up;
    return top;
}

void HvWidget::HvWidgetImpl::post(HvObject *receiver, std::unique_ptr<HvEvent> event) const
{
    // Without a queue the event is dropped, and freed when this returns.
    if (HvEventQueue *queue = eventQueue())
        queue->postEvent(receiver, std::move(event));
}

void HvWidget::HvWidgetImpl::requestParentRepaint() const
{
    // The parent's paint hands the event down to its visible children, so its own event is enough.
    if (HvWidgetImpl *parentImpl = parentWidget())
        parentImpl->update(false);
}

HvImage HvWidget::HvWidgetImpl::picture(const HvSize &logical) const
{
    const double factor = systemWindow ? systemWindow->scaleFactor() : 1.0;
    if (factor == 1.0)
        return HvImage(logical, nullptr, HvImage::ARGB32);
    HvImage image(HvSize(hvScaled(logical.width(), factor), hvScaled(logical.height(), factor)),
                  nullptr, HvImage::ARGB32);
    image.setScaleFactor(factor);
    return image;
}

void HvWidget::HvWidgetImpl::update(bool withChildren)
{
    if (visible)
        post(widget(), std::make_unique<HvPaintEvent>());
    if (!withChildren)
        return;
    forEachDescendant([](HvWidgetImpl *child) {
        // Passing false matters: this walk already reaches the deeper widgets, and true would walk
        // their subtrees again.
        child->update(false);
        return true;
    });
}

void HvWidget::HvWidgetImpl::setChildrenVisible(bool shown)
{
    forEachDescendant([shown](HvWidgetImpl *child) {
        // A widget hidden by its own request stays hidden, with its subtree, when an ancestor is
        // shown; hiding goes through it regardless.
        if (shown && child->explicitlyHidden)
            return false;
        child->visible = shown;
        if (child->isTopLevel && child->systemWindow)
            child->systemWindow->show(shown);
        return true;
    });
}

void HvWidget::HvWidgetImpl::enableInputTree()
{
    // Earlier input bits are not remembered: a descendant that had only some of them gets the full
    // set.
    inputFlags |= Hv::AllInput;
    forEachDescendant([](HvWidgetImpl *child) {
        child->inputFlags |= Hv::AllInput;
        return true;
    });
}

// A modal widget keeps its own input and that of its subtree.
void HvWidget::HvWidgetImpl::disableInputTree()
{
    if (modality() != Hv::NonModal)
        return;
    inputFlags &= ~Hv::AllInput;
    forEachDescendant([](HvWidgetImpl *child) {
        if (child->modality() != Hv::NonModal)
            return false;
        child->inputFlags &= ~Hv::AllInput;
        return true;
    });
}

void HvWidget::HvWidgetImpl::fixLimits(const HvSize &fixed)
{
    // An extent of zero or less leaves that direction's limits alone: 120 by 0 pins the width to
    // 120 and keeps both height limits.
    if (fixed.width() > 0) {
        changeDetails().minimumSize.setWidth(fixed.width());
        changeDetails().maximumSize.setWidth(fixed.width());
    }
    if (fixed.height() > 0) {
        changeDetails().minimumSize.setHeight(fixed.height());
        changeDetails().maximumSize.setHeight(fixed.height());
    }
    sizeLimitsChanged();
}

void HvWidget::HvWidgetImpl::sizeLimitsChanged()
{
    // Only the window's top widget passes its limits on; for others they stay in the details.
    if (systemWindow && systemWindow->topWidget() == widget())
        systemWindow->setSizeLimits(details().minimumSize, details().maximumSize);
}
