#include "HvEventQueue.h"

#include "HvObject.h"
#include "HvTimer.h"
#include "app/HvEventQueueImpl.h"
#include "core/HvObjectImpl.h"

#include <algorithm>

namespace {

// Hands the storage of a processed batch on to the vector that collects the
// next one (call with its mutex held), so that steady posting reuses memory
// instead of growing a fresh vector every turn. Storage far larger than the
// batch it carried is let go, so one burst does not pin its memory.
template <typename T>
void recycle(std::vector<T> &batch, std::size_t carried, std::vector<T> &pending)
{
    if (batch.capacity() <= pending.capacity() || batch.capacity() / 8 > carried + pending.size())
        return;
    batch.clear();
    for (T &item : pending)
        batch.push_back(std::move(item));
    pending.swap(batch);
}

} // namespace

HvEventQueue::HvEventQueue()
    : m_impl(std::make_unique<HvEventQueueImpl>(this))
{}

HvEventQueue::HvEventQueue(std::unique_ptr<HvEventQueueImpl> impl)
    : m_impl(std::move(impl))
{}

HvEventQueue::~HvEventQueue() = default;

void HvEventQueue::postEvent(HvObject *receiver, std::unique_ptr<HvEvent> event)
{
    m_impl->postEvent(receiver, std::move(event));
}

void HvEventQueue::postAction(std::unique_ptr<HvAction> action)
{
    m_impl->postAction(std::move(action));
}

void HvEventQueue::processQueue()
{
    m_impl->processQueue();
}

HvEventQueue::HvEventQueueImpl::HvEventQueueImpl(HvEventQueue *owner)
    : owner(owner)
{}

// Pending actions and events are dropped unrun; timers and popups are not
// owned.
HvEventQueue::HvEventQueueImpl::~HvEventQueueImpl()
{
    timers.clear();
    while (!actions.empty())
        actions.pop_back();
    pendingPaints.clear();
    while (!postedEvents.empty())
        postedEvents.pop_back();
    shortcuts.clear();
    popupWidgets.clear();
    registeredObjects.clear();
}

void HvEventQueue::HvEventQueueImpl::postEvent(HvObject *receiver, std::unique_ptr<HvEvent> event)
{
    // The registration is read without a lock: only the loop thread posts.
    if (!event || !isRegistered(receiver))
        return;
    std::lock_guard<std::mutex> lock(eventsMutex);
    if (event->type() == HvEvent::Paint) {
        auto [waiting, isNew] = pendingPaints.try_emplace(receiver, event.get());
        if (!isNew) {
            HvEvent *merged = waiting->second;
            merged->setType(event->type());
            merged->setTime(event->time());
            merged->setAccepted(event->isAccepted());
            return;
        }
    }
    postedEvents.emplace_back(receiver, std::move(event));
}

void HvEventQueue::HvEventQueueImpl::postAction(std::unique_ptr<HvAction> action)
{
    if (!action)
        return;
    std::lock_guard<std::mutex> lock(actionsMutex);
    actions.push_back(std::move(action));
}

void HvEventQueue::HvEventQueueImpl::processQueue()
{
    runTimers();
    runActions();
    deliverPostedEvents();
}

void HvEventQueue::HvEventQueueImpl::runTimers()
{
    // A timeout callback may create or delete timers: walk a snapshot and
    // pass over the timers that left the set meanwhile.
    const std::vector<HvTimer *> snapshot(timers.begin(), timers.end());
    for (HvTimer *timer : snapshot) {
        if (timers.count(timer) && timer->isRunning() && timer->isExpired())
            timer->timeout();
    }
}

void HvEventQueue::HvEventQueueImpl::runActions()
{
    std::vector<std::unique_ptr<HvAction>> batch;
    {
        std::lock_guard<std::mutex> lock(actionsMutex);
        batch.swap(actions);
    }
    for (const std::unique_ptr<HvAction> &action : batch) {
        HvObject *object = action->object();
        if ((!object || isRegistered(object)) && action->callback())
            action->callback()();
    }
    const std::size_t carried = batch.size();
    while (!batch.empty())
        batch.pop_back();
    std::lock_guard<std::mutex> lock(actionsMutex);
    recycle(batch, carried, actions);
}

bool HvEventQueue::HvEventQueueImpl::deliverPostedEvents()
{
    std::vector<PostedEvent> batch;
    {
        std::lock_guard<std::mutex> lock(eventsMutex);
        batch.swap(postedEvents);
        // An empty map is not cleared: clearing walks every bucket.
        if (!pendingPaints.empty())
            pendingPaints.clear();
    }
    bool painted = false;
    for (PostedEvent &posted : batch) {
        // An earlier delivery of this batch may have deleted the receiver.
        if (!isRegistered(posted.first))
            continue;
        deliver(posted.first, posted.second.get());
        painted = painted || posted.second->type() == HvEvent::Paint;
    }
    const std::size_t carried = batch.size();
    while (!batch.empty())
        batch.pop_back();
    {
        std::lock_guard<std::mutex> lock(eventsMutex);
        recycle(batch, carried, postedEvents);
    }
    return painted;
}

void HvEventQueue::HvEventQueueImpl::deliver(HvObject *receiver, HvEvent *event)
{
    if (event->type() == HvEvent::KeyPressed || event->type() == HvEvent::KeyReleased) {
        if (auto *keyEvent = dynamic_cast<HvKeyEvent *>(event))
            processShortcuts(keyEvent);
        // A shortcut receiver may have deleted the event's own receiver.
        if (!isRegistered(receiver))
            return;
    }
    HvObject::HvObjectImpl::get(receiver)->event(event);
}

void HvEventQueue::HvEventQueueImpl::addObject(HvObject *object)
{
    if (!object || !registeredObjects.insert(object))
        return;
    if (!object->eventQueue())
        object->setEventQueue(owner);
}

void HvEventQueue::HvEventQueueImpl::removeObject(HvObject *object)
{
    registeredObjects.erase(object);
    // Also for an object that has the queue without being registered: a
    // shortcut must never keep the address of a dead object.
    for (auto &entry : shortcuts)
        entry.second->removeObject(object);
}

void HvEventQueue::HvEventQueueImpl::addShortcut(HvObject *object, int key, int modifiers)
{
    std::unique_ptr<HvShortcut> &shortcut = shortcuts[key];
    if (!shortcut)
        shortcut = std::make_unique<HvShortcut>(key, modifiers);
    shortcut->addObject(object);
}

void HvEventQueue::HvEventQueueImpl::removeShortcut(HvObject *object, int key, int)
{
    auto found = shortcuts.find(key);
    if (found == shortcuts.end())
        return;
    found->second->removeObject(object);
    if (found->second->objects().empty())
        shortcuts.erase(found);
}

void HvEventQueue::HvEventQueueImpl::processShortcuts(HvKeyEvent *event)
{
    if (event->isShortcut())
        return;
    auto found = shortcuts.find(event->key());
    if (found == shortcuts.end())
        return;
    // Receivers may change the shortcut: walk a copy, and pass over objects
    // that left it meanwhile (deleted objects leave it too).
    const int key = event->key();
    const std::vector<HvObject *> receivers(found->second->objects().begin(),
                                            found->second->objects().end());
    for (HvObject *object : receivers) {
        auto current = shortcuts.find(key);
        if (current == shortcuts.end() || !current->second->objects().count(object))
            continue;
        HvKeyEvent copy(event->type(), key, event->modifiers());
        copy.setShortcut(true);
        HvObject::HvObjectImpl::get(object)->event(&copy);
    }
}

void HvEventQueue::HvEventQueueImpl::addPopupWidget(HvWidget *widget)
{
    if (widget && std::find(popupWidgets.begin(), popupWidgets.end(), widget) == popupWidgets.end())
        popupWidgets.push_back(widget);
}

void HvEventQueue::HvEventQueueImpl::removePopupWidget(HvWidget *widget)
{
    popupWidgets.erase(std::remove(popupWidgets.begin(), popupWidgets.end(), widget),
                       popupWidgets.end());
}
