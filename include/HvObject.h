#ifndef HVOBJECT_H
#define HVOBJECT_H

#include "HvExport.h"
#include "HvGuard.h"
#include "HvObserver.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class HvEvent;
class HvEventQueue;

// The root of every long-lived toolkit object. A parent owns its children
// and deletes them with itself. An object joins the application's event
// queue when its parent is attached at the moment it is made; from then on
// it receives posted events and deferred actions until it dies.
//
// Deleting an object, in this order: its aboutToBeDeleted callbacks run (it
// is still in its parent's children), its guards turn null (HvGuard.h), it
// leaves the event queue, its children are deleted, its connections are cut
// both ways, and it leaves its parent's children.
class HV_EXPORT HvObject
{
public:
    class HvObjectImpl;

    // `HvObject::ObjectType::Widget` and `HvObject::Widget` both name a kind.
    enum ObjectType
    {
        Object = 0,
        Widget = 1
    };

    // Read access to the children, in the order they joined; a later sibling
    // is painted over an earlier one and wins hit tests where they overlap.
    //   for (HvObject *child : object->children()) ...
    // Do not add or remove children of this object while walking them.
    class Children
    {
    public:
        class Iterator
        {
        public:
            explicit Iterator(const HvObjectImpl *node)
                : m_node(node)
            {}
            HvObject *operator*() const;
            Iterator &operator++();
            bool operator==(const Iterator &other) const { return m_node == other.m_node; }
            bool operator!=(const Iterator &other) const { return m_node != other.m_node; }

        private:
            const HvObjectImpl *m_node;
        };

        explicit Children(const HvObjectImpl *parent)
            : m_parent(parent)
        {}
        Iterator begin() const;
        Iterator end() const { return Iterator(nullptr); }
        std::size_t size() const;
        bool empty() const { return size() == 0; }
        bool contains(const HvObject *object) const;

    private:
        const HvObjectImpl *m_parent;
    };

    explicit HvObject(HvObject *parent = nullptr);
    HvObject(const HvObject &) = delete;
    HvObject &operator=(const HvObject &) = delete;
    virtual ~HvObject();

    // Called for every event the queue delivers to this object, before a
    // widget's own dispatch. Does nothing by default.
    virtual void event(HvEvent *event);

    HvObject *parent() const;
    Children children() const;
    HvEventQueue *eventQueue() const;
    // Hands the queue down the subtree; an object that has one keeps it.
    void setEventQueue(HvEventQueue *queue);
    int objectType() const;
    void setName(const std::string &name);
    std::string name() const;

    // Takes `child` into this object's children (and so its ownership); an
    // object is the child of one object at a time.
    void addChild(HvObject *child);
    // Gives up `child` without deleting it.
    void removeChild(HvObject *child);
    // Joins `parent`'s children and its event queue; parent() stays as it was.
    void addToParent(HvObject *parent);

    // Hear `key`, with any modifiers, wherever the focus is. Nothing happens
    // while the object has no event queue.
    void addShortcut(int key, int modifiers);
    void removeShortcut(int key, int modifiers);

    // Connections (see HvObserver.h). This object is the sender of the
    // observers it holds and a receiver of its bound objects' actions.
    void addObserver(std::unique_ptr<HvObserver> observer);
    HvObserverList &observers();
    void addBoundObject(HvObject *sender);
    void removeBoundObject(HvObject *sender);
    // Drops this object's observers whose receiver is `receiver`.
    void removeObservers(HvObject *receiver);
    // Cuts every connection between this object and `other`, both ways.
    void unbindObject(HvObject *other);

    // Emitted first when the object dies, with the object itself.
    HV_ACTION(aboutToBeDeleted, HvObject *);

protected:
    // For subclasses with an implementation of their own; the implementation
    // names the owner and the parent, so there is one place that says which.
    explicit HvObject(std::unique_ptr<HvObjectImpl> impl);

private:
    void joinParent();

    std::unique_ptr<HvObjectImpl> m_impl;
};

#endif
