#ifndef HVEVENTQUEUEIMPL_H
#define HVEVENTQUEUEIMPL_H

#include "HvAction.h"
#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvShortcut.h"
#include "app/HvObjectSet.h"
#include "app/HvWakeUp.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class HvEventSourceX;
class HvNativeWindowHandle;
class HvObject;
class HvSystemWindow;
class HvTimer;
class HvWidget;

// The state of the event queue and the steps of one turn.
//
// Two mutexes, never held together and never held while user code runs:
// eventsMutex guards postedEvents and pendingPaints, actionsMutex guards
// actions. Everything else belongs to the loop thread.
class HV_HIDDEN HvEventQueue::HvEventQueueImpl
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
    virtual ~HvEventQueueImpl();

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
    // Sleeps until the next turn has something to do: input on the X
    // connection, the earliest running timer's deadline, or an action posted
    // from another thread. Returns at once while posted events or actions
    // are waiting.
    void waitForWork();

    // Registers `object`, handing it (and its subtree) the queue when it has
    // none yet.
    void addObject(HvObject *object);
    // Unregisters `object` and takes it out of every shortcut.
    void removeObject(HvObject *object);
    bool isRegistered(HvObject *object) const { return registeredObjects.contains(object); }

    void addShortcut(HvObject *object, int key, int modifiers);
    void removeShortcut(HvObject *object, int key, int modifiers);
    // Hands a marked copy of `event` to every object of its key's shortcut.
    void processShortcuts(HvKeyEvent *event);

    void addTimer(HvTimer *timer) { timers.insert(timer); }
    void removeTimer(HvTimer *timer) { timers.erase(timer); }

    void addPopupWidget(HvWidget *widget);
    void removePopupWidget(HvWidget *widget);
    // The popup that opened first and is still open, or null: it is the one
    // that takes the mouse.
    HvWidget *firstPopup() const { return popupWidgets.empty() ? nullptr : popupWidgets.front(); }

    // The first call makes the window for `widget` (under the root window
    // when `parent` is null), hands its display to the event source and
    // registers the widget; later calls return that window and do nothing.
    // The widget takes the window from the result itself.
    HvSystemWindow *createSystemWindow(HvWidget *widget, const HvNativeWindowHandle *parent);
    // Deletes the event source, then the window with the whole widget tree,
    // while everything the widgets' destructors use still works.
    void destroySystemWindow();
    // The event source's factor for pointer positions.
    void setScaleFactor(double scaleFactor);
    double scaleFactor() const;

    HvEventQueue *owner;
    HvObjectSet registeredObjects;
    std::vector<HvWidget *> popupWidgets;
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
    // Null until the first top-level widget asks for a window.
    std::unique_ptr<HvSystemWindow> systemWindow;
    std::unique_ptr<HvEventSourceX> eventSource;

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
    // Closes the open popups that neither are `widget` nor hold it.
    void closePopupsOutside(HvWidget *widget);
    // Paints the popups over the rest, then puts what was painted on the
    // screen.
    void presentWindow();
    // Milliseconds until the earliest running timer is due, rounded up: 0
    // when one is due, -1 when none runs.
    int millisecondsUntilTimer() const;
};

#endif
