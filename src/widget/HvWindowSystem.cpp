#include "widget/HvWindowSystem.h"

#include "HvClipboard.h"
#include "HvEvent.h"
#include "HvEventSourceX.h"
#include "HvNativeWindowHandle.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"
#include "core/HvObjectImpl.h"
#include "widget/HvWidgetImpl.h"

#include <vector>

HvWindowSystem::HvWindowSystem(HvEventQueue::HvEventQueueImpl *queue, HvWidget *topWidget,
                               const HvNativeWindowHandle *parent)
    : m_queue(queue)
    , m_eventSource(std::make_unique<HvEventSourceX>())
    , m_window(std::make_unique<HvSystemWindow>(topWidget, parent))
{
    // Without a display (the window could not be made) the source reads
    // nothing. An embedding handle may bring a scale factor of its own,
    // which pointer positions must follow as the window does.
    if (HvNativeWindowHandle *handle = m_window->nativeWindowHandle()) {
        m_eventSource->setDisplay(handle->display);
        m_eventSource->setScaleFactor(m_window->scaleFactor());
    }
}

HvWindowSystem::~HvWindowSystem()
{
    m_clipboard.reset();
    m_eventSource.reset();
    m_window.reset();
}

HvWindowSystem *HvWindowSystem::of(const HvEventQueue *queue)
{
    HvEventQueue::HvEventQueueImpl *d = HvEventQueue::HvEventQueueImpl::get(queue);
    return d ? static_cast<HvWindowSystem *>(d->windowSystem.get()) : nullptr;
}

HvSystemWindow *HvWindowSystem::windowOf(const HvEventQueue *queue)
{
    HvWindowSystem *system = of(queue);
    return system ? system->m_window.get() : nullptr;
}

HvClipboard *HvWindowSystem::clipboard()
{
    HvNativeWindowHandle *handle = m_window ? m_window->nativeWindowHandle() : nullptr;
    if (!m_clipboard && handle && handle->display) {
        // The constructor is the window system's alone.
        m_clipboard = std::unique_ptr<HvClipboard>(new HvClipboard(handle->display));
        m_queue->addObject(m_clipboard.get());
    }
    return m_clipboard.get();
}

void HvWindowSystem::setScaleFactor(double scaleFactor)
{
    m_eventSource->setScaleFactor(scaleFactor);
}

// A burst of configuration changes or exposures (a window manager's
// animation, another client) costs one new back buffer at the last size and
// one copy to the screen per turn: of the resize and paint events read
// together, only the last of each is handled. A resize reads the window's
// size from the server, so the last one knows the latest size whichever
// change it came from.
void HvWindowSystem::postNativeEvents()
{
    const std::vector<std::unique_ptr<HvEvent>> native = m_eventSource->getEvents();
    std::size_t lastResize = native.size();
    std::size_t lastPaint = native.size();
    for (std::size_t i = 0; i < native.size(); ++i) {
        if (native[i]->type() == HvEvent::Resize)
            lastResize = i;
        else if (native[i]->type() == HvEvent::Paint)
            lastPaint = i;
    }
    for (std::size_t i = 0; i < native.size(); ++i) {
        HvEvent *event = native[i].get();
        if ((event->type() == HvEvent::Resize && i != lastResize) ||
            (event->type() == HvEvent::Paint && i != lastPaint))
            continue;
        for (HvSystemWindow::Delivery &routed : m_window->processEvent(event)) {
            HvWidget *widget = routed.first;
            if (widget && m_queue->isRegistered(widget) && widget->isVisible() && routed.second)
                m_queue->postEvent(widget, std::move(routed.second));
        }
    }
}

void HvWindowSystem::waitForInput(int timeoutMilliseconds, int wakeDescriptor, pollfd *extra,
                                  std::size_t extraCount)
{
    m_eventSource->waitForEvents(timeoutMilliseconds, wakeDescriptor, extra, extraCount);
}

// Popups are painted last, over everything else. A popup's paint may open
// or close popups, so a copy of the list is walked.
void HvWindowSystem::present()
{
    const std::vector<HvWidget *> popups = m_window->popupWidgets();
    for (HvWidget *popup : popups) {
        if (!m_queue->isRegistered(popup))
            continue;
        HvPaintEvent paint;
        HvObject::HvObjectImpl::get(popup)->event(&paint);
    }
    m_window->present();
}

void HvWindowSystem::objectLeaving(HvObject *object)
{
    if (object->objectType() != HvObject::Widget)
        return;
    auto *widget = static_cast<HvWidget *>(object);
    HvWidget::HvWidgetImpl *d = HvWidget::HvWidgetImpl::get(widget);
    if (d->isTopLevel || d->systemWindow != m_window.get())
        return;
    m_window->forgetWidget(widget);
    d->systemWindow = nullptr;
}

void HvWindowSystem::objectArrived(HvObject *object)
{
    if (object->objectType() != HvObject::Widget)
        return;
    HvWidget::HvWidgetImpl *d = HvWidget::HvWidgetImpl::get(static_cast<HvWidget *>(object));
    if (!d->isTopLevel)
        d->systemWindow = m_window.get();
}

void HvWindowSystem::pressReaching(HvObject *receiver)
{
    if (receiver->objectType() == HvObject::Widget)
        m_window->closePopupsOutside(static_cast<HvWidget *>(receiver));
}
