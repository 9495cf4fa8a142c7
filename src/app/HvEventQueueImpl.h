#ifndef HVEVENTQUEUEIMPL_H
#define HVEVENTQUEUEIMPL_H

#include "HvAction.h"
#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvShortcut.h"
#include "app/HvObjectSet.h"
#include "app/HvPollSource.h"
#include "app/HvWakeUp.h"
#include "app/HvWindowSystemHook.h"
#include "core/HvObjectHost.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class HvObject;
class HvTimer;

// The state of the event queue and the steps of one turn. It is the host of
// the objects that live in it; the window system reaches it through the hook
// the widget layer installs.
//
// Two mutexes, never held together and never held while user code runs:
// eventsMutex guards postedEvents and pendingPaints, actionsMutex guards
// actions. Everything else belongs to the loop thread.
class HV_HIDDEN HvEventQueue::HvEventQueueImpl : public HvObjectHost
{
public:
    // Work remembers when it was posted, so that it never reaches an object
    // made later at a dead receiver's address.
    struct PostedEvent
    {
        HvObject *receiver;
        std::unique_ptr<HvEvent> event;
        uint64_t postedAt;
    };
    struct PostedAction
    {
        std::unique_ptr<HvAction> action;
        uint64_t postedAt;
    };

    explicit HvEventQueueImpl(HvEventQueue *owner);
    HvEventQueueImpl(const HvEventQueueImpl &) = delete;
    HvEventQueueImpl &operator=(const HvEventQueueImpl &) = delete;
    ~HvEventQueueImpl() override;

    // The implementation of `queue`, or null for a null queue: the one way
    // the toolkit's other classes reach the queue of an object, which may
    // have none.
    static HvEventQueueImpl *get(const HvEventQueue *queue)
    {
        return queue ? queue->m_impl.get() : nullptr;
    }

    void postEvent(HvObject *receiver, std::unique_ptr<HvEvent> event);
    void postAction(std::unique_ptr<HvAction> action);
    void processQueue();
    // Sleeps until the next turn has something to do: input from the window
    // system, the earliest running timer's deadline, or an action posted
    // from another thread. Returns at once while posted events or actions
    // are waiting.
    void waitForWork();

    // The object tree's side.
    void objectJoined(HvObject *object) override { addObject(object); }
    void objectLeft(HvObject *object) override { removeObject(object); }
    void shortcutAdded(HvObject *object, int key, int modifiers) override
    {
        addShortcut(object, key, modifiers);
    }
    void shortcutRemoved(HvObject *object, int key, int modifiers) override
    {
        removeShortcut(object, key, modifiers);
    }
    void objectMoved(HvObject *object, HvObjectHost *to) override;
    void objectArrived(HvObject *object) override;

    // Registers `object`, handing it (and its subtree) the queue when it has
    // none yet; one that has another queue moves to this one (an object is
    // registered only with its own queue, which its death tells).
    void addObject(HvObject *object);
    // Unregisters `object` and takes it out of every shortcut.
    void removeObject(HvObject *object);
    bool isRegistered(HvObject *object) const { return registeredObjects.contains(object); }

    void addShortcut(HvObject *object, int key, int modifiers);
    void removeShortcut(HvObject *object, int key, int modifiers);
    // Hands a marked copy of `event` to every object of its key's shortcut.
    void processShortcuts(HvKeyEvent *event);

    // Services whose descriptors the loop also watches; they outlive no
    // queue, and remove themselves before they die.
    void addPollSource(HvPollSource *source) { pollSources.push_back(source); }
    void removePollSource(HvPollSource *source);

    void addTimer(HvTimer *timer) { timers.insert(timer); }
    void removeTimer(HvTimer *timer) { timers.erase(timer); }

    // Takes the window system's hook; a queue keeps its first one.
    void installWindowSystem(std::unique_ptr<HvWindowSystemHook> hook);
    // Deletes the hook, and with it the window and the whole widget tree,
    // while everything the widgets' destructors use still works.
    void removeWindowSystem();

    HvEventQueue *owner;
    HvObjectSet registeredObjects;
    std::unordered_map<int, std::unique_ptr<HvShortcut>> shortcuts;
    std::mutex eventsMutex;
    std::vector<PostedEvent> postedEvents;
    // The waiting paint event of each receiver; it sits in postedEvents.
    std::unordered_map<HvObject *, HvEvent *> pendingPaints;
    std::mutex actionsMutex;
    std::vector<PostedAction> actions;
    // Signalled by the post that starts a batch of actions.
    HvWakeUp wakeUp;
    std::unordered_set<HvTimer *> timers;
    std::vector<HvPollSource *> pollSources;
    // Null until the first top-level widget asks for a window.
    std::unique_ptr<HvWindowSystemHook> windowSystem;

private:
    // The steps of one turn, in order.
    void runTimers();
    void runActions();
    void postNativeEvents();
    // Returns whether a paint event was delivered.
    bool deliverPostedEvents();
    void deliver(HvObject *receiver, HvEvent *event, uint64_t postedAt);
    // Whether work posted at `postedAt` for `object` may still reach it: the
    // object is registered and is not one made later at a dead one's address.
    bool isPostedFor(HvObject *object, uint64_t postedAt) const;
    // Milliseconds until the earliest running timer is due, rounded up: 0
    // when one is due, -1 when none runs.
    int millisecondsUntilTimer() const;
    // The wait of waitForWork with the poll sources' descriptors watched
    // too; `timeout` 0 only lets them take what is ready.
    void waitWithPollSources(int timeout);
};

#endif
