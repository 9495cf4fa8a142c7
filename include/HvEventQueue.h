#ifndef HVEVENTQUEUE_H
#define HVEVENTQUEUE_H

#include <memory>

#include "HvExport.h"

class HvAction;
class HvEvent;
class HvObject;

// The application's one queue, owned by HvMain. It knows every registered
// object, holds posted events and deferred actions, and does one turn of
// work per processQueue: expired timers, then deferred actions, then the
// posted events (key events reach shortcut receivers first).
//
// Everything here runs on the loop thread, except postAction, which any
// thread may call.
class HV_EXPORT HvEventQueue
{
public:
    class HvEventQueueImpl;

    HvEventQueue();
    HvEventQueue(const HvEventQueue &) = delete;
    HvEventQueue &operator=(const HvEventQueue &) = delete;
    virtual ~HvEventQueue();

    // Queues `event` for a registered receiver; the event is dropped at once
    // for a null or unregistered receiver. A paint event for a receiver that
    // still has one waiting merges into the waiting one.
    void postEvent(HvObject *receiver, std::unique_ptr<HvEvent> event);
    // Queues a deferred call for the next turn. Callable from any thread.
    void postAction(std::unique_ptr<HvAction> action);
    // One turn; it never waits.
    void processQueue();
    // Whether posted events or deferred actions wait for the next turn.
    // Running timers and input still unread do not count.
    bool hasPendingWork() const;

protected:
    explicit HvEventQueue(std::unique_ptr<HvEventQueueImpl> impl);

private:
    std::unique_ptr<HvEventQueueImpl> m_impl;
};

#endif
