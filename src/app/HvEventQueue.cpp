#include "HvEventQueue.h"

#include "HvObject.h"
#include "HvTimer.h"
#include "app/HvEventQueueImpl.h"
#include "app/HvTimerImpl.h"
#include "core/HvObjectImpl.h"

#include <algorithm>
#include <climits>

namespace {

// The most items whose storage a turn hands on: a steady turn's work.
constexpr std::size_t keptCapacity = 1024;

// Hands the storage of a processed batch on to the vector that collects the
// next one (call with its mutex held), so that steady posting reuses memory
// instead of growing a fresh vector every turn. Storage far larger than the
// batch it carried, or than a steady turn needs, is let go, so that a burst
// (a program building thousands of widgets at start) does not pin its memory
// while the loop sleeps.
template <typename T>
void recycle(std::vector<T> &batch, std::size_t carried, std::vector<T> &pending)
{
    if (batch.capacity() <= pending.capacity() || batch.capacity() > keptCapacity ||
        batch.capacity() / 8 > carried + pending.size())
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

HvEventQueue::~HvEventQueue()
{
    m_impl->removeWindowSystem();
}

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

bool HvEventQueue::hasPendingWork() const
{
    HvEventQueueImpl &d = *m_impl;
    {
        std::lock_guard<std::mutex> lock(d.actionsMutex);
        if (!d.actions.empty())
            return true;
    }
    std::lock_guard<std::mutex> lock(d.eventsMutex);
    return !d.postedEvents.empty();
}

HvEventQueue::HvEventQueueImpl::HvEventQueueImpl(HvEventQueue *owner)
    : HvObjectHost(owner)
    , owner(owner)
{}

// Pending actions and events are dropped unrun; timers are not owned.
HvEventQueue::HvEventQueueImpl::~HvEventQueueImpl()
{
    removeWindowSystem();
    timers.clear();
    // Other threads may still post while the queue goes: the actions are
    // taken under the lock, a batch at a time, and dropped outside it, since
    // dropping one runs the destructors of what its callback holds.
    for (;;) {
        std::vector<PostedAction> dropped;
        {
            std::lock_guard<std::mutex> lock(actionsMutex);
            dropped.swap(actions);
        }
        if (dropped.empty())
            break;
        while (!dropped.empty())
            dropped.pop_back();
    }
    pendingPaints.clear();
    while (!postedEvents.empty())
        postedEvents.pop_back();
    shortcuts.clear();
    // Objects that outlive the queue (the window's tree died with the window
    // system) forget it, and so does what lies below them.
    registeredObjects.forEach(
        [this](const HvObject *object) { HvObject::HvObjectImpl::get(object)->forgetHost(this); });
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
    postedEvents.push_back({receiver, std::move(event), HvObject::HvObjectImpl::nextSequence()});
}

void HvEventQueue::HvEventQueueImpl::postAction(std::unique_ptr<HvAction> action)
{
    if (!action)
        return;
    std::lock_guard<std::mutex> lock(actionsMutex);
    // One signal per batch: once the loop has taken the batch, the next post
    // finds the vector empty and signals again.
    if (actions.empty())
        wakeUp.signal();
    actions.push_back({std::move(action), HvObject::HvObjectImpl::nextSequence()});
}

void HvEventQueue::HvEventQueueImpl::processQueue()
{
    runTimers();
    runActions();
    postNativeEvents();
    // The frame reaches the screen in this turn: waiting for an expose of
    // our own would cost a round trip through the server and a turn.
    if (deliverPostedEvents() && windowSystem)
        windowSystem->present();
}

// The signals are taken before the actions are looked at: a post after the
// look signals again and ends the sleep, and one before it is seen here.
void HvEventQueue::HvEventQueueImpl::waitForWork()
{
    wakeUp.clear();
    bool pending = false;
    {
        std::lock_guard<std::mutex> lock(actionsMutex);
        pending = !actions.empty();
    }
    if (!pending) {
        std::lock_guard<std::mutex> lock(eventsMutex);
        pending = !postedEvents.empty();
    }
    int timeout = pending ? 0 : millisecondsUntilTimer();
    // Without the pipe no other thread could end the sleep: poll as a loop
    // that sleeps a millisecond a turn does.
    if (timeout != 0 && !wakeUp.isValid())
        timeout = 1;
    if (!pollSources.empty()) {
        waitWithPollSources(timeout);
        return;
    }
    if (timeout == 0)
        return;
    if (windowSystem)
        windowSystem->waitForInput(timeout, wakeUp.descriptor());
    else
        wakeUp.wait(timeout);
}

// A busy loop still lets the sources take what is ready, with a wait of 0.
void HvEventQueue::HvEventQueueImpl::waitWithPollSources(int timeout)
{
    std::vector<pollfd> watched;
    std::vector<std::size_t> firsts;
    // A snapshot: a source may remove itself while it dispatches.
    const std::vector<HvPollSource *> sources = pollSources;
    for (HvPollSource *source : sources) {
        firsts.push_back(watched.size());
        const int allowed = source->prepare(watched);
        if (allowed >= 0 && (timeout < 0 || allowed < timeout))
            timeout = allowed;
    }
    firsts.push_back(watched.size());
    if (windowSystem) {
        windowSystem->waitForInput(timeout, wakeUp.descriptor(), watched.data(), watched.size());
    } else {
        std::vector<pollfd> withWakeUp = watched;
        if (wakeUp.isValid())
            withWakeUp.push_back({wakeUp.descriptor(), POLLIN, 0});
        poll(withWakeUp.data(), withWakeUp.size(), timeout);
        std::copy(withWakeUp.begin(), withWakeUp.begin() + watched.size(), watched.begin());
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (std::find(pollSources.begin(), pollSources.end(), sources[i]) != pollSources.end())
            sources[i]->dispatch(watched.data() + firsts[i], firsts[i + 1] - firsts[i]);
    }
}

void HvEventQueue::HvEventQueueImpl::removePollSource(HvPollSource *source)
{
    pollSources.erase(std::remove(pollSources.begin(), pollSources.end(), source),
                      pollSources.end());
}

int HvEventQueue::HvEventQueueImpl::millisecondsUntilTimer() const
{
    const int64_t now = HvTimer::HvTimerImpl::nowInMicroseconds();
    int64_t earliest = -1;
    for (HvTimer *timer : timers) {
        const int64_t due = HvTimer::HvTimerImpl::get(timer)->microsecondsUntilDue(now);
        if (due >= 0 && (earliest < 0 || due < earliest))
            earliest = due;
    }
    if (earliest < 0)
        return -1;
    // Rounded up, so that the turn after the wait finds the timer expired.
    const int64_t milliseconds = (earliest + 999) / 1000;
    return milliseconds > INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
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
    std::vector<PostedAction> batch;
    {
        std::lock_guard<std::mutex> lock(actionsMutex);
        batch.swap(actions);
    }
    for (const PostedAction &posted : batch) {
        const HvAction &action = *posted.action;
        HvObject *object = action.object();
        if ((!object || isPostedFor(object, posted.postedAt)) && action.callback())
            action.callback()();
    }
    const std::size_t carried = batch.size();
    while (!batch.empty())
        batch.pop_back();
    std::lock_guard<std::mutex> lock(actionsMutex);
    recycle(batch, carried, actions);
}

void HvEventQueue::HvEventQueueImpl::postNativeEvents()
{
    if (windowSystem)
        windowSystem->postNativeEvents();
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
    for (const PostedEvent &posted : batch) {
        HvEvent *event = posted.event.get();
        // An earlier delivery of this batch may have deleted the receiver,
        // and another object may have been made at its address since.
        if (!isPostedFor(posted.receiver, posted.postedAt))
            continue;
        deliver(posted.receiver, event, posted.postedAt);
        painted = painted || event->type() == HvEvent::Paint;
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

void HvEventQueue::HvEventQueueImpl::deliver(HvObject *receiver, HvEvent *event, uint64_t postedAt)
{
    if (event->type() == HvEvent::KeyPressed || event->type() == HvEvent::KeyReleased) {
        if (auto *keyEvent = dynamic_cast<HvKeyEvent *>(event))
            processShortcuts(keyEvent);
        // A shortcut receiver may have deleted the event's own receiver.
        if (!isPostedFor(receiver, postedAt))
            return;
    }
    // A quick second press is a double click, and a press all the same.
    const bool press =
        event->type() == HvEvent::MouseButtonPress || event->type() == HvEvent::MouseDoubleClick;
    if (press && windowSystem)
        windowSystem->pressReaching(receiver);
    HvObject::HvObjectImpl::get(receiver)->event(event);
}

void HvEventQueue::HvEventQueueImpl::addObject(HvObject *object)
{
    if (!object || !registeredObjects.insert(object))
        return;
    HvObject::HvObjectImpl *d = HvObject::HvObjectImpl::get(object);
    if (d->host && d->host != this)
        d->moveHost(this);
    d->attach(this);
}

void HvEventQueue::HvEventQueueImpl::objectMoved(HvObject *object, HvObjectHost *to)
{
    if (windowSystem)
        windowSystem->objectLeaving(object);
    const bool registered = isRegistered(object);
    std::vector<std::pair<int, int>> keys;
    for (const auto &entry : shortcuts) {
        if (entry.second->objects().count(object))
            keys.emplace_back(entry.first, entry.second->modifiers());
    }
    removeObject(object);
    if (registered)
        to->objectJoined(object);
    for (const auto &[key, modifiers] : keys)
        to->shortcutAdded(object, key, modifiers);
    to->objectArrived(object);
}

void HvEventQueue::HvEventQueueImpl::objectArrived(HvObject *object)
{
    if (windowSystem)
        windowSystem->objectArrived(object);
}

bool HvEventQueue::HvEventQueueImpl::isPostedFor(HvObject *object, uint64_t postedAt) const
{
    return isRegistered(object) && HvObject::HvObjectImpl::get(object)->createdAt < postedAt;
}

void HvEventQueue::HvEventQueueImpl::removeObject(HvObject *object)
{
    registeredObjects.erase(object);
    // A paint still waiting for the dead object must not take in the paints
    // of one made later at its address. Only the loop thread writes the map,
    // so reading its size unlocked is safe here.
    if (!pendingPaints.empty()) {
        std::lock_guard<std::mutex> lock(eventsMutex);
        pendingPaints.erase(object);
    }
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
        copy.setText(event->text());
        copy.setShortcut(true);
        copy.setFunctionKey(event->functionKey());
        HvObject::HvObjectImpl::get(object)->event(&copy);
    }
}

void HvEventQueue::HvEventQueueImpl::installWindowSystem(std::unique_ptr<HvWindowSystemHook> hook)
{
    if (!windowSystem)
        windowSystem = std::move(hook);
}

void HvEventQueue::HvEventQueueImpl::removeWindowSystem()
{
    windowSystem.reset();
}
