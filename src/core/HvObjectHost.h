#ifndef HVOBJECTHOST_H
#define HVOBJECTHOST_H

#include "HvExport.h"

class HvEventQueue;
class HvObject;

// What the object tree tells the queue its objects live in: an object joined
// or left the set, a shortcut was added or removed. The event queue
// implements it; the tree knows nothing more of the queue.
class HV_HIDDEN HvObjectHost
{
public:
    HvObjectHost(const HvObjectHost &) = delete;
    HvObjectHost &operator=(const HvObjectHost &) = delete;

    // The host of `queue`, or null for a null queue or one that is gone.
    // Only handing a queue to an object from outside asks this: objects
    // hand their host down the tree themselves.
    static HvObjectHost *of(const HvEventQueue *queue);

    // The queue this host belongs to.
    HvEventQueue *queue() const { return m_queue; }

    // `object` joined an attached parent: it is registered, and given the
    // queue when it has none.
    virtual void objectJoined(HvObject *object) = 0;
    // `object` dies: it is unregistered and leaves every shortcut.
    virtual void objectLeft(HvObject *object) = 0;
    // `object`, which had this host, joined the tree of `to` and has `to`
    // as its host now: its registration and shortcuts go there with it.
    virtual void objectMoved(HvObject *object, HvObjectHost *to) = 0;
    // `object` came from another host's tree (after that host's
    // objectMoved).
    virtual void objectArrived(HvObject *object) = 0;
    virtual void shortcutAdded(HvObject *object, int key, int modifiers) = 0;
    virtual void shortcutRemoved(HvObject *object, int key, int modifiers) = 0;

protected:
    // Known to `of` from construction to destruction.
    explicit HvObjectHost(HvEventQueue *queue);
    virtual ~HvObjectHost();

private:
    HvEventQueue *m_queue;
};

#endif
