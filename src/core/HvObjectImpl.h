#ifndef HVOBJECTIMPL_H
#define HVOBJECTIMPL_H

#include "HvGuard.h"
#include "HvObject.h"
#include "core/HvObjectHost.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The state of an HvObject and the base of every implementation class.
//
// Children form an intrusive doubly linked list through their own
// implementations: joining and leaving cost no allocation and no search, and
// the list keeps the order in which children joined.
class HV_HIDDEN HvObject::HvObjectImpl
{
public:
    HvObjectImpl(HvObject *owner, HvObject *parent, int objectType);
    HvObjectImpl(const HvObjectImpl &) = delete;
    HvObjectImpl &operator=(const HvObjectImpl &) = delete;
    // Cuts the connections both ways and leaves the parent's children.
    virtual ~HvObjectImpl();

    // Stores the queue unless there is one already, then hands it down.
    virtual void setEventQueue(HvEventQueue *queue);
    // The same with the queue's host at hand: the object takes `host`
    // unless it has one, and hands it down.
    void attach(HvObjectHost *queueHost);
    // This object and those below it that have its host take `to` instead,
    // each told to both hosts.
    void moveHost(HvObjectHost *to);
    // Objects below this one (and itself) with `gone` as their host lose it.
    void forgetHost(HvObjectHost *gone);
    HvEventQueue *eventQueue() const { return host ? host->queue() : nullptr; }
    // Delivery entry point; calls the owner's event hook.
    virtual void event(HvEvent *event);

    // The implementation of any object, for the toolkit's own classes.
    static HvObjectImpl *get(const HvObject *object) { return object->m_impl.get(); }

    // One count, from any thread, shared by object creation and the event
    // queue's posting: work posted for an address before the object now
    // living there was made belongs to a dead object that lived there first.
    static uint64_t nextSequence();

    // Appends `child` (taking it from the list it was in) and registers it
    // with this object's queue.
    void addChild(HvObject *child);
    void removeChild(HvObject *child);
    // Deletes the children one at a time, the youngest first.
    void deleteChildren();
    // Marks the object dying and clears every guard on it.
    void releaseGuards();
    void addBoundObject(HvObject *sender);
    void removeBoundObject(HvObject *sender);

    // The first child; it links back to the last one.
    struct ChildList
    {
        HvObjectImpl *first = nullptr;
    };
    HvObjectImpl *lastChild() const
    {
        return children.first ? children.first->previousLink : nullptr;
    }
    // The sibling before this object among its owner's children, or null.
    HvObjectImpl *previousSibling() const
    {
        return childOf && childOf->children.first != this ? previousLink : nullptr;
    }

    // Connections and the name. Most objects have neither; keeping them out
    // of line holds a plain object's implementation within the allocator's
    // fastest size class. Made on first use.
    struct Extras
    {
        HvObserverList observers;
        std::vector<HvObject *> boundObjects;
        std::string name;
        // The receivers whose boundObjects list this object: the ones its
        // death must tell.
        std::vector<HvObject *> boundReceivers;
        // Objects made with this one as their parent that left its
        // children: they keep naming it as their parent until it dies.
        std::vector<HvObject *> strays;
    };
    Extras &ensureExtras();

    HvObject *owner;
    HvObject *parent;
    // The queue the object lives in, as the tree sees it; null while
    // detached.
    HvObjectHost *host = nullptr;
    ChildList children;
    std::unique_ptr<Extras> extras;
    // The guards that watch this object; each reads null once it is gone.
    HvObjectGuard *guards = nullptr;
    const uint64_t createdAt = nextSequence();

    // This object's place in the children of the object that owns it: the
    // previous sibling, or the last one for the first child.
    HvObjectImpl *childOf = nullptr;
    HvObjectImpl *previousLink = nullptr;
    HvObjectImpl *nextSibling = nullptr;

    // The narrow fields last, where a derived implementation's first
    // fields may share their word.
    uint32_t childCount = 0;
    unsigned char objectType;
    // Set when the destructor of the object (or of the widget it is)
    // starts: from then on it is only going away, and its children leave it
    // alone.
    bool destroying = false;
    // Set once the object's death is under way (after its aboutToBeDeleted
    // callbacks): its guards read null, and new ones take nothing.
    bool dying = false;

private:
    void unlink(HvObjectImpl *child);
    // Unlinks a child that lives on elsewhere.
    void giveUp(HvObjectImpl *child);
    // Whether `node` is this object or one of its owners.
    bool isOwnedBy(const HvObjectImpl *node) const;
};

#endif
